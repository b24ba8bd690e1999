/*
 * Parses a narrow kind of SWF movie, version 6, uncompressed or zlib-compressed, into a stage
 * rectangle, frame rate, background colour, shapes keyed by id and frames. Each frame is a list of
 * placements and removals. Reader reads little-endian bytes and most-significant-first bit fields
 * inside one bounded range, and every tag gets its own Reader. Anything outside the accepted
 * subset, or past its limits on size, frames, edges, depths and coordinates, throws Refused, which
 * ParseSwf turns into an empty result. LoadSwf reads a file and hands its bytes to ParseSwf.
 */
#include "modules/characters/core/swfmovie.h"

#include <QFile>
#include <QMap>

#include <cstdint>
#include <cstdlib>
#include <zlib.h>

namespace pelodar {
namespace {

constexpr int kVersion = 6;
// Tag codes, as held in the upper ten bits of each tag header.
constexpr int kEnd = 0, kShowFrame = 1, kDefineShape = 2, kSetBackgroundColor = 9, kPlaceObject2 = 26,
              kRemoveObject2 = 28;
// Pen positions beyond this many twips (about 400 000 pixels) are no drawing of ours.
constexpr qint64 kMaxCoordinate = 1 << 23;

struct Refused {};

// Reads bytes[begin, end) of a buffer it only refers to, so the buffer must outlive it; reading
// past end throws Refused.
class Reader {
public:
    Reader(const QByteArray &bytes, qsizetype begin, qsizetype end) : m_data(bytes), m_pos(begin), m_end(end)
    {
    }

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_end - m_pos; }

    quint32 u8()
    {
        // A whole-byte read drops any bits left from a bit field, so bytes always start on a byte
        // boundary.
        align();
        need(1);
        return quint8(m_data[m_pos++]);
    }
    quint32 u16()
    {
        const quint32 low = u8();
        // Little-endian: the bytes 0x34, 0x12 give 0x1234.
        return low | (u8() << 8);
    }
    quint32 u32()
    {
        const quint32 low = u16();
        return low | (u16() << 16);
    }
    QColor rgb()
    {
        const int r = int(u8()), g = int(u8()), b = int(u8());
        return QColor(r, g, b);
    }

    // Bits come most significant first from a cached byte: from 0xA0, ub(3) gives binary 101, that
    // is 5, and five bits stay for the next call.
    quint32 ub(int bits)
    {
        quint32 value = 0;
        for (int i = 0; i < bits; ++i) {
            if (m_bit == 0) {
                need(1);
                m_byte = quint8(m_data[m_pos++]);
                m_bit = 8;
            }
            --m_bit;
            value = (value << 1) | ((m_byte >> m_bit) & 1u);
        }
        return value;
    }
    qint32 sb(int bits)
    {
        if (bits == 0)
            return 0;
        const quint32 raw = ub(bits);
        // Sign extension: with 5 bits, raw 30 (11110) has its top bit set and becomes -2; at 32
        // bits the raw value already is the two's-complement pattern.
        if (bits < 32 && (raw & (1u << (bits - 1))))
            return qint32(raw | ~((1u << bits) - 1));
        return qint32(raw);
    }
    // 16.16 fixed point.
    double fb(int bits) { return sb(bits) / 65536.0; }
    void align() { m_bit = 0; }

    // A five-bit field gives the width of the four signed values, read in the order xMin, xMax,
    // yMin, yMax.
    QRectF rect()
    {
        align();
        const int bits = int(ub(5));
        const qint32 xMin = sb(bits), xMax = sb(bits), yMin = sb(bits), yMax = sb(bits);
        align();
        return QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax));
    }

    QTransform matrix()
    {
        align();
        // Scale stays 1 and skew 0 when their flag bit is clear; the translation is always read,
        // and a width of 0 gives no offset.
        double scaleX = 1, scaleY = 1, skew0 = 0, skew1 = 0;
        if (ub(1)) {
            const int bits = int(ub(5));
            scaleX = fb(bits);
            scaleY = fb(bits);
        }
        if (ub(1)) {
            const int bits = int(ub(5));
            skew0 = fb(bits);
            skew1 = fb(bits);
        }
        const int bits = int(ub(5));
        const qint32 tx = sb(bits), ty = sb(bits);
        align();
        return QTransform(scaleX, skew0, skew1, scaleY, tx, ty);
    }

    void expectEnd() const
    {
        // Bytes left over in a tag refuse the movie as surely as too few.
        if (m_pos != m_end)
            throw Refused{};
    }

private:
    void need(qsizetype n) const
    {
        if (m_end - m_pos < n)
            throw Refused{};
    }

    const QByteArray &m_data;
    qsizetype m_pos;
    qsizetype m_end;
    quint32 m_byte = 0;
    int m_bit = 0;
};

void checkCoordinate(qint64 value)
{
    // Each edge endpoint and control point must stay within ±8 388 608 twips; qint64 keeps the
    // sums of deltas from overflowing before this check.
    if (value > kMaxCoordinate || value < -kMaxCoordinate)
        throw Refused{};
}

// Reads a DefineShape body with exactly one style, a solid fill or a line, and turns its edge
// records into one QPainterPath; edgeBudget is shared by all shapes of the movie and each edge
// takes one from it.
SwfShape readShape(Reader &r, int &edgeBudget)
{
    r.rect(); // the shape's bounds; drawing relies on the edges alone
    SwfShape shape;
    const quint32 fills = r.u8();
    if (fills > 1)
        throw Refused{};
    if (fills == 1) {
        if (r.u8() != 0x00) // solid fills only
            throw Refused{};
        shape.filled = true;
        shape.color = r.rgb();
    }
    const quint32 lines = r.u8();
    // One fill plus one line, or no style at all, refuses: exactly one of the two arrays must hold
    // a style.
    if (lines + fills != 1)
        throw Refused{};
    if (lines == 1) {
        shape.lineWidth = int(r.u16());
        shape.color = r.rgb();
    }
    // These widths size the style indexes in later style-change records.
    const int fillBits = int(r.ub(4));
    const int lineBits = int(r.ub(4));

    qint64 x = 0, y = 0;
    bool styled = false;
    bool penDown = false; // the path's current point is (x, y)
    shape.path.setFillRule(Qt::WindingFill);
    for (;;) {
        // A leading 0 bit starts a style-change record whose five flags are new styles, line
        // style, fill 1, fill 0 and move; all five clear ends the shape.
        if (r.ub(1) == 0) {
            const quint32 flags = r.ub(5);
            if (flags == 0)
                break;
            if (flags & 0x10) // new styles: DefineShape2 and later only
                throw Refused{};
            if (flags & 0x01) {
                const int bits = int(r.ub(5));
                x = r.sb(bits);
                y = r.sb(bits);
                penDown = false;
            }
            // Index 0 means no style; with one style declared, only 0 and 1 pass.
            auto style = [&](int bits, quint32 count) {
                const quint32 index = r.ub(bits);
                if (index > count)
                    throw Refused{};
                return index;
            };
            quint32 chosen = 0;
            bool changed = false;
            if (flags & 0x02) {
                chosen |= style(fillBits, fills);
                changed = true;
            }
            if (flags & 0x04) {
                chosen |= style(fillBits, fills);
                changed = true;
            }
            if (flags & 0x08) {
                chosen |= style(lineBits, lines);
                changed = true;
            }
            // The chosen indexes are ORed, so the following edges are drawn when any names the
            // style and skipped when all are 0; a record with no style fields keeps the previous
            // choice.
            if (changed)
                styled = chosen != 0;
            continue;
        }
        if (--edgeBudget < 0)
            throw Refused{};
        const bool straight = r.ub(1);
        // Edge deltas use the stored count plus two bits: 0 gives 2, 15 gives 17.
        const int bits = int(r.ub(4)) + 2;
        qint64 cx = x, cy = y;
        qint64 nx = x, ny = y;
        if (straight) {
            // A general line reads both deltas; otherwise the next bit picks a vertical line (dy
            // only) or a horizontal one (dx only).
            if (r.ub(1)) {
                nx += r.sb(bits);
                ny += r.sb(bits);
            } else if (r.ub(1)) {
                ny += r.sb(bits);
            } else {
                nx += r.sb(bits);
            }
        } else {
            // A curve's control point is relative to the current point, and its anchor is relative
            // to the control point.
            cx += r.sb(bits);
            cy += r.sb(bits);
            nx = cx + r.sb(bits);
            ny = cy + r.sb(bits);
            checkCoordinate(cx);
            checkCoordinate(cy);
        }
        checkCoordinate(nx);
        checkCoordinate(ny);
        if (styled) {
            // A new subpath starts at the current point after a move or an unstyled stretch;
            // unstyled edges still advance the position.
            if (!penDown)
                shape.path.moveTo(double(x), double(y));
            if (straight)
                shape.path.lineTo(double(nx), double(ny));
            else
                shape.path.quadTo(double(cx), double(cy), double(nx), double(ny));
            penDown = true;
        } else {
            penDown = false;
        }
        x = nx;
        y = ny;
    }
    return shape;
}

// What each depth holds while the movie is read, so that a placement that could not be
// played (a new object on a taken depth, a move or removal of nothing, an undefined
// character) refuses the movie here rather than confusing the player.
using Occupied = QMap<int, int>;

// Accepts only the move, character, matrix and clip-depth flags; a character must be a shape
// defined by an earlier tag, and a clip depth must lie above the placement's own depth.
SwfPlacement readPlacement(Reader &r, const SwfMovie &movie, Occupied &occupied)
{
    SwfPlacement p;
    const quint32 flags = r.u8();
    if (flags & 0xB8) // clip actions, name, ratio, colour transform
        throw Refused{};
    p.move = flags & 0x01;
    p.depth = int(r.u16());
    if (p.depth < 1 || p.depth > kSwfMaxDepth)
        throw Refused{};
    if (flags & 0x02) {
        p.character = int(r.u16());
        if (!movie.shapes.contains(p.character))
            throw Refused{};
    }
    if (flags & 0x04)
        p.matrix = r.matrix();
    if (flags & 0x40) {
        p.clipDepth = int(r.u16());
        if (*p.clipDepth <= p.depth || *p.clipDepth > kSwfMaxDepth)
            throw Refused{};
    }
    r.expectEnd();
    const bool taken = occupied.contains(p.depth);
    // A move needs something at its depth, and a new placement needs a free depth and a character.
    // A placement that names a character records it at the depth, so a move naming a new one
    // replaces it there.
    if (p.move ? !taken : (taken || p.character == 0))
        throw Refused{};
    if (p.character != 0)
        occupied[p.depth] = p.character;
    return p;
}

std::optional<QByteArray> inflateBody(const QByteArray &bytes, qsizetype expected)
{
    // The output buffer is exactly the size the header announced, so the caller's limit on that
    // length bounds the allocation.
    QByteArray out(expected, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    // The zlib stream starts after the 8 uncompressed header bytes.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData())) + 8;
    z.avail_in = uInt(bytes.size() - 8);
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(expected);
    const int status = inflate(&z, Z_FINISH);
    // One Z_FINISH call must end the stream, fill the buffer exactly and consume every input byte;
    // a shorter body, a longer one or trailing data is refused.
    const bool whole = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole)
        return std::nullopt;
    return out;
}

SwfMovie parse(const QByteArray &file)
{
    if (file.size() < 8 || file.size() > kSwfMaxFileBytes)
        throw Refused{};
    const bool compressed = file.startsWith("CWS");
    if (!compressed && !file.startsWith("FWS"))
        throw Refused{};
    if (quint8(file[3]) != kVersion)
        throw Refused{};
    // Little-endian total length, header included.
    const quint32 length =
        quint8(file[4]) | quint8(file[5]) << 8 | quint8(file[6]) << 16 | quint32(quint8(file[7])) << 24;
    if (length < 8 || length > quint32(kSwfMaxMovieBytes))
        throw Refused{};

    QByteArray body;
    if (compressed) {
        auto inflated = inflateBody(file, qsizetype(length) - 8);
        if (!inflated)
            throw Refused{};
        body = std::move(*inflated);
    } else {
        // An uncompressed file must be exactly as long as its header says.
        if (quint32(file.size()) != length)
            throw Refused{};
        body = file.mid(8);
    }

    Reader r(body, 0, body.size());
    SwfMovie movie;
    movie.stage = r.rect();
    if (movie.stage.width() <= 0 || movie.stage.height() <= 0)
        throw Refused{};
    const quint32 rate = r.u16();
    // The frame rate is 8.8 fixed point: 0x0C00, that is 3072, gives 12 frames a second.
    movie.frameRate = rate / 256.0;
    if (rate == 0)
        throw Refused{};
    const int declaredFrames = int(r.u16());
    if (declaredFrames < 1 || declaredFrames > kSwfMaxFrames)
        throw Refused{};

    Occupied occupied;
    QList<SwfPlacement> pending;
    int edgeBudget = kSwfMaxEdges;
    bool ended = false;
    qsizetype next = r.position();
    while (!ended) {
        Reader head(body, next, body.size());
        // The code is in the upper ten bits and the size in the lower six, where 0x3F means a
        // 32-bit size follows; ShowFrame with no body is 0x0040, code 1, size 0.
        const quint32 header = head.u16();
        const int code = int(header >> 6);
        qsizetype size = header & 0x3F;
        if (size == 0x3F)
            size = head.u32();
        if (size > head.remaining())
            throw Refused{};
        const qsizetype start = head.position();
        // Each tag gets a Reader bounded to its size, so a tag read short or long refuses the
        // movie.
        Reader tag(body, start, start + size);
        switch (code) {
        case kEnd:
            tag.expectEnd();
            // End must close the body exactly, and no placement may be left waiting without a
            // ShowFrame after it.
            if (start + size != body.size() || !pending.isEmpty())
                throw Refused{};
            ended = true;
            break;
        case kShowFrame:
            tag.expectEnd();
            if (movie.frames.size() >= declaredFrames)
                throw Refused{};
            // Placements and removals gathered since the last ShowFrame become one frame; frames
            // beyond the declared count refuse.
            movie.frames.append(pending);
            pending.clear();
            break;
        case kSetBackgroundColor:
            movie.background = tag.rgb();
            tag.expectEnd();
            break;
        case kDefineShape: {
            const int id = int(tag.u16());
            if (id == 0 || movie.shapes.contains(id))
                throw Refused{};
            SwfShape shape = readShape(tag, edgeBudget);
            // The last shape record may end mid-byte; the rest of that byte is padding.
            tag.align();
            tag.expectEnd();
            movie.shapes.insert(id, std::move(shape));
            break;
        }
        case kPlaceObject2: pending.append(readPlacement(tag, movie, occupied)); break;
        case kRemoveObject2: {
            SwfPlacement p;
            p.remove = true;
            p.depth = int(tag.u16());
            tag.expectEnd();
            // QMap::remove returns how many entries went, so removing from an empty depth gives 0
            // and refuses.
            if (occupied.remove(p.depth) == 0)
                throw Refused{};
            pending.append(p);
            break;
        }
        default: throw Refused{};
        }
        next = start + size;
    }
    // The declared count must match exactly, so too few ShowFrame tags refuse as well.
    if (movie.frames.size() != declaredFrames)
        throw Refused{};
    return movie;
}

} // namespace

std::optional<SwfMovie> ParseSwf(const QByteArray &bytes)
{
    try {
        // Refused thrown anywhere in the parse ends here as an empty result.
        return parse(bytes);
    } catch (const Refused &) {
        return std::nullopt;
    }
}

std::optional<SwfMovie> LoadSwf(const QString &path)
{
    QFile file(path);
    // The size is checked before reading, so an oversized file is never loaded whole; a file that
    // cannot be opened also gives no movie.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kSwfMaxFileBytes)
        return std::nullopt;
    return ParseSwf(file.readAll());
}

} // namespace pelodar
