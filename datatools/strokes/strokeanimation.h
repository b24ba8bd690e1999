#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace pelodar::strokes {

// A character's strokes in the 1024-unit box of the stroke data, y turned downwards
// (screen y = 900 - y): each stroke's outline and its median, the line a brush follows.
struct CharacterStrokes {
    QList<QPainterPath> outlines; // units, as the data draws them (cubic curves kept)
    QList<QList<QPointF>> medians;
};

// From one JSON file of the stroke data ("strokes": SVG paths of M, L, Q, C and Z;
// "medians"); std::runtime_error when it holds anything else.
CharacterStrokes ParseStrokeData(const QByteArray &json);

inline constexpr int kTwipsPerUnit = 5;
inline constexpr int kStageUnits = 1024;
inline constexpr double kFrameRate = 12;
inline constexpr double kUnitsPerFrame = 40;
inline constexpr int kBrushUnits = 150;
inline constexpr int kLeadFrames = 6;
inline constexpr int kGapFrames = 3;
inline constexpr int kHoldFrames = 18; // 1.5 s at the frame rate

// The stroke-order movie: the whole character in light grey, then stroke after stroke
// revealed along its median by a round brush clipped to the stroke's outline, the finished
// character held, then the movie loops. Byte for byte the same for the same strokes.
QByteArray MakeStrokeMovie(const CharacterStrokes &strokes);

// The frame at which the last stroke is complete and the hold begins.
int HoldStartFrame(const CharacterStrokes &strokes);

} // namespace pelodar::strokes
