#include "datatools/artwork/symbols.h"

#include "datatools/artwork/painting.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace pelodar::art {

namespace {

// Module symbols are designed on a 48-unit square and scaled to the button size.
constexpr qreal kDesign = 48;

QPen roundPen(QColor colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fillPlate(QPainter &p, const QRectF &rect, qreal radius, QColor colour = Qt::white)
{
    p.fillPath(roundedRect(rect, radius), colour);
}

void drawLetters(QPainter &p, const QString &text, QColor tile)
{
    Q_UNUSED(tile);
    p.setPen(Qt::white);
    drawCentredText(p, {24, 24}, text, uiFont(15, true));
}

// A vowel with a tone mark, sounding: the tones are what the notes mostly explain.
void drawPhonetics(QPainter &p, QColor tile)
{
    Q_UNUSED(tile);
    p.setPen(Qt::white);
    drawCentredText(p, {19, 28}, QStringLiteral("a"), uiFont(24, true));
    // The caron drawn by hand: the font's one rounds into a breve at this size.
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF{{QPointF(14, 13), QPointF(19, 18), QPointF(24, 13)}});
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(Qt::white, 2.2));
    p.drawArc(QRectF(24, 19, 12, 16), -50 * 16, 100 * 16);
    p.setPen(roundPen(withAlpha(Qt::white, 170), 2.2));
    p.drawArc(QRectF(23, 13.5, 20, 27), -50 * 16, 100 * 16);
}

void drawSpellingChart(QPainter &p, QColor tile)
{
    Q_UNUSED(tile);
    const qreal cell = 9, gap = 2.5, left = 24 - (3 * cell + 2 * gap) / 2, top = left;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool header = row == 0 || col == 0;
            const bool crossing = row == 1 && col == 2;
            p.setBrush(header || crossing ? QColor(Qt::white) : withAlpha(Qt::white, 105));
            p.drawRoundedRect(QRectF(left + col * (cell + gap), top + row * (cell + gap), cell, cell), 2, 2);
        }
    }
    p.setBrush(Qt::NoBrush);
}

void drawPictureCard(QPainter &p, QColor tile)
{
    const QRectF card(9, 11, 30, 26);
    fillPlate(p, card, 3.5);
    p.save();
    p.setPen(Qt::NoPen);
    p.setClipPath(roundedRect(card.adjusted(3, 3, -3, -3), 2));
    p.setBrush(withAlpha(tile, 90));
    p.drawEllipse(QPointF(31, 19), 3.4, 3.4);
    QPolygonF far{{QPointF(16, 34), QPointF(27, 21), QPointF(38, 34)}};
    p.setBrush(withAlpha(tile, 150));
    p.drawPolygon(far);
    QPolygonF near{{QPointF(10, 34), QPointF(18.5, 22.5), QPointF(28, 34)}};
    p.setBrush(tile);
    p.drawPolygon(near);
    p.restore();
    p.setBrush(Qt::NoBrush);
}

void drawCharacterTile(QPainter &p, QColor tile)
{
    fillPlate(p, QRectF(10, 10, 28, 28), 4);
    QPen guide(withAlpha(tile, 110), 0.9, Qt::DashLine);
    guide.setDashPattern({2, 2});
    p.setPen(guide);
    p.drawLine(QPointF(24, 12), QPointF(24, 36));
    p.drawLine(QPointF(12, 24), QPointF(36, 24));
    p.setPen(tile.darker(115));
    drawCentredText(p, {24, 24}, QStringLiteral("字"), uiFont(20, true));
    p.setBrush(Qt::NoBrush);
}

void drawBrush(QPainter &p, QColor tile)
{
    Q_UNUSED(tile);
    // The ink stroke the brush has just made.
    QPainterPath stroke;
    stroke.moveTo(9, 39);
    stroke.cubicTo(16, 34.5, 24, 41.5, 39, 36);
    stroke.cubicTo(26, 44, 16, 38, 9, 39);
    p.setPen(roundPen(Qt::white, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(stroke);
    // Handle.
    p.setPen(roundPen(Qt::white, 5));
    p.drawLine(QPointF(37, 9), QPointF(24.5, 23.5));
    // Ferrule.
    p.setPen(roundPen(kInk, 6));
    p.drawLine(QPointF(23.5, 24.5), QPointF(22, 26.3));
    // Tip: a tapered drop of ink.
    QPainterPath tip;
    tip.moveTo(19.2, 25);
    tip.cubicTo(16.5, 28.5, 14, 32.5, 12.5, 36.5);
    tip.cubicTo(16.5, 34, 21, 31.5, 24.8, 29.2);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(tip);
    p.setBrush(Qt::NoBrush);
}

void drawHsk(QPainter &p, QColor tile)
{
    Q_UNUSED(tile);
    p.setPen(Qt::white);
    drawCentredText(p, {24, 20}, QStringLiteral("HSK"), uiFont(14.5, true));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(10, 30, 8, 5), 2, 2);
    p.setBrush(withAlpha(Qt::white, 170));
    p.drawRoundedRect(QRectF(20, 30, 8, 5), 2, 2);
    p.setBrush(withAlpha(Qt::white, 110));
    p.drawRoundedRect(QRectF(30, 30, 8, 5), 2, 2);
    p.setBrush(Qt::NoBrush);
}

QPainterPath bubble(const QRectF &body, bool tailLeft)
{
    QPainterPath path = roundedRect(body, 5);
    QPainterPath tail;
    if (tailLeft) {
        tail.moveTo(body.left() + 4, body.bottom() - 2);
        tail.lineTo(body.left() + 3, body.bottom() + 5);
        tail.lineTo(body.left() + 11, body.bottom() - 1);
    } else {
        tail.moveTo(body.right() - 4, body.bottom() - 2);
        tail.lineTo(body.right() - 3, body.bottom() + 5);
        tail.lineTo(body.right() - 11, body.bottom() - 1);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void drawDialogue(QPainter &p, QColor tile)
{
    p.setPen(Qt::NoPen);
    const QPainterPath first = bubble(QRectF(7, 9, 24, 16), true);
    const QPainterPath second = bubble(QRectF(17, 20, 24, 15), false);
    p.setBrush(withAlpha(Qt::white, 165));
    p.drawPath(first);
    // A rim in the tile colour keeps the two bubbles apart where they overlap.
    p.setPen(QPen(tile, 2));
    p.setBrush(Qt::white);
    p.drawPath(second);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(23.5 + i * 5.5, 27.5), 1.7, 1.7);
    p.setBrush(Qt::NoBrush);
}

void drawExercise(QPainter &p, QColor tile)
{
    fillPlate(p, QRectF(12, 8, 24, 31), 3);
    p.setPen(roundPen(withAlpha(tile, 120), 2));
    p.drawLine(QPointF(16.5, 14), QPointF(31.5, 14));
    p.drawLine(QPointF(16.5, 19.5), QPointF(27, 19.5));
    p.setPen(roundPen(tile, 3.6));
    p.drawPolyline(QPolygonF{{QPointF(17, 28.5), QPointF(22, 33.5), QPointF(33, 22.5)}});
    p.setBrush(Qt::NoBrush);
}

void drawConverter(QPainter &p, QColor tile)
{
    Q_UNUSED(tile);
    p.setPen(Qt::white);
    drawCentredText(p, {15.5, 16}, QStringLiteral("汉"), uiFont(16, true));
    drawCentredText(p, {31, 32}, QStringLiteral("pīn"), uiFont(14, true));
    p.setPen(roundPen(Qt::white, 2));
    QPainterPath curve;
    curve.moveTo(26, 11);
    curve.quadTo(38, 11, 38, 21);
    p.drawPath(curve);
    p.setBrush(Qt::white);
    p.setPen(roundPen(Qt::white, 1));
    p.drawPolygon(QPolygonF{{QPointF(34.5, 19.5), QPointF(41.5, 19.5), QPointF(38, 24.5)}});
    p.setBrush(Qt::NoBrush);
}

void drawDictionary(QPainter &p, QColor tile)
{
    const QRectF cover(13, 8, 23, 31);
    // Page edges peeking out under the cover.
    fillPlate(p, cover.adjusted(2, 2, 2, 2), 3, withAlpha(Qt::white, 150));
    fillPlate(p, cover, 3);
    p.fillRect(QRectF(cover.left() + 3, cover.top(), 2, cover.height()), withAlpha(tile, 70));
    p.setPen(roundPen(tile, 2.2));
    p.drawLine(QPointF(19, 16), QPointF(31, 16));
    p.drawLine(QPointF(19, 21), QPointF(27, 21));
    // Bookmark ribbon.
    p.setPen(Qt::NoPen);
    p.setBrush(tile.darker(120));
    p.drawPolygon(QPolygonF{
        {QPointF(29, 39), QPointF(29, 46), QPointF(31.25, 44), QPointF(33.5, 46), QPointF(33.5, 39)}});
    p.setBrush(Qt::NoBrush);
}

void drawOpenBook(QPainter &p, QColor tile)
{
    QPainterPath left;
    left.moveTo(24, 14);
    left.cubicTo(19, 10.5, 12, 10.5, 7, 12.5);
    left.lineTo(7, 35);
    left.cubicTo(12, 33, 19, 33, 24, 36.5);
    left.closeSubpath();
    const QPainterPath right = QTransform(-1, 0, 0, 1, kDesign, 0).map(left);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(left);
    p.setBrush(withAlpha(Qt::white, 225));
    p.drawPath(right);
    p.setPen(roundPen(withAlpha(tile, 140), 1.6));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 18.5 + i * 5;
        p.drawLine(QPointF(10.5, y - 1.2), QPointF(20.5, y + 0.3));
        p.drawLine(QPointF(27.5, y + 0.3), QPointF(37.5, y - 1.2));
    }
    p.setPen(roundPen(withAlpha(tile, 200), 1.2));
    p.drawLine(QPointF(24, 14.5), QPointF(24, 36));
    p.setBrush(Qt::NoBrush);
}

} // namespace

void drawModuleIcon(QPainter &painter, ModuleSymbol symbol, QColor tile, int side)
{
    painter.save();
    painter.scale(side / kDesign, side / kDesign);
    const QRectF body(3, 2.5, 42, 42);
    const QPainterPath tileShape = roundedRect(body, 11);
    drawShadow(painter, tileShape, {0, 1.2}, 1.6, withAlpha(tile.darker(160), 110));
    painter.fillPath(tileShape, verticalGradient(body, tile.lighter(118), tile));
    // A faint top sheen gives the flat tile a little depth.
    painter.fillPath(
        roundedRect(QRectF(body.left() + 1, body.top() + 1, body.width() - 2, 18), 10),
        verticalGradient(QRectF(0, body.top(), 1, 18), withAlpha(Qt::white, 40), withAlpha(Qt::white, 0)));

    switch (symbol) {
    case ModuleSymbol::Initials: drawLetters(painter, QStringLiteral("b p m"), tile); break;
    case ModuleSymbol::Finals: drawLetters(painter, QStringLiteral("a o e"), tile); break;
    case ModuleSymbol::SpellingChart: drawSpellingChart(painter, tile); break;
    case ModuleSymbol::PhoneticsNotes: drawPhonetics(painter, tile); break;
    case ModuleSymbol::PictureCards: drawPictureCard(painter, tile); break;
    case ModuleSymbol::SingleCharacters: drawCharacterTile(painter, tile); break;
    case ModuleSymbol::Writing: drawBrush(painter, tile); break;
    case ModuleSymbol::HskWords: drawHsk(painter, tile); break;
    case ModuleSymbol::Dialogues: drawDialogue(painter, tile); break;
    case ModuleSymbol::Exercises: drawExercise(painter, tile); break;
    case ModuleSymbol::Converter: drawConverter(painter, tile); break;
    case ModuleSymbol::Dictionary: drawDictionary(painter, tile); break;
    case ModuleSymbol::ReadingCorner: drawOpenBook(painter, tile); break;
    }
    painter.restore();
}

void drawToolSymbol(QPainter &painter, ToolSymbol symbol, const QRectF &box, QColor colour)
{
    painter.save();
    // Tool symbols are designed on a 20-unit square.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 20, box.height() / 20);
    const QPen pen = roundPen(colour, 1.7);
    switch (symbol) {
    case ToolSymbol::Gear: {
        QPainterPath gear;
        gear.addEllipse(QPointF(10, 10), 6.2, 6.2);
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRoundedRect(QRectF(-1.6, -9.2, 3.2, 5), 0.8, 0.8);
            QTransform turn;
            turn.translate(10, 10);
            turn.rotate(i * 45.0);
            gear = gear.united(turn.map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(QPointF(10, 10), 2.6, 2.6);
        painter.fillPath(gear.subtracted(hole), colour);
        break;
    }
    case ToolSymbol::Download:
        painter.setPen(pen);
        painter.drawLine(QPointF(10, 2.5), QPointF(10, 12.5));
        painter.drawPolyline(QPolygonF{{QPointF(5.8, 8.8), QPointF(10, 13), QPointF(14.2, 8.8)}});
        painter.drawPolyline(QPolygonF{{QPointF(3, 13), QPointF(3, 17), QPointF(17, 17), QPointF(17, 13)}});
        break;
    case ToolSymbol::Globe:
        painter.setPen(pen);
        painter.drawEllipse(QPointF(10, 10), 7.6, 7.6);
        painter.setPen(roundPen(colour, 1.3));
        painter.drawEllipse(QPointF(10, 10), 3.4, 7.6);
        painter.drawLine(QPointF(2.6, 10), QPointF(17.4, 10));
        painter.drawLine(QPointF(4, 6), QPointF(16, 6));
        painter.drawLine(QPointF(4, 14), QPointF(16, 14));
        break;
    case ToolSymbol::Envelope:
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(2.5, 4.5, 15, 11), 1.8, 1.8);
        painter.drawPolyline(QPolygonF{{QPointF(3.2, 5.5), QPointF(10, 10.8), QPointF(16.8, 5.5)}});
        break;
    case ToolSymbol::Info:
        painter.setPen(pen);
        painter.drawEllipse(QPointF(10, 10), 7.6, 7.6);
        painter.setPen(roundPen(colour, 2.2));
        painter.drawLine(QPointF(10, 9), QPointF(10, 14));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(10, 5.9), 1.35, 1.35);
        break;
    case ToolSymbol::Question:
        painter.setPen(pen);
        painter.drawEllipse(QPointF(10, 10), 7.6, 7.6);
        painter.setPen(roundPen(colour, 2));
        {
            QPainterPath hook;
            hook.moveTo(7.2, 7.6);
            hook.cubicTo(7.2, 4.2, 12.8, 4.2, 12.8, 7.4);
            hook.cubicTo(12.8, 9.6, 10, 9.6, 10, 12);
            painter.drawPath(hook);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(10, 14.9), 1.3, 1.3);
        break;
    }
    painter.restore();
}

} // namespace pelodar::art
