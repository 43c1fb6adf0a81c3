// The snapping of twips to whole device pixels, the one rule of every window, page and canvas: every
// edge lies on a whole pixel, pens are 15 twips rounded to whole pixels, nothing is antialiased, so
// all lines of one kind have one width at any size. The shells only fill the rectangles it gives.
#pragma once

#include "base/cell_geometry.h"
#include "base/display_list.h"

#include <array>
#include <cstddef>
#include <functional>

namespace porukano {

// A pen of 15 twips: one pixel at design size, and as much thicker as the window grows.
constexpr double kPenTwips = 15;

// From twips to device pixels: device = offset + twips * scale.
struct PixelTransform {
    double scale = 1.0 / 15;  // device pixels per twip
    double offsetX = 0;
    double offsetY = 0;

    // The device pixel edge nearest to a twips coordinate (halves away from zero).
    int x(double twips) const;
    int y(double twips) const;
    // A pen of `twips` as whole device pixels, never thinner than one.
    int penPixels(double twips = kPenTwips) const;
};

// The pixels left..right-1 and top..bottom-1; empty when right <= left or bottom <= top.
struct PixelSpan {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelSpan&) const = default;
};

// One rectangle of pixels in a palette colour.
struct PixelFill {
    PixelSpan span;
    int colour;
};

// The rectangles that paint one operation, each handed to `fill`: a fill is one; a line along an axis
// is one along its pen; a slanting line (the marks on yellow) is a chain of pen-sized squares a pen
// apart along it; an outline is its four edges.
void forEachPixelFill(const DrawOp& op, const PixelTransform& t, const std::function<void(const PixelFill&)>& fill);

// Every operation of a drawing from `from` on, in order, as the rectangles that paint it.
template <typename Fill>
void forEachPixelFill(const DisplayList& drawing, const PixelTransform& t, std::size_t from, Fill&& fill) {
    const auto& ops = drawing.ops();
    const std::function<void(const PixelFill&)> each = fill;
    for (std::size_t i = from; i < ops.size(); ++i) forEachPixelFill(ops[i], t, each);
}

// A shape control (the preview square, the selection frame, the carried block, a key cursor): its
// interior and its border inside its rectangle, one pen wide (thinner when the shape is). Nothing when
// it is empty.
struct ShapePixels {
    bool shown = false;
    PixelSpan interior;
    std::array<PixelSpan, 4> border{};  // top, bottom, left, right
};
ShapePixels shapePixels(const Rectangle& shape, const PixelTransform& t, double penTwips = kPenTwips);

// The device pixels that an operation spanning a twips rectangle may touch, its pen included, with a
// pixel to spare all round.
PixelSpan pixelsTouched(double x1, double y1, double x2, double y2, const PixelTransform& t);

// A control's place in whole pixels: its edges rounded as the drawing's, so that neighbouring controls
// meet as they do at design size; (originX, originY) is where its parent's twips origin lies.
PixelSpan controlPixels(const Rectangle& twips, double scale, double originX, double originY);

// The pixel size of a font of `points` at `scale` pixels per twip, never below one.
int fontPixels(double points, double scale);

}  // namespace porukano
