// The bare widget of the benchmarks: painted straight onto itself, only where it is to paint.
#include "tools/bench_reference.h"

#include "assets/qt/face_pictures.h"
#include "base/pixels.h"
#include "base/qt/display_replay.h"
#include "base/qt/window_fonts.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace porukano::bench {

namespace {

QPixmap drawnFace(QSize size, int face) {
    QPixmap picture(size);
    QPainter painter(&picture);
    paintDieFace(painter, QRectF(QPointF(0, 0), size), face);
    return picture;
}

}  // namespace

// The design and the drawing are held by reference, so the caller must keep both alive as long as
// the widget; the names of the controls are moved in.
BareWindow::BareWindow(const WindowDesign& design, QColor background, const DisplayList& drawing,
                       std::vector<std::string> shownControls)
    : design_(design), background_(background), drawing_(drawing), shown_(std::move(shownControls)) {
    // Qt then does not clear the widget before a paint, so paintEvent must itself cover every
    // pixel of the dirty area, which its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and the shape would not
    // follow a bare pointer.
    setMouseTracking(true);
    // Qt's default coarse timers may be off by about 5% of the interval.
    roll_.setTimerType(Qt::PreciseTimer);
    connect(&roll_, &QTimer::timeout, this, [this] { rollOnce(); });
}

void BareWindow::setText(const std::string& control, const std::string& text) {
    texts_[control] = text;
    update();
}

// Nothing is drawn yet: the shape first appears with the next mouse move, which asks shapeAt for
// its place.
void BareWindow::followPointer(ShapeAt shapeAt, QColor border, std::optional<QColor> interior) {
    shapeAt_ = std::move(shapeAt);
    border_ = border;
    interior_ = interior;
}

void BareWindow::startRolling() { roll_.start(50); }

void BareWindow::stopRolling() { roll_.stop(); }

QSize BareWindow::sizeAtScale(double pixelsPerTwip) const {
    return {static_cast<int>(std::lround(design_.width * pixelsPerTwip)),
            static_cast<int>(std::lround(design_.height * pixelsPerTwip))};
}

// The smaller ratio lets the whole design fit both ways. The kept faces were drawn for the old
// scale and must go with it.
void BareWindow::resizeEvent(QResizeEvent*) {
    scale_ = std::min(width() / design_.width, height() / design_.height);
    faces_.clear();
}

QRect BareWindow::pixelsOf(const Rectangle& twips) const { return qRect(controlPixels(twips, scale_, 0, 0)); }

// Image1 and Image2 can differ in size, so each has its own keys: face 6 is kept under 6 for
// Image1 and under 16 for Image2. The reference returned holds until the next resize clears the
// map.
const QPixmap& BareWindow::face(const Control& control, int face) {
    const int key = face + (control.name == "Image2" ? 10 : 0);
    const auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    return faces_[key] = drawnFace(pixelsOf(control.place).size(), face);
}

// Only what lies in the region to paint is drawn: the drawing's rectangles, the controls, the shape.
void BareWindow::paintEvent(QPaintEvent* event) {
    // This is the bounding rectangle of the region, so after a move of the shape it spans both the
    // old and the new place.
    const QRect dirty = event->rect();
    QPainter painter(this);
    painter.fillRect(dirty, background_);
    forEachPixelFill(drawing_, {scale_, 0, 0}, 0, [&](const PixelFill& fill) {
        const QRect r = qRect(fill.span);
        if (r.intersects(dirty)) painter.fillRect(r, paletteQColor(fill.colour));
    });
    drawControls(painter, dirty);
    if (!shape_) return;
    const QRect shape = pixelsOf(*shape_);
    // The border is 15 twips wide: 1 pixel at a scale of 1/15, 2 at 2/15, and never less than 1,
    // so that it does not vanish at small scales.
    const int pen = std::max(1, static_cast<int>(std::lround(15 * scale_)));
    if (interior_) painter.fillRect(shape, *interior_);
    painter.fillRect(QRect(shape.left(), shape.top(), shape.width(), pen), border_);
    // QRect's bottom() is the last row inside: with top 10, height 20 and pen 2 it is 29, and the
    // edge covers rows 28 and 29.
    painter.fillRect(QRect(shape.left(), shape.bottom() - pen + 1, shape.width(), pen), border_);
    painter.fillRect(QRect(shape.left(), shape.top(), pen, shape.height()), border_);
    painter.fillRect(QRect(shape.right() - pen + 1, shape.top(), pen, shape.height()), border_);
}

void BareWindow::drawControls(QPainter& painter, const QRect& dirty) {
    for (const std::string& name : shown_) {
        const Control& control = design_.control(name);
        const QRect place = pixelsOf(control.place);
        if (!place.intersects(dirty)) continue;
        if (control.name == "Image1" || control.name == "Image2") {
            // Only Image1 follows the rolling; Image2 stays at face 6.
            painter.drawPixmap(place.topLeft(), face(control, control.name == "Image1" ? face_ : 6));
            continue;
        }
        const auto text = texts_.find(name);
        const std::string shown = text != texts_.end() ? text->second : std::string(control.text);
        const bool boxed = control.name.starts_with("Command") || (design_.name == "Form1" && control.name == "Label1");
        // A one-pixel outline from drawRect reaches one pixel beyond the given width and height,
        // hence the shrinking by 1.
        if (boxed) painter.drawRect(place.adjusted(0, 0, -1, -1));
        painter.setFont(windowFont(control.font, scale_));
        painter.drawText(place, boxed ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(shown));
    }
}

void BareWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!shapeAt_) return;
    // Undoes the scaling of pixelsOf, as shapeAt_ works in twips.
    const QPointF twips = event->position() / scale_;
    const Rectangle moved = shapeAt_(twips.x(), twips.y());
    if (shape_ && *shape_ == moved) return;
    // The old place has to be marked before shape_ is overwritten, or the old shape would stay on
    // the screen. Qt gathers both updates into a later paint.
    if (shape_) update(pixelsOf(*shape_));
    shape_ = moved;
    update(pixelsOf(moved));
}

void BareWindow::rollOnce() {
    // The upper bound is excluded, so faces run from 1 to 6; the same face may come twice running.
    face_ = QRandomGenerator::global()->bounded(1, 7);
    update(pixelsOf(design_.control("Image1").place));
}

}  // namespace porukano::bench
