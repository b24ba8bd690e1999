// The real player on the clock-only output, with files generated here.
#include "sound/clockoutput.h"
#include "sound/decodingmediaplayer.h"
#include "sound/fakes/manualsoundclock.h"
#include "tests/sound/soundfixtures.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace pelodar {
namespace {

using test::TempProgramFolder;

// The player owns the ClockOutput, and out is a non-owning pointer kept to inspect the last
// segment it was handed. Playback ends only when the test advances the manual clock, which makes
// end times exact. clock is declared before player, so it is destroyed after the player whose
// output was built from it.
class ClockPlayerTest : public ::testing::Test {
protected:
    ClockPlayerTest()
    {
        test::EnsureCoreApplication();
        auto output = std::make_unique<ClockOutput>(clock);
        out = output.get();
        player = std::make_unique<DecodingMediaPlayer>(std::move(output));
        // The lambda captures this, so the counter lives exactly as long as the fixture that owns
        // the player.
        QObject::connect(player.get(), &MediaPlayer::Notify, [this] { ++notifications; });
    }

    QString sineMp3(const QString &name, int rate, qint64 frames)
    {
        // The WAV stays in the folder beside the MP3, so tests can open either one.
        folder.write(name + QStringLiteral(".wav"), test::SineWav(rate, frames));
        test::EncodeMp3(folder.path(name + QStringLiteral(".wav")),
                        folder.path(name + QStringLiteral(".mp3")));
        return folder.path(name + QStringLiteral(".mp3"));
    }

    // Lets queued notifications arrive.
    int delivered()
    {
        // Notify is counted only when delivered, so this is the one place queued notifications are
        // counted.
        QCoreApplication::processEvents();
        return notifications;
    }

    TempProgramFolder folder;
    ManualSoundClock clock;
    ClockOutput *out = nullptr;
    std::unique_ptr<DecodingMediaPlayer> player;
    int notifications = 0;
};

TEST_F(ClockPlayerTest, LengthIsSampleExactAndPlaybackLastsExactlyThatLong)
{
    struct Case {
        int rate;
        qint64 frames;
    };
    // MPEG-1, MPEG-2 and MPEG-2.5 rates; frame counts that are no multiple of a frame.
    const Case cases[] = {{22050, 18886}, {44100, 44100}, {16000, 12345}, {8000, 7001}, {48000, 30011}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        // Each rate is checked twice, on the encoded MP3 and on the WAV that sineMp3 left behind.
        for (const QString &path : {sineMp3(QStringLiteral("s%1").arg(c.rate), c.rate, c.frames),
                                    folder.path(QStringLiteral("s%1.wav").arg(c.rate))}) {
            SCOPED_TRACE(path.toStdString());
            const int before = delivered();
            player->Open(path);
            // Length truncates to whole milliseconds: 18886 frames at 22050 Hz is 856.5 ms,
            // reported as 856.
            EXPECT_EQ(player->Length(), c.frames * 1000 / c.rate);
            player->Play();
            EXPECT_EQ(out->lastSegment().frames(), c.frames);
            EXPECT_EQ(out->lastSegment().sampleRate, c.rate);
            // 7001 frames at 8000 Hz is exactly 875125 µs. One microsecond short of that, the play
            // must still be running and unannounced.
            const qint64 durationUs = c.frames * 1000000 / c.rate;
            clock.advanceUs(durationUs - 1);
            EXPECT_EQ(player->Mode(), PlayerMode::Playing);
            EXPECT_EQ(delivered(), before);
            clock.advanceUs(1);
            EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
            EXPECT_EQ(delivered(), before + 1);
        }
    }
}

TEST_F(ClockPlayerTest, StartAndEndPositionsCutTheNextPlayBySamples)
{
    constexpr int kRate = 8000;
    // 8000 is well below 32767, so every index fits a sample unchanged.
    QList<qint16> ramp(kRate); // one second; sample i holds i
    for (int i = 0; i < ramp.size(); ++i)
        ramp[i] = qint16(i);
    folder.write(QStringLiteral("ramp.wav"), test::WavBytes(kRate, 1, ramp));
    player->Open(folder.path(QStringLiteral("ramp.wav")));
    ASSERT_EQ(player->Length(), 1000);

    constexpr std::optional<qint64> kUnset;
    struct Case {
        std::optional<qint64> start, end;
        qint64 firstFrame, frames;
    };
    // Milliseconds map to frames at 8 per ms: 220..800 is frames 1760..6400, i.e. 4640 frames. A
    // start of -50 clamps to 0, and an end of 5000 clamps to the file's 8000, leaving 8000 - 5600
    // = 2400.
    const Case cases[] = {
        {220, 800, 1760, 4640}, // the trim of a first syllable
        {kUnset, 300, 0, 2400},  {500, kUnset, 4000, 4000},
        {700, 5000, 5600, 2400}, // an end past the file stops at its end
        {-50, 100, 0, 800},      {kUnset, kUnset, 0, 8000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.value_or(-1) << ".." << c.end.value_or(-1));
        if (c.start)
            player->SetStartPos(*c.start);
        if (c.end)
            player->SetEndPos(*c.end);
        player->Play();
        const DecodedSound &segment = out->lastSegment();
        ASSERT_EQ(segment.frames(), c.frames);
        const auto *samples = reinterpret_cast<const qint16 *>(segment.pcm.constData());
        EXPECT_EQ(samples[0], c.firstFrame);
        EXPECT_EQ(samples[c.frames - 1], c.firstFrame + c.frames - 1);
        const int before = delivered();
        // Advances exactly the segment's length, which must end it with one notification.
        clock.advanceUs(c.frames * 1000000 / kRate);
        EXPECT_EQ(delivered(), before + 1);
        // The positions were for that Play only.
        player->Play();
        EXPECT_EQ(out->lastSegment().frames(), kRate);
        // Lets the full play end so the next case starts with the player stopped; its notification
        // is absorbed into the next before count.
        clock.advanceMs(1000);
    }
}

TEST_F(ClockPlayerTest, AnEmptyWindowEndsAtOnceWithOneNotification)
{
    // 8820 frames at 22050 Hz is 400 ms.
    const QString path = sineMp3(QStringLiteral("short"), 22050, 8820); // 400 ms
    player->Open(path);
    // The windows are an end before the start, an empty window, and a start past the file's end.
    for (const auto &[start, end] : {std::pair<qint64, qint64>{220, 200}, {300, 300}, {500, 900}}) {
        const int before = delivered();
        player->SetStartPos(start);
        player->SetEndPos(end);
        player->Play();
        EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
        EXPECT_EQ(delivered(), before + 1);
    }
}

TEST_F(ClockPlayerTest, OpenAndPlayCutThePlaybackWithOneQueuedNotificationEach)
{
    const QString a = sineMp3(QStringLiteral("a"), 22050, 22050);
    const QString b = sineMp3(QStringLiteral("b"), 22050, 11025);
    qint64 lengthSeenByHandler = -1;
    // A second connection alongside the fixture's counter records the length the handler sees once
    // the notification arrives.
    QObject::connect(player.get(), &MediaPlayer::Notify, [&] { lengthSeenByHandler = player->Length(); });

    player->Open(a);
    player->Play();
    player->Open(b);
    // Not from inside Open: a handler there would see the file that was being closed.
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
    EXPECT_EQ(delivered(), 1);
    // 500 is b's length (11025 frames at 22050 Hz), proving the handler ran after b was open.
    EXPECT_EQ(lengthSeenByHandler, 500);

    player->Play();
    clock.advanceMs(100);
    // The second Play restarts b from the start, so b's 500 ms counts from here.
    player->Play(); // again, from the start: cuts the first
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(delivered(), 2);
    clock.advanceMs(499);
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);
    clock.advanceMs(1);
    EXPECT_EQ(delivered(), 3);
    // The cut playbacks never end a second time.
    clock.advanceMs(5000);
    EXPECT_EQ(delivered(), 3);
}

TEST_F(ClockPlayerTest, RapidOpenPlayCyclesLoseNoNotification)
{
    // a lasts about 408 ms and b about 680 ms.
    const QString files[] = {sineMp3(QStringLiteral("a"), 22050, 9000),
                             sineMp3(QStringLiteral("b"), 44100, 30000)};
    struct Pattern {
        const char *name;
        bool eventsBetween;
        qint64 stepUs;
    };
    // A 137 ms step is shorter than either file and than the 250 ms end, so each play is cut by
    // the next Open. A 700 ms step is longer than both files, so each play ends on its own first.
    for (const Pattern &p :
         {Pattern{"back to back", false, 0}, Pattern{"with events and time between", true, 137'000},
          Pattern{"some ending before the next", true, 700'000}}) {
        SCOPED_TRACE(p.name);
        notifications = 0;
        for (int i = 0; i < 200; ++i) {
            player->Open(files[i % 2]);
            // Every third play gets an end position, which applies to that Play only.
            if (i % 3 == 0)
                player->SetEndPos(250);
            player->Play();
            clock.advanceUs(p.stepUs);
            if (p.eventsBetween)
                QCoreApplication::processEvents();
        }
        clock.advanceMs(2000);
        // Exactly one notification per play, whether it ended or was cut.
        EXPECT_EQ(delivered(), 200);
        EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
    }
}

TEST_F(ClockPlayerTest, FilesThatCannotBeOpenedRaiseTheDeviceErrorAndLeaveThePlayerUsable)
{
    const QString good = sineMp3(QStringLiteral("good"), 22050, 11025);
    QByteArray noise(4000, 0);
    quint32 seed = 12345;
    // A fixed seed gives the same noise bytes on every run.
    for (char &c : noise) {
        seed = seed * 1103515245 + 12345;
        c = char(seed >> 24);
    }
    const QByteArray goodMp3 = folder.read(QStringLiteral("good.mp3"));
    const QByteArray goodWav = folder.read(QStringLiteral("good.wav"));
    struct Case {
        const char *name;
        QString file;
        QByteArray bytes; // null: not written
    };
    // A directory carrying an .mp3 name.
    QDir().mkpath(folder.path(QStringLiteral("folder.mp3")));
    const Case cases[] = {
        {"missing", QStringLiteral("missing.mp3"), QByteArray()},
        {"a folder", QStringLiteral("folder.mp3"), QByteArray()},
        {"zero length", QStringLiteral("empty.mp3"), QByteArray("")},
        {"noise", QStringLiteral("noise.mp3"), noise},
        {"text", QStringLiteral("text.mp3"),
         QByteArray("not a sound at all, only some words\r\n").repeated(20)},
        {"WAV named .mp3", QStringLiteral("wave.mp3"), goodWav},
        {"MP3 named .wav", QStringLiteral("mpeg.wav"), goodMp3},
        {"WAV without samples", QStringLiteral("header.wav"), goodWav.left(36)},
        {"WAV cut inside its header", QStringLiteral("cut.wav"), goodWav.left(20)},
        {"ID3 tag only", QStringLiteral("tag.mp3"), goodMp3.left(3) + QByteArray(7, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only null arrays are skipped; the zero-length case is written, because QByteArray("") is
        // empty but not null.
        if (!c.bytes.isNull())
            folder.write(c.file, c.bytes);
        const int before = delivered();
        player->Open(good);
        player->Play();
        try {
            player->Open(folder.path(c.file));
            ADD_FAILURE() << "opened";
        } catch (const AppError &e) {
            // The error text must name the file that failed.
            EXPECT_TRUE(e.text().contains(folder.path(c.file))) << e.text().toStdString();
        }
        // The failed Open closed the old file and cut its playback.
        EXPECT_EQ(player->Length(), 0);
        EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
        EXPECT_THROW(player->Play(), AppError);
        // The single new notification comes from cutting the good file's playback.
        EXPECT_EQ(delivered(), before + 1);

        player->Open(good);
        player->Play();
        // The good file lasts 500 ms, so its end brings the second notification.
        clock.advanceMs(500);
        EXPECT_EQ(delivered(), before + 2);
    }
}

TEST_F(ClockPlayerTest, AnUnreadableFileRaisesTheDeviceError)
{
    // Root ignores file permissions, so the open would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    folder.write(QStringLiteral("locked.mp3"), QByteArray(100, 'x'));
    // Empty permissions clear every read and write bit.
    QFile::setPermissions(folder.path(QStringLiteral("locked.mp3")), {});
    EXPECT_THROW(player->Open(folder.path(QStringLiteral("locked.mp3"))), AppError);
}

TEST_F(ClockPlayerTest, APlayerDestroyedWithANotificationPendingDropsIt)
{
    player->Open(sineMp3(QStringLiteral("a"), 22050, 11025));
    player->Play();
    // The second Play cuts the first, queuing a notification that has not been delivered yet.
    player->Play();
    player.reset();
    // Advancing past the second play's end shows that neither the queued notification nor the end
    // of the play reaches the counter after the reset.
    clock.advanceMs(1000);
    EXPECT_EQ(delivered(), 0);
}

} // namespace
} // namespace pelodar
