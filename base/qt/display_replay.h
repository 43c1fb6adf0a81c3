// The one replay of a display list on a Qt painter: every window and the printer fill the whole-pixel
// rectangles that the core's snapping gives for their twips.
#pragma once

#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/pixels.h"

#include <QColor>
#include <QRect>

#include <cstddef>
#include <optional>

class QPainter;

namespace porukano {

QColor paletteQColor(int paletteIndex);
QColor qColor(Rgb rgb);
QRect qRect(const PixelSpan& span);

// Draws operations `from` onwards on a painter that works in device pixels.
void replayDisplayList(QPainter& painter, const DisplayList& drawing, const PixelTransform& transform,
                       std::size_t from = 0);

// A shape control: its border drawn inside its rectangle, and its interior filled when given; a
// drawing `inside` it goes between the two, so that the border stays whole.
void drawShape(QPainter& painter, const Rectangle& shape, QColor border, std::optional<QColor> interior,
               const PixelTransform& transform, const DisplayList* inside = nullptr);

}  // namespace porukano
