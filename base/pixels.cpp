// Twips to whole pixels.
#include "base/pixels.h"

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr double kTwipsPerPoint = 20;

int nearest(double value) { return static_cast<int>(std::lround(value)); }

// The span between two edges in either order.
PixelSpan between(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A line of `pen` pixels centred on its twips coordinates, with square caps.
PixelSpan lineSpan(double x1, double y1, double x2, double y2, const PixelTransform& t, int pen) {
    PixelSpan span = between(t.x(x1), t.y(y1), t.x(x2), t.y(y2));
    const int before = pen / 2;
    span.left -= before;
    span.top -= before;
    span.right += pen - before;
    span.bottom += pen - before;
    return span;
}

}  // namespace

int PixelTransform::x(double twips) const { return nearest(offsetX + twips * scale); }

int PixelTransform::y(double twips) const { return nearest(offsetY + twips * scale); }

int PixelTransform::penPixels(double twips) const { return std::max(1, nearest(twips * scale)); }

std::array<PixelFill, 4> pixelFills(const DrawOp& op, const PixelTransform& t, std::size_t& count) {
    std::array<PixelFill, 4> fills{};
    const int pen = t.penPixels();
    switch (op.kind) {
        case DrawKind::Fill:
            fills[0] = {between(t.x(op.x1), t.y(op.y1), t.x(op.x2), t.y(op.y2)), op.colour};
            count = 1;
            break;
        case DrawKind::Line:
            fills[0] = {lineSpan(op.x1, op.y1, op.x2, op.y2, t, pen), op.colour};
            count = 1;
            break;
        case DrawKind::Rect:
            fills[0] = {lineSpan(op.x1, op.y1, op.x2, op.y1, t, pen), op.colour};
            fills[1] = {lineSpan(op.x1, op.y2, op.x2, op.y2, t, pen), op.colour};
            fills[2] = {lineSpan(op.x1, op.y1, op.x1, op.y2, t, pen), op.colour};
            fills[3] = {lineSpan(op.x2, op.y1, op.x2, op.y2, t, pen), op.colour};
            count = 4;
            break;
    }
    return fills;
}

ShapePixels shapePixels(const Rectangle& shape, const PixelTransform& t, double penTwips) {
    const int left = t.x(shape.left);
    const int top = t.y(shape.top);
    const int right = t.x(shape.left + shape.width);
    const int bottom = t.y(shape.top + shape.height);
    ShapePixels pixels;
    if (right <= left || bottom <= top) return pixels;
    const int pen = std::min({t.penPixels(penTwips), right - left, bottom - top});
    pixels.shown = true;
    pixels.interior = {left, top, right, bottom};
    pixels.border = {PixelSpan{left, top, right, top + pen}, PixelSpan{left, bottom - pen, right, bottom},
                     PixelSpan{left, top, left + pen, bottom}, PixelSpan{right - pen, top, right, bottom}};
    return pixels;
}

PixelSpan pixelsTouched(double x1, double y1, double x2, double y2, const PixelTransform& t) {
    const int margin = t.penPixels() + 1;
    PixelSpan span = between(t.x(x1), t.y(y1), t.x(x2), t.y(y2));
    return {span.left - margin, span.top - margin, span.right + margin, span.bottom + margin};
}

PixelSpan controlPixels(const Rectangle& twips, double scale, double originX, double originY) {
    return {nearest(originX + twips.left * scale), nearest(originY + twips.top * scale),
            nearest(originX + (twips.left + twips.width) * scale), nearest(originY + (twips.top + twips.height) * scale)};
}

int fontPixels(double points, double scale) { return std::max(1, nearest(points * kTwipsPerPoint * scale)); }

}  // namespace porukano
