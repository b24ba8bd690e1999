#include "help/core/chmfile.h"

#include <QFile>

#include <algorithm>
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

quint64 Le(const QByteArray &b, qint64 at, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The directory's variable-length numbers: seven bits a byte, high bit set on all but the last.
bool EncInt(const QByteArray &b, qint64 &at, qint64 end, quint64 &value)
{
    value = 0;
    for (int n = 0; n < 10 && at < end; ++n) {
        const quint8 c = quint8(b[at++]);
        value = (value << 7) | (c & 0x7f);
        if (!(c & 0x80))
            return true;
    }
    return false;
}

// The uncompressed units the LZX parameters live in, read from the file's own directory.
struct MetaUnits {
    QByteArray control, reset;
    bool hasControl = false, hasReset = false;
    // chmlib allocates a directory block of the size the header gives, up to 4 GB.
    bool blocksTooLarge = false;
};

MetaUnits ReadMetaUnits(const QString &path)
{
    static const QByteArray kControl = "::DataSpace/Storage/MSCompressed/ControlData";
    static const QByteArray kReset = "::DataSpace/Storage/MSCompressed/Transform/"
                                     "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
    MetaUnits units;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return units;
    const QByteArray header = file.read(0x60);
    if (header.size() < 0x58 || !header.startsWith("ITSF"))
        return units;
    const quint64 dirOffset = Le(header, 0x48, 8), dirLength = Le(header, 0x50, 8);
    const quint64 dataOffset =
        Le(header, 0x08, 4) >= 0x60 && header.size() >= 0x60 ? Le(header, 0x58, 8) : dirOffset + dirLength;
    if (dirLength > 16 * 1024 * 1024 || dirOffset >= quint64(file.size()) || !file.seek(qint64(dirOffset)))
        return units;
    const QByteArray dir = file.read(qint64(dirLength));
    if (dir.size() < 0x54 || !dir.startsWith("ITSP"))
        return units;
    const quint64 headerLength = Le(dir, 0x08, 4), blockLength = Le(dir, 0x10, 4);
    units.blocksTooLarge = blockLength > 1024 * 1024;
    if (blockLength < 0x14 || units.blocksTooLarge || headerLength > quint64(dir.size()))
        return units;
    for (quint64 chunk = headerLength; chunk + blockLength <= quint64(dir.size()); chunk += blockLength) {
        const qint64 begin = qint64(chunk);
        if (dir.mid(begin, 4) != "PMGL")
            continue;
        const quint64 free = Le(dir, begin + 4, 4);
        const qint64 end = begin + qint64(blockLength - std::min(free, blockLength - 0x14));
        qint64 at = begin + 0x14;
        quint64 nameLength, section, offset, length;
        while (at < end && EncInt(dir, at, end, nameLength) && nameLength <= quint64(end - at)) {
            const QByteArray name = dir.mid(at, qint64(nameLength));
            at += qint64(nameLength);
            if (!EncInt(dir, at, end, section) || !EncInt(dir, at, end, offset) ||
                !EncInt(dir, at, end, length))
                break;
            const bool control = qstricmp(name.constData(), kControl.constData()) == 0;
            const bool reset = qstricmp(name.constData(), kReset.constData()) == 0;
            if ((!control && !reset) || section != 0 || length > 4096)
                continue;
            QByteArray bytes;
            if (dataOffset < quint64(file.size()) && offset < quint64(file.size()) - dataOffset &&
                file.seek(qint64(dataOffset + offset)))
                bytes = file.read(qint64(length));
            (control ? units.control : units.reset) = bytes;
            (control ? units.hasControl : units.hasReset) = true;
        }
    }
    return units;
}

// chmlib divides by the LZX window size, by the number of blocks between resets and by the
// reset table's block length, checking none of them for zero, and makes no decoder for a window
// it cannot decode, then uses it: a damaged help file ended the program with a division by zero
// or a write through a null pointer when it was opened or at its first compressed page. Such a
// file is no help file. Without both units chmlib reads no compressed page and divides by
// nothing.
bool LzxParametersUsable(const QString &path)
{
    const MetaUnits units = ReadMetaUnits(path);
    if (units.blocksTooLarge)
        return false;
    if (!units.hasControl || !units.hasReset)
        return true;
    const QByteArray &control = units.control, &reset = units.reset;
    if ((control.size() != 0x18 && control.size() != 0x1c) || reset.size() < 0x28)
        return false;
    quint32 resetInterval = quint32(Le(control, 12, 4)), windowSize = quint32(Le(control, 16, 4));
    const quint32 windowsPerReset = quint32(Le(control, 20, 4));
    if (Le(control, 8, 4) == 2) {
        resetInterval *= 0x8000;
        windowSize *= 0x8000;
    }
    // An LZX window and a block are at most 2 MB; chmlib allocates whatever the file claims.
    constexpr quint64 kMaxLzx = 2 * 1024 * 1024;
    const quint64 blockLength = Le(reset, 32, 8);
    // The decoder takes the window as a power of two from 2^15 to 2^21 and is left unmade, and
    // then written through, for any other.
    const bool windowDecodable =
        windowSize >= 0x8000 && windowSize <= kMaxLzx && (windowSize & (windowSize - 1)) == 0;
    return windowDecodable && resetInterval / (windowSize / 2) * windowsPerReset != 0 && blockLength != 0 &&
           blockLength <= kMaxLzx;
}

} // namespace

std::unique_ptr<ChmFile> ChmFile::open(const QString &path)
{
    if (!LzxParametersUsable(path))
        return nullptr;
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
