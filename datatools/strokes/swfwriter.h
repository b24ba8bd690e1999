#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace pelodar::strokes {

// Writes SWF movies of the subset the program's player reads: version 6, shapes of one
// solid fill or one line style with straight and quadratic edges, PlaceObject2,
// RemoveObject2, ShowFrame. Coordinates are whole twips.

class BitWriter {
public:
    void ub(quint32 value, int bits);
    void sb(qint32 value, int bits) { ub(quint32(value) & (bits >= 32 ? ~0u : (1u << bits) - 1), bits); }
    void align();
    void u8(quint32 v);
    void u16(quint32 v);
    void u32(quint32 v);
    void rgb(const QColor &color);
    void rect(const QRect &twips); // x/y min and max, inclusive of right and bottom
    const QByteArray &bytes();

private:
    QByteArray m_bytes;
    quint32 m_byte = 0;
    int m_used = 0;
};

// Bits a signed field needs for each value (at least 1).
int SignedBits(std::initializer_list<qint64> values);

struct ShapeEdge {
    bool curve = false;
    QPoint control;
    QPoint to;
};

// One closed outline or one open line: a start and its edges, absolute twips.
struct ShapeContour {
    QPoint start;
    QList<ShapeEdge> edges;
};

struct ShapeStyle {
    bool filled = true;
    QColor color;
    int lineWidth = 0; // twips, for a line
};

class SwfWriter {
public:
    SwfWriter(const QRect &stageTwips, double frameRate, int frameCount);

    void setBackgroundColor(const QColor &color);
    void defineShape(int id, const ShapeStyle &style, const QList<ShapeContour> &contours);
    void placeObject(int depth, std::optional<int> character, bool move, std::optional<int> clipDepth = {});
    void removeObject(int depth);
    void showFrame();

    // The whole file: "CWS" with the body zlib-compressed, or "FWS".
    QByteArray finish(bool compressed = true);

private:
    void tag(int code, const QByteArray &body);

    QRect m_stage;
    double m_rate;
    int m_frameCount;
    QByteArray m_tags;
};

} // namespace pelodar::strokes
