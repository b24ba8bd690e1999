/*
 * Keeps a square white RGB32 image that press, move and release draw on. press sets the pen's
 * point and starts a stroke, each move paints a round-capped line from that point and advances it,
 * and release ends the stroke. The image can be cleared or written out as a 24-bit bottom-up
 * bitmap built by EncodeBitmap24 and saved through QSaveFile.
 */
#include "modules/characters/core/drawingpad.h"

#include "learningdata/apperror.h"

#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

namespace pelodar {

DrawingPad::DrawingPad() : m_image(kSide, kSide, QImage::Format_RGB32) { m_image.fill(Qt::white); }

void DrawingPad::resetPen()
{
    m_color = Qt::black;
    m_width = kOpeningWidth;
}

void DrawingPad::press(QPoint at)
{
    m_pen = at;
    m_drawing = true;
}

QRect DrawingPad::move(QPoint to)
{
    // Moves while no button is held paint nothing and return an empty rectangle.
    if (!m_drawing)
        return {};
    // Round ends and joins, as the platform's wide pens draw them, and no antialiasing.
    QPainter painter(&m_image);
    painter.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_pen, to);
    // Half the pen width plus two pixels covers the round caps: width 5 gives a margin of 4 on
    // every side.
    const int margin = m_width / 2 + 2;
    const QRect touched = QRect(m_pen, to).normalized().adjusted(-margin, -margin, margin, margin);
    m_pen = to;
    return touched;
}

void DrawingPad::clear() { m_image.fill(Qt::white); }

QByteArray EncodeBitmap24(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Each row is padded to a multiple of four bytes: width 278 gives 834 bytes, rounded up to
    // 836.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(stride) * quint32(h);
    // The 54 header bytes and the row padding start zeroed, which leaves compression, palette
    // counts and padding at 0.
    QByteArray out(54 + qsizetype(pixelBytes), '\0');
    uchar *p = reinterpret_cast<uchar *>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(out.size()), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(w, p + 18);
    // A positive height marks the rows as stored bottom-up.
    qToLittleEndian<qint32>(h, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    qToLittleEndian<quint32>(pixelBytes, p + 34);
    // 96 dpi, in pixels per metre.
    qToLittleEndian<qint32>(3780, p + 38);
    qToLittleEndian<qint32>(3780, p + 42);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Row y of the image goes to row h - 1 - y of the file, and each pixel is written blue,
        // green, red.
        uchar *row = p + 54 + qsizetype(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            row[3 * x] = uchar(qBlue(line[x]));
            row[3 * x + 1] = uchar(qGreen(line[x]));
            row[3 * x + 2] = uchar(qRed(line[x]));
        }
    }
    return out;
}

void DrawingPad::saveBitmap(const QString &path) const
{
    const QByteArray bytes = EncodeBitmap24(m_image);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}

} // namespace pelodar
