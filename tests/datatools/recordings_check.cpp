// The recordings of the generated program folder: every syllable in every tone, the files the
// pinyin course opens by fixed name, and the click sounds. Real recordings may replace any file,
// so the files are judged by their format, length, loudness and the pitch contour they carry,
// not by their bytes.

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "sound/decodedsound.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace pelodar {
namespace {

// The first syllable of a word loses 220 ms at its start and 200 ms at its end.
constexpr double kMinimumRecordingMs = 420.0;

// Loudness of the voiced part, in dB relative to full scale, that every syllable is brought to,
// and how far a file may stray from it; the generator uses the same measure.
constexpr double kLoudnessTarget = -18.0;
constexpr double kLoudnessTolerance = 1.5;

struct AudioSummary {
    bool valid = false;
    std::string problem;
    double milliseconds = 0.0;
    int peak = 0; // largest 16-bit sample magnitude (WAV only)
};

AudioSummary Invalid(std::string problem)
{
    AudioSummary s;
    s.problem = std::move(problem);
    return s;
}

uint32_t BigEndian32(const QByteArray &b, qsizetype at)
{
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint32_t LittleEndian(const QByteArray &b, qsizetype at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

struct FrameHeader {
    int version = 0; // 1, 2 or 25 (MPEG-2.5)
    int sampleRate = 0;
    int bytes = 0;
    int samples = 0;
    bool mono = false;
};

bool ReadFrameHeader(const QByteArray &b, qsizetype at, FrameHeader &h)
{
    if (at + 4 > b.size())
        return false;
    const uint8_t b1 = uint8_t(b[at + 1]), b2 = uint8_t(b[at + 2]), b3 = uint8_t(b[at + 3]);
    if (uint8_t(b[at]) != 0xFF || (b1 & 0xE0) != 0xE0)
        return false;
    const int versionBits = (b1 >> 3) & 3;
    if (versionBits == 1 || ((b1 >> 1) & 3) != 1) // reserved version, or not Layer III
        return false;
    const int bitrateIndex = b2 >> 4, rateIndex = (b2 >> 2) & 3;
    if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) // free format is not supported
        return false;
    static constexpr std::array<int, 15> kMpeg1Kbps{0,   32,  40,  48,  56,  64,  80, 96,
                                                    112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> kMpeg2Kbps{0,  8,  16, 24,  32,  40,  48, 56,
                                                    64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    const int divisor = h.version == 1 ? 1 : h.version == 2 ? 2 : 4;
    h.sampleRate = kMpeg1Rates[rateIndex] / divisor;
    const int kbps = h.version == 1 ? kMpeg1Kbps[bitrateIndex] : kMpeg2Kbps[bitrateIndex];
    const int padding = (b2 >> 1) & 1;
    h.bytes = (h.version == 1 ? 144 : 72) * kbps * 1000 / h.sampleRate + padding;
    h.samples = h.version == 1 ? 1152 : 576;
    h.mono = (b3 >> 6) == 3;
    return true;
}

// Encoder delay and padding from the Xing/Info frame's LAME extension, which gapless decoders
// remove; 'isInfo' tells whether the frame carries no audio of its own.
void ReadInfoFrame(const QByteArray &b, qsizetype at, const FrameHeader &h, bool &isInfo, int &delay,
                   int &padding)
{
    const int sideInfo = h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    const qsizetype tag = at + 4 + sideInfo;
    const QByteArray id = b.mid(tag, 4);
    isInfo = id == "Xing" || id == "Info";
    if (!isInfo || tag + 8 > b.size())
        return;
    const uint32_t flags = BigEndian32(b, tag + 4);
    qsizetype ext = tag + 8;
    ext += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (ext + 24 > at + h.bytes)
        return;
    const QByteArray encoder = b.mid(ext, 4);
    if (encoder != "LAME" && encoder != "Lavc" && encoder != "Lavf")
        return;
    const uint8_t x0 = uint8_t(b[ext + 21]), x1 = uint8_t(b[ext + 22]), x2 = uint8_t(b[ext + 23]);
    delay = (x0 << 4) | (x1 >> 4);
    padding = ((x1 & 0x0F) << 8) | x2;
}

// An MPEG Layer III stream: optional ID3v2 tag, frames that chain to the end of the file, then
// optionally an ID3v1 or APE tag. The length is what a gapless decoder plays.
AudioSummary ReadMp3(const QByteArray &b)
{
    qsizetype at = 0;
    if (b.startsWith("ID3")) {
        if (b.size() < 10)
            return Invalid("cut ID3v2 tag");
        const qsizetype size = (qsizetype(b[6] & 0x7F) << 21) | (qsizetype(b[7] & 0x7F) << 14) |
                               (qsizetype(b[8] & 0x7F) << 7) | qsizetype(b[9] & 0x7F);
        at = 10 + size + ((uint8_t(b[5]) & 0x10) ? 10 : 0);
    }
    FrameHeader first;
    if (!ReadFrameHeader(b, at, first))
        return Invalid("no MPEG Layer III frame at the start");
    bool isInfo = false;
    int delay = 0, padding = 0;
    ReadInfoFrame(b, at, first, isInfo, delay, padding);

    int64_t samples = 0;
    for (bool firstFrame = true; at < b.size(); firstFrame = false) {
        const qsizetype rest = b.size() - at;
        if ((rest == 128 && b.mid(at, 3) == "TAG") || b.mid(at, 8) == "APETAGEX")
            break;
        FrameHeader h;
        if (!ReadFrameHeader(b, at, h))
            return Invalid("junk at byte " + std::to_string(at));
        if (h.sampleRate != first.sampleRate)
            return Invalid("sample rate changes at byte " + std::to_string(at));
        if (h.bytes > rest)
            return Invalid("last frame cut short");
        if (!(firstFrame && isInfo))
            samples += h.samples;
        at += h.bytes;
    }
    samples -= delay + padding;
    if (samples <= 0)
        return Invalid("no audio");
    AudioSummary s;
    s.valid = true;
    s.milliseconds = 1000.0 * double(samples) / first.sampleRate;
    return s;
}

// Plain PCM RIFF/WAVE, the only kind the click player reads.
AudioSummary ReadWav(const QByteArray &b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return Invalid("not RIFF/WAVE");
    if (qsizetype(LittleEndian(b, 4, 4)) + 8 > b.size())
        return Invalid("RIFF size beyond the end of the file");
    int channels = 0, rate = 0, bits = 0;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = LittleEndian(b, at + 4, 4);
        const qsizetype body = at + 8;
        if (body + size > b.size())
            return Invalid("chunk " + id.toStdString() + " cut short");
        if (id == "fmt ") {
            if (size < 16 || LittleEndian(b, body, 2) != 1)
                return Invalid("not PCM");
            channels = int(LittleEndian(b, body + 2, 2));
            rate = int(LittleEndian(b, body + 4, 4));
            bits = int(LittleEndian(b, body + 14, 2));
            if (channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16))
                return Invalid("unusual PCM format");
        } else if (id == "data") {
            if (rate == 0)
                return Invalid("data before fmt");
            const qsizetype frameBytes = qsizetype(channels) * bits / 8;
            AudioSummary s;
            s.valid = size > 0;
            s.problem = s.valid ? "" : "no samples";
            s.milliseconds = 1000.0 * double(size / frameBytes) / rate;
            for (qsizetype i = body; bits == 16 && i + 1 < body + size; i += 2)
                s.peak = std::max(s.peak, std::abs(int(int16_t(LittleEndian(b, i, 2)))));
            return s;
        }
        at = body + size + (size & 1);
    }
    return Invalid("no data chunk");
}

QByteArray ReadProgramFile(const QString &relative)
{
    QFile f(ProgramPath(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Problems of one recording, empty when the program can use it.
std::string RecordingProblem(const QString &name)
{
    const QString relative = QStringLiteral("data\\mp3\\") + name + QStringLiteral(".mp3");
    if (!QFile::exists(ProgramPath(relative)))
        return name.toStdString() + ": missing";
    const AudioSummary s = ReadMp3(ReadProgramFile(relative));
    if (!s.valid)
        return name.toStdString() + ": " + s.problem;
    if (s.milliseconds <= kMinimumRecordingMs)
        return name.toStdString() + ": only " + std::to_string(s.milliseconds) + " ms";
    return {};
}

std::vector<std::string> Problems(const QStringList &names)
{
    std::vector<std::string> problems;
    for (const QString &name : names)
        if (std::string p = RecordingProblem(name); !p.empty())
            problems.push_back(p);
    return problems;
}

// --- pitch and loudness, measured the way a listener's ear would compare the files

QStringList Syllables()
{
    QFile list(QStringLiteral(PELODAR_SOURCE_DIR "/content/syllables.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList syllables;
    for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts))
        syllables << line.trimmed();
    return syllables;
}

std::vector<double> MonoSamples(const DecodedSound &s)
{
    std::vector<double> out(size_t(s.frames()));
    const auto *pcm = reinterpret_cast<const int16_t *>(s.pcm.constData());
    for (size_t f = 0; f < out.size(); ++f) {
        double sum = 0;
        for (int c = 0; c < s.channels; ++c)
            sum += pcm[f * size_t(s.channels) + size_t(c)];
        out[f] = sum / (32768.0 * s.channels);
    }
    return out;
}

// 20 ms frames every 10 ms; the voiced part is the frames within 20 dB of the loudest, and its
// loudness the mean power of those frames. The generator measures the same way.
struct Loudness {
    double db = -120;
    std::vector<bool> gated; // per 10 ms hop
    double gatedMs = 0;
};

Loudness MeasureLoudness(const std::vector<double> &x, int rate)
{
    const size_t frame = size_t(rate / 50), hop = size_t(rate / 100);
    std::vector<double> power;
    for (size_t at = 0; at + frame <= x.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + frame; ++i)
            sum += x[i] * x[i];
        power.push_back(sum / double(frame));
    }
    Loudness l;
    if (power.empty())
        return l;
    const double gate = *std::max_element(power.begin(), power.end()) * 0.01;
    double sum = 0;
    int n = 0;
    for (double p : power) {
        l.gated.push_back(p >= gate);
        if (p >= gate) {
            sum += p;
            ++n;
        }
    }
    l.db = 10.0 * std::log10(std::max(sum / n, 1e-12));
    l.gatedMs = 10.0 * n;
    return l;
}

// The pitch track of the voiced part in semitones above 100 Hz: normalised autocorrelation of
// 20 ms windows on a signal brought down to about 8 kHz; the lag that correlates best is the
// period unless a half or a third of it correlates nearly as well (the best lag is then a
// multiple of the period). The track is the longest run of frames whose pitch moves smoothly,
// as a voice does; frication before the vowel correlates by chance but jumps about.
std::vector<double> PitchTrack(const std::vector<double> &x, int rate, const Loudness &loudness)
{
    const int step = std::max(1, int(std::lround(rate / 8000.0)));
    const double fs = double(rate) / step;
    std::vector<double> y;
    for (size_t i = 0; i + size_t(step) <= x.size(); i += size_t(step)) {
        double sum = 0;
        for (int k = 0; k < step; ++k)
            sum += x[i + size_t(k)];
        y.push_back(sum / step);
    }
    const size_t window = size_t(fs * 0.02), hop = size_t(fs * 0.01);
    const int minLag = int(fs / 450.0), maxLag = int(fs / 70.0);
    std::vector<std::pair<size_t, double>> raw; // frame, semitones
    for (size_t f = 0; f < loudness.gated.size(); ++f) {
        const size_t at = f * hop;
        if (!loudness.gated[f] || at + window + size_t(maxLag) > y.size())
            continue;
        std::vector<double> r(size_t(maxLag) + 2, 0.0);
        int lag = minLag;
        for (int l = minLag; l <= maxLag + 1; ++l) {
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = at; i < at + window; ++i) {
                xy += y[i] * y[i + size_t(l)];
                xx += y[i] * y[i];
                yy += y[i + size_t(l)] * y[i + size_t(l)];
            }
            r[size_t(l)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
            if (l <= maxLag && r[size_t(l)] > r[size_t(lag)])
                lag = l;
        }
        const double best = r[size_t(lag)];
        if (best < 0.5)
            continue; // unvoiced
        for (int divisor : {3, 2}) {
            int candidate = 0;
            for (int l = std::max(minLag, lag / divisor - 1); l <= lag / divisor + 1; ++l)
                if (r[size_t(l)] >= 0.9 * best && (candidate == 0 || r[size_t(l)] > r[size_t(candidate)]))
                    candidate = l;
            if (candidate > 0) {
                lag = candidate;
                break;
            }
        }
        raw.emplace_back(f, 12.0 * std::log2(fs / lag / 100.0));
    }
    // A single frame an octave off is a slip of the measure, not of the voice.
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        const double around = (raw[i - 1].second + raw[i + 1].second) / 2;
        if (std::abs(raw[i - 1].second - raw[i + 1].second) < 2 && std::abs(raw[i].second - around) > 6)
            raw[i].second = around;
    }
    // A voice moves by less than a semitone in 10 ms (the lag steps of the measure add up to
    // one more at a low pitch), and up to three frames may be lost.
    size_t bestFirst = 0, bestEnd = 0;
    for (size_t first = 0; first < raw.size();) {
        size_t end = first + 1;
        while (end < raw.size() && raw[end].first - raw[end - 1].first <= 4 &&
               std::abs(raw[end].second - raw[end - 1].second) <=
                   2.5 * double(raw[end].first - raw[end - 1].first))
            ++end;
        if (end - first > bestEnd - bestFirst) {
            bestFirst = first;
            bestEnd = end;
        }
        first = end;
    }
    std::vector<double> track;
    for (size_t i = bestFirst; i < bestEnd; ++i)
        track.push_back(raw[i].second);
    std::vector<double> smooth(track.size());
    for (size_t i = 0; i < track.size(); ++i) {
        std::vector<double> w;
        for (size_t j = i >= 2 ? i - 2 : 0; j <= std::min(track.size() - 1, i + 2); ++j)
            w.push_back(track[j]);
        std::nth_element(w.begin(), w.begin() + long(w.size() / 2), w.end());
        smooth[i] = w[w.size() / 2];
    }
    return smooth;
}

double Median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Contour {
    bool measured = false;
    // Semitones above 100 Hz: medians of the first and last fifths, the tenth and ninetieth
    // percentiles, the median.
    double start = 0, end = 0, low = 0, high = 0, level = 0;
    double loudnessDb = 0;
    double gatedMs = 0;
};

Contour Analyse(const std::vector<double> &x, int rate)
{
    Contour c;
    const Loudness loudness = MeasureLoudness(x, rate);
    const std::vector<double> track = PitchTrack(x, rate, loudness);
    c.loudnessDb = loudness.db;
    c.gatedMs = loudness.gatedMs;
    if (track.size() < 8)
        return c;
    const size_t fifth = std::max<size_t>(2, track.size() / 5);
    c.start = Median({track.begin(), track.begin() + long(fifth)});
    c.end = Median({track.end() - long(fifth), track.end()});
    std::vector<double> sorted = track;
    std::sort(sorted.begin(), sorted.end());
    c.low = sorted[sorted.size() / 10];
    c.high = sorted[sorted.size() - 1 - sorted.size() / 10];
    c.level = Median(track);
    c.measured = true;
    return c;
}

Contour Measure(const QString &name)
{
    DecodedSound sound;
    try {
        sound = DecodeSoundFile(ProgramPath(QStringLiteral("data\\mp3\\") + name + QStringLiteral(".mp3")));
    } catch (const AppError &) {
        return {};
    }
    return Analyse(MonoSamples(sound), sound.sampleRate);
}

// Why a contour does not have its tone's shape, empty when it does. tone1Lowest: the lowest
// level of any tone-1 recording; tone1Ms: the voiced length of the same syllable's tone 1.
std::string ShapeFault(QChar tone, const Contour &c, double tone1Lowest, double tone1Ms)
{
    if (tone == u'0')
        return c.gatedMs < 0.8 * tone1Ms ? std::string() : "neutral tone not shorter than tone 1";
    if (!c.measured)
        return "no pitch found";
    switch (tone.unicode()) {
    case u'1': return c.high - c.low <= 3.0 ? std::string() : "tone 1 not level";
    case u'2':
        return c.end - std::min(c.start, c.low) >= 3.0 && c.end > c.start ? std::string()
                                                                          : "tone 2 rises less than 3 st";
    case u'3':
        if (c.start - c.low < 4.0)
            return "tone 3 dips less than 4 st";
        return c.low < tone1Lowest ? std::string() : "tone 3 not below every tone 1";
    case u'4': return c.start - c.end >= 5.0 ? std::string() : "tone 4 falls less than 5 st";
    }
    return "unknown tone";
}

class RecordingsCheck : public testing::Test {
protected:
    void SetUp() override { SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR)); }
};

TEST_F(RecordingsCheck, EverySyllableIsRecordedInAllFiveTones)
{
    QFile list(QStringLiteral(PELODAR_SOURCE_DIR "/content/syllables.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList syllables = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(syllables.size(), 400);

    QStringList names;
    for (const QString &s : syllables)
        for (const QChar tone : QStringLiteral("12340"))
            names << s.trimmed() + tone;
    EXPECT_EQ(Problems(names), std::vector<std::string>{});
}

// Every recording carries its tone's contour, the neutral tone is short, and all are equally loud:
// a learner compares the recordings with each other.
TEST_F(RecordingsCheck, EveryRecordingHasItsToneShapeAndTheCommonLoudness)
{
    const QStringList syllables = Syllables();
    ASSERT_GT(syllables.size(), 400);
    std::map<QString, std::array<Contour, 5>> contours; // tones 1-4, then neutral
    double tone1Lowest = 1e9;
    for (const QString &s : syllables) {
        for (int t = 0; t < 5; ++t)
            contours[s][size_t(t)] = Measure(s + QString::number((t + 1) % 5));
        if (contours[s][0].measured)
            tone1Lowest = std::min(tone1Lowest, contours[s][0].level);
    }
    std::array<int, 5> passed{}, total{};
    double quietest = 1e9, loudest = -1e9;
    std::vector<std::string> faults;
    for (const auto &[s, byTone] : contours) {
        for (int t = 0; t < 5; ++t) {
            const QChar tone = QChar(u'0' + (t + 1) % 5);
            const Contour &c = byTone[size_t(t)];
            const std::string name = (s + tone).toStdString();
            const std::string shape = ShapeFault(tone, c, tone1Lowest, byTone[0].gatedMs);
            ++total[size_t(t)];
            if (shape.empty())
                ++passed[size_t(t)];
            else
                faults.push_back(name + ": " + shape);
            quietest = std::min(quietest, c.loudnessDb);
            loudest = std::max(loudest, c.loudnessDb);
            if (std::abs(c.loudnessDb - kLoudnessTarget) > kLoudnessTolerance)
                faults.push_back(name + ": loudness " + std::to_string(c.loudnessDb) + " dB");
        }
    }
    std::cout << "tone shapes passed: tone 1 " << passed[0] << "/" << total[0] << ", tone 2 " << passed[1]
              << "/" << total[1] << ", tone 3 " << passed[2] << "/" << total[2] << ", tone 4 " << passed[3]
              << "/" << total[3] << ", neutral " << passed[4] << "/" << total[4] << "; loudness " << quietest
              << " to " << loudest << " dB\n";
    if (faults.size() > 40)
        faults.resize(40);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(RecordingsCheck, FilesOpenedByFixedNameExist)
{
    const QStringList names = {
        // the initials grid: each initial with its usual vowel, first tone
        "bo1",
        "po1",
        "mo1",
        "fo1",
        "de1",
        "te1",
        "ne1",
        "le1",
        "ge1",
        "ke1",
        "he1",
        "ji1",
        "qi1",
        "xi1",
        "zhi1",
        "chi1",
        "shi1",
        "ri1",
        "zi1",
        "ci1",
        "si1",
        // the finals grid: each final as a syllable of its own, first tone
        "a1",
        "o1",
        "e1",
        "yi1",
        "wu1",
        "yu1",
        "ai1",
        "ei1",
        "ao1",
        "ou1",
        "an1",
        "en1",
        "ya1",
        "ye1",
        "yin1",
        "wa1",
        "wo1",
        "yue1",
        "yun1",
        "ang1",
        "eng1",
        "ong1",
        "yao1",
        "you1",
        "yan1",
        "ying1",
        "wai1",
        "wei1",
        "wan1",
        "wen1",
        "yuan1",
        "yang1",
        "yong1",
        "wang1",
        "weng1",
        // the spelling chart and the neutral rule keep the letter ü in the name
        "lü1",
        "lü2",
        "lü3",
        "lü4",
        "lü0",
        "lüe1",
        "lüe2",
        "lüe3",
        "lüe4",
        "lüe0",
        "nü1",
        "nü2",
        "nü3",
        "nü4",
        "nü0",
        "nüe1",
        "nüe2",
        "nüe3",
        "nüe4",
        "nüe0",
        // while the tone-mark conversion writes it v
        "lv3",
        "lv0",
        "lve4",
        "nv3",
        "nve4",
    };
    EXPECT_EQ(Problems(names), std::vector<std::string>{});
}

TEST_F(RecordingsCheck, ClickSoundsAreShortAudiblePcmWaves)
{
    QByteArray bytes[2];
    for (int i = 0; i < 2; ++i) {
        const QString relative = QStringLiteral("data\\mp3\\sound%1.wav").arg(i + 1);
        SCOPED_TRACE(relative.toStdString());
        bytes[i] = ReadProgramFile(relative);
        const AudioSummary s = ReadWav(bytes[i]);
        ASSERT_TRUE(s.valid) << s.problem;
        EXPECT_GE(s.milliseconds, 20.0);
        EXPECT_LE(s.milliseconds, 400.0); // a click, not a tune: it plays on every navigation
        EXPECT_GT(s.peak, 1000);
    }
    EXPECT_TRUE(bytes[0] != bytes[1]) << "the two events need sounds of their own";
}

// --- the readers and the measures themselves: one that accepts anything would make the checks
// above empty

// MPEG-2 Layer III, 64 kbit/s, 22050 Hz, mono: 208 bytes and 576 samples (26.1 ms) per frame.
QByteArray Frames(int count)
{
    QByteArray frame(208, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xF3);
    frame[2] = char(0x80);
    frame[3] = char(0xC4);
    return frame.repeated(count);
}

// A LAME Info frame declaring the encoder delay and padding.
QByteArray InfoFrame(int delay, int padding)
{
    QByteArray f = Frames(1);
    const int tag = 4 + 9;
    f.replace(tag, 8, QByteArray("Info\0\0\0\0", 8));
    f.replace(tag + 8, 9, "LAME3.100");
    f[tag + 8 + 21] = char(delay >> 4);
    f[tag + 8 + 22] = char(((delay & 0x0F) << 4) | (padding >> 8));
    f[tag + 8 + 23] = char(padding & 0xFF);
    return f;
}

QByteArray Id3v2(int bodySize)
{
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag.append(char((bodySize >> 21) & 0x7F)).append(char((bodySize >> 14) & 0x7F));
    tag.append(char((bodySize >> 7) & 0x7F)).append(char(bodySize & 0x7F));
    return tag + QByteArray(bodySize, 'x');
}

QByteArray Wav(int format, int channels, int bits, const QByteArray &samples)
{
    auto le = [](uint32_t v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    const int rate = 8000;
    QByteArray fmt = le(format, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * bits / 8, 4) +
                     le(channels * bits / 8, 2) + le(bits, 2);
    QByteArray body =
        "WAVE" + QByteArray("fmt ") + le(16, 4) + fmt + "data" + le(samples.size(), 4) + samples;
    return "RIFF" + le(body.size(), 4) + body;
}

// A voice-like sound, five harmonics falling off, whose pitch glides through the given points
// (time in seconds, Hz), with 50 ms of silence on either side.
std::vector<double> Voice(const std::vector<std::pair<double, double>> &points, double amplitude,
                          int rate = 22050)
{
    std::vector<double> x(size_t(0.05 * rate), 0.0);
    double phase = 0;
    const double length = points.back().first;
    for (int i = 0; i < int(length * rate); ++i) {
        const double t = double(i) / rate;
        size_t k = 1;
        while (k + 1 < points.size() && points[k].first < t)
            ++k;
        const auto [t0, f0] = points[k - 1];
        const auto [t1, f1] = points[k];
        phase += 2 * M_PI * (f0 + (f1 - f0) * std::clamp((t - t0) / (t1 - t0), 0.0, 1.0)) / rate;
        double v = 0;
        for (int h = 1; h <= 5; ++h)
            v += std::sin(h * phase) / h;
        x.push_back(amplitude * v / 1.5);
    }
    x.resize(x.size() + size_t(0.05 * rate), 0.0);
    return x;
}

TEST(ToneMeasure, TellsTheFourTonesApartAndMeasuresLoudness)
{
    const double tone1Lowest = 12.0 * std::log2(250.0 / 100.0);
    struct Case {
        const char *what;
        std::vector<std::pair<double, double>> contour;
        QChar tone;
        bool shaped;
    };
    const Case cases[] = {
        {"level high", {{0, 264}, {0.4, 262}}, u'1', true},
        {"a level tone does not rise", {{0, 264}, {0.4, 262}}, u'2', false},
        {"a falling tone is not level", {{0, 270}, {0.4, 140}}, u'1', false},
        {"rise of five semitones", {{0, 193}, {0.12, 188}, {0.4, 264}}, u'2', true},
        {"rise of two semitones", {{0, 193}, {0.4, 217}}, u'2', false},
        {"dip of five semitones below tone 1, then up",
         {{0, 170}, {0.2, 123}, {0.3, 123}, {0.5, 225}},
         u'3',
         true},
        {"dip of only two semitones", {{0, 170}, {0.2, 151}, {0.3, 151}, {0.5, 225}}, u'3', false},
        {"dip that stays above tone 1", {{0, 400}, {0.2, 280}, {0.3, 280}, {0.5, 420}}, u'3', false},
        {"fall of eleven semitones", {{0, 272}, {0.05, 272}, {0.35, 144}}, u'4', true},
        {"fall of three semitones", {{0, 272}, {0.35, 228}}, u'4', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Contour contour = Analyse(Voice(c.contour, 0.3), 22050);
        EXPECT_TRUE(contour.measured);
        EXPECT_EQ(ShapeFault(c.tone, contour, tone1Lowest, 1000.0).empty(), c.shaped)
            << contour.start << " " << contour.low << " " << contour.high << " " << contour.end;
    }
    // Loudness follows the amplitude, 6 dB for a doubling; the neutral tone must be the shorter.
    const double quiet = Analyse(Voice({{0, 200}, {0.4, 200}}, 0.1), 22050).loudnessDb;
    const double loud = Analyse(Voice({{0, 200}, {0.4, 200}}, 0.2), 22050).loudnessDb;
    EXPECT_NEAR(loud - quiet, 6.02, 0.1);
    const Contour shortOne = Analyse(Voice({{0, 193}, {0.2, 180}}, 0.3), 22050);
    EXPECT_TRUE(ShapeFault(u'0', shortOne, tone1Lowest, 400.0).empty());
    EXPECT_FALSE(ShapeFault(u'0', shortOne, tone1Lowest, 220.0).empty());
}

TEST(AudioReaders, JudgeFilesAsThePlayersDecodeThem)
{
    const double frameMs = 1000.0 * 576 / 22050;
    QByteArray loud(1600, '\0');
    loud[101] = char(0x40); // one sample of 16384
    const QByteArray riff = Wav(1, 1, 16, loud);
    struct Case {
        const char *what;
        AudioSummary (*reader)(const QByteArray &);
        QByteArray bytes;
        bool valid;
        double milliseconds;
        int peak;
    };
    const Case cases[] = {
        {"mp3: plain frames", ReadMp3, Frames(20), true, 20 * frameMs, 0},
        {"mp3: Info frame is not audio; delay and padding are cut", ReadMp3,
         InfoFrame(576, 1000) + Frames(20), true, 1000.0 * (20 * 576 - 1576) / 22050, 0},
        {"mp3: ID3v2 tag in front", ReadMp3, Id3v2(300) + Frames(20), true, 20 * frameMs, 0},
        {"mp3: ID3v1 tag at the end", ReadMp3, Frames(20) + "TAG" + QByteArray(125, ' '), true, 20 * frameMs,
         0},
        {"mp3: empty file", ReadMp3, QByteArray(), false, 0, 0},
        {"mp3: a WAV file named .mp3", ReadMp3, riff, false, 0, 0},
        {"mp3: last frame cut short (interrupted write)", ReadMp3, Frames(20).chopped(50), false, 0, 0},
        {"mp3: junk after the frames", ReadMp3, Frames(20) + QByteArray(40, 'j'), false, 0, 0},
        {"mp3: junk before the frames", ReadMp3, QByteArray(3, '\0') + Frames(20), false, 0, 0},
        {"mp3: only the Info frame", ReadMp3, InfoFrame(576, 0), false, 0, 0},
        {"wav: 16-bit mono", ReadWav, riff, true, 100.0, 16384},
        {"wav: 8-bit stereo", ReadWav, Wav(1, 2, 8, QByteArray(1600, '\x80')), true, 100.0, 0},
        {"wav: floating point", ReadWav, Wav(3, 1, 16, loud), false, 0, 0},
        {"wav: no samples", ReadWav, Wav(1, 1, 16, QByteArray()), false, 0, 0},
        {"wav: data cut short", ReadWav, riff.chopped(10), false, 0, 0},
        {"wav: an MP3 named .wav", ReadWav, Frames(20), false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const AudioSummary s = c.reader(c.bytes);
        EXPECT_EQ(s.valid, c.valid) << s.problem;
        if (c.valid) {
            EXPECT_NEAR(s.milliseconds, c.milliseconds, 0.01);
            EXPECT_EQ(s.peak, c.peak);
        }
    }
}

} // namespace
} // namespace pelodar
