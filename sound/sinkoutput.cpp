#include "sound/sinkoutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace pelodar {
namespace {

// How often the stream is topped up while a segment has more than it holds. With every core
// busy the thread was measured to wake up to 50-70 ms late; topped up every 15 ms the stream
// still ran dry in the middle of a sound now and then, every 10 ms it did not.
constexpr int kFeedMs = 10;
// A stream whose played position has not reached a segment's end this long after the end
// is due is stuck; the segment ends anyway and the stream is replaced.
constexpr qint64 kStuckUs = 1'000'000;
// Qt's PulseAudio sink leaves operations pending on the server's client thread that call
// back into it; a sink given up is deleted only once they have long been answered.
constexpr int kRetireMs = 2000;
// Less than this left in the stream, and it may run dry before the next sound reaches it.
constexpr qint64 kRunningDryUs = 20'000;

} // namespace

SinkOutput::SinkOutput()
{
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    m_feedTimer.setInterval(kFeedMs);
    connect(&m_feedTimer, &QTimer::timeout, this, &SinkOutput::feed);
    m_endTimer.setTimerType(Qt::PreciseTimer);
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &SinkOutput::checkEnd);
}

SinkOutput::~SinkOutput()
{
    stop();
    closeStream();
}

bool SinkOutput::streamOpen() const { return m_sink && !streamLost(); }

bool SinkOutput::streamLost() const
{
    return !m_sink || !m_io || m_sink->state() == QAudio::StoppedState ||
           m_sink->error() == QAudio::FatalError || m_sink->error() == QAudio::OpenError ||
           m_sink->error() == QAudio::IOError;
}

qint64 SinkOutput::usOfBytes(qint64 bytes) const
{
    // QAudioFormat's own conversion takes 32-bit byte counts, which a kept stream outgrows.
    return bytes / m_format.bytesPerFrame() * 1'000'000 / m_format.sampleRate();
}

bool SinkOutput::openStream(const DecodedSound &segment)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(segment.sampleRate);
    format.setChannelCount(segment.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    m_format = format;
    m_sink = new QAudioSink(device, format);
    m_sink->setBufferSize(format.bytesForDuration(kLatencyUs));
    m_io = m_sink->start();
    m_writtenBytes = 0;
    ++m_streamsOpened;
    if (streamLost()) {
        closeStream();
        return false;
    }
    return true;
}

void SinkOutput::closeStream()
{
    m_io = nullptr;
    if (!m_sink)
        return;
    QAudioSink *sink = std::exchange(m_sink, nullptr);
    sink->stop();
    // Deleting a sink also runs the pending events of the whole thread; from a timer of its
    // own it never runs them inside this output or its player.
    QTimer::singleShot(kRetireMs, sink, &QObject::deleteLater);
}

void SinkOutput::start(const DecodedSound &segment, std::function<void()> ended)
{
    stop();
    if (m_sink && streamLost())
        closeStream();
    if (!m_sink && !openStream(segment)) {
        m_earliestEndUs = m_clock.nowUs() + segment.durationUs();
        endOnClock(std::move(ended));
        return;
    }
    const DecodedSound sound = ConvertedSound(segment, m_format.sampleRate(), m_format.channelCount());
    m_pending = sound.pcm;
    m_pendingPos = 0;
    m_endBytes = m_writtenBytes + m_pending.size();
    m_ended = std::move(ended);
    m_earliestEndUs = m_clock.nowUs() + segment.durationUs();
    feed();
    // Feeding a short window can take longer than the window lasts (the thread held up, the
    // server slow to take the bytes); a negative interval would leave the timer off and the
    // playback without its end.
    if (m_ended)
        m_endTimer.start(int((std::max<qint64>(0, m_earliestEndUs - m_clock.nowUs()) + 999) / 1000));
}

void SinkOutput::stop()
{
    m_feedTimer.stop();
    m_endTimer.stop();
    if (m_clockHandle != 0)
        m_clock.cancel(std::exchange(m_clockHandle, 0));
    m_ended = {};
    m_pending.clear();
    m_pendingPos = 0;
}

void SinkOutput::feed()
{
    if (streamLost()) {
        fallBack();
        return;
    }
    qint64 left = m_pending.size() - m_pendingPos;
    // The room is asked for first: Qt's sink writes to a stream the server has dropped
    // without noticing, and then never releases the audio thread's lock. A dropped stream
    // reports no room (a negative count), so it is never written to.
    const qint64 room = m_sink->bytesFree();
    if (room < 0) {
        fallBack();
        return;
    }
    const qint64 frame = m_format.bytesPerFrame();
    // A stream that has run dry, at the start of a sound or when the thread was held up in
    // the middle of one, waits for most of its buffer before it plays again: a shorter rest
    // is followed by enough silence to start it. While the stream still plays, silence would
    // only delay the sound after it.
    const qint64 buffered = m_sink->bufferSize() - room;
    if (left > 0 && buffered < m_format.bytesForDuration(kRunningDryUs) &&
        buffered + left < m_sink->bufferSize()) {
        const qint64 silence = (m_sink->bufferSize() - buffered - left + frame - 1) / frame * frame;
        m_pending.append(QByteArray(silence, '\0'));
        left += silence;
    }
    const qint64 n = std::min(left, room) / frame * frame;
    if (n > 0) {
        const qint64 written = m_io->write(m_pending.constData() + m_pendingPos, n);
        if (written < 0) {
            fallBack();
            return;
        }
        m_pendingPos += written;
        m_writtenBytes += written;
    }
    if (m_pendingPos < m_pending.size()) {
        if (!m_feedTimer.isActive())
            m_feedTimer.start();
    } else {
        m_feedTimer.stop();
        m_pending.clear();
        m_pendingPos = 0;
    }
}

void SinkOutput::checkEnd()
{
    if (!m_ended)
        return;
    if (streamLost()) {
        fallBack();
        return;
    }
    const qint64 now = m_clock.nowUs();
    const qint64 behindUs = usOfBytes(m_endBytes) - m_sink->processedUSecs();
    // Right after the stream has been idle Qt's played position runs ahead of the sound,
    // so the wall clock bounds it from below.
    if (behindUs <= 0 && now >= m_earliestEndUs) {
        finish();
        return;
    }
    if (now >= m_earliestEndUs + kStuckUs) {
        closeStream();
        finish();
        return;
    }
    const qint64 waitUs = std::max({behindUs, m_earliestEndUs - now, qint64(1000)});
    m_endTimer.start(int((waitUs + 999) / 1000));
}

void SinkOutput::finish()
{
    m_endTimer.stop();
    if (const auto ended = std::exchange(m_ended, {}))
        ended();
}

void SinkOutput::fallBack()
{
    // The segment keeps the rest of its time on the clock; the next one opens a new stream.
    m_feedTimer.stop();
    m_endTimer.stop();
    m_pending.clear();
    m_pendingPos = 0;
    closeStream();
    if (m_ended)
        endOnClock(std::exchange(m_ended, {}));
}

void SinkOutput::endOnClock(std::function<void()> ended)
{
    m_clockHandle = m_clock.callAt(m_earliestEndUs, [this, ended = std::move(ended)] {
        m_clockHandle = 0;
        if (ended)
            ended();
    });
}

const AudioDevice &LinkedAudioDevice()
{
    static const AudioDevice device{
        [] { return !QMediaDevices::defaultAudioOutput().isNull(); },
        []() -> std::unique_ptr<AudioOutput> { return std::make_unique<SinkOutput>(); },
    };
    return device;
}

void UseLinkedAudioDevice() { SetAudioDevice(&LinkedAudioDevice()); }

} // namespace pelodar
