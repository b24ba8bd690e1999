#include "help/core/chmfile.h"

#include <QFile>

#include <chm_lib.h>
#include <cstring>

namespace pelodar {

namespace {

QByteArray InsidePath(const QString &path)
{
    QString inside = path;
    inside.replace(u'\\', u'/');
    if (!inside.startsWith(u'/'))
        inside.prepend(u'/');
    return inside.toUtf8();
}

} // namespace

std::unique_ptr<ChmFile> ChmFile::open(const QString &path)
{
    chmFile *handle = chm_open(QFile::encodeName(path).constData());
    if (!handle)
        return nullptr;
    return std::unique_ptr<ChmFile>(new ChmFile(handle));
}

ChmFile::~ChmFile() { chm_close(m_handle); }

bool ChmFile::contains(const QString &path) const
{
    chmUnitInfo unit;
    return chm_resolve_object(m_handle, InsidePath(path).constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> ChmFile::read(const QString &path) const
{
    chmUnitInfo unit;
    if (chm_resolve_object(m_handle, InsidePath(path).constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // A folder entry resolves too, but holds nothing to show.
    if (unit.path[0] && unit.path[std::strlen(unit.path) - 1] == '/')
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    if (unit.length > 0 &&
        chm_retrieve_object(m_handle, &unit, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                            static_cast<LONGINT64>(unit.length)) != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return bytes;
}

} // namespace pelodar
