// The one replay of a display list on a Qt painter: every window and the printer fill the whole-pixel
// rectangles that the core's snapping gives for their twips.
#pragma once

#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/pixels.h"

#include <QColor>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>

class QPainter;

namespace porukano {

QColor paletteQColor(int paletteIndex);
QColor qColor(Rgb rgb);
QRect qRect(const PixelSpan& span);

// Draws operations `from` onwards on a painter that works in device pixels.
void replayDisplayList(QPainter& painter, const DisplayList& drawing, const PixelTransform& transform,
                       std::size_t from = 0);

// A shape control drawn over a picture: its border of `penTwips` inside its rectangle, its interior
// filled when given, and a drawing `inside` it between the two, so that the border stays whole (the
// cells of a carried block); `insideClears` tells that drawing's clears, to see it change, and
// `insideShift` how far right of its own place it is drawn, with the shape that shakes.
struct SurfaceShape {
    Rectangle place;
    QColor border;
    std::optional<QColor> interior;
    double penTwips = kPenTwips;
    const DisplayList* inside = nullptr;
    std::uint64_t insideClears = 0;
    double insideShift = 0;

    bool operator==(const SurfaceShape&) const = default;
};

void drawShape(QPainter& painter, const SurfaceShape& shape, const PixelTransform& transform);

}  // namespace porukano
