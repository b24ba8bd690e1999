#pragma once

#include <QByteArray>
#include <QString>

namespace pelodar {

// A whole sound in memory: signed 16-bit samples, channels interleaved.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    QByteArray pcm;

    qint64 frames() const { return channels > 0 ? pcm.size() / (2 * channels) : 0; }
    // Whole milliseconds, rounded down, so that a position of lengthMs() lies inside the sound.
    qint64 lengthMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
    qint64 durationUs() const { return sampleRate > 0 ? frames() * 1000000 / sampleRate : 0; }
    // The frame that starts at ms, clamped to the sound.
    qint64 frameAt(qint64 ms) const;
    // Frames [first, end) as a sound of their own.
    DecodedSound slice(qint64 firstFrame, qint64 endFrame) const;
};

// The sound at another sample rate and channel count. Channels are averaged down or copied
// up; the rate changes through a windowed-sinc filter, which also removes what the lower of
// the two rates cannot hold, so that it does not fold back as noise. Unchanged when both
// already match.
DecodedSound ConvertedSound(const DecodedSound &sound, int sampleRate, int channels);

// Decodes an MP3 (libmpg123, gapless, so lengths are sample-exact) or a RIFF WAV file. The
// content picks the decoder and must agree with the name: a WAV file named .mp3 would
// otherwise be "decoded" as MP3 noise. Raises the device error (SoundFileError) on failure.
DecodedSound DecodeSoundFile(const QString &path);
// The same for bytes already read from the file at path.
DecodedSound DecodeSoundBytes(const QByteArray &bytes, const QString &path);

} // namespace pelodar
