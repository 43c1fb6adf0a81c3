// The one replay of a display list: every window and the printer draw their twips through it, with
// lines and edges snapped to whole device pixels so that all lines of one kind have one width.
#pragma once

#include "base/display_list.h"
#include "base/cell_geometry.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <optional>

class QPainter;

namespace porukano {

// From twips to device pixels: device = offset + twips * scale.
struct TwipsTransform {
    double scale = 1.0 / 15;  // device pixels per twip
    QPointF offset;

    // The device pixel edge nearest to a twips coordinate.
    int x(double twips) const;
    int y(double twips) const;
    // A pen of `twips` as whole device pixels, never thinner than one.
    int penPixels(double twips) const;
};

// A pen of 15 twips: one pixel at design size, and as much thicker as the window grows.
constexpr double kPenTwips = 15;

QColor paletteQColor(int paletteIndex);

// Draws operations `from` onwards on a painter that works in device pixels.
void replayDisplayList(QPainter& painter, const DisplayList& drawing, const TwipsTransform& transform,
                       std::size_t from = 0);

// A shape control: its border drawn inside its rectangle, and its interior filled when given.
void drawShape(QPainter& painter, const Rectangle& shape, QColor border, std::optional<QColor> interior,
               const TwipsTransform& transform);

// The device pixels that an operation spanning a twips rectangle may touch, its pen included.
QRect devicePixelsTouched(double x1, double y1, double x2, double y2, const TwipsTransform& transform);

}  // namespace porukano
