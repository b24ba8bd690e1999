#include "sound/decodedsound.h"

#include "sound/mediaplayer.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mpg123.h>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace pelodar {
namespace {

// A reason why the bytes are no sound; becomes the device error's text.
struct Unplayable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool looksLikeWav(const QByteArray &bytes)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

constexpr qint64 kMaxPcmPerMp3Byte = 64;

// libmpg123 reads the file from memory through these, so that any file name works and the
// file is read once.
struct MemoryReader {
    const QByteArray *bytes;
    qint64 pos = 0;
};

mpg123_ssize_t readMemory(void *handle, void *buffer, size_t count)
{
    auto *r = static_cast<MemoryReader *>(handle);
    const qint64 n = std::min<qint64>(qint64(count), r->bytes->size() - r->pos);
    std::memcpy(buffer, r->bytes->constData() + r->pos, size_t(n));
    r->pos += n;
    return mpg123_ssize_t(n);
}

off_t seekMemory(void *handle, off_t offset, int whence)
{
    auto *r = static_cast<MemoryReader *>(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = r->pos;
    else if (whence == SEEK_END)
        base = r->bytes->size();
    const qint64 target = base + offset;
    if (target < 0 || target > r->bytes->size())
        return -1;
    r->pos = target;
    return off_t(target);
}

DecodedSound decodeMp3(const QByteArray &bytes)
{
    static const int initialised = mpg123_init();
    Q_UNUSED(initialised);
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, &err), &mpg123_delete);
    if (!mh)
        throw Unplayable("the MP3 decoder is not available");
    // One output encoding for every file; rates and channel counts stay as recorded.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0);
    mpg123_format_none(mh.get());
    const long *rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    MemoryReader reader{&bytes};
    if (mpg123_replace_reader_handle(mh.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh.get(), &reader) != MPG123_OK)
        throw Unplayable("the file holds no MP3 audio");

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK)
        throw Unplayable("the file holds no MP3 audio");

    DecodedSound sound;
    sound.sampleRate = int(rate);
    sound.channels = channels;
    // The length comes from the file's own header, which a damaged file can make up: it is
    // believed only as far as these bytes could hold (no MP3 frame packs more than 48 bytes of
    // samples per byte; this leaves room).
    const qint64 expected =
        std::min<qint64>(mpg123_length(mh.get()), qint64(bytes.size()) * kMaxPcmPerMp3Byte / (2 * channels));
    if (expected > 0)
        sound.pcm.reserve(qsizetype(expected) * 2 * channels);
    unsigned char chunk[32768];
    for (;;) {
        size_t done = 0;
        const int rc = mpg123_read(mh.get(), chunk, sizeof chunk, &done);
        sound.pcm.append(reinterpret_cast<const char *>(chunk), qsizetype(done));
        if (rc == MPG123_OK)
            continue;
        // A damaged tail, or a stream that changes its format, ends the sound there.
        if (rc == MPG123_NEW_FORMAT) {
            long nextRate = 0;
            int nextChannels = 0;
            if (mpg123_getformat(mh.get(), &nextRate, &nextChannels, &encoding) == MPG123_OK &&
                nextRate == rate && nextChannels == channels)
                continue;
        }
        break;
    }
    mpg123_close(mh.get());
    if (sound.frames() == 0)
        throw Unplayable("the file holds no MP3 audio");
    return sound;
}

// RIFF WAV: PCM of 8 to 32 bits, 32- or 64-bit float, plain or in the extensible header.
DecodedSound decodeWav(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    int format = 0, channels = 0, bits = 0;
    qint64 rate = 0;
    bool haveFormat = false;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        const QByteArray id = bytes.mid(pos, 4);
        const qint64 chunkSize = qFromLittleEndian<quint32>(data + pos + 4);
        const qint64 body = pos + 8;
        const qint64 available = std::min(chunkSize, size - body);
        if (id == "fmt ") {
            if (available < 16)
                throw Unplayable("the WAV format header is damaged");
            format = qFromLittleEndian<quint16>(data + body);
            channels = qFromLittleEndian<quint16>(data + body + 2);
            rate = qFromLittleEndian<quint32>(data + body + 4);
            bits = qFromLittleEndian<quint16>(data + body + 14);
            if (format == 0xFFFE && available >= 26)
                format = qFromLittleEndian<quint16>(data + body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw Unplayable("the WAV file has no format header before its samples");
            if ((format != 1 && format != 3) ||
                (format == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                (format == 3 && bits != 32 && bits != 64))
                throw Unplayable("the WAV sample format is not supported");
            if (channels < 1 || channels > 2 || rate < 1 || rate > 384000)
                throw Unplayable("the WAV channel count or sample rate is not supported");
            const int width = bits / 8;
            // A data chunk cut off by a short file keeps the whole frames that are there.
            const qint64 frames = available / (width * channels);
            DecodedSound sound;
            sound.sampleRate = int(rate);
            sound.channels = channels;
            sound.pcm.resize(frames * channels * 2);
            auto *out = reinterpret_cast<qint16 *>(sound.pcm.data());
            const uchar *in = data + body;
            for (qint64 i = 0; i < frames * channels; ++i, in += width) {
                qint32 v = 0;
                if (format == 3) {
                    const double f =
                        bits == 32 ? double(qFromLittleEndian<float>(in)) : qFromLittleEndian<double>(in);
                    // Damaged files hold NaN and infinities, which have no integer value.
                    v = std::isfinite(f) ? qint32(std::clamp(f, -1.0, 1.0) * 32767.0) : 0;
                } else if (bits == 8) {
                    v = (qint32(in[0]) - 128) * 256;
                } else {
                    v = qint16(qFromLittleEndian<quint16>(in + width - 2));
                }
                out[i] = qint16(v);
            }
            return sound;
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    throw Unplayable("the WAV file has no samples");
}

qint16 toSample(double v) { return qint16(std::lround(std::clamp(v, -32768.0, 32767.0))); }

// One channel from rate `from` to rate `to`, Blackman-windowed sinc. The kernel is tabulated
// finely and interpolated: evaluating it per tap made a one-second syllable cost tens of
// milliseconds on the calling thread.
std::vector<float> resampled(const std::vector<float> &in, int from, int to, qint64 outFrames)
{
    constexpr int kZeroCrossings = 16;
    constexpr int kSteps = 256; // kernel entries per input sample
    const double ratio = double(to) / from;
    const double cutoff = std::min(1.0, ratio); // of the input's Nyquist frequency
    const double halfWidth = kZeroCrossings / cutoff;
    std::vector<double> kernel(size_t(std::ceil(halfWidth * kSteps)) + 2);
    for (size_t i = 0; i < kernel.size(); ++i) {
        const double d = double(i) / kSteps;
        if (d >= halfWidth)
            continue;
        const double x = std::numbers::pi * cutoff * d;
        const double sinc = d == 0 ? 1.0 : std::sin(x) / x;
        const double w = d / halfWidth;
        kernel[i] = cutoff * sinc *
                    (0.42 + 0.5 * std::cos(std::numbers::pi * w) + 0.08 * std::cos(2 * std::numbers::pi * w));
    }
    const auto weight = [&kernel](double d) {
        const double pos = std::abs(d) * kSteps;
        const size_t i = size_t(pos);
        if (i + 1 >= kernel.size())
            return 0.0;
        const double f = pos - double(i);
        return kernel[i] * (1 - f) + kernel[i + 1] * f;
    };
    const qint64 inFrames = qint64(in.size());
    std::vector<float> out(static_cast<size_t>(outFrames));
    for (qint64 j = 0; j < outFrames; ++j) {
        const double t = double(j) / ratio;
        const qint64 first = std::max<qint64>(0, qint64(std::ceil(t - halfWidth)));
        const qint64 last = std::min<qint64>(inFrames - 1, qint64(std::floor(t + halfWidth)));
        double acc = 0;
        for (qint64 k = first; k <= last; ++k)
            acc += double(in[size_t(k)]) * weight(t - double(k));
        out[size_t(j)] = float(acc);
    }
    return out;
}

} // namespace

DecodedSound ConvertedSound(const DecodedSound &sound, int sampleRate, int channels)
{
    if ((sound.sampleRate == sampleRate && sound.channels == channels) || sound.channels < 1 ||
        sound.sampleRate < 1)
        return sound;
    const qint64 inFrames = sound.frames();
    const auto *in = reinterpret_cast<const qint16 *>(sound.pcm.constData());
    // Channels first, at the recorded rate: averaging down before resampling halves the work.
    std::vector<std::vector<float>> planes(static_cast<size_t>(channels),
                                           std::vector<float>(static_cast<size_t>(inFrames)));
    for (qint64 i = 0; i < inFrames; ++i) {
        const qint16 *frame = in + i * sound.channels;
        if (channels == 1) {
            float sum = 0;
            for (int c = 0; c < sound.channels; ++c)
                sum += frame[c];
            planes[0][size_t(i)] = sum / float(sound.channels);
        } else {
            for (int c = 0; c < channels; ++c)
                planes[size_t(c)][size_t(i)] = frame[c % sound.channels];
        }
    }
    qint64 outFrames = inFrames;
    if (sampleRate != sound.sampleRate) {
        outFrames = (inFrames * sampleRate + sound.sampleRate / 2) / sound.sampleRate;
        for (auto &plane : planes)
            plane = resampled(plane, sound.sampleRate, sampleRate, outFrames);
    }
    DecodedSound out;
    out.sampleRate = sampleRate;
    out.channels = channels;
    out.pcm.resize(outFrames * channels * 2);
    auto *o = reinterpret_cast<qint16 *>(out.pcm.data());
    for (qint64 i = 0; i < outFrames; ++i)
        for (int c = 0; c < channels; ++c)
            o[i * channels + c] = toSample(planes[size_t(c)][size_t(i)]);
    return out;
}

qint64 DecodedSound::frameAt(qint64 ms) const
{
    return std::clamp(ms * sampleRate / 1000, qint64(0), frames());
}

DecodedSound DecodedSound::slice(qint64 firstFrame, qint64 endFrame) const
{
    firstFrame = std::clamp(firstFrame, qint64(0), frames());
    endFrame = std::clamp(endFrame, firstFrame, frames());
    DecodedSound part;
    part.sampleRate = sampleRate;
    part.channels = channels;
    const qint64 frameBytes = 2 * qint64(channels);
    part.pcm = pcm.mid(firstFrame * frameBytes, (endFrame - firstFrame) * frameBytes);
    return part;
}

DecodedSound DecodeSoundFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw SoundFileError(path, QStringLiteral("the file does not exist"));
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw SoundFileError(path, QStringLiteral("the file cannot be read"));
    return DecodeSoundBytes(file.readAll(), path);
}

DecodedSound DecodeSoundBytes(const QByteArray &bytes, const QString &path)
{
    if (bytes.isEmpty())
        throw SoundFileError(path, QStringLiteral("the file is empty"));

    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool wav = looksLikeWav(bytes);
    try {
        if (wav && suffix == u"mp3")
            throw Unplayable("the file holds WAV audio, not MP3");
        if (!wav && suffix == u"wav")
            throw Unplayable("the file is not a WAV file");
        return wav ? decodeWav(bytes) : decodeMp3(bytes);
    } catch (const Unplayable &e) {
        throw SoundFileError(path, QString::fromUtf8(e.what()));
    }
}

} // namespace pelodar
