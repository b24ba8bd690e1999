#pragma once

#include "sound/audiodevice.h"
#include "sound/audiooutput.h"
#include "sound/soundclock.h"

#include <QAudioFormat>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAudioSink;
class QIODevice;

namespace pelodar {

// The output on the default audio device: one stream, opened at the first segment and kept
// for every later one. Each segment is written to it as the stream makes room, and it has
// ended once the stream's played position has passed its last sample.
//
// This output once opened a stream per segment: hundreds an hour, each set up and torn down
// with callbacks from Qt's sink on the audio server's client thread, where a rare crash was
// seen, and each blocking this thread until the server answered. A kept stream is set up
// once. When it is lost (the server stopped or restarted), the segment keeps its time on the
// clock and a later segment opens a new stream.
class SinkOutput : public QObject, public AudioOutput {
public:
    SinkOutput();
    ~SinkOutput() override;

    void start(const DecodedSound &segment, std::function<void()> ended) override;
    // Drops what has not reached the stream yet. What the stream already holds, at most
    // kLatencyUs of sound, still plays: the stream cannot take it back.
    void stop() override;

    // The stream's latency asked of the server: about the longest a cut sound goes on, and a
    // little more than the window's thread may stall before the stream runs dry.
    static constexpr qint64 kLatencyUs = 100'000;

    // Streams opened so far and whether one is open now, for tests.
    int streamsOpened() const { return m_streamsOpened; }
    bool streamOpen() const;

private:
    bool openStream(const DecodedSound &segment);
    void closeStream();
    bool streamLost() const;
    void feed();
    void checkEnd();
    void finish();
    void fallBack();
    void endOnClock(std::function<void()> ended);
    qint64 usOfBytes(qint64 bytes) const;

    QAudioSink *m_sink = nullptr;
    QPointer<QIODevice> m_io; // the sink's; it deletes it when the stream fails
    QAudioFormat m_format;
    int m_streamsOpened = 0;
    qint64 m_writtenBytes = 0; // to the current stream since it opened

    QByteArray m_pending; // the segment's bytes the stream has not taken yet
    qsizetype m_pendingPos = 0;
    qint64 m_endBytes = 0;      // where the segment ends in the stream
    qint64 m_earliestEndUs = 0; // it cannot have played out before this wall time
    std::function<void()> m_ended;

    SteadySoundClock m_clock;
    int m_clockHandle = 0; // a segment timed on the clock alone
    QTimer m_feedTimer;
    QTimer m_endTimer;
};

// The device functions this code gives: what libpelodar_audio.so exports, and what tests and
// benchmarks that link this code hand to SetAudioDevice through UseLinkedAudioDevice.
const AudioDevice &LinkedAudioDevice();
void UseLinkedAudioDevice();

} // namespace pelodar
