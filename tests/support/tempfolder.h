#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string_view>

namespace pelodar::test {

// A fresh program folder for one test; the program's paths point into it while it lives.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString path(const QString &relative) const; // exact path, "/" separators
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// UTF-16 little-endian bytes with the byte-order mark.
QByteArray Utf16Le(const QString &text);
QByteArray Utf16Be(const QString &text);

// The text as UTF-16 little-endian, scrambled with key as the data tools store a table.
QByteArray ScrambledUtf16(const QString &text, std::string_view key);

} // namespace pelodar::test
