#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string_view>

namespace pelodar {

// A readable, seekable byte stream: what LoadTextFile decodes from.
class Stream {
public:
    virtual ~Stream() = default;
    // Reads up to n bytes; returns the number read.
    virtual qint64 read(char *buffer, qint64 n) = 0;
    virtual qint64 size() const = 0;
    virtual qint64 position() const = 0;
    virtual void seek(qint64 position) = 0;
};

// A file opened for reading. Opening a missing or unreadable file raises AppError
// naming the full path.
class FileStream : public Stream {
public:
    explicit FileStream(const QString &path);
    qint64 read(char *buffer, qint64 n) override;
    qint64 size() const override;
    qint64 position() const override;
    void seek(qint64 position) override;

private:
    QFile m_file;
};

// Subtracts key[i mod L] from byte i of one read's output, i counted from 0.
void SubtractKey(char *bytes, qint64 count, std::string_view key);

// The scrambled-file stream: every read unscrambles what it read, restarting the key at
// the first byte of that read. The unscrambling therefore depends on how the caller cuts
// its reads, and LoadTextFile's fixed read pattern is part of the file format.
class Tmystream : public FileStream {
public:
    Tmystream(const QString &path, std::string_view key);
    qint64 read(char *buffer, qint64 n) override;

private:
    std::string m_key;
};

// Bytes held in memory, for tests and fuzzing.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 read(char *buffer, qint64 n) override;
    qint64 size() const override { return m_bytes.size(); }
    qint64 position() const override { return m_position; }
    void seek(qint64 position) override { m_position = qBound<qint64>(0, position, m_bytes.size()); }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

// Decodes a whole text file from its current position: UTF-16 after a byte-order mark
// (either byte order), otherwise ANSI text. Reads exactly twice: 2 bytes, then the body
// (for ANSI text after moving back over the 2 bytes).
QString LoadTextFile(Stream &stream);

// The "system's ANSI code page": the character set of the current locale, or the one
// named. Bytes that do not decode become U+FFFD.
QString DecodeAnsi(const QByteArray &bytes, const char *codeset = nullptr);

// The text as 8-bit text in the character set of the current locale, or the one named, without
// a byte-order mark. A character the set cannot represent becomes "?", as the set's default
// character would.
QByteArray EncodeAnsi(const QString &text, const char *codeset = nullptr);

// Every CR LF, lone CR, lone LF and U+2028 becomes CR LF; nothing else changes.
QString NormaliseLineBreaks(const QString &text);

// Cuts text into the lines of a list: breaks are CR LF, CR, LF, U+000B, U+000C, U+2028,
// U+2029; a final break makes no empty line; a NUL ends the text.
QStringList SplitLines(QStringView text);

// Opens relative (under the program folder) scrambled with key, decodes it and
// normalises its line breaks. An empty key reads the file as plain text.
QString LoadScrambledTable(const QString &relative, std::string_view key);

// A plain text file under the program folder, decoded, line breaks normalised.
QString LoadPlainText(const QString &relative);

// A plain text file under the program folder, decoded and cut into list lines.
QStringList LoadLines(const QString &relative);

} // namespace pelodar
