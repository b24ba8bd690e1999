#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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

} // namespace pelodar::test
