// Lines, outlines and fills in twips, drawn as whole device pixels without antialiasing.
#include "base/qt/display_replay.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

QRect spanOf(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// An axis-parallel line of `pen` pixels centred on its twips coordinate, with square caps.
void drawLine(QPainter& painter, const DrawOp& op, const TwipsTransform& t, int pen, const QColor& colour) {
    const int left = std::min(t.x(op.x1), t.x(op.x2)) - pen / 2;
    const int right = std::max(t.x(op.x1), t.x(op.x2)) - pen / 2 + pen;
    const int top = std::min(t.y(op.y1), t.y(op.y2)) - pen / 2;
    const int bottom = std::max(t.y(op.y1), t.y(op.y2)) - pen / 2 + pen;
    if (op.x1 == op.x2 || op.y1 == op.y2) {
        painter.fillRect(spanOf(left, top, right, bottom), colour);
        return;
    }
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(t.x(op.x1), t.y(op.y1)), QPointF(t.x(op.x2), t.y(op.y2)));
}

void drawOutline(QPainter& painter, double x1, double y1, double x2, double y2, const TwipsTransform& t, int pen,
                 const QColor& colour) {
    const DrawKind line = DrawKind::Line;
    for (const DrawOp& edge : {DrawOp{line, x1, y1, x2, y1, 0}, DrawOp{line, x1, y2, x2, y2, 0},
                               DrawOp{line, x1, y1, x1, y2, 0}, DrawOp{line, x2, y1, x2, y2, 0}}) {
        drawLine(painter, edge, t, pen, colour);
    }
}

}  // namespace

int TwipsTransform::x(double twips) const { return static_cast<int>(std::lround(offset.x() + twips * scale)); }

int TwipsTransform::y(double twips) const { return static_cast<int>(std::lround(offset.y() + twips * scale)); }

int TwipsTransform::penPixels(double twips) const { return std::max(1, static_cast<int>(std::lround(twips * scale))); }

QColor paletteQColor(int paletteIndex) {
    const Rgb rgb = paletteColour(paletteIndex);
    return {rgb.r, rgb.g, rgb.b};
}

void replayDisplayList(QPainter& painter, const DisplayList& drawing, const TwipsTransform& transform,
                       std::size_t from) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int pen = transform.penPixels(kPenTwips);
    const auto& ops = drawing.ops();
    for (std::size_t i = from; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        const QColor colour = paletteQColor(op.colour);
        switch (op.kind) {
            case DrawKind::Fill:
                painter.fillRect(spanOf(std::min(transform.x(op.x1), transform.x(op.x2)),
                                        std::min(transform.y(op.y1), transform.y(op.y2)),
                                        std::max(transform.x(op.x1), transform.x(op.x2)),
                                        std::max(transform.y(op.y1), transform.y(op.y2))),
                                 colour);
                break;
            case DrawKind::Rect: drawOutline(painter, op.x1, op.y1, op.x2, op.y2, transform, pen, colour); break;
            case DrawKind::Line: drawLine(painter, op, transform, pen, colour); break;
        }
    }
}

void drawShape(QPainter& painter, const Rectangle& shape, QColor border, std::optional<QColor> interior,
               const TwipsTransform& transform) {
    const int left = transform.x(shape.left);
    const int top = transform.y(shape.top);
    const int right = transform.x(shape.left + shape.width);
    const int bottom = transform.y(shape.top + shape.height);
    if (right <= left || bottom <= top) return;
    if (interior) painter.fillRect(spanOf(left, top, right, bottom), *interior);
    const int pen = std::min({transform.penPixels(kPenTwips), right - left, bottom - top});
    painter.fillRect(spanOf(left, top, right, top + pen), border);
    painter.fillRect(spanOf(left, bottom - pen, right, bottom), border);
    painter.fillRect(spanOf(left, top, left + pen, bottom), border);
    painter.fillRect(spanOf(right - pen, top, right, bottom), border);
}

QRect devicePixelsTouched(double x1, double y1, double x2, double y2, const TwipsTransform& transform) {
    const int pen = transform.penPixels(kPenTwips);
    const QRect span = spanOf(std::min(transform.x(x1), transform.x(x2)), std::min(transform.y(y1), transform.y(y2)),
                              std::max(transform.x(x1), transform.x(x2)), std::max(transform.y(y1), transform.y(y2)));
    return span.adjusted(-pen - 1, -pen - 1, pen + 1, pen + 1);
}

}  // namespace porukano
