#pragma once

#include "modules/characters/core/swfmovie.h"

#include <QImage>
#include <QMap>
#include <QSize>

#include <optional>

namespace pelodar {

struct SwfDisplayObject {
    int character = 0;
    QTransform matrix;
    int clipDepth = 0; // above 0: a clip layer masking the depths above it up to this one
};

// By depth, lowest first.
using SwfDisplayList = QMap<int, SwfDisplayObject>;

// Plays a parsed movie frame by frame through its display list, looping after the last
// frame. Without a movie there is nothing to show.
class SwfPlayer {
public:
    // Shows the first frame of the new movie at once; nullopt empties the player.
    void setMovie(std::optional<SwfMovie> movie);

    const SwfMovie *movie() const { return m_movie ? &*m_movie : nullptr; }
    int frame() const { return m_frame; } // -1 without a movie
    int frameCount() const { return m_movie ? int(m_movie->frames.size()) : 0; }
    const SwfDisplayList &displayList() const { return m_list; }

    void advance();
    void goToFrame(int frame);

    // The current frame fitted whole into size and centred ("ShowAll"); a transparent
    // picture without a movie.
    QImage render(QSize size) const;

private:
    void apply(int frame);

    std::optional<SwfMovie> m_movie;
    SwfDisplayList m_list;
    int m_frame = -1;
};

QImage RenderSwfFrame(const SwfMovie &movie, const SwfDisplayList &list, QSize size);

// The transform that fits the stage whole into size, centred.
QTransform SwfShowAll(const QRectF &stage, QSize size);

} // namespace pelodar
