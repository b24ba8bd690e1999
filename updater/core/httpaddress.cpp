/*
 * Splits an http address into host and path text and turns a path into request bytes; the split
 * itself checks nothing, and IsPlainHost checks a host on its own.
 */
#include "updater/core/httpaddress.h"

namespace pelodar {
namespace {

QString withoutScheme(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return trimmed.mid(7);
    return trimmed;
}

} // namespace

QString HostOfAddress(const QString &address)
{
    const QString rest = withoutScheme(address);
    const qsizetype slash = rest.indexOf(u'/');
    return slash < 0 ? rest : rest.left(slash);
}

QString PathOfAddress(const QString &address)
{
    const QString rest = withoutScheme(address);
    const qsizetype slash = rest.indexOf(u'/');
    return slash < 0 ? rest : rest.mid(slash + 1);
}

QByteArray RequestTarget(const QString &path)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : path.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        // Each UTF-8 byte is tested on its own, so a non-ASCII character becomes several escapes:
        // "é" is C3 A9 and goes as %C3%A9.
        if (b <= 0x20 || b >= 0x7f) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool IsPlainHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                        u == u'.' || u == u'-' || u == u':' || u == u'[' || u == u']';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace pelodar
