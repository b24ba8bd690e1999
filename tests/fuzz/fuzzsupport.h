#pragma once

// What every harness needs: a program folder of its own for the whole run, files written
// into it as the program would find them, and the input cut into parts.
#include "learningdata/programfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <clocale>
#include <cstddef>
#include <cstdint>

namespace pelodar::fuzz {

// Made at the first use; the program's paths point into it from then on. The locale is the
// one a user's session would have, so that "ANSI" text decodes as multi-byte text.
inline const QString &Folder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        std::setlocale(LC_ALL, "C.UTF-8");
        SetProgramFolder(dir.path());
        return dir.path() + u'/';
    }();
    return path;
}

// relative is written as the program writes paths, with "\" or "/".
inline void Put(const QString &relative, const QByteArray &bytes)
{
    const QString path = Folder() + QString(relative).replace(u'\\', u'/');
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline void Remove(const QString &relative)
{
    QFile::remove(Folder() + QString(relative).replace(u'\\', u'/'));
}

// The input after its first `skip` bytes, cut at every 0xFF byte (which UTF-8 text never
// holds, so seeds can be readable text); missing parts are empty.
inline QList<QByteArray> Parts(const uint8_t *data, size_t size, size_t skip, int count)
{
    QList<QByteArray> parts;
    const QByteArray bytes =
        size > skip ? QByteArray(reinterpret_cast<const char *>(data + skip), qsizetype(size - skip))
                    : QByteArray();
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        if (from > bytes.size()) {
            parts.append(QByteArray());
            continue;
        }
        qsizetype at = i + 1 < count ? bytes.indexOf('\xff', from) : -1;
        if (at < 0)
            at = bytes.size();
        parts.append(bytes.mid(from, at - from));
        from = at + 1;
    }
    return parts;
}

// A table text as the loaders leave it: CR LF breaks.
inline QString TableText(const QByteArray &utf8)
{
    QString text = QString::fromUtf8(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

inline int Byte(const uint8_t *data, size_t size, size_t i) { return i < size ? data[i] : 0; }

} // namespace pelodar::fuzz
