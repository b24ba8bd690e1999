#pragma once

#include "sound/mediaplayer.h"

#include <QObject>
#include <QString>

namespace pelodar {

// Speaks texts of tone-marked syllables one syllable after another through the media player:
// the first at once, the rest from PendingSyllables, each started by the end of whatever
// played before it. Owns PendingSyllables and the current sound text (TntLabel16's text).
class SyllableSpeaker : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString soundText READ soundText WRITE setSoundText NOTIFY soundTextChanged)

public:
    // Continues the queue on every Notify of player, whoever started the playback.
    explicit SyllableSpeaker(MediaPlayer &player, QObject *parent = nullptr);

    // Space-separated syllables still to be spoken; empty when none.
    const QString &PendingSyllables() const { return m_pending; }
    void setPendingSyllables(const QString &text) { m_pending = text; }

    const QString &soundText() const { return m_soundText; }
    void setSoundText(const QString &text);

    // Plays the first syllable of text at once, trimmed, and leaves the rest (at most 100
    // characters) in PendingSyllables. Never reports a failure.
    void PlaySyllables(const QString &text);

public slots:
    // Speaks the next pending syllable whole. Never reports a failure.
    void syllableFinished();

signals:
    void soundTextChanged(const QString &text);

private:
    MediaPlayer &m_player;
    QString m_pending;
    QString m_soundText;
};

// The full path of a sound syllable's recording: "data\mp3\" + name + ".mp3".
QString SyllableFilePath(const QString &name);

} // namespace pelodar
