// Thousands of Open/Play cycles in random patterns on the real output, through a private
// PulseAudio server that is killed and restarted on the way.
#include "sound/clicksounds.h"
#include "sound/decodingmediaplayer.h"
#include "sound/sinkoutput.h"
#include "tests/sound/pulsedaemon.h"
#include "tests/sound/soundfixtures.h"
#include "tests/support/tempfolder.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace pelodar {
namespace {

constexpr int kCycles = 5000;
// The server dies at the first mark and comes back a second later, while the cycles go on;
// at the second mark it is killed and restarted at once. Qt's audio reconnects 3 s after it
// lost the server and gives up for good when the server is not back by then.
constexpr int kKillAt = 1500, kKillAndRestartAt = 3500;
constexpr int kDownMs = 1000;

bool loud(const QByteArray &pcm)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        if (std::abs(int(s[i])) > 1500)
            return true;
    return false;
}

TEST(SoundStress, EveryPlayNotifiesOnceThroughCutsClicksAndServerRestarts)
{
    test::PulseDaemon daemon;
    if (!daemon.running())
        GTEST_SKIP() << daemon.error().toStdString();
    test::EnsureCoreApplication();
    UseLinkedAudioDevice(); // for the clicks
    test::TempProgramFolder folder;

    // Short sounds keep thousands of cycles quick; rates and channel counts differ, so the
    // kept stream also has to take sounds of another format.
    folder.write(QStringLiteral("a.wav"), test::SineWav(22050, 22050 * 30 / 1000, 440));
    folder.write(QStringLiteral("b.wav"), test::SineWav(44100, 44100 * 45 / 1000, 660));
    test::EncodeMp3(folder.path(QStringLiteral("b.wav")), folder.path(QStringLiteral("b.mp3")));
    QList<qint16> stereo;
    for (int i = 0; i < 48000 * 20 / 1000; ++i)
        stereo << qint16(i % 64 < 32 ? 12000 : -12000) << qint16(0);
    folder.write(QStringLiteral("c.wav"), test::WavBytes(48000, 2, stereo));
    folder.write(QStringLiteral("data/mp3/sound1.wav"), test::SineWav(22050, 22050 * 15 / 1000, 1000));
    const QString files[] = {folder.path(QStringLiteral("a.wav")), folder.path(QStringLiteral("b.mp3")),
                             folder.path(QStringLiteral("c.wav"))};
    folder.write(QStringLiteral("long.wav"), test::SineWav(22050, 22050 * 300 / 1000, 550));

    auto output = std::make_unique<SinkOutput>();
    SinkOutput *out = output.get();
    DecodingMediaPlayer player(std::move(output));
    SinkClickSounds clicks;
    std::mt19937 random(20240611);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };

    int plays = 0, notified = 0, chains = 0, overNotified = 0;
    const auto play = [&] {
        player.Play();
        ++plays;
    };
    QObject::connect(&player, &MediaPlayer::Notify, [&] {
        if (++notified > plays)
            ++overNotified;
        // The syllable queue starts the next sound from inside the notification.
        if (chains > 0 && player.Mode() == PlayerMode::Stopped) {
            --chains;
            player.Open(files[pick(3)]);
            play();
        }
    });
    const auto waitForAll = [&] {
        return test::RunEventsUntil([&] { return notified == plays && chains == 0; }, 5000);
    };

    int lives = 1;
    qsizetype heardMark = 0;
    QDeadlineTimer downUntil = QDeadlineTimer::Forever;
    const auto restart = [&] {
        daemon.start();
        ASSERT_TRUE(daemon.running()) << daemon.error().toStdString();
        ++lives;
        heardMark = daemon.recorded().size();
        downUntil = QDeadlineTimer::Forever;
    };
    // The server goes while a sound plays on the stream; the sound still ends, once.
    const auto killWhilePlaying = [&] {
        player.Open(folder.path(QStringLiteral("long.wav")));
        play();
        test::RunEventsFor(50);
        daemon.kill();
    };
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        if (cycle == kKillAt) {
            killWhilePlaying();
            ASSERT_TRUE(waitForAll());
            downUntil.setRemainingTime(kDownMs);
        } else if (downUntil.hasExpired()) {
            ASSERT_NO_FATAL_FAILURE(restart());
        } else if (cycle == kKillAndRestartAt) {
            killWhilePlaying();
            ASSERT_NO_FATAL_FAILURE(restart());
            ASSERT_TRUE(waitForAll());
        }
        switch (pick(12)) {
        case 0: // a whole file to its end
            player.Open(files[pick(3)]);
            play();
            ASSERT_TRUE(waitForAll());
            ASSERT_EQ(player.Mode(), PlayerMode::Stopped);
            break;
        case 1:
        case 2: { // a window, sometimes empty, waited for or cut by what follows
            player.Open(files[pick(3)]);
            const int startMs = pick(30);
            player.SetStartPos(startMs);
            player.SetEndPos(startMs - 5 + pick(30));
            play();
            if (pick(3) == 0) {
                ASSERT_TRUE(waitForAll());
            }
            break;
        }
        case 3:
        case 4: // cut at once by the next Open
            player.Open(files[pick(3)]);
            play();
            break;
        case 5: // the same file again, cutting itself
            if (player.Length() > 0) {
                play();
                play();
            }
            break;
        case 6: clicks.play(QStringLiteral("data\\mp3\\sound1.wav")); break;
        case 7: // a file that cannot be opened cuts what plays
            EXPECT_THROW(player.Open(folder.path(QStringLiteral("missing.wav"))), AppError);
            break;
        case 8: // the next end starts another sound
            ++chains;
            if (player.Mode() == PlayerMode::Stopped) {
                player.Open(files[pick(3)]);
                play();
            }
            break;
        default: test::RunEventsFor(pick(10)); break;
        }
        ASSERT_EQ(overNotified, 0);
    }
    ASSERT_TRUE(waitForAll());
    test::RunEventsFor(500);
    EXPECT_EQ(notified, plays);
    EXPECT_EQ(overNotified, 0);

    // The device came back after the last restart: a sound plays on a stream again, and was
    // heard; one stream each for the player and the clicks per server, not one per sound.
    player.Open(files[0]);
    play();
    ASSERT_TRUE(waitForAll());
    EXPECT_TRUE(out->streamOpen());
    test::RunEventsFor(300);
    EXPECT_TRUE(loud(daemon.recorded().mid(heardMark)));
    EXPECT_LE(daemon.streamsOpened(), 2 * lives);
    RecordProperty("plays", plays);
    RecordProperty("streams", daemon.streamsOpened());
}

} // namespace
} // namespace pelodar
