// Twips to whole pixels.
#include "base/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace porukano {

namespace {

// Turns drawing operations and control rectangles from twips into whole-pixel rectangles. Edges
// are scaled and offset before they are rounded, each on its own, so shapes that share a twips
// edge also share a pixel edge. The pen's width is rounded apart from any position, so it does not
// vary with where a line lies. Operations go out rectangle by rectangle through a callback, while
// shapes and controls come back as values.
constexpr double kTwipsPerPoint = 20;

int nearest(double value) { return static_cast<int>(std::lround(value)); }

// The span between two edges in either order.
PixelSpan between(int x1, int y1, int x2, int y2) {
    // Sorting the edges keeps a drawing made from right to left or upwards from giving an empty
    // span.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A line of `pen` pixels centred on its twips coordinates, with square caps.
PixelSpan lineSpan(double x1, double y1, double x2, double y2, const PixelTransform& t, int pen) {
    PixelSpan span = between(t.x(x1), t.y(y1), t.x(x2), t.y(y2));
    // An odd pen puts its extra pixel right and below: with a pen of 3, a line from (10, 20) to
    // (30, 20) spans 9 to 32 across and 19 to 22 down.
    const int before = pen / 2;
    span.left -= before;
    span.top -= before;
    span.right += pen - before;
    span.bottom += pen - before;
    return span;
}

// A slanting line as pen-sized squares a pen apart along its longer axis, from end to end.
void slantingLine(const DrawOp& op, const PixelTransform& t, int pen, const std::function<void(const PixelFill&)>& fill) {
    const int x1 = t.x(op.x1), y1 = t.y(op.y1), x2 = t.x(op.x2), y2 = t.y(op.y2);
    // At least one step, or a line shorter than the pen would divide by zero below. A length of 10
    // with a pen of 3 gives 3 steps, so 4 squares with both ends.
    const int steps = std::max(1, std::max(std::abs(x2 - x1), std::abs(y2 - y1)) / pen);
    for (int i = 0; i <= steps; ++i) {
        // Measured from the start each time, so rounding errors do not add up and the last square
        // lands on the end.
        const int x = nearest(x1 + (x2 - x1) * static_cast<double>(i) / steps) - pen / 2;
        const int y = nearest(y1 + (y2 - y1) * static_cast<double>(i) / steps) - pen / 2;
        fill({{x, y, x + pen, y + pen}, op.colour});
    }
}

}  // namespace

int PixelTransform::x(double twips) const { return nearest(offsetX + twips * scale); }

int PixelTransform::y(double twips) const { return nearest(offsetY + twips * scale); }

// The offset is left out because a width does not depend on position.
int PixelTransform::penPixels(double twips) const { return std::max(1, nearest(twips * scale)); }

void forEachPixelFill(const DrawOp& op, const PixelTransform& t, const std::function<void(const PixelFill&)>& fill) {
    const int pen = t.penPixels();
    switch (op.kind) {
        // A fill takes no pen, so one narrower than a pixel may come out empty, and the callback
        // has to cope with that.
        case DrawKind::Fill: fill({between(t.x(op.x1), t.y(op.y1), t.x(op.x2), t.y(op.y2)), op.colour}); break;
        case DrawKind::Line:
            // A line whose ends coincide goes the other way and becomes a single pen-sized square.
            if (op.x1 != op.x2 && op.y1 != op.y2) {
                slantingLine(op, t, pen, fill);
            } else {
                fill({lineSpan(op.x1, op.y1, op.x2, op.y2, t, pen), op.colour});
            }
            break;
        case DrawKind::Rect:
            fill({lineSpan(op.x1, op.y1, op.x2, op.y1, t, pen), op.colour});
            fill({lineSpan(op.x1, op.y2, op.x2, op.y2, t, pen), op.colour});
            fill({lineSpan(op.x1, op.y1, op.x1, op.y2, t, pen), op.colour});
            fill({lineSpan(op.x2, op.y1, op.x2, op.y2, t, pen), op.colour});
            break;
    }
}

ShapePixels shapePixels(const Rectangle& shape, const PixelTransform& t, double penTwips) {
    const int left = t.x(shape.left);
    const int top = t.y(shape.top);
    // The far edge is rounded, not the width: at 15 twips to the pixel, left 20 and width 20 span
    // pixels 1 to 3, though the width alone would round to 1.
    const int right = t.x(shape.left + shape.width);
    const int bottom = t.y(shape.top + shape.height);
    ShapePixels pixels;
    if (right <= left || bottom <= top) return pixels;
    // Capped so that the border stays inside the shape: one 2 pixels high gets a pen of at most 2.
    const int pen = std::min({t.penPixels(penTwips), right - left, bottom - top});
    pixels.shown = true;
    pixels.interior = {left, top, right, bottom};
    pixels.border = {PixelSpan{left, top, right, top + pen}, PixelSpan{left, bottom - pen, right, bottom},
                     PixelSpan{left, top, left + pen, bottom}, PixelSpan{right - pen, top, right, bottom}};
    return pixels;
}

PixelSpan pixelsTouched(double x1, double y1, double x2, double y2, const PixelTransform& t) {
    // A line reaches at most pen - pen / 2 pixels past its edges, which this margin exceeds.
    const int margin = t.penPixels() + 1;
    PixelSpan span = between(t.x(x1), t.y(y1), t.x(x2), t.y(y2));
    return {span.left - margin, span.top - margin, span.right + margin, span.bottom + margin};
}

PixelSpan controlPixels(const Rectangle& twips, double scale, double originX, double originY) {
    // The origin is in device pixels and is added before rounding, so a fractional one shifts the
    // edges correctly.
    return {nearest(originX + twips.left * scale), nearest(originY + twips.top * scale),
            nearest(originX + (twips.left + twips.width) * scale), nearest(originY + (twips.top + twips.height) * scale)};
}

// 9 points are 180 twips, which makes 12 pixels at design size.
int fontPixels(double points, double scale) { return std::max(1, nearest(points * kTwipsPerPoint * scale)); }

}  // namespace porukano
