#pragma once

#include "sound/mediaplayer.h"

#include <QList>
#include <QStringList>

namespace pelodar {

// Records every operation. Opens a file when it exists on disk; a playback goes on until the
// test ends it. Notifications are queued as the real player's are.
class FakeMediaPlayer : public MediaPlayer {
public:
    static constexpr qint64 kUnset = -1;
    struct Playback {
        QString path;
        qint64 startPos = kUnset;
        qint64 endPos = kUnset;
        bool cut = false; // ended by a later Open or Play
    };

    void Open(const QString &path) override;
    void SetStartPos(qint64 ms) override;
    void SetEndPos(qint64 ms) override;
    qint64 Length() const override { return m_open.isEmpty() ? 0 : m_length; }
    PlayerMode Mode() const override { return m_playing ? PlayerMode::Playing : PlayerMode::Stopped; }
    void Play() override;

    // The length every opened file has.
    void setLength(qint64 ms) { m_length = ms; }
    // The playing segment reaches its end; its notification, and any queued before it, are
    // delivered before this returns.
    void endPlayback();
    // Delivers queued notifications (those of cut playbacks) now.
    void deliverNotifications();

    // "Open <path>", "StartPos <ms>", "EndPos <ms>", "Play", in order.
    const QStringList &operations() const { return m_operations; }
    const QList<Playback> &playbacks() const { return m_playbacks; }
    const QString &openPath() const { return m_open; }

private:
    void cut();

    QStringList m_operations;
    QList<Playback> m_playbacks;
    QString m_open;
    qint64 m_length = 1000;
    qint64 m_startPos = kUnset;
    qint64 m_endPos = kUnset;
    bool m_playing = false;
};

} // namespace pelodar
