// Whole-pixel rectangles filled, without antialiasing.
#include "base/qt/display_replay.h"

#include <QPainter>

namespace porukano {

QColor qColor(Rgb rgb) { return {rgb.r, rgb.g, rgb.b}; }

QColor paletteQColor(int paletteIndex) { return qColor(paletteColour(paletteIndex)); }

// Right and bottom lie one past the last pixel, so a span from 3 to 7 is 4 wide and covers pixels
// 3 to 6.
QRect qRect(const PixelSpan& span) { return {span.left, span.top, span.right - span.left, span.bottom - span.top}; }

void replayDisplayList(QPainter& painter, const DisplayList& drawing, const PixelTransform& transform,
                       std::size_t from) {
    // The hint stays off on the caller's painter afterwards, as nothing here saves or restores it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    forEachPixelFill(drawing, transform, from, [&painter](const PixelFill& fill) {
        if (!fill.span.empty()) painter.fillRect(qRect(fill.span), paletteQColor(fill.colour));
    });
}

void drawShape(QPainter& painter, const SurfaceShape& shape, const PixelTransform& transform) {
    const ShapePixels pixels = shapePixels(shape.place, transform, shape.penTwips);
    if (!pixels.shown) return;
    // Without an interior, what was painted before stays visible inside the border.
    if (shape.interior) painter.fillRect(qRect(pixels.interior), *shape.interior);
    if (shape.inside) {
        PixelTransform shifted = transform;
        // The shift is scaled into the offset's pixels: 30 at a scale of 0.1 moves the drawing 3,
        // while border and interior stay put.
        shifted.offsetX += shape.insideShift * transform.scale;
        replayDisplayList(painter, *shape.inside, shifted);
    }
    for (const PixelSpan& edge : pixels.border) painter.fillRect(qRect(edge), shape.border);
}

}  // namespace porukano
