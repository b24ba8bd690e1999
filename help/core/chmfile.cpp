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

// The units the LZX parameters live in, as chmlib will find them when it opens the file.
struct MetaUnits {
    // The uncompressed contents of every directory entry so named.
    QList<QByteArray> controls, resets;
    // Something chmlib would read past, differently from this reader, or in a way that crashes it.
    bool unsafe = false;
};

constexpr qsizetype kItspLength = 0x54;
constexpr qsizetype kPmglHeader = 0x14;
// chmlib copies the control data into a 256-byte buffer and refuses the file when it is longer.
constexpr quint64 kControlBuffer = 256;
constexpr quint64 kResetTableLength = 0x28;

// One directory block, parsed as chmlib parses it; false when the block is malformed.
bool ScanBlock(const QByteArray &file, qint64 begin, quint64 blockLength, quint64 dataOffset,
               MetaUnits &units)
{
    static const QByteArray kControl = "::DataSpace/Storage/MSCompressed/ControlData";
    static const QByteArray kReset = "::DataSpace/Storage/MSCompressed/Transform/"
                                     "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
    const quint64 free = Le(file, begin + 4, 4);
    if (free >= blockLength - kPmglHeader)
        return true; // no entries: chmlib's scan does not start
    const qint64 end = begin + qint64(blockLength - free);
    qint64 at = begin + kPmglHeader;
    while (at < end) {
        quint64 nameLength, section, offset, length;
        if (!EncInt(file, at, end, nameLength))
            return false;
        if (nameLength > 512)
            return true; // chmlib gives up on the block here
        if (nameLength > quint64(end - at))
            return false;
        const QByteArray name = file.mid(at, qint64(nameLength));
        at += qint64(nameLength);
        if (!EncInt(file, at, end, section) || !EncInt(file, at, end, offset) ||
            !EncInt(file, at, end, length))
            return false;
        const bool control = qstricmp(name.constData(), kControl.constData()) == 0;
        const bool reset = qstricmp(name.constData(), kReset.constData()) == 0;
        if (!control && !reset)
            continue;
        // Section 1 turns compression off; any other but 0 is read as compressed before the
        // decoder exists.
        if (section > 1)
            return false;
        if (section == 1 || (control && length > kControlBuffer))
            continue;
        const quint64 wanted = control ? length : std::min(length, kResetTableLength);
        const quint64 from = dataOffset + offset; // wraps as chmlib's sum does
        QByteArray bytes;
        if (from < quint64(file.size()))
            bytes = file.mid(qint64(from), qint64(std::min<quint64>(wanted, quint64(file.size()) - from)));
        (control ? units.controls : units.resets).append(bytes);
    }
    return true;
}

MetaUnits ReadMetaUnits(const QString &path)
{
    MetaUnits units;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return units;
    // Far beyond any help file; chmlib would be trusted with all of it.
    if (in.size() > 64 * 1024 * 1024) {
        units.unsafe = true;
        return units;
    }
    const QByteArray file = in.readAll();
    // What chmlib refuses to open needs no check.
    if (file.size() < 0x60 || !file.startsWith("ITSF"))
        return units;
    const quint64 version = Le(file, 0x04, 4);
    if (version != 2 && version != 3)
        return units;
    const quint64 dirOffset = Le(file, 0x48, 8), dirLength = Le(file, 0x50, 8);
    const quint64 dataOffset = version == 3 ? Le(file, 0x58, 8) : dirOffset + dirLength;
    if (dirOffset >= quint64(file.size()) || quint64(file.size()) - dirOffset < quint64(kItspLength) ||
        file.mid(qint64(dirOffset), 4) != "ITSP")
        return units;
    const quint64 blockLength = Le(file, qint64(dirOffset) + 0x10, 4);
    // chmlib allocates a block of the size the header gives, up to 4 GB, and reads a block
    // header from it whatever its size.
    if (blockLength < quint64(kPmglHeader) || blockLength > 1024 * 1024) {
        units.unsafe = true;
        return units;
    }
    // The index names blocks by number, negative ones too, so chmlib may read any whole block
    // in step with the first, before it as well as after.
    const quint64 first = dirOffset + kItspLength;
    for (quint64 b = first % blockLength; b + blockLength <= quint64(file.size()); b += blockLength) {
        if (file.mid(qint64(b), 4) == "PMGL" && !ScanBlock(file, qint64(b), blockLength, dataOffset, units)) {
            units.unsafe = true;
            return units;
        }
    }
    return units;
}

// chmlib divides by the LZX window size, by the number of blocks between resets and by the
// reset table's block length, checking none of them for zero (the block count is computed even
// from control data it has just found invalid, or could not read); it makes no decoder for a
// window it cannot decode and then uses it; and it decodes a unit of any unknown section
// before its block cache exists. A damaged help file ended the program with a division by zero
// or a write through a null pointer, when it was opened or at its first compressed page. Such a
// file is no help file.
bool LzxParametersUsable(const QString &path)
{
    const MetaUnits units = ReadMetaUnits(path);
    if (units.unsafe)
        return false;
    // An LZX window and a block are at most 2 MB; chmlib allocates whatever the file claims.
    constexpr quint64 kMaxLzx = 2 * 1024 * 1024;
    for (const QByteArray &reset : units.resets) {
        // chmlib leaves compression off for a short table or another version.
        if (reset.size() != qsizetype(kResetTableLength) || Le(reset, 0, 4) != 2)
            continue;
        const quint64 blockLength = Le(reset, 32, 8);
        if (blockLength == 0 || blockLength > kMaxLzx)
            return false;
    }
    for (const QByteArray &control : units.controls) {
        // Shorter than its fields, chmlib divides by whatever its stack held.
        if (control.size() < 0x18)
            return false;
        quint32 resetInterval = quint32(Le(control, 12, 4)), windowSize = quint32(Le(control, 16, 4));
        const quint32 windowsPerReset = quint32(Le(control, 20, 4));
        if (Le(control, 8, 4) == 2) {
            resetInterval *= 0x8000;
            windowSize *= 0x8000;
        }
        // The decoder takes the window as a power of two from 2^15 to 2^21.
        const bool windowDecodable =
            windowSize >= 0x8000 && windowSize <= kMaxLzx && (windowSize & (windowSize - 1)) == 0;
        if (!windowDecodable || resetInterval / (windowSize / 2) * windowsPerReset == 0)
            return false;
    }
    return true;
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
    // The directory's length is the file's word; no page or picture of help comes near this.
    constexpr LONGUINT64 kMaxUnit = 64 * 1024 * 1024;
    if (unit.length > kMaxUnit)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    if (unit.length > 0 &&
        chm_retrieve_object(m_handle, &unit, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                            static_cast<LONGINT64>(unit.length)) != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return bytes;
}

} // namespace pelodar
