// Without an audio device (the usual CI machine), or without the library that reaches it, the
// program still gets a working player.
#include "learningdata/programfolder.h"
#include "sound/audiodevice.h"
#include "sound/soundfactory.h"
#include "tests/sound/soundfixtures.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

TEST(SoundFactory, WithoutADeviceThePlayerKeepsTimeOnTheClockAndClicksAreSilent)
{
    // No sound server here, whatever the machine has; before anything asks for devices.
    qputenv("PULSE_SERVER", "unix:/nonexistent/pelodar-no-server");
    test::EnsureCoreApplication();
    test::TempProgramFolder folder;
    folder.write(QStringLiteral("data/mp3/bo1.wav"), test::SineWav(22050, 4410)); // 200 ms
    folder.write(QStringLiteral("data/mp3/sound1.wav"), test::SineWav(22050, 2205));

    // The built device library loads from its program folder and finds no device; a folder
    // without the library gives none. Either way the player below keeps time on the clock.
    SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
    ASSERT_NE(LoadAudioDevice(), nullptr);
    EXPECT_FALSE(AudioDeviceAvailable());
    SetProgramFolder(folder.path({}));
    EXPECT_EQ(LoadAudioDevice(), nullptr);
    ASSERT_FALSE(AudioDeviceAvailable());
    const std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    int notifications = 0;
    QObject::connect(player.get(), &MediaPlayer::Notify, [&] { ++notifications; });
    player->Open(folder.path(QStringLiteral("data/mp3/bo1.wav")));
    EXPECT_EQ(player->Length(), 200);
    player->Play();
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);

    const std::unique_ptr<ClickSounds> clicks = CreateClickSounds();
    clicks->play(QStringLiteral("data\\mp3\\sound1.wav"));
    clicks->play(QStringLiteral("data\\mp3\\sound2.wav"));
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);

    const QDeadlineTimer limit(10000);
    while (notifications == 0 && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
}

} // namespace
} // namespace pelodar
