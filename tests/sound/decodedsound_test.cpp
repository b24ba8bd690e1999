// Decoding damaged float samples, and converting sounds to the format of a kept stream.
#include "sound/decodedsound.h"
#include "tests/sound/soundfixtures.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace pelodar {
namespace {

// Reinterprets the PCM bytes as native 16-bit samples; the halving drops an odd trailing byte.
QList<qint16> samplesOf(const DecodedSound &sound)
{
    const auto *s = reinterpret_cast<const qint16 *>(sound.pcm.constData());
    return QList<qint16>(s, s + sound.pcm.size() / 2);
}

// Builds interleaved 16-bit PCM holding the same sine value on every channel. The frame count
// truncates, e.g. 0.25 s at 22050 Hz gives 5512 frames, not 5512.5.
DecodedSound sine(int rate, int channels, double seconds, double hertz, double amplitude = 16000)
{
    DecodedSound sound;
    sound.sampleRate = rate;
    sound.channels = channels;
    const qint64 frames = qint64(seconds * rate);
    sound.pcm.resize(frames * channels * 2);
    auto *s = reinterpret_cast<qint16 *>(sound.pcm.data());
    for (qint64 i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] =
                qint16(std::lround(amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / rate)));
    return sound;
}

TEST(DecodedSound, FloatSamplesThatAreNoNumberBecomeSilenceAndLoudOnesAreClamped)
{
    test::TempProgramFolder folder;
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const QList<double> samples = {0.5, nan, inf, -inf, 2.0, -3.0, -0.25, 1e300};
    // Each expected value is the sample times 32767, truncated toward zero: 0.5 gives 16383.5,
    // kept as 16383, and -0.25 gives -8191. Out-of-range values clamp to plus or minus 32767, so
    // -3.0 gives -32767, not -32768, and NaN and both infinities give 0.
    const QList<qint16> expected = {16383, 0, 0, 0, 32767, -32767, -8191, 32767};
    for (int bits : {32, 64}) {
        SCOPED_TRACE(bits);
        // A float cannot hold 1e300: it is infinite there.
        QList<qint16> want = expected;
        if (bits == 32)
            want.last() = 0;
        // Both widths write the same file name, so each pass replaces the previous file.
        folder.write(QStringLiteral("f.wav"), test::FloatWavBytes(8000, 1, samples, bits));
        const DecodedSound sound = DecodeSoundFile(folder.path(QStringLiteral("f.wav")));
        EXPECT_EQ(samplesOf(sound), want);
    }
}

TEST(DecodedSound, AnMp3WhoseHeaderClaimsHoursDecodesWhatItHolds)
{
    test::TempProgramFolder folder;
    folder.write(QStringLiteral("tone.wav"), test::SineWav(22050, 11025));
    test::EncodeMp3(folder.path(QStringLiteral("tone.wav")), folder.path(QStringLiteral("tone.mp3")));
    QByteArray mp3 = folder.read(QStringLiteral("tone.mp3"));
    // The frame count of the unaltered file is the baseline for the patched one.
    const qint64 frames = DecodeSoundFile(folder.path(QStringLiteral("tone.mp3"))).frames();
    // The encoder's "Info" header: id, flags, then the frame count, big-endian.
    const qsizetype info = mp3.indexOf("Info");
    ASSERT_GE(info, 0);
    // The low bit of the last flag byte says a frame count follows; without it, the four bytes
    // patched below would hold something else.
    ASSERT_TRUE(mp3[info + 7] & 1) << "no frame count";
    for (int i = 0; i < 4; ++i)
        mp3[info + 8 + i] = char(i == 0 ? 0x7f : 0xff);
    folder.write(QStringLiteral("claims.mp3"), mp3);

    const DecodedSound sound = DecodeSoundFile(folder.path(QStringLiteral("claims.mp3")));
    EXPECT_GE(sound.frames(), frames);
    EXPECT_LT(sound.frames(), frames + 4 * 1152); // at most the encoder's padding more
}

TEST(DecodedSound, ConversionKeepsLengthAndPitch)
{
    struct Case {
        int fromRate, fromChannels, toRate, toChannels;
    };
    // The cases cover upsampling, downsampling, a rate change combined with a channel change, and
    // channel-only changes at one rate.
    const Case cases[] = {{22050, 1, 44100, 1}, {44100, 1, 22050, 1}, {8000, 1, 48000, 2},
                          {48000, 2, 44100, 1}, {16000, 2, 16000, 1}, {22050, 1, 22050, 2}};
    constexpr double kHertz = 440, kSeconds = 0.25;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fromRate << "/" << c.fromChannels << " -> " << c.toRate << "/" << c.toChannels);
        const DecodedSound in = sine(c.fromRate, c.fromChannels, kSeconds, kHertz);
        const DecodedSound out = ConvertedSound(in, c.toRate, c.toChannels);
        ASSERT_EQ(out.sampleRate, c.toRate);
        ASSERT_EQ(out.channels, c.toChannels);
        // The expected length rounds to nearest: 44100 to 22050 turns 11025 frames into
        // (11025·22050 + 22050) / 44100 = 5513, where truncation would give 5512.
        EXPECT_EQ(out.frames(), (in.frames() * c.toRate + c.fromRate / 2) / c.fromRate);
        // Away from the edges, where the filter runs out of sound, every sample is where the
        // same sine sampled at the new rate would be.
        const DecodedSound ideal = sine(c.toRate, c.toChannels, kSeconds, kHertz);
        const QList<qint16> got = samplesOf(out), want = samplesOf(ideal);
        // Skips 20 ms of samples at each end, e.g. 882 samples for 44100 Hz mono or 640 for 16000
        // Hz stereo.
        const qint64 edge = qint64(c.toRate * 0.02) * c.toChannels;
        int worst = 0;
        // The lists can differ by a frame, because the ideal truncates its length while the
        // conversion rounds, so only the shorter span is compared.
        for (qint64 i = edge; i < std::min(got.size(), want.size()) - edge; ++i)
            worst = std::max(worst, std::abs(got[i] - want[i]));
        EXPECT_LT(worst, 16) << "of 16000";
    }
}

TEST(DecodedSound, DownsamplingDoesNotFoldHighSoundsBackAsNoise)
{
    // 15 kHz cannot be held at 22050 Hz; a plain decimation would turn it into a loud 7 kHz.
    const DecodedSound out = ConvertedSound(sine(48000, 1, 0.25, 15000), 22050, 1);
    const QList<qint16> s = samplesOf(out);
    double energy = 0;
    // 441 samples is 20 ms at 22050 Hz, kept out of the sum like the edges above.
    const qsizetype edge = 22050 / 50;
    for (qsizetype i = edge; i < s.size() - edge; ++i)
        energy += double(s[i]) * s[i];
    const double rms = std::sqrt(energy / double(s.size() - 2 * edge));
    // The input sine's RMS is 16000/√2, about 11314; the filtered output must stay under 1 percent
    // of that, about 113.
    EXPECT_LT(rms, 16000 / std::numbers::sqrt2 * 0.01);
}

TEST(DecodedSound, ChannelsAreAveragedDownAndCopiedUp)
{
    DecodedSound stereo;
    stereo.sampleRate = 8000;
    stereo.channels = 2;
    const QList<qint16> lr = {8000, -2000, -32768, -32768, 32767, 32767};
    stereo.pcm = QByteArray(reinterpret_cast<const char *>(lr.constData()), lr.size() * 2);
    // (8000 + -2000) / 2 = 3000. The extreme pairs average to themselves, so neither overflow nor
    // rounding may move them.
    EXPECT_EQ(samplesOf(ConvertedSound(stereo, 8000, 1)), (QList<qint16>{3000, -32768, 32767}));

    DecodedSound mono = ConvertedSound(stereo, 8000, 1);
    EXPECT_EQ(samplesOf(ConvertedSound(mono, 8000, 2)),
              (QList<qint16>{3000, 3000, -32768, -32768, 32767, 32767}));
    // Converting to the same rate and channel count yields bytes equal to the input.
    EXPECT_EQ(ConvertedSound(mono, 8000, 1).pcm, mono.pcm);
}

} // namespace
} // namespace pelodar
