#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>

namespace pelodar {

// The stroke-order animations are SWF movies of a small subset: version 6, plain ("FWS") or
// zlib-compressed ("CWS"), with SetBackgroundColor, DefineShape (one solid fill or one line
// style, straight and quadratic edges), PlaceObject2 (character, matrix, clip depth),
// RemoveObject2, ShowFrame and End. Anything else, truncated or oversized input included,
// is refused as a whole, so the player never meets a half-understood movie.

// Coordinates are twips (1/20 pixel) throughout.
struct SwfShape {
    QPainterPath path;   // edges under no style are left out
    bool filled = false; // the one style is a solid fill; otherwise a line
    QColor color;
    int lineWidth = 0;
};

struct SwfPlacement {
    bool remove = false; // RemoveObject2
    bool move = false;   // changes what is at the depth instead of placing anew
    int depth = 0;
    int character = 0; // 0: keeps the character already there
    std::optional<QTransform> matrix;
    std::optional<int> clipDepth;
};

struct SwfMovie {
    QRectF stage;
    double frameRate = 0; // frames per second
    QColor background = Qt::white;
    QHash<int, SwfShape> shapes;
    QList<QList<SwfPlacement>> frames; // the display-list changes before each ShowFrame
};

// Limits past which a movie is refused rather than played.
inline constexpr qsizetype kSwfMaxFileBytes = 4 << 20;
inline constexpr qsizetype kSwfMaxMovieBytes = 16 << 20;
inline constexpr int kSwfMaxFrames = 16000;
inline constexpr int kSwfMaxDepth = 16000;
inline constexpr int kSwfMaxEdges = 200000; // over all shapes

std::optional<SwfMovie> ParseSwf(const QByteArray &bytes);

// Reads and parses a file; nullopt when it is missing, unreadable, too large or refused.
std::optional<SwfMovie> LoadSwf(const QString &path);

} // namespace pelodar
