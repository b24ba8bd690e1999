// Real sound through a private PulseAudio server: what reaches its null sink is recorded from
// the sink's monitor and compared with what was played. Only what a busy machine cannot
// change is checked: how much sound came out, which sound, and the notifications. How late
// it comes out is measured in bench/.
//
// When a stream starts on the idle null sink, the server rewrites what the sink had already
// rendered, and the monitor keeps the silence it had sent for those first milliseconds. The
// sounds here therefore begin with some silence, as the recordings do.
#include "sound/clicksounds.h"
#include "sound/decodedsound.h"
#include "sound/sinkoutput.h"
#include "sound/soundfactory.h"
#include "tests/sound/pulsedaemon.h"
#include "tests/sound/soundfixtures.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace pelodar {
namespace {

constexpr int kThreshold = 1500; // of 32767: well above dither, well below speech and tones

struct Heard {
    double loudMs = 0; // how long the sound was louder than kThreshold, gaps left out
    int peak = 0;
};

Heard heard(const QByteArray &pcm, int rate, int channels = 1)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    Heard h;
    qsizetype loud = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
        const int v = std::abs(int(s[i]));
        loud += v > kThreshold;
        h.peak = std::max(h.peak, v);
    }
    h.loudMs = double(loud / channels) * 1000.0 / rate;
    return h;
}

// The tone's frequency from its zero crossings, over ms of sound starting at the first loud
// sample at or after fromMs.
double hertzAt(const QByteArray &pcm, double fromMs, double ms)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    qsizetype i = qsizetype(fromMs * test::PulseDaemon::kRecordRate / 1000);
    while (i < n && std::abs(int(s[i])) <= kThreshold)
        ++i;
    const qsizetype end = std::min(n, i + qsizetype(ms * test::PulseDaemon::kRecordRate / 1000));
    int crossings = 0;
    for (qsizetype k = i + 1; k < end; ++k)
        crossings += (s[k - 1] < 0) != (s[k] < 0);
    return crossings / 2.0 / (double(end - i) / test::PulseDaemon::kRecordRate);
}

// Mono samples: one tone after another, each {milliseconds, hertz}; 0 Hz is silence.
QList<qint16> tones(int rate, std::initializer_list<std::pair<int, int>> parts)
{
    QList<qint16> out;
    for (const auto &[ms, hertz] : parts) {
        const qsizetype frames = qsizetype(rate) * ms / 1000;
        for (qsizetype i = 0; i < frames; ++i)
            out << qint16(
                hertz == 0 ? 0
                           : std::lround(16000 * std::sin(2 * std::numbers::pi * hertz * double(i) / rate)));
    }
    return out;
}

double loudMsOf(const QList<qint16> &samples, int rate)
{
    return heard(QByteArray(reinterpret_cast<const char *>(samples.constData()), samples.size() * 2), rate)
        .loudMs;
}

class RealOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { daemon = new test::PulseDaemon; }
    static void TearDownTestSuite()
    {
        delete daemon;
        daemon = nullptr;
    }

    void SetUp() override
    {
        if (!daemon->running())
            GTEST_SKIP() << daemon->error().toStdString();
        test::EnsureCoreApplication();
        UseLinkedAudioDevice();
        ASSERT_TRUE(AudioDeviceAvailable());
    }

    // What the monitor records from now until done() holds, and the tail after it.
    QByteArray recordUntil(const std::function<bool()> &done, int limitMs = 10000)
    {
        const qsizetype mark = daemon->recorded().size();
        test::RunEventsUntil(done, limitMs);
        test::RunEventsFor(400);
        return daemon->recorded().mid(mark);
    }

    QString mp3(const QString &name, int rate, const QList<qint16> &samples)
    {
        folder.write(name + QStringLiteral(".wav"), test::WavBytes(rate, 1, samples));
        test::EncodeMp3(folder.path(name + QStringLiteral(".wav")),
                        folder.path(name + QStringLiteral(".mp3")));
        return folder.path(name + QStringLiteral(".mp3"));
    }

    static test::PulseDaemon *daemon;
    test::TempProgramFolder folder;
};

test::PulseDaemon *RealOutputTest::daemon = nullptr;

TEST_F(RealOutputTest, ASyllableComesOutWholeAndNotifiesOnce)
{
    const QString path = folder.path(QStringLiteral("pin2.mp3"));
    test::MakeSpokenMp3(path, QStringLiteral("pin2"));
    const DecodedSound decoded = DecodeSoundFile(path);
    const Heard expected = heard(decoded.pcm, decoded.sampleRate, decoded.channels);
    ASSERT_GT(expected.loudMs, 100);

    const std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    int notifications = 0;
    QObject::connect(player.get(), &MediaPlayer::Notify, [&] { ++notifications; });
    player->Open(path);
    player->Play();
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);
    const QByteArray pcm = recordUntil([&] { return notifications > 0; });

    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
    // All of it, once: a cut or a repeat changes how much is loud, a late start does not.
    EXPECT_NEAR(heard(pcm, test::PulseDaemon::kRecordRate).loudMs, expected.loudMs, expected.loudMs * 0.1);
}

TEST_F(RealOutputTest, TheWindowAndTheNextSoundComeOutInTurn)
{
    // The window 200..700 ms of a file whose 880 Hz start lies before it and whose 440 Hz
    // tone goes on after it; then a 660 Hz tone at another rate, chained by the notification
    // as the syllable queue chains them.
    const QList<qint16> first = tones(22050, {{200, 880}, {50, 0}, {750, 440}});
    const QList<qint16> next = tones(44100, {{50, 0}, {300, 660}});
    const QString tone = mp3(QStringLiteral("tone"), 22050, first);
    const QString second = mp3(QStringLiteral("second"), 44100, next);
    const std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    int notifications = 0;
    QObject::connect(player.get(), &MediaPlayer::Notify, [&] {
        if (++notifications == 1) {
            player->Open(second);
            player->Play();
        }
    });
    player->Open(tone);
    player->SetStartPos(200);
    player->SetEndPos(700);
    player->Play();
    const QByteArray pcm = recordUntil([&] { return notifications >= 2; });

    EXPECT_EQ(notifications, 2);
    const double expectedMs = loudMsOf(first.mid(22050 / 5, 22050 / 2), 22050) + loudMsOf(next, 44100);
    EXPECT_NEAR(heard(pcm, test::PulseDaemon::kRecordRate).loudMs, expectedMs, expectedMs * 0.1);
    EXPECT_NEAR(hertzAt(pcm, 0, 200), 440.0, 20.0);
    // The second tone's last 200 ms, counted back from the end of the loud sound.
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    qsizetype last = pcm.size() / 2;
    while (last > 0 && std::abs(int(s[last - 1])) <= kThreshold)
        --last;
    EXPECT_NEAR(hertzAt(pcm, double(last) * 1000 / test::PulseDaemon::kRecordRate - 200, 190), 660.0, 20.0);
}

TEST_F(RealOutputTest, ClicksPlayBesideThePlayerAndMissingOnesPlayNothing)
{
    const QList<qint16> clickSamples = tones(22050, {{50, 0}, {100, 1000}});
    folder.write(QStringLiteral("data/mp3/sound1.wav"), test::WavBytes(22050, 1, clickSamples));
    const double clickMs = loudMsOf(clickSamples, 22050);
    const std::unique_ptr<ClickSounds> clicks = CreateClickSounds();

    clicks->play(QStringLiteral("data\\mp3\\sound2.wav"));
    EXPECT_EQ(heard(recordUntil([] { return false; }, 300), test::PulseDaemon::kRecordRate).loudMs, 0);

    clicks->play(QStringLiteral("data\\mp3\\sound1.wav"));
    const QByteArray click = recordUntil([] { return false; }, 300);
    EXPECT_NEAR(heard(click, test::PulseDaemon::kRecordRate).loudMs, clickMs, clickMs * 0.1);
    EXPECT_NEAR(hertzAt(click, 0, 90), 1000.0, 30.0);

    // A click while the player plays neither stops it nor is stopped by it: the whole tone
    // comes out, and where the two overlap they add up louder than either.
    const QList<qint16> toneSamples = tones(22050, {{50, 0}, {1000, 440}});
    const double toneMs = loudMsOf(toneSamples, 22050);
    const std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    int notifications = 0;
    QObject::connect(player.get(), &MediaPlayer::Notify, [&] { ++notifications; });
    player->Open(mp3(QStringLiteral("tone"), 22050, toneSamples));
    const qsizetype mark = daemon->recorded().size();
    player->Play();
    test::RunEventsFor(200);
    clicks->play(QStringLiteral("data\\mp3\\sound1.wav"));
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);
    recordUntil([&] { return notifications > 0; });
    EXPECT_EQ(notifications, 1);
    const Heard both = heard(daemon->recorded().mid(mark), test::PulseDaemon::kRecordRate);
    EXPECT_NEAR(both.loudMs, toneMs, toneMs * 0.1);
    EXPECT_GT(both.peak, 20000);
}

TEST_F(RealOutputTest, RapidOpenPlayCyclesOnOneStreamLoseNoNotification)
{
    const QString files[] = {mp3(QStringLiteral("a"), 22050, tones(22050, {{200, 440}})),
                             mp3(QStringLiteral("b"), 44100, tones(44100, {{200, 660}}))};
    const std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    int notifications = 0;
    QObject::connect(player.get(), &MediaPlayer::Notify, [&] { ++notifications; });
    const int streamsBefore = daemon->streamsOpened();
    for (int i = 0; i < 200; ++i) {
        player->Open(files[i % 2]);
        player->Play();
        // Now and then the event loop runs, and some sounds reach their end.
        if (i % 10 == 0)
            test::RunEventsFor(i % 20 == 0 ? 5 : 300);
    }
    recordUntil([&] { return notifications >= 200; }, 15000);
    EXPECT_EQ(notifications, 200);
    EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
    // Two formats, one stream: the second is converted rather than given a stream of its own.
    EXPECT_EQ(daemon->streamsOpened() - streamsBefore, 1);
}

} // namespace
} // namespace pelodar
