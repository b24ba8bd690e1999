/*
 * Replays a parsed movie by rebuilding its display list, a map from depth to the object shown
 * there, out of each frame's placement changes, and draws that list into an image. setMovie clears
 * the list and applies frame 0; advance and goToFrame move forward by applying frames one by one,
 * and start again from an empty list whenever the target is not past the current frame.
 * RenderSwfFrame walks the list by depth: clip objects become masks, and objects under active
 * clips go into a shared layer that is masked before it reaches the picture.
 */
#include "modules/characters/core/swfplayer.h"

#include <QPainter>

#include <algorithm>

namespace pelodar {

void SwfPlayer::setMovie(std::optional<SwfMovie> movie)
{
    m_movie = std::move(movie);
    m_list.clear();
    m_frame = -1;
    if (m_movie)
        apply(0);
}

void SwfPlayer::advance()
{
    if (!m_movie)
        return;
    // At the last frame this wraps to 0, which goToFrame rebuilds from an empty list: with 3
    // frames and m_frame 2, the next frame is 0.
    goToFrame(m_frame + 1 < frameCount() ? m_frame + 1 : 0);
}

void SwfPlayer::goToFrame(int frame)
{
    if (!m_movie || frame < 0 || frame >= frameCount())
        return;
    // Placements are changes, so frame N is only reached by applying frames 0 to N in order;
    // asking for the current frame rebuilds it too.
    if (frame <= m_frame) {
        // A movie starts from an empty stage, also when it loops.
        m_list.clear();
        m_frame = -1;
    }
    while (m_frame < frame)
        apply(m_frame + 1);
}

void SwfPlayer::apply(int frame)
{
    for (const SwfPlacement &p : m_movie->frames[frame]) {
        if (p.remove) {
            m_list.remove(p.depth);
            continue;
        }
        // operator[] inserts a default object when the depth is empty, so a move onto an empty
        // depth starts from character 0, the identity matrix and no clip.
        SwfDisplayObject &object = m_list[p.depth];
        // A new placement drops everything set before; a move keeps each field it does not give.
        if (!p.move)
            object = SwfDisplayObject{};
        if (p.character)
            object.character = p.character;
        if (p.matrix)
            object.matrix = *p.matrix;
        if (p.clipDepth)
            object.clipDepth = *p.clipDepth;
    }
    m_frame = frame;
}

QImage SwfPlayer::render(QSize size) const
{
    if (!m_movie) {
        QImage empty(size, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    return RenderSwfFrame(*m_movie, m_list, size);
}

QTransform SwfShowAll(const QRectF &stage, QSize size)
{
    // Example: a 400 by 300 stage into 200 by 200 gives scale 0.5 and a 200 by 150 picture shifted
    // 25 down.
    const double scale = std::min(size.width() / stage.width(), size.height() / stage.height());
    QTransform fit;
    fit.translate((size.width() - stage.width() * scale) / 2, (size.height() - stage.height() * scale) / 2);
    fit.scale(scale, scale);
    // QTransform applies the last call first: a point is moved to the stage origin, then scaled,
    // then centred.
    fit.translate(-stage.left(), -stage.top());
    return fit;
}

namespace {

void drawShape(QPainter &painter, const SwfShape &shape, const QColor &color)
{
    if (shape.filled)
        painter.fillPath(shape.path, color);
    else
        painter.strokePath(shape.path,
                           QPen(color, shape.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage RenderSwfFrame(const SwfMovie &movie, const SwfDisplayList &list, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(movie.background);
    const QTransform fit = SwfShowAll(movie.stage, size);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    struct Clip {
        int until;
        QImage mask;
    };
    QList<Clip> clips;
    QImage layer;
    bool layerUsed = false;

    // Everything drawn under the active clips goes through one layer, masked by each clip.
    // The masks are whole images: DestinationIn with fillPath would leave the pixels outside
    // the path untouched instead of clearing them.
    auto flush = [&]() {
        if (!layerUsed)
            return;
        QPainter lp(&layer);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        for (const Clip &clip : std::as_const(clips))
            lp.drawImage(0, 0, clip.mask);
        lp.end();
        // The layer is already in device pixels, so the fit transform must not apply again.
        painter.resetTransform();
        painter.drawImage(0, 0, layer);
        layerUsed = false;
    };

    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        const int depth = it.key();
        const SwfDisplayObject &object = it.value();
        const auto shape = movie.shapes.constFind(object.character);
        if (shape == movie.shapes.cend())
            continue;
        // A clip covers depths up to its until: one with until 5 placed at depth 2 masks depths 3
        // to 5 and ends at depth 6.
        const bool ending =
            std::any_of(clips.cbegin(), clips.cend(), [&](const Clip &c) { return c.until < depth; });
        if (ending || object.clipDepth > 0) {
            // The layer is masked by every clip present at flush time, so it is flushed before the
            // set of clips changes.
            flush();
            clips.removeIf([&](const Clip &c) { return c.until < depth; });
        }
        const QTransform transform = object.matrix * fit;
        if (object.clipDepth > 0) {
            Clip clip{object.clipDepth, blank(size)};
            QPainter mp(&clip.mask);
            mp.setRenderHint(QPainter::Antialiasing);
            mp.setTransform(transform);
            drawShape(mp, *shape, Qt::black);
            mp.end();
            clips.append(std::move(clip));
            continue;
        }
        if (clips.isEmpty()) {
            painter.setTransform(transform);
            drawShape(painter, *shape, shape->color);
            continue;
        }
        if (!layerUsed) {
            if (layer.size() != size)
                layer = blank(size);
            else
                layer.fill(Qt::transparent);
            layerUsed = true;
        }
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setTransform(transform);
        drawShape(lp, *shape, shape->color);
    }
    flush();
    return image;
}

} // namespace pelodar
