/*
 * Serialises SWF data. BitWriter packs values most significant bit first and byte-aligns before
 * each whole-byte field. SwfWriter wraps each tag body in a record header and appends it to
 * m_tags. Shapes become DefineShape records with one style, a move per contour, and straight or
 * quadratic edges written as deltas between consecutive absolute twip points. finish adds the end
 * tag and prefixes the stage rectangle, rate, frame count, signature, version and length,
 * compressing the body with zlib on request, so it comes after all other calls.
 */
#include "datatools/strokes/swfwriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <zlib.h>

namespace pelodar::strokes {

// Writes the low `bits` bits of value. ub(5, 3) followed by ub(1, 5) gives the byte 101 00001,
// which is 0xA1.
void BitWriter::ub(quint32 value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        m_byte = (m_byte << 1) | ((value >> i) & 1u);
        if (++m_used == 8) {
            m_bytes.append(char(m_byte));
            m_byte = 0;
            m_used = 0;
        }
    }
}

void BitWriter::align()
{
    // Pads the partial byte with zero bits and does nothing when already on a boundary.
    if (m_used)
        ub(0, 8 - m_used);
}

void BitWriter::u8(quint32 v)
{
    align();
    m_bytes.append(char(v & 0xFF));
}

// Little-endian: 0x1234 is written as 0x34, then 0x12.
void BitWriter::u16(quint32 v)
{
    u8(v);
    u8(v >> 8);
}

void BitWriter::u32(quint32 v)
{
    u16(v);
    u16(v >> 16);
}

void BitWriter::rgb(const QColor &color)
{
    u8(quint32(color.red()));
    u8(quint32(color.green()));
    u8(quint32(color.blue()));
}

void BitWriter::rect(const QRect &r)
{
    align();
    // The max fields are left + width and top + height, one past QRect's right() and bottom().
    // qint64 keeps these sums from overflowing int.
    const qint64 x0 = r.left(), x1 = qint64(r.left()) + r.width(), y0 = r.top(),
                 y1 = qint64(r.top()) + r.height();
    // The 5120-twip stage needs 14 bits, since 13 bits stop at 4095. With the 5-bit count, that is
    // 61 bits, padded to 8 bytes.
    const int bits = SignedBits({x0, x1, y0, y1});
    ub(quint32(bits), 5);
    sb(qint32(x0), bits);
    sb(qint32(x1), bits);
    sb(qint32(y0), bits);
    sb(qint32(y1), bits);
    align();
}

const QByteArray &BitWriter::bytes()
{
    // Flushes the pending bits first, so the returned bytes are whole and later writes start on a
    // fresh byte.
    align();
    return m_bytes;
}

int SignedBits(std::initializer_list<qint64> values)
{
    // This finds the smallest n with -2^(n-1) <= v < 2^(n-1): -1 needs 1 bit, 1 needs 2 and 4
    // needs 4. More than 31 cannot be stored in the 5-bit counts of rect and move records.
    int bits = 1;
    for (qint64 v : values) {
        int n = 1;
        while (v < -(qint64(1) << (n - 1)) || v >= (qint64(1) << (n - 1)))
            ++n;
        bits = std::max(bits, n);
    }
    if (bits > 31)
        throw std::runtime_error("coordinate out of range");
    return bits;
}

SwfWriter::SwfWriter(const QRect &stageTwips, double frameRate, int frameCount)
    : m_stage(stageTwips), m_rate(frameRate), m_frameCount(frameCount)
{
}

void SwfWriter::tag(int code, const QByteArray &body)
{
    BitWriter w;
    // Bodies under 63 bytes fit the short header's 6-bit length. Longer ones put 0x3F there and
    // follow it with a 32-bit length. ShowFrame (code 1, empty) becomes bytes 40 00.
    if (body.size() < 0x3F) {
        w.u16(quint32(code << 6) | quint32(body.size()));
    } else {
        w.u16(quint32(code << 6) | 0x3F);
        w.u32(quint32(body.size()));
    }
    m_tags.append(w.bytes());
    m_tags.append(body);
}

void SwfWriter::setBackgroundColor(const QColor &color)
{
    BitWriter w;
    w.rgb(color);
    // Tag 9 is SetBackgroundColor.
    tag(9, w.bytes());
}

namespace {

// Twice the signed area in screen coordinates (y down): positive runs clockwise on screen.
qint64 orientation(const ShapeContour &c)
{
    // A shoelace sum that treats each curve's control point as a polygon vertex; only its sign is
    // used.
    qint64 area = 0;
    QPoint p = c.start;
    for (const ShapeEdge &e : c.edges) {
        if (e.curve) {
            area += qint64(p.x()) * e.control.y() - qint64(e.control.x()) * p.y();
            p = e.control;
        }
        area += qint64(p.x()) * e.to.y() - qint64(e.to.x()) * p.y();
        p = e.to;
    }
    return area;
}

} // namespace

void SwfWriter::defineShape(int id, const ShapeStyle &style, const QList<ShapeContour> &contours)
{
    // Bounds over every point, widened by half a line.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    auto grow = [&](QPoint p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    };
    for (const ShapeContour &c : contours) {
        grow(c.start);
        for (const ShapeEdge &e : c.edges) {
            if (e.curve)
                grow(e.control);
            grow(e.to);
        }
    }
    if (contours.isEmpty())
        x0 = y0 = x1 = y1 = 0;
    // Lines extend half their width, rounded up, beyond their points: a 750-twip brush adds 375 on
    // every side.
    const int half = style.filled ? 0 : (style.lineWidth + 1) / 2;

    BitWriter w;
    w.u16(quint32(id));
    // The -1 offsets cancel the +1 that rect() adds, so the written maximum is x1 + half.
    w.rect(QRect(QPoint(x0 - half, y0 - half), QPoint(x1 + half - 1, y1 + half - 1)));
    if (style.filled) {
        // One solid fill and no line styles, or no fills and one line style with its width and
        // colour.
        w.u8(1);
        w.u8(0x00);
        w.rgb(style.color);
        w.u8(0);
    } else {
        w.u8(0);
        w.u8(1);
        w.u16(quint32(style.lineWidth));
        w.rgb(style.color);
    }
    // Style indices in change records take 1 bit, and the unused kind takes 0 bits.
    const int fillBits = style.filled ? 1 : 0;
    const int lineBits = style.filled ? 0 : 1;
    w.ub(quint32(fillBits), 4);
    w.ub(quint32(lineBits), 4);

    for (const ShapeContour &c : contours) {
        // A style change with a move: fill on the inside of the outline, whichever way it runs.
        w.ub(0, 1);
        if (style.filled) {
            w.ub(0b00111, 5); // fill1, fill0, move
        } else {
            w.ub(0b01001, 5); // line, move
        }
        // Move coordinates are absolute positions, not deltas from the pen.
        const int moveBits = SignedBits({c.start.x(), c.start.y()});
        w.ub(quint32(moveBits), 5);
        w.sb(c.start.x(), moveBits);
        w.sb(c.start.y(), moveBits);
        if (style.filled) {
            // With y down, a positive area runs clockwise, and the interior lies right of travel,
            // so fill1 takes style 1. Counter-clockwise contours swap the sides.
            const bool clockwise = orientation(c) > 0;
            w.ub(clockwise ? 0 : 1, fillBits); // fill0: left of the edges
            w.ub(clockwise ? 1 : 0, fillBits); // fill1: right of the edges
        } else {
            w.ub(1, lineBits);
        }
        QPoint p = c.start;
        for (const ShapeEdge &e : c.edges) {
            if (e.curve) {
                // A curve stores control minus pen and anchor minus control. A curve of zero size
                // is skipped, and since its end equals p, the pen stays correct.
                const qint64 cx = e.control.x() - p.x(), cy = e.control.y() - p.y();
                const qint64 ax = e.to.x() - e.control.x(), ay = e.to.y() - e.control.y();
                if (cx == 0 && cy == 0 && ax == 0 && ay == 0)
                    continue;
                // The count is stored as bits - 2 in four bits: a delta of 300 twips needs 10
                // bits, written as 8.
                const int bits = std::max(2, SignedBits({cx, cy, ax, ay}));
                w.ub(0b10, 2);
                w.ub(quint32(bits - 2), 4);
                w.sb(qint32(cx), bits);
                w.sb(qint32(cy), bits);
                w.sb(qint32(ax), bits);
                w.sb(qint32(ay), bits);
            } else {
                const qint64 dx = e.to.x() - p.x(), dy = e.to.y() - p.y();
                if (dx == 0 && dy == 0)
                    continue;
                const int bits = std::max(2, SignedBits({dx, dy}));
                w.ub(0b11, 2);
                w.ub(quint32(bits - 2), 4);
                // A diagonal line carries both deltas. Otherwise one delta follows a flag choosing
                // vertical (0, 1) or horizontal (0, 0).
                if (dx != 0 && dy != 0) {
                    w.ub(1, 1);
                    w.sb(qint32(dx), bits);
                    w.sb(qint32(dy), bits);
                } else if (dx == 0) {
                    w.ub(0, 1);
                    w.ub(1, 1);
                    w.sb(qint32(dy), bits);
                } else {
                    w.ub(0, 1);
                    w.ub(0, 1);
                    w.sb(qint32(dx), bits);
                }
            }
            p = e.to;
        }
    }
    // An edge-type bit of 0 and five clear state flags end the shape record.
    w.ub(0, 6); // end of the shape
    tag(2, w.bytes());
}

void SwfWriter::placeObject(int depth, std::optional<int> character, bool move, std::optional<int> clipDepth)
{
    BitWriter w;
    const bool newObject = !move;
    // 0x01 move, 0x02 character id present, 0x04 matrix present, 0x40 clip depth present. A move
    // keeps the object's matrix and swaps only the character.
    quint32 flags =
        (move ? 0x01 : 0) | (character ? 0x02 : 0) | (newObject ? 0x04 : 0) | (clipDepth ? 0x40 : 0);
    w.u8(flags);
    w.u16(quint32(depth));
    if (character)
        w.u16(quint32(*character));
    if (newObject) {
        // The identity: no scale, no rotation, no translation.
        w.ub(0, 1);
        w.ub(0, 1);
        w.ub(0, 5);
        w.align();
    }
    if (clipDepth)
        w.u16(quint32(*clipDepth));
    // Tag 26 is PlaceObject2, tag 28 below is RemoveObject2, and tag 1 is ShowFrame.
    tag(26, w.bytes());
}

void SwfWriter::removeObject(int depth)
{
    BitWriter w;
    w.u16(quint32(depth));
    tag(28, w.bytes());
}

void SwfWriter::showFrame() { tag(1, {}); }

QByteArray SwfWriter::finish(bool compressed)
{
    // Tag 0 ends the tag list and goes after every other tag.
    tag(0, {});
    BitWriter head;
    head.rect(m_stage);
    // 8.8 fixed point: 12 frames per second are written as 3072.
    head.u16(quint32(std::lround(m_rate * 256)));
    head.u16(quint32(m_frameCount));
    const QByteArray body = head.bytes() + m_tags;

    QByteArray out(compressed ? "CWS" : "FWS");
    out.append(char(6));
    // The uncompressed file size, including the 8-byte signature, version and length, even when
    // the body is compressed.
    const quint32 length = quint32(body.size() + 8);
    for (int i = 0; i < 4; ++i)
        out.append(char((length >> (8 * i)) & 0xFF));
    if (!compressed)
        return out + body;
    // compressBound gives the worst case. The buffer is truncated to the size compress2 reports,
    // at level 9.
    uLongf size = compressBound(uLong(body.size()));
    QByteArray packed(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                  reinterpret_cast<const Bytef *>(body.constData()), uLong(body.size()), 9) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    packed.truncate(qsizetype(size));
    return out + packed;
}

} // namespace pelodar::strokes
