// Scaling of a twips layout to the widget's size, and the replay of a display list through one transform.
#include "game/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr double kPenTwips = 15;  // one pixel at design size, and as much thicker as the window grows

QColor toQColor(int paletteIndex) {
    const Rgb rgb = paletteColour(paletteIndex);
    return {rgb.r, rgb.g, rgb.b};
}

QRectF spanning(const DrawOp& op) {
    return QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
}

}  // namespace

TwipsSurface::TwipsSurface(QSizeF designTwips, QColor background, QWidget* parent)
    : QWidget(parent), design_(designTwips), background_(background) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TwipsSurface::setDrawing(const DisplayList* drawing) {
    drawing_ = drawing;
    pictureValid_ = false;
    update();
}

void TwipsSurface::setOverlay(std::optional<Rectangle> outline, QColor colour) {
    if (outline != overlay_ || colour != overlayColour_) {
        for (const auto& shown : {overlay_, outline}) {
            if (shown) update(pixelsTouched(QRectF(shown->left, shown->top, shown->width, shown->height)));
        }
    }
    overlay_ = outline;
    overlayColour_ = colour;
}

// Only what changed is painted again: a large window repaints a placed square, not the whole board.
void TwipsSurface::drawingChanged() {
    if (!drawing_) return;
    if (!pictureValid_ || drawing_->clearCount() != drawnClears_) {
        update();
        return;
    }
    const auto& ops = drawing_->ops();
    QRect changed;
    for (std::size_t i = drawnOps_; i < ops.size(); ++i) changed |= pixelsTouched(spanning(ops[i]));
    if (!changed.isEmpty()) update(changed);
}

void TwipsSurface::place(QWidget* control, const TwipsPlacement& placement) {
    // A control takes its own mouse events; none of them reach the surface beneath it.
    control->setAttribute(Qt::WA_NoMousePropagation);
    controls_.push_back({control, placement});
    layoutControl(controls_.back());
}

QPointF TwipsSurface::toTwips(QPointF pixels) const { return (pixels - offset_) / scale_; }

QPointF TwipsSurface::toPixels(QPointF twips) const { return offset_ + twips * scale_; }

QSize TwipsSurface::sizeAtScale(double pixelsPerTwip) const {
    return {static_cast<int>(std::lround(design_.width() * pixelsPerTwip)),
            static_cast<int>(std::lround(design_.height() * pixelsPerTwip))};
}

void TwipsSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The design keeps its proportions; what is left over becomes an even margin.
    scale_ = std::min(width() / design_.width(), height() / design_.height());
    offset_ = QPointF((width() - design_.width() * scale_) / 2, (height() - design_.height() * scale_) / 2);
    pictureValid_ = false;
    layoutControls();
    emit rescaled(scale_);
}

QRect TwipsSurface::pixelRect(QRectF twips, bool fromOrigin) const {
    const QPointF origin = fromOrigin ? offset_ : QPointF();
    const QPointF topLeft = origin + twips.topLeft() * scale_;
    const QPointF bottomRight = origin + twips.bottomRight() * scale_;
    const QPoint a(static_cast<int>(std::lround(topLeft.x())), static_cast<int>(std::lround(topLeft.y())));
    const QPoint b(static_cast<int>(std::lround(bottomRight.x())), static_cast<int>(std::lround(bottomRight.y())));
    return {a, QSize(b.x() - a.x(), b.y() - a.y())};
}

QRect TwipsSurface::pixelsTouched(QRectF twips) const {
    const double pen = kPenTwips;
    return pixelRect(twips.adjusted(-pen, -pen, pen, pen), true).adjusted(-1, -1, 1, 1);
}

void TwipsSurface::layoutControls() {
    for (const PlacedControl& placed : controls_) layoutControl(placed);
}

void TwipsSurface::layoutControl(const PlacedControl& placed) {
    const TwipsPlacement& p = placed.placement;
    placed.control->setGeometry(pixelRect(p.rect, placed.control->parentWidget() == this));
    if (p.face) placed.control->setFont(windowFont(*p.face, p.points, scale_, p.bold, p.italic));
}

void TwipsSurface::replay(QPainter& painter, std::size_t from) const {
    const auto& ops = drawing_->ops();
    for (std::size_t i = from; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        const QColor colour = toQColor(op.colour);
        switch (op.kind) {
            case DrawKind::Fill: painter.fillRect(spanning(op), colour); break;
            case DrawKind::Rect:
                painter.setPen(QPen(colour, kPenTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(spanning(op));
                break;
            case DrawKind::Line:
                painter.setPen(QPen(colour, kPenTwips, Qt::SolidLine, Qt::SquareCap));
                painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
                break;
        }
    }
}

// The picture is kept at device resolution and only what was drawn since the last paint is added,
// so a long game repaints as fast as a new one; a clear or a new size starts it afresh.
void TwipsSurface::bringPictureUpToDate() {
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    const bool cleared = drawing_ && drawing_->clearCount() != drawnClears_;
    if (!pictureValid_ || cleared || picture_.size() != deviceSize) {
        // A clear at the same size reuses the picture's memory.
        if (picture_.size() != deviceSize) picture_ = QImage(deviceSize, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(background_);
        drawnOps_ = 0;
        drawnClears_ = drawing_ ? drawing_->clearCount() : 0;
        pictureValid_ = true;
    }
    if (!drawing_ || drawnOps_ == drawing_->ops().size()) return;
    QPainter painter(&picture_);
    painter.translate(offset_);
    painter.scale(scale_, scale_);
    replay(painter, drawnOps_);
    drawnOps_ = drawing_->ops().size();
}

void TwipsSurface::paintEvent(QPaintEvent* event) {
    bringPictureUpToDate();
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = picture_.devicePixelRatio();
    painter.drawImage(area, picture_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    if (!overlay_) return;
    painter.translate(offset_);
    painter.scale(scale_, scale_);
    painter.setPen(QPen(overlayColour_, kPenTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const Rectangle& r = *overlay_;
    // The outline lies inside the shape, as a drawn border does.
    const double half = kPenTwips / 2;
    painter.drawRect(QRectF(r.left + half, r.top + half, r.width - kPenTwips, r.height - kPenTwips));
}

void TwipsSurface::mousePressEvent(QMouseEvent* event) { emit pressed(event->button(), toTwips(event->position())); }

void TwipsSurface::mouseMoveEvent(QMouseEvent* event) { emit moved(toTwips(event->position())); }

}  // namespace porukano
