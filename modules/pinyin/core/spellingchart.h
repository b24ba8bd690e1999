#pragma once

#include "sound/mediaplayer.h"

#include <QString>
#include <QStringList>

namespace pelodar {

// The logic of the spelling chart (page pd): the rows of syllables per starting letter and the
// syllable table that gives each syllable its example character and tone.
class SpellingChart {
public:
    explicit SpellingChart(MediaPlayer &player);
    SpellingChart(MediaPlayer &player, QString chartRows, QString syllableTable);

    // The syllables of the row "@letter@"; empty for a letter without a row.
    QStringList syllablesOf(const QString &letter) const;

    struct Shown {
        bool hasEntry = false;
        QString example;
    };
    // Looks the syllable up, plays its recording in the entry's tone, falling back to the
    // tones 0, 2, 3, 4 (never 1); a recording missing in every tone plays nothing.
    Shown syllableChosen(const QString &syllable);

private:
    bool tryPlay(const QString &name);

    MediaPlayer &m_player;
    QString m_rows;
    QString m_table;
};

} // namespace pelodar
