/*
 * Runs a private PulseAudio server in a temporary folder. It writes a startup script that opens an
 * anonymous socket there and makes a null sink the default, then points this process's environment
 * at that socket. start() brings up the server and waits until pactl reaches it. It then starts
 * parec recording the sink's monitor into monitor.raw, plays a short silence to its end, and
 * starts pactl subscribe writing events.txt. Any failing step sets m_error and stops every child.
 * recorded() and streamsOpened() read those two files.
 */
#include "tests/sound/pulsedaemon.h"

#include "tests/sound/soundfixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace pelodar::test {
namespace {

// The recorder reads this sink's monitor source, named as this sink plus ".monitor".
constexpr char kSink[] = "pelodar_null";

// Asks the child to end and kills it only if it has not finished within three seconds. A child
// that is not running is left alone.
void stop(ChildProcess &p)
{
    if (!p.running())
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// True only if the program starts, ends within ms and succeeds; a timeout counts as failure.
bool runToEnd(const QString &program, const QStringList &arguments, int ms)
{
    ChildProcess p;
    return p.start(program, arguments) && p.waitForFinished(ms) && p.succeeded();
}

} // namespace

PulseDaemon::PulseDaemon()
{
    const QString root = m_dir.path();
    QDir().mkpath(root + QStringLiteral("/home"));
    QFile script(root + QStringLiteral("/default.pa"));
    script.open(QIODevice::WriteOnly);
    // The socket path written here is the one PULSE_SERVER names below, and the null sink becomes
    // the default sink.
    script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1/native\n"
                                "load-module module-null-sink sink_name=%2\n"
                                "set-default-sink %2\n")
                     .arg(root, QLatin1String(kSink))
                     .toUtf8());
    script.close();

    // Set before the server starts, so that clients started afterwards use this folder and socket
    // rather than a session's.
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", root.toUtf8());
    qputenv("PULSE_RUNTIME_PATH", (root + QStringLiteral("/pulse")).toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + root + QStringLiteral("/native")).toUtf8());
    // Without an explicit sink, clients go to the default sink, the null sink set by the script.
    qunsetenv("PULSE_SINK");
    start();
}

PulseDaemon::~PulseDaemon() { stopAll(); }

void PulseDaemon::stopAll()
{
    // The clients go first and the server last.
    stop(m_subscriber);
    stop(m_recorder);
    stop(m_daemon);
}

void PulseDaemon::start()
{
    const QString root = m_dir.path();
    m_error.clear();
    // -n skips the system script and -F loads the one written above. Without daemonizing, m_daemon
    // is the server process itself. An exit idle time of -1 keeps it alive while no client is
    // connected.
    if (!m_daemon.start(QStringLiteral("pulseaudio"),
                        {QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                         QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
                         QStringLiteral("-n"), QStringLiteral("-F"), root + QStringLiteral("/default.pa")})) {
        m_error = QStringLiteral("pulseaudio does not start: ") + m_daemon.error();
        return;
    }
    // No client may start before the server answers.
    if (!waitForServer()) {
        m_error = QStringLiteral("pulseaudio does not answer");
        stopAll();
        return;
    }
    // Raw mono s16le at kRecordRate, the format recorded() returns.
    if (!m_recorder.start(QStringLiteral("parec"),
                          {QStringLiteral("-d"), QLatin1String(kSink) + QStringLiteral(".monitor"),
                           QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                           QStringLiteral("--rate=%1").arg(kRecordRate), QStringLiteral("--channels=1"),
                           QStringLiteral("--raw")},
                          root + QStringLiteral("/monitor.raw"))) {
        m_error = QStringLiteral("parec does not start: ") + m_recorder.error();
        stopAll();
        return;
    }
    // A fresh null sink has rendered up to two seconds ahead before the recorder asked for
    // low latency; the first stream would wait that long. A short sound played to its end
    // waits it out.
    QFile silence(root + QStringLiteral("/silence.wav"));
    silence.open(QIODevice::WriteOnly);
    // kRecordRate / 20 zero samples: at 44100 Hz, 2205 samples, 50 ms.
    silence.write(WavBytes(kRecordRate, 1, QList<qint16>(kRecordRate / 20, 0)));
    silence.close();
    if (!runToEnd(QStringLiteral("paplay"), {silence.fileName()}, 10000)) {
        m_error = QStringLiteral("paplay does not play");
        stopAll();
        return;
    }
    // After the probe, so that only the streams of the process under test are counted.
    const QString events = root + QStringLiteral("/events.txt");
    if (!m_subscriber.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")}, events)) {
        m_error = QStringLiteral("pactl subscribe does not start: ") + m_subscriber.error();
        stopAll();
        return;
    }
    // It counts from the moment it has subscribed, which it does not say; another client
    // coming and going is an event it reports once it has.
    const qint64 before = QFileInfo(events).size();
    const QDeadlineTimer deadline(10000);
    while (QFileInfo(events).size() == before) {
        if (deadline.hasExpired() || !m_subscriber.running()) {
            m_error = QStringLiteral("pactl subscribe reports nothing");
            stopAll();
            return;
        }
        // The result is ignored; only the event it causes matters.
        runToEnd(QStringLiteral("pactl"), {QStringLiteral("info")}, 3000);
    }
}

void PulseDaemon::kill()
{
    // Killed without a terminate request first, then waited on, before its clients are stopped.
    // m_error is left as it is; start() clears it.
    m_daemon.kill();
    m_daemon.waitForFinished(3000);
    stop(m_subscriber);
    stop(m_recorder);
}

bool PulseDaemon::waitForServer()
{
    // Polls pactl info about every 50 ms for up to ten seconds, stopping early once the server
    // process has exited.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_daemon.running()) {
        if (runToEnd(QStringLiteral("pactl"), {QStringLiteral("info")}, 3000))
            return true;
        QThread::msleep(50);
    }
    return false;
}

QByteArray PulseDaemon::recorded() const
{
    QFile f(m_dir.path() + QStringLiteral("/monitor.raw"));
    // Empty when the recording file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int PulseDaemon::streamsOpened() const
{
    QFile f(m_dir.path() + QStringLiteral("/events.txt"));
    // Counts each "'new' on sink-input" line written by pactl subscribe; 0 when the file cannot be
    // opened.
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("'new' on sink-input")) : 0;
}

} // namespace pelodar::test
