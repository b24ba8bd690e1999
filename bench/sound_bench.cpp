// Opening recordings and the delay from a segment's end to its notification.
//   build/bench/sound_bench                 everything, on a quiet machine
//   bench/sound_latency                     the notification delay quiet and with every core busy
// Open decodes the whole file: a syllable should take at most about 2 ms. The notification
// should follow the segment's end within about 20 ms, also on a busy machine; "delay_ms" is
// measured from the moment the segment would end if it started sounding at once, so it
// includes the time the output takes to start. "streams_per_100_plays" counts the playback
// streams the player opened on the server; one long-lived stream makes it 100 / plays.
#include "learningdata/programfolder.h"
#include "sound/clockoutput.h"
#include "sound/decodingmediaplayer.h"
#include "sound/sinkoutput.h"
#include "sound/soundfactory.h"
#include "tests/sound/pulsedaemon.h"
#include "tests/sound/soundfixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace pelodar;
using Clock = std::chrono::steady_clock;

struct Files {
    QTemporaryDir dir;
    QString syllable = dir.filePath(QStringLiteral("hao3.mp3"));
    QString sentence = dir.filePath(QStringLiteral("sentence.mp3"));
    QString segment = dir.filePath(QStringLiteral("segment.mp3"));
    Files()
    {
        test::EnsureCoreApplication();
        test::MakeSpokenMp3(syllable, QStringLiteral("hao3"));
        const auto encode = [this](const QString &mp3, qint64 frames) {
            QFile wav(dir.filePath(QStringLiteral("tone.wav")));
            wav.open(QIODevice::WriteOnly);
            wav.write(test::SineWav(22050, frames));
            wav.close();
            test::EncodeMp3(wav.fileName(), mp3);
        };
        encode(sentence, 6 * 22050);
        encode(segment, 22050 / 5); // 200 ms
    }
};

const Files &files()
{
    static const Files f;
    return f;
}

void openFile(benchmark::State &state, const QString &path)
{
    SteadySoundClock clock;
    DecodingMediaPlayer player(std::make_unique<ClockOutput>(clock));
    for (auto _ : state) {
        player.Open(path);
        benchmark::DoNotOptimize(player.Length());
    }
}

void BM_OpenSyllable(benchmark::State &state) { openFile(state, files().syllable); }
void BM_OpenSixSecondSentence(benchmark::State &state) { openFile(state, files().sentence); }

// Plays the 200 ms segment again and again, each Play started by the last one's
// notification as the syllable queue does, timing each notification against its end.
// The event loop waits as the program's does, so a busy machine delays it as it would.
void notificationDelay(benchmark::State &state, MediaPlayer &player,
                       const test::PulseDaemon *daemon = nullptr)
{
    const Files &f = files(); // also makes the application object the event loop needs
    Clock::time_point notifiedAt;
    QEventLoop loop;
    QObject::connect(&player, &MediaPlayer::Notify, &loop, [&] {
        notifiedAt = Clock::now();
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    player.Open(f.segment);
    const auto length = std::chrono::milliseconds(player.Length());
    const int streamsBefore = daemon ? daemon->streamsOpened() : 0;
    double totalMs = 0, worstMs = -1e9;
    for (auto _ : state) {
        notifiedAt = {};
        const auto start = Clock::now();
        player.Play();
        limit.start(5000);
        loop.exec();
        if (notifiedAt == Clock::time_point{}) {
            state.SkipWithError("no notification within 5 s");
            return;
        }
        const double delayMs = std::chrono::duration<double, std::milli>(notifiedAt - start - length).count();
        totalMs += delayMs;
        worstMs = std::max(worstMs, delayMs);
        state.SetIterationTime(std::chrono::duration<double>(notifiedAt - start).count());
    }
    state.counters["delay_ms"] = totalMs / double(state.iterations());
    state.counters["worst_delay_ms"] = worstMs;
    if (daemon) {
        // Read after the last stream has had time to reach the server's event log.
        limit.start(300);
        loop.exec();
        state.counters["streams_per_100_plays"] =
            double(daemon->streamsOpened() - streamsBefore) * 100.0 / double(state.iterations());
    }
}

void BM_NotificationDelayClockOnly(benchmark::State &state)
{
    SteadySoundClock clock;
    DecodingMediaPlayer player(std::make_unique<ClockOutput>(clock));
    notificationDelay(state, player);
}

// A private PulseAudio server with a null sink, as the real-output test uses.
test::PulseDaemon *pulse(benchmark::State &state)
{
    static test::PulseDaemon daemon;
    UseLinkedAudioDevice();
    if (!daemon.running() || !AudioDeviceAvailable()) {
        state.SkipWithError(("no PulseAudio: " + daemon.error()).toStdString().c_str());
        return nullptr;
    }
    return &daemon;
}

void BM_NotificationDelayAudioSink(benchmark::State &state)
{
    test::PulseDaemon *daemon = pulse(state);
    if (!daemon)
        return;
    const std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    notificationDelay(state, *player, daemon);
}

// How long a click holds up the window's thread, one click every 50 ms, and the streams the
// clicks open.
void BM_ClickCall(benchmark::State &state)
{
    files();
    test::PulseDaemon *daemon = pulse(state);
    if (!daemon)
        return;
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    QDir().mkpath(folder.filePath(QStringLiteral("data/mp3")));
    QFile click(folder.filePath(QStringLiteral("data/mp3/sound1.wav")));
    click.open(QIODevice::WriteOnly);
    click.write(test::SineWav(22050, 22050 * 3 / 100, 1000)); // 30 ms
    click.close();
    const std::unique_ptr<ClickSounds> clicks = CreateClickSounds();
    const int streamsBefore = daemon->streamsOpened();
    QEventLoop loop;
    double worstMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        clicks->play(QStringLiteral("data\\mp3\\sound1.wav"));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    state.counters["worst_call_ms"] = worstMs;
    state.counters["streams_per_100_clicks"] =
        double(daemon->streamsOpened() - streamsBefore) * 100.0 / double(state.iterations());
}

BENCHMARK(BM_OpenSyllable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSixSecondSentence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotificationDelayClockOnly)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotificationDelayAudioSink)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickCall)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
