/*
 * Turns one character's stroke data into an SWF stroke-order movie. ParseStrokeData reads each
 * stroke's SVG path into a QPainterPath and each median into a point list, both flipped to y-down
 * by screen(). MakeStrokeMovie converts every outline to twip contours, approximating cubics by
 * quadratics, and defines a grey and an ink shape from them. Each stroke is then revealed above
 * the grey character by a polyline brush clipped to its outline, with a fresh brush shape for each
 * frame. HoldStartFrame and the movie count frames through the same revealFrames, so the hold
 * frame matches the frames the movie shows.
 */
#include "datatools/strokes/strokeanimation.h"

#include "datatools/strokes/swfwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace pelodar::strokes {
namespace {

constexpr double kBaseline = 900;
// A cubic is split until the quadratic that stands for each piece is this close, in units.
constexpr double kCubicTolerance = 0.5;
const QColor kGrey(0xdd, 0xdd, 0xdd);
const QColor kInk(0x11, 0x11, 0x11);

// A data point (100, 800) lands at (100, 100) on screen.
QPointF screen(double x, double y) { return {x, kBaseline - y}; }

QPainterPath parsePath(const QString &d)
{
    static const QRegularExpression token(QStringLiteral("[MLQCZ]|-?[0-9]+(?:\\.[0-9]+)?"));
    QStringList tokens;
    for (auto it = token.globalMatch(d); it.hasNext();)
        tokens.append(it.next().captured());
    // Any character other than the five command letters, digits, '.', '-' and whitespace throws,
    // so commas, lowercase relative commands or exponents are refused rather than silently dropped
    // by the tokenizer.
    const QString stripped = QString(d).remove(QRegularExpression(QStringLiteral("[MLQCZ0-9.\\s-]")));
    if (!stripped.isEmpty())
        throw std::runtime_error("path command outside M, L, Q, C, Z: " + d.toStdString());

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    qsizetype i = 0;
    // Consumes the next token, so a command letter standing where a coordinate belongs throws
    // "number expected".
    auto number = [&]() {
        if (i >= tokens.size())
            throw std::runtime_error("path ends early");
        bool ok = false;
        const double v = tokens[i++].toDouble(&ok);
        if (!ok)
            throw std::runtime_error("path: number expected");
        return v;
    };
    // x and y are read in two statements because C++ leaves the order of argument evaluation
    // unspecified.
    auto point = [&]() {
        const double x = number();
        return screen(x, number());
    };
    // Each command takes a fixed count of numbers, and a bare number where a command belongs
    // throws, so coordinates repeated after one command letter are not accepted.
    while (i < tokens.size()) {
        const QString command = tokens[i++];
        if (command == u"M") {
            path.moveTo(point());
        } else if (command == u"L") {
            path.lineTo(point());
        } else if (command == u"Q") {
            const QPointF c = point();
            // The control point is read first for the same ordering reason as in point().
            path.quadTo(c, point());
        } else if (command == u"C") {
            const QPointF c1 = point();
            const QPointF c2 = point();
            path.cubicTo(c1, c2, point());
        } else if (command == u"Z") {
            path.closeSubpath();
        } else {
            throw std::runtime_error("path: command expected");
        }
    }
    return path;
}

// Rounds to the nearest twip at 5 per unit: 12.3 units give 61.5, which rounds to 62.
QPoint twips(QPointF units)
{
    return {int(std::lround(units.x() * kTwipsPerUnit)), int(std::lround(units.y() * kTwipsPerUnit))};
}

void addCubic(ShapeContour &contour, QPointF p0, QPointF p1, QPointF p2, QPointF p3, int depth)
{
    // The quadratic through the cubic's ends whose control point is where the two tangents
    // would meet on average; its distance from the cubic is at most sqrt(3)/36 of
    // |p3 - 3 p2 + 3 p1 - p0|.
    const QPointF third = p3 - 3 * p2 + 3 * p1 - p0;
    const double error = std::sqrt(3.0) / 36 * std::hypot(third.x(), third.y());
    // Each halving divides the third difference, and with it the error, by 8: an error of 30 units
    // needs two splits (30, 3.75, 0.47). The depth cap bounds the recursion.
    if (error <= kCubicTolerance || depth >= 16) {
        // The mean of (3 p1 - p0)/2 and (3 p2 - p3)/2. Only the end is appended, because the
        // contour's previous edge already ends at p0.
        const QPointF control = (3 * (p1 + p2) - p0 - p3) / 4;
        contour.edges.append({true, twips(control), twips(p3)});
        return;
    }
    // A de Casteljau split at t = 0.5; mid lies on the cubic, so both halves meet there.
    const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    addCubic(contour, p0, a, ab, mid, depth + 1);
    addCubic(contour, mid, bc, c, p3, depth + 1);
}

// The outline as closed SWF contours: rounded to absolute twips first, so that the deltas
// add up and every outline closes.
QList<ShapeContour> contours(const QPainterPath &path)
{
    QList<ShapeContour> out;
    QPointF current, start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out.append({twips(e), {}});
            current = start = e;
            break;
        case QPainterPath::LineToElement:
            out.last().edges.append({false, {}, twips(e)});
            current = e;
            break;
        case QPainterPath::CurveToElement: {
            // A cubic spans three elements: this one holds c1, and the next two hold c2 and the
            // end, so i skips them. QPainterPath stores quadTo as a cubic, so Q segments also come
            // here. Their third difference is zero, so they come back as one quadratic with their
            // own control point.
            const QPointF c1 = e, c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            addCubic(out.last(), current, c1, c2, end, 0);
            current = end;
            i += 2;
            break;
        }
        default: break;
        }
    }
    for (ShapeContour &c : out) {
        // The comparison uses rounded twips. An end that rounds onto the start gets no extra edge,
        // while one that is a twip off gets a short closing line.
        const QPoint last = c.edges.isEmpty() ? c.start : c.edges.last().to;
        if (last != c.start)
            c.edges.append({false, {}, c.start});
    }
    return out;
}

double length(const QList<QPointF> &line)
{
    double total = 0;
    // A single point gives 0.
    for (qsizetype i = 1; i < line.size(); ++i)
        total += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
    return total;
}

// The first `reach` units of the median.
QList<ShapeContour> brush(const QList<QPointF> &median, double reach)
{
    ShapeContour c{twips(median.first()), {}};
    double travelled = 0;
    // Whole segments within reach are appended. The segment that crosses reach is cut at fraction
    // t, and the loop then stops. With segments of 30 and 30 and a reach of 40, the second is cut
    // at t = 1/3.
    for (qsizetype i = 1; i < median.size() && travelled < reach; ++i) {
        const QPointF a = median[i - 1], b = median[i];
        const double step = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (travelled + step <= reach) {
            c.edges.append({false, {}, twips(b)});
        } else {
            const double t = (reach - travelled) / step;
            c.edges.append({false, {}, twips(a + (b - a) * t)});
        }
        travelled += step;
    }
    // A brush that has not moved yet is a dot.
    if (c.edges.isEmpty() || c.edges.last().to == c.start)
        c.edges.append({false, {}, c.start + QPoint(1, 0)});
    return {c};
}

int revealFrames(const QList<QPointF> &median)
{
    // Frames are ceil(length / 40), at least 1: a 100-unit median takes 3 frames, and a
    // zero-length one takes 1.
    return std::max(1, int(std::ceil(length(median) / kUnitsPerFrame)));
}

} // namespace

CharacterStrokes ParseStrokeData(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("stroke data is not a JSON object");
    const QJsonArray strokes = doc[u"strokes"].toArray();
    const QJsonArray medians = doc[u"medians"].toArray();
    // Empty or mismatched arrays throw before any path is parsed.
    if (strokes.isEmpty() || strokes.size() != medians.size())
        throw std::runtime_error("stroke data: strokes and medians do not pair up");
    CharacterStrokes out;
    for (qsizetype s = 0; s < strokes.size(); ++s) {
        out.outlines.append(parsePath(strokes[s].toString()));
        QList<QPointF> median;
        for (const QJsonValue &p : medians[s].toArray()) {
            const QJsonArray xy = p.toArray();
            if (xy.size() != 2)
                throw std::runtime_error("stroke data: a median point is not a pair");
            median.append(screen(xy[0].toDouble(), xy[1].toDouble()));
        }
        if (median.isEmpty())
            throw std::runtime_error("stroke data: empty median");
        out.medians.append(median);
    }
    return out;
}

int HoldStartFrame(const CharacterStrokes &strokes)
{
    // Two strokes of 100 and 30 units give 6 + (3 + 3) + (1 + 3) = 16.
    int frame = kLeadFrames;
    for (const QList<QPointF> &median : strokes.medians)
        frame += revealFrames(median) + kGapFrames;
    return frame;
}

QByteArray MakeStrokeMovie(const CharacterStrokes &strokes)
{
    const int n = int(strokes.outlines.size());
    // This must equal the number of showFrame calls below: lead frames, then steps plus gap for
    // each stroke, then the hold.
    const int frames = HoldStartFrame(strokes) + kHoldFrames;
    // 1024 units at 5 twips each give a 5120-twip square stage.
    const int side = kStageUnits * kTwipsPerUnit;
    SwfWriter swf(QRect(0, 0, side, side), kFrameRate, frames);
    swf.setBackgroundColor(Qt::white);

    // Ids 1..n grey outlines (also the clip layers), n+1..2n the finished strokes, then brushes.
    for (int s = 0; s < n; ++s) {
        const QList<ShapeContour> outline = contours(strokes.outlines[s]);
        swf.defineShape(1 + s, {true, kGrey, 0}, outline);
        swf.defineShape(1 + n + s, {true, kInk, 0}, outline);
    }
    for (int s = 0; s < n; ++s)
        swf.placeObject(1 + s, 1 + s, false);
    for (int f = 0; f < kLeadFrames; ++f)
        swf.showFrame();

    // Above the grey character: per stroke a clip layer and its brush.
    const int base = 1 + n;
    // Every reveal frame defines a new brush shape, so ids run past 2n by the total number of
    // reveal frames.
    int nextId = 1 + 2 * n;
    for (int s = 0; s < n; ++s) {
        const int clip = base + 2 * s, ink = clip + 1;
        swf.placeObject(clip, 1 + s, false, ink);
        const int steps = revealFrames(strokes.medians[s]);
        for (int k = 1; k <= steps; ++k) {
            const int id = nextId++;
            swf.defineShape(id, {false, kInk, kBrushUnits * kTwipsPerUnit},
                            brush(strokes.medians[s], k * kUnitsPerFrame));
            // The first frame places the brush as a new object; later frames move it, swapping
            // only the character at that depth.
            swf.placeObject(ink, id, k > 1);
            swf.showFrame();
        }
        // The brush's round end may miss a corner of the stroke: the finished stroke is the
        // outline itself.
        swf.removeObject(clip);
        swf.removeObject(ink);
        // The ink outline takes the freed clip depth as a plain object, before the gap frames are
        // shown.
        swf.placeObject(clip, 1 + n + s, false);
        for (int g = 0; g < kGapFrames; ++g)
            swf.showFrame();
    }
    for (int f = 0; f < kHoldFrames; ++f)
        swf.showFrame();
    return swf.finish(true);
}

} // namespace pelodar::strokes
