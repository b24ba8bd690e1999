#pragma once
// Resident memory of a process from /proc/PID/status, in kilobytes: all of it, the anonymous
// part (the program's own heap and buffers) and the part mapped from files (libraries, and the
// font files, whose pages come in as new characters are drawn). All zero once the process is
// gone. Shared by the soak's observer and the glyph walk.
#include <QByteArray>
#include <QFile>
#include <QString>

struct ResidentMemory {
    qint64 all = 0, anonymous = 0, files = 0;
};

inline ResidentMemory ReadResidentMemory(const QString &pid = QStringLiteral("self"))
{
    ResidentMemory r;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return r;
    const auto kb = [](const QByteArray &line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    };
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            r.all = kb(line);
        else if (line.startsWith("RssAnon:"))
            r.anonymous = kb(line);
        else if (line.startsWith("RssFile:"))
            r.files = kb(line);
    }
    return r;
}
