#include "datatools/artwork/painting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelodar::art {

namespace {

const QString kUiFamily = QStringLiteral("Noto Sans CJK SC");

// Three box-blur passes approximate a Gaussian closely enough for shadows.
void boxBlurAlpha(std::vector<float> &alpha, int width, int height, int radius)
{
    if (radius <= 0)
        return;
    std::vector<float> tmp(alpha.size());
    const float scale = 1.0f / float(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            float sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += alpha[y * width + std::clamp(x, 0, width - 1)];
            for (int x = 0; x < width; ++x) {
                tmp[y * width + x] = sum * scale;
                sum += alpha[y * width + std::min(x + radius + 1, width - 1)];
                sum -= alpha[y * width + std::max(x - radius, 0)];
            }
        }
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += tmp[std::clamp(y, 0, height - 1) * width + x];
            for (int y = 0; y < height; ++y) {
                alpha[y * width + x] = sum * scale;
                sum += tmp[std::min(y + radius + 1, height - 1) * width + x];
                sum -= tmp[std::max(y - radius, 0) * width + x];
            }
        }
    }
}

} // namespace

namespace {

struct LevelColours {
    QColor full;
    QColor tint;
};

const LevelColours &coloursOf(int level)
{
    static const LevelColours colours[] = {
        {QColor(0x2b, 0x95, 0x7f), QColor(0x9c, 0xdc, 0xc0)},
        {QColor(0xdb, 0x8a, 0x24), QColor(0xf5, 0xc1, 0x63)},
        {QColor(0xcf, 0x5c, 0x47), QColor(0xf3, 0x9a, 0x82)},
    };
    return colours[std::clamp(level, 1, 3) - 1];
}

} // namespace

QColor levelColour(int level) { return coloursOf(level).full; }

QColor levelTint(int level) { return coloursOf(level).tint; }

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QFont uiFont(qreal pixelSize, bool bold)
{
    QFont font(kUiFamily);
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool uiFontAvailable()
{
    return QFontDatabase::families().contains(kUiFamily) && QFontInfo(uiFont(12)).family() == kUiFamily;
}

QImage newImage(QSize size, bool transparent)
{
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    // Fixed resolution so that nothing depends on the machine's screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

void beginPainting(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
}

void drawShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, qreal blurRadius, QColor colour)
{
    const int margin = int(std::ceil(blurRadius * 2)) + 2;
    const QRectF bounds = shape.boundingRect().translated(offset).adjusted(-margin, -margin, margin, margin);
    const QRect area = bounds.toAlignedRect();
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft() + offset);
        p.fillPath(shape, Qt::black);
    }
    std::vector<float> alpha(size_t(area.width()) * area.height());
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            alpha[y * area.width() + x] = qAlpha(line[x]) / 255.0f;
    }
    boxBlurAlpha(alpha, area.width(), area.height(), int(std::lround(blurRadius / 1.7)));
    QImage shadow(area.size(), QImage::Format_ARGB32);
    for (int y = 0; y < area.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const int a = int(std::lround(alpha[y * area.width() + x] * colour.alpha()));
            line[x] = qRgba(colour.red(), colour.green(), colour.blue(), a);
        }
    }
    painter.drawImage(area.topLeft(), shadow);
}

QImage painted(QImage image, const std::function<void(QPainter &)> &paint)
{
    QPainter painter(&image);
    beginPainting(painter);
    paint(painter);
    painter.end();
    return image;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath withRoundCorners(const QPainterPath &shape, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(shape).united(shape);
}

void drawPanel(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &fill, QColor border)
{
    painter.fillPath(roundedRect(rect, radius), fill);
    painter.save();
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    painter.restore();
}

void drawOutline(QPainter &painter, const QRectF &rect, QColor colour)
{
    painter.save();
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

QLinearGradient verticalGradient(const QRectF &rect, QColor top, QColor bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QRectF inkBounds(const QString &text, const QFont &font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}

void drawCentredText(QPainter &painter, QPointF centre, const QString &text, const QFont &font)
{
    const QRectF box = inkBounds(text, font);
    painter.save();
    painter.setFont(font);
    // Centre the ink, not the line box: CJK fonts carry tall ascenders that would push text down.
    painter.drawText(centre - box.center(), text);
    painter.restore();
}

} // namespace pelodar::art
