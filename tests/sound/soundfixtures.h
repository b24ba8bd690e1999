#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

namespace pelodar::test {

// The one application object of a test process; queued notifications need its event loop.
void EnsureCoreApplication();

// Runs the event loop, waiting for events as the program does rather than spinning, until
// done() holds or ms have passed; returns done().
bool RunEventsUntil(const std::function<bool()> &done, int ms);
inline void RunEventsFor(int ms)
{
    RunEventsUntil([] { return false; }, ms);
}

// Runs a tool to completion; throws std::runtime_error with its error output on failure.
void RunTool(const QString &program, const QStringList &arguments);

// RIFF WAV bytes of 16-bit samples, channels interleaved.
QByteArray WavBytes(int rate, int channels, const QList<qint16> &samples);
// RIFF WAV bytes of IEEE float samples (bits 32 or 64), channels interleaved.
QByteArray FloatWavBytes(int rate, int channels, const QList<double> &samples, int bits = 32);
// A mono sine of exactly frames samples, as WAV bytes.
QByteArray SineWav(int rate, qint64 frames, int hertz = 440);

// Encodes a WAV file the way the recordings are encoded (lame, mono, 64 kbit/s).
void EncodeMp3(const QString &wavPath, const QString &mp3Path);
// Numbered pinyin ("pin2", "ni3 hao3") spoken by espeak-ng, silence trimmed, 0.25 s of
// silence added at both ends and normalised, as the recordings are made; an MP3 at mp3Path.
void MakeSpokenMp3(const QString &mp3Path, const QString &numberedPinyin);

} // namespace pelodar::test

// Readable failure messages; found by argument-dependent lookup, hence outside the namespace.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
