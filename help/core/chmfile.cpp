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

quint32 Le32(const unsigned char *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24); }

// Reads an uncompressed unit whole; false when it is missing, compressed or not of that size.
bool ReadMetaUnit(chmFile *handle, const char *path, unsigned char *out, qint64 size)
{
    chmUnitInfo unit;
    return chm_resolve_object(handle, path, &unit) == CHM_RESOLVE_SUCCESS && unit.space == CHM_UNCOMPRESSED &&
           qint64(unit.length) >= size && chm_retrieve_object(handle, &unit, out, 0, size) == size;
}

// chmlib divides by the reset table's block length and by the number of blocks between
// resets, which it works out from the LZX control data, without checking either for zero: a
// damaged help file would end the program with a division by zero on its first compressed
// page. Such a file is no help file.
bool CompressedSectionUsable(chmFile *handle)
{
    unsigned char control[24];
    unsigned char reset[40];
    if (!ReadMetaUnit(handle, "::DataSpace/Storage/MSCompressed/ControlData", control, sizeof control) ||
        !ReadMetaUnit(handle,
                      "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
                      "InstanceData/ResetTable",
                      reset, sizeof reset))
        return true; // chmlib then reads no compressed page at all
    quint32 resetInterval = Le32(control + 12), windowSize = Le32(control + 16);
    const quint32 windowsPerReset = Le32(control + 20);
    if (Le32(control + 8) == 2) {
        resetInterval *= 0x8000;
        windowSize *= 0x8000;
    }
    const quint64 blockLength = Le32(reset + 32) | (quint64(Le32(reset + 36)) << 32);
    if (windowSize / 2 == 0)
        return blockLength != 0;
    return blockLength != 0 && resetInterval / (windowSize / 2) * windowsPerReset != 0;
}

} // namespace

std::unique_ptr<ChmFile> ChmFile::open(const QString &path)
{
    chmFile *handle = chm_open(QFile::encodeName(path).constData());
    if (!handle)
        return nullptr;
    if (!CompressedSectionUsable(handle)) {
        chm_close(handle);
        return nullptr;
    }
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
