#pragma once

#include "tests/sound/childprocess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace pelodar::test {

// A private PulseAudio server whose default sink is a null sink, with a recorder draining
// its monitor (a null sink that nobody reads stalls its clients). Points this process's
// audio at it, so create it before anything touches Qt Multimedia. Works as root and
// without a session: its runtime folder is its own; it is stopped by its process id.
class PulseDaemon {
public:
    static constexpr int kRecordRate = 44100;

    PulseDaemon();
    ~PulseDaemon();

    bool running() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // Mono signed 16-bit samples at kRecordRate recorded so far, across restarts.
    QByteArray recorded() const;
    // Playback streams clients have opened on the server so far, across restarts.
    int streamsOpened() const;

    // Kills the server the way a crash would, then starts a fresh one on the same socket.
    void kill();
    void start();

private:
    bool waitForServer();
    void stopAll();

    QTemporaryDir m_dir;
    ChildProcess m_daemon;
    ChildProcess m_recorder;
    ChildProcess m_subscriber;
    QString m_error;
};

} // namespace pelodar::test
