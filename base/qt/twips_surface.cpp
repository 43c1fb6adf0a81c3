// Scaling of a twips layout to the widget's size, the picture of a display list kept at device
// resolution, and a shape control drawn over it.
#include "base/qt/twips_surface.h"

#include "base/board_drawing.h"
#include "base/qt/control_style.h"
#include "base/qt/ruby_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace porukano {

MouseButton gameButton(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Middle;
}

std::optional<Key> gameKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_R: return Key::R;
        case Qt::Key_Y: return Key::Y;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: return Key::Delete;
        default: return std::nullopt;
    }
}

TwipsSurface::TwipsSurface(const WindowDesign& design, QColor background, QWidget* parent)
    : QWidget(parent), plainDesign_(&design), design_(readingsShown() ? &designWithReadings(design) : &design),
      background_(background) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TwipsSurface::setDesign(const WindowDesign& design) {
    plainDesign_ = &design;
    const WindowDesign* shown = readingsShown() ? &designWithReadings(design) : &design;
    if (shown == design_) return;
    design_ = shown;
    // The same controls, perhaps at other places; those of the aids, hidden without them, stay where
    // they were.
    for (PlacedControl& placed : controls_) {
        if (const Control* moved = design_->find(placed.control->name)) placed.control = moved;
    }
    resizeEvent(nullptr);
    update();
}

void TwipsSurface::setDrawing(const DisplayList* drawing) {
    drawing_ = drawing;
    pictureValid_ = false;
    update();
}

void TwipsSurface::setShapes(std::vector<SurfaceShape> shapes) {
    if (shapes == shapes_) return;
    for (const SurfaceShape& shape : shapes_) updateShape(shape.place, shape.penTwips);
    for (const SurfaceShape& shape : shapes) updateShape(shape.place, shape.penTwips);
    shapes_ = std::move(shapes);
}

void TwipsSurface::setTexts(std::vector<SurfaceText> texts) {
    if (texts == texts_) return;
    updateTexts();
    texts_ = std::move(texts);
    updateTexts();
}

void TwipsSurface::updateTexts() {
    for (const SurfaceText& text : texts_) update(textPixels(text));
}

QRect TwipsSurface::textPixels(const SurfaceText& text) const {
    const Rectangle& p = text.place;
    return qRect(porukano::pixelsTouched(p.left, p.top, p.left + p.width, p.top + p.height, widgetTransform()));
}

void TwipsSurface::setFocusFrame(std::optional<Rectangle> twips) {
    if (twips == focusFrame_) return;
    updateFocusFrame();
    focusFrame_ = twips;
    updateFocusFrame();
}

// A shape's pen may be wider than the drawing's: its pixels are taken with a pen's width to spare.
void TwipsSurface::updateShape(const Rectangle& shape, double penTwips) {
    update(pixelsTouched(shape.left - penTwips, shape.top - penTwips, shape.left + shape.width + penTwips,
                         shape.top + shape.height + penTwips));
}

void TwipsSurface::updateFocusFrame() {
    if (focusFrame_) updateShape(*focusFrame_, kFocusPenTwips);
}

bool TwipsSurface::focusFrameShown() const { return focusFrame_ && hasFocus() && keyboardInput_; }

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

const Control& TwipsSurface::place(QWidget* widget, std::string_view name) { return place(widget, design_->control(name)); }

const Control& TwipsSurface::place(QWidget* widget, const Control& control) {
    // A control takes its own mouse events; none of them reach the surface beneath it.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // A widget placed again moves to its new place.
    const auto placed = std::find_if(controls_.begin(), controls_.end(), [widget](const PlacedControl& p) { return p.widget == widget; });
    if (placed != controls_.end()) {
        placed->control = &control;
        layoutControl(*placed);
        return control;
    }
    controls_.push_back({widget, &control});
    layoutControl(controls_.back());
    return control;
}

QPointF TwipsSurface::toTwips(QPointF pixels) const { return (pixels - offset_) / scale_; }

QPointF TwipsSurface::toPixels(QPointF twips) const { return offset_ + twips * scale_; }

QSize TwipsSurface::sizeAtScale(double pixelsPerTwip) const {
    return {static_cast<int>(std::lround(design_->width * pixelsPerTwip)),
            static_cast<int>(std::lround(design_->height * pixelsPerTwip))};
}

void TwipsSurface::resizeEvent(QResizeEvent* event) {
    if (event) QWidget::resizeEvent(event);
    // The design keeps its proportions; what is left over becomes an even margin.
    scale_ = std::min(width() / design_->width, height() / design_->height);
    offset_ = QPointF((width() - design_->width * scale_) / 2, (height() - design_->height * scale_) / 2);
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

namespace {

// The width a control's text needs, with the box of a check box or the frame of a group box; 0 for a
// control whose text may wrap, or that has none.
int textWidthNeeded(const QWidget* widget) {
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) return widget->sizeHint().width();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->minimumSizeHint().width();
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label && !label->wordWrap() && !label->text().isEmpty()) return label->sizeHint().width();
    return 0;
}

// The height a control's text needs with its readings above it; 0 where none are drawn on it.
int textHeightNeeded(const QWidget* widget) {
    if (!readingsShown() || qobject_cast<const QGroupBox*>(widget)) return 0;
    const auto* label = qobject_cast<const QLabel*>(widget);
    const std::vector<RubyLine> lines =
        rubyLines(widget->property("text").toString(), widget->font(), widget->width(), label && label->wordWrap());
    qreal height = 0;
    for (const RubyLine& line : lines) height += line.height;
    return static_cast<int>(std::ceil(height));
}

// Rounded to whole pixels, a font may come out wider than its share of the design, or taller with the
// readings over it: a text that would then run past its control's place is drawn as much smaller as it
// needs, never cut.
void shrinkTextToFit(QWidget* widget) {
    QFont font = widget->font();
    while ((textWidthNeeded(widget) > widget->width() || textHeightNeeded(widget) > widget->height()) && font.pixelSize() > 1) {
        font.setPixelSize(font.pixelSize() - 1);
        widget->setFont(font);
    }
}

}  // namespace

// A control of the client area stands in its margin; one inside a frame is placed from the frame's corner.
// A new size that leaves a control's place and font as they were does not touch it.
void TwipsSurface::layoutControl(PlacedControl& placed) {
    const bool onSurface = placed.widget->parentWidget() == this;
    const QPointF origin = onSurface ? offset_ : QPointF();
    const QRect place = qRect(controlPixels(placed.control->place, scale_, origin.x(), origin.y()));
    const bool resized = placed.widget->size() != place.size();
    if (placed.widget->geometry() != place) placed.widget->setGeometry(place);
    setDesignShare(placed.widget, scale_ / kDesignPixelsPerTwip);
    const ControlFont& font = placed.control->font;
    if (font.points <= 0 || (fontPixels(font.points, scale_) == placed.fontPixels && !resized)) return;
    placed.fontPixels = fontPixels(font.points, scale_);
    placed.widget->setFont(windowFont(font, scale_));
    shrinkTextToFit(placed.widget);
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
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (drawing_) {
        bringPictureUpToDate();
        // Only the parts to paint, not the box around them: a carried block's old and new places.
        for (const QRect& area : event->region()) {
            if (ratio == 1) {
                painter.drawImage(area.topLeft(), picture_, area);
            } else {
                painter.drawImage(QRectF(area), picture_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
            }
        }
    } else {
        // A window without a drawing keeps no picture: its background is all there is to paint.
        painter.fillRect(event->rect(), background_);
    }
    drawTexts(painter);
    // In device pixels, like the picture beneath.
    painter.scale(1 / ratio, 1 / ratio);
    for (const SurfaceShape& shape : shapes_) drawShape(painter, shape, deviceTransform());
    if (focusFrameShown()) {
        drawShape(painter, {*focusFrame_, palette().color(QPalette::Highlight), std::nullopt, kFocusPenTwips},
                  deviceTransform());
    }
}

void TwipsSurface::drawTexts(QPainter& painter) const {
    if (texts_.empty()) return;
    painter.setPen(Qt::black);
    for (const SurfaceText& text : texts_) {
        painter.setFont(windowFont(FontFace::Gothic, text.points, scale_, true));
        const Rectangle& p = text.place;
        painter.drawText(QRectF(toPixels(QPointF(p.left, p.top)), toPixels(QPointF(p.left + p.width, p.top + p.height))),
                         Qt::AlignCenter, text.text);
    }
}

void TwipsSurface::mousePressEvent(QMouseEvent* event) {
    if (keyboardInput_) {
        keyboardInput_ = false;
        updateFocusFrame();
    }
    emit pressed(event->button(), toTwips(event->position()));
}

// Keys of keyboard play are the game's while the surface itself has the focus; others (Tab among
// them), and those a control on it passes on (Enter in a settings box), go on to the window.
void TwipsSurface::keyPressEvent(QKeyEvent* event) {
    const std::optional<Key> key = gameKey(event->key());
    if (!key || !hasFocus() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!keyboardInput_) {
        keyboardInput_ = true;
        updateFocusFrame();
    }
    emit keyPressed(*key);
}

void TwipsSurface::focusInEvent(QFocusEvent* event) {
    // Reached by Tab or given by the program, the surface shows its focus at once; taken by a click,
    // only after a key. Back from a menu or another window, it shows it as it did before.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason) keyboardInput_ = false;
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason) keyboardInput_ = true;
    updateFocusFrame();
    QWidget::focusInEvent(event);
}

void TwipsSurface::focusOutEvent(QFocusEvent* event) {
    updateFocusFrame();
    QWidget::focusOutEvent(event);
}

// A hidden window keeps no picture, which at a large size takes as much memory as the window: the
// next paint draws it afresh from the display list.
void TwipsSurface::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    picture_ = QImage();
    pictureMemory_ = QImage();
    pictureValid_ = false;
}

void TwipsSurface::mouseMoveEvent(QMouseEvent* event) { emit moved(toTwips(event->position())); }

void TwipsSurface::mouseReleaseEvent(QMouseEvent* event) { emit released(event->button(), toTwips(event->position())); }

}  // namespace porukano
