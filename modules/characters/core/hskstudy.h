#pragma once

#include "seams/random.h"
#include "seams/timer.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace pelodar {

class MediaPlayer;
class SyllableSpeaker;
struct LearningTables;

// One record of the HSK word table as the page shows it.
struct HskWord {
    QString number;
    QString word;
    QString partOfSpeech; // Chinese, then the English in brackets
    QString pinyin;
    QString english;

    bool operator==(const HskWord &) const = default;
};

// Record n, found by the first occurrence of its number's digits in the table.
HskWord HskRecord(QStringView table, int number);

// True when the record holds neither a word nor its pinyin: its number is not in the table,
// or the table is damaged.
bool HskWordMissing(const HskWord &word);

// The HSK vocabulary: the word number, stepping in list order or at random, by hand or
// automatically once the previous word has been read, and reading each word syllable by
// syllable through the shared syllable queue.
class HskStudy : public QObject {
    Q_OBJECT

public:
    static constexpr int kWordCount = 1033;

    HskStudy(const LearningTables &tables, MediaPlayer &player, SyllableSpeaker &speaker, Timer &timer5,
             RandomSource random = FreshlySeededDraw);

    int HskNumber() const { return m_number; }
    // The form's placeholder until the first step.
    const HskWord &shown() const { return m_shown; }
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    bool automatic() const { return m_timer5.isActive(); }

    // The options read at each step.
    void setRandomOrder(bool random) { m_random = random; }
    void setReading(bool reading) { m_reading = reading; }

    void stepForward();
    // Raises the player's error when the first syllable cannot be played; the word is shown
    // and the rest of it queued by then.
    void stepBack();
    void automaticTick();
    void restartInOrder() { m_number = 1; }
    void stopAutomatic() { m_timer5.stop(); }
    void startAutomatic();

signals:
    void changed();

private:
    enum class OnPlayError { TryShorter, Raise };
    void step(int delta);
    void showAndRead(OnPlayError onError);

    const LearningTables &m_tables;
    MediaPlayer &m_player;
    SyllableSpeaker &m_speaker;
    Timer &m_timer5;
    RandomSource m_draw;

    int m_number = 0;
    bool m_random = false;
    bool m_reading = true;
    bool m_previousEnabled = false;
    bool m_nextEnabled = true;
    HskWord m_shown{QStringLiteral("1"), QStringLiteral("学习"), QStringLiteral("动、名 ( v. 、n. )"),
                    QStringLiteral("xué xí"), QStringLiteral("learn; study")};
};

} // namespace pelodar
