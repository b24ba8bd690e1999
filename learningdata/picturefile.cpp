#include "learningdata/picturefile.h"

#include "learningdata/apperror.h"
#include "learningdata/textfile.h"

#include <QDir>
#include <QtEndian>

#include <cstdlib>

namespace pelodar {
namespace {

constexpr qsizetype kBmpHeaders = 54; // file header and the smallest info header
constexpr quint32 kBmpRgb = 0;
constexpr quint32 kBmpBitfields = 3;

template <class T> T little(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

bool bmpComplete(const QByteArray &b)
{
    if (b.size() < kBmpHeaders)
        return false;
    const quint32 pixels = little<quint32>(b, 10);
    const qint64 width = little<qint32>(b, 18);
    const qint64 height = std::abs(qint64(little<qint32>(b, 22)));
    const qint64 bits = little<quint16>(b, 28);
    const quint32 compression = little<quint32>(b, 30);
    // Run-length data has no fixed size; its decoder reports short data itself.
    if (compression != kBmpRgb && compression != kBmpBitfields)
        return true;
    if (width <= 0 || qint64(pixels) > b.size())
        return false;
    // Divided rather than multiplied: a damaged header's sizes overflow any product.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return rowBytes == 0 || height <= (b.size() - qint64(pixels)) / rowBytes;
}

bool jpegComplete(const QByteArray &b)
{
    QByteArrayView v(b);
    // Some writers pad the file after the end marker.
    while (!v.isEmpty() && v.back() == '\0')
        v.chop(1);
    return v.endsWith("\xFF\xD9");
}

} // namespace

bool PictureComplete(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return bmpComplete(bytes);
    if (bytes.startsWith("\xFF\xD8"))
        return jpegComplete(bytes);
    return true;
}

QByteArray ReadPictureFile(const QString &path)
{
    FileStream file(path);
    QByteArray bytes(file.size(), Qt::Uninitialized);
    bytes.resize(file.read(bytes.data(), bytes.size()));
    if (!PictureComplete(bytes))
        throw AppError(QStringLiteral("The picture \"%1\" is damaged: the file ends before the picture does.")
                           .arg(QDir::toNativeSeparators(path)));
    return bytes;
}

} // namespace pelodar
