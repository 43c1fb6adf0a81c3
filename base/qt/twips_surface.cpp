// Scaling of a twips layout to the widget's size, the picture of a display list kept at device
// resolution, and a shape control drawn over it.
#include "base/qt/twips_surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace porukano {

MouseButton gameButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Middle;
}

TwipsSurface::TwipsSurface(const WindowDesign& design, QColor background, QWidget* parent)
    : QWidget(parent), design_(design), background_(background) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TwipsSurface::setDrawing(const DisplayList* drawing) {
    drawing_ = drawing;
    pictureValid_ = false;
    update();
}

void TwipsSurface::setOverlay(std::optional<Rectangle> shape, QColor border, std::optional<QColor> interior) {
    if (shape != overlay_ || border != overlayBorder_ || interior != overlayInterior_) {
        updateShape(overlay_);
        updateShape(shape);
    }
    overlay_ = shape;
    overlayBorder_ = border;
    overlayInterior_ = interior;
}

void TwipsSurface::updateShape(const std::optional<Rectangle>& shape) {
    if (shape) update(pixelsTouched(shape->left, shape->top, shape->left + shape->width, shape->top + shape->height));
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
    for (std::size_t i = drawing_->firstAfter(drawnOps_); i < ops.size(); ++i) {
        changed |= pixelsTouched(ops[i].x1, ops[i].y1, ops[i].x2, ops[i].y2);
    }
    if (!changed.isEmpty()) update(changed);
}

const Control& TwipsSurface::place(QWidget* widget, std::string_view name) {
    // A control takes its own mouse events; none of them reach the surface beneath it.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    const Control& control = design_.control(name);
    controls_.push_back({widget, &control});
    layoutControl(controls_.back());
    return control;
}

QPointF TwipsSurface::toTwips(QPointF pixels) const { return (pixels - offset_) / scale_; }

QPointF TwipsSurface::toPixels(QPointF twips) const { return offset_ + twips * scale_; }

QSize TwipsSurface::sizeAtScale(double pixelsPerTwip) const {
    return {static_cast<int>(std::lround(design_.width * pixelsPerTwip)),
            static_cast<int>(std::lround(design_.height * pixelsPerTwip))};
}

void TwipsSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The design keeps its proportions; what is left over becomes an even margin.
    scale_ = std::min(width() / design_.width, height() / design_.height);
    offset_ = QPointF((width() - design_.width * scale_) / 2, (height() - design_.height * scale_) / 2);
    pictureValid_ = false;
    layoutControls();
    emit rescaled(scale_);
}

PixelTransform TwipsSurface::widgetTransform() const { return {scale_, offset_.x(), offset_.y()}; }

PixelTransform TwipsSurface::deviceTransform() const {
    const qreal ratio = devicePixelRatioF();
    return {scale_ * ratio, offset_.x() * ratio, offset_.y() * ratio};
}

QRect TwipsSurface::pixelsTouched(double x1, double y1, double x2, double y2) const {
    // One device pixel may stand for less than one widget pixel: one more all round covers it.
    return qRect(porukano::pixelsTouched(x1, y1, x2, y2, widgetTransform())).adjusted(-1, -1, 1, 1);
}

void TwipsSurface::layoutControls() {
    for (PlacedControl& placed : controls_) layoutControl(placed);
}

// A control of the client area stands in its margin; one inside a frame is placed from the frame's corner.
// A new size that leaves a control's place or font as it was does not touch it.
void TwipsSurface::layoutControl(PlacedControl& placed) {
    const bool onSurface = placed.widget->parentWidget() == this;
    const QPointF origin = onSurface ? offset_ : QPointF();
    const QRect place = qRect(controlPixels(placed.control->place, scale_, origin.x(), origin.y()));
    if (placed.widget->geometry() != place) placed.widget->setGeometry(place);
    const ControlFont& font = placed.control->font;
    if (font.points <= 0 || fontPixels(font.points, scale_) == placed.fontPixels) return;
    placed.fontPixels = fontPixels(font.points, scale_);
    placed.widget->setFont(windowFont(font, scale_));
}

// The picture is kept at device resolution and only what was drawn since the last paint is added,
// so a long game repaints as fast as a new one; a clear or a new size starts it afresh.
void TwipsSurface::bringPictureUpToDate() {
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    const bool cleared = drawing_ && drawing_->clearCount() != drawnClears_;
    if (!pictureValid_ || cleared || picture_.size() != deviceSize) {
        if (picture_.size() != deviceSize) resizePicture(deviceSize);
        picture_.fill(background_);
        drawnOps_ = 0;
        drawnClears_ = drawing_ ? drawing_->clearCount() : 0;
        pictureValid_ = true;
    }
    if (!drawing_ || drawnOps_ == drawing_->drawnCount()) return;
    QPainter painter(&picture_);
    replayDisplayList(painter, *drawing_, deviceTransform(), drawing_->firstAfter(drawnOps_));
    drawnOps_ = drawing_->drawnCount();
}

// A clear or a new size reuses the picture's memory while it is large enough; a window dragged larger
// takes new memory only now and then, half as large again each time.
void TwipsSurface::resizePicture(QSize size) {
    if (size.width() > pictureMemory_.width() || size.height() > pictureMemory_.height()) {
        const auto grown = [](int needed, int had) { return needed > had && had > 0 ? std::max(needed, had * 3 / 2) : std::max(needed, had); };
        picture_ = QImage();
        pictureMemory_ = QImage(grown(size.width(), pictureMemory_.width()), grown(size.height(), pictureMemory_.height()),
                                QImage::Format_RGB32);
    }
    picture_ = QImage(pictureMemory_.bits(), size.width(), size.height(), pictureMemory_.bytesPerLine(), QImage::Format_RGB32);
}

void TwipsSurface::paintEvent(QPaintEvent* event) {
    bringPictureUpToDate();
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Only the parts to paint, not the box around them: a carried block's old and new places.
    for (const QRect& area : event->region()) {
        if (ratio == 1) {
            painter.drawImage(area.topLeft(), picture_, area);
        } else {
            painter.drawImage(QRectF(area), picture_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        }
    }
    if (!overlay_) return;
    // In device pixels, like the picture beneath.
    painter.scale(1 / ratio, 1 / ratio);
    drawShape(painter, *overlay_, overlayBorder_, overlayInterior_, deviceTransform());
}

void TwipsSurface::mousePressEvent(QMouseEvent* event) { emit pressed(event->button(), toTwips(event->position())); }

void TwipsSurface::mouseMoveEvent(QMouseEvent* event) { emit moved(toTwips(event->position())); }

void TwipsSurface::mouseReleaseEvent(QMouseEvent* event) { emit released(event->button(), toTwips(event->position())); }

}  // namespace porukano
