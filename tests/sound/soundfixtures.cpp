/*
 * Helpers for the sound tests: they create the single QCoreApplication, run its event loop until a
 * condition or deadline, run external tools with their error output captured, build WAV bytes for
 * integer and float samples, and make MP3s with lame, espeak-ng and sox. Both WAV builders share
 * one header writer. EncodeMp3 and MakeSpokenMp3 both go through RunTool, so any failing tool
 * throws std::runtime_error.
 */
#include "tests/sound/soundfixtures.h"

#include "tests/sound/childprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pelodar::test {

void EnsureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication needs argc and argv to stay valid for its whole lifetime.
    // The object is never deleted and lasts until the process ends.
    static int argc = 1;
    static char name[] = "sound_tests";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

bool RunEventsUntil(const std::function<bool()> &done, int ms)
{
    // WaitForMoreEvents blocks until some event arrives. The 5 ms timer ensures one does, so the
    // deadline is checked even when nothing else happens.
    QTimer wake; // wakes the wait now and then to look at the deadline
    wake.start(5);
    const QDeadlineTimer until(ms);
    while (!done() && !until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // done() is evaluated again, so a condition that became true on the last pass is reported.
    return done();
}

void RunTool(const QString &program, const QStringList &arguments)
{
    QTemporaryDir dir;
    const QString errors = dir.filePath(QStringLiteral("errors.txt"));
    ChildProcess p;
    // Error output goes to a file in a temporary folder, and each tool gets up to a minute.
    if (p.start(program, arguments, {}, errors) && p.waitForFinished(60000) && p.succeeded())
        return;
    QFile f(errors);
    f.open(QIODevice::ReadOnly);
    // The message holds the command line, whatever the tool wrote to its error output, and the
    // process error.
    throw std::runtime_error((program + u' ' + arguments.join(u' ') + QStringLiteral(": ") +
                              QString::fromLocal8Bit(f.readAll()) + p.error())
                                 .toStdString());
}

namespace {

// Builds the 44-byte RIFF header with a 16-byte fmt chunk. Format 1 is integer PCM and format 3 is
// IEEE float.
QByteArray wavHeader(int format, int rate, int channels, int bits, quint32 dataBytes)
{
    QByteArray b;
    const auto u32 = [&b](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    const auto u16 = [&b](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    const int width = bits / 8;
    b.append("RIFF");
    // The 36 bytes are "WAVE" (4), the fmt chunk with its header (24) and the data chunk header
    // (8).
    u32(36 + dataBytes);
    b.append("WAVEfmt ");
    u32(16);
    u16(quint16(format));
    u16(quint16(channels));
    u32(quint32(rate));
    // Byte rate: for example, 44100 Hz mono 16-bit gives 88200.
    u32(quint32(rate * channels * width));
    u16(quint16(channels * width));
    u16(quint16(bits));
    b.append("data");
    u32(dataBytes);
    return b;
}

} // namespace

QByteArray WavBytes(int rate, int channels, const QList<qint16> &samples)
{
    // The data size counts every sample of every channel, two bytes each.
    QByteArray b = wavHeader(1, rate, channels, 16, quint32(samples.size() * 2));
    for (qint16 s : samples) {
        char c[2];
        qToLittleEndian(quint16(s), c);
        b.append(c, 2);
    }
    return b;
}

QByteArray FloatWavBytes(int rate, int channels, const QList<double> &samples, int bits)
{
    // Only bits == 32 writes floats; any other value writes 8-byte doubles, which is why c holds
    // eight bytes.
    QByteArray b = wavHeader(3, rate, channels, bits, quint32(samples.size() * bits / 8));
    for (double s : samples) {
        char c[8];
        if (bits == 32)
            qToLittleEndian(float(s), c);
        else
            qToLittleEndian(s, c);
        b.append(c, bits / 8);
    }
    return b;
}

QByteArray SineWav(int rate, qint64 frames, int hertz)
{
    QList<qint16> samples(frames);
    for (qint64 i = 0; i < frames; ++i)
        samples[i] = qint16(16000 * std::sin(2 * std::numbers::pi * hertz * double(i) / rate));
    return WavBytes(rate, 1, samples);
}

void EncodeMp3(const QString &wavPath, const QString &mp3Path)
{
    RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("m"),
                                     QStringLiteral("-b"), QStringLiteral("64"), wavPath, mp3Path});
}

void MakeSpokenMp3(const QString &mp3Path, const QString &numberedPinyin)
{
    QTemporaryDir dir;
    const QString spoken = dir.filePath(QStringLiteral("spoken.wav"));
    const QString shaped = dir.filePath(QStringLiteral("shaped.wav"));
    RunTool(QStringLiteral("espeak-ng"),
            {QStringLiteral("-v"), QStringLiteral("cmn-latn-pinyin"), QStringLiteral("-s"),
             QStringLiteral("120"), QStringLiteral("-z"), QStringLiteral("-w"), spoken, numberedPinyin});
    // silence 1 0.02 1% trims leading quiet. Reversing lets the same trim act on the end before
    // reversing back. Then 0.25 s of padding goes on each side and the peak is normalised to -1
    // dBFS.
    RunTool(QStringLiteral("sox"),
            {spoken, shaped, QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.02"),
             QStringLiteral("1%"), QStringLiteral("reverse"), QStringLiteral("silence"), QStringLiteral("1"),
             QStringLiteral("0.02"), QStringLiteral("1%"), QStringLiteral("reverse"), QStringLiteral("pad"),
             QStringLiteral("0.25"), QStringLiteral("0.25"), QStringLiteral("norm"), QStringLiteral("-1")});
    EncodeMp3(shaped, mp3Path);
}

} // namespace pelodar::test
