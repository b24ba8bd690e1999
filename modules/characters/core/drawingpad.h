#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

namespace pelodar {

// The writing pad: a white bitmap of its own size on which a held mouse button draws
// straight lines from the pen's last point with the pen's width and colour.
class DrawingPad {
public:
    static constexpr int kSide = 278;
    static constexpr int kOpeningWidth = 5;

    DrawingPad();

    const QImage &image() const { return m_image; }
    bool drawing() const { return m_drawing; }
    int penWidth() const { return m_width; }
    QColor penColor() const { return m_color; }

    // The pen's defaults (solid, black), then the width the page opens with.
    void resetPen();
    void setPenWidth(int width) { m_width = width; }
    void setPenColor(const QColor &color) { m_color = color; }

    void press(QPoint at);
    // The pixels the line may have touched; empty when nothing was drawn.
    QRect move(QPoint to);
    void release() { m_drawing = false; }

    void clear();

    // A 24-bit Windows bitmap, written whole or not at all; AppError when it cannot be written.
    void saveBitmap(const QString &path) const;

private:
    QImage m_image;
    QPoint m_pen;
    int m_width = 1;
    QColor m_color = Qt::black;
    bool m_drawing = false;
};

// The bytes of a 24-bit bottom-up Windows bitmap of the picture.
QByteArray EncodeBitmap24(const QImage &image);

} // namespace pelodar
