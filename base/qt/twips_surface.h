// A window's client area laid out in twips: it scales its drawing, its controls and their fonts together.
#pragma once

#include "base/cell_geometry.h"
#include "base/controls.h"
#include "base/display_list.h"
#include "base/event.h"
#include "base/mouse_button.h"
#include "base/pixels.h"
#include "base/qt/display_replay.h"
#include "base/qt/window_fonts.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace porukano {

// The game's name for a Qt mouse button, and for a key of keyboard play (none for another key).
MouseButton gameButton(Qt::MouseButton button);
std::optional<Key> gameKey(int qtKey);

// A text drawn over the drawing, centred in its place, in the gothic face: an equation in a square.
struct SurfaceText {
    Rectangle place;  // twips
    double points;    // at design size; the font grows with the surface
    QString text;

    bool operator==(const SurfaceText&) const = default;
};

class TwipsSurface : public QWidget {
    Q_OBJECT

public:
    // The client area of a window of that design, whose controls can be placed.
    TwipsSurface(const WindowDesign& design, QColor background, QWidget* parent = nullptr);
    // The client area becomes that of another design with the same controls and perhaps more (a window
    // with the teaching aids): the scale follows, and every placed control keeps its twips.
    // With ふりがな the design with room for the readings stands in for it.
    void setDesign(const WindowDesign& design);
    // ふりがな was switched: the design follows.
    void readingsSwitched() { setDesign(*plainDesign_); }

    // The retained drawing shown on the surface; it must outlive the surface.
    void setDrawing(const DisplayList* drawing);
    // The shapes drawn over the drawing, in order: the preview square, the carried block, a key cursor.
    void setShapes(std::vector<SurfaceShape> shapes);
    // Where a frame shows the keyboard's focus, drawn while the surface has the focus, from the start
    // and after every key, but not after a click on it until the next key; none for no frame.
    void setFocusFrame(std::optional<Rectangle> twips);
    // Texts over the drawing, beneath the shapes.
    void setTexts(std::vector<SurfaceText> texts);
    // The drawing may have grown: repaints the parts that new operations cover, or all after a clear.
    void drawingChanged();

    // Puts a widget (a child of this surface or of another placed control) at the place of the
    // design's control of that name, in its font; returns the control.
    const Control& place(QWidget* widget, std::string_view name);
    // The same for a control that stands beside the design's table; a widget placed again moves.
    const Control& place(QWidget* widget, const Control& control);
    // The design as it is shown: with room for the readings while ふりがな is on.
    const WindowDesign& shownDesign() const { return *design_; }

    double pixelsPerTwip() const { return scale_; }
    QPointF toTwips(QPointF pixels) const;
    QPointF toPixels(QPointF twips) const;
    QSizeF designTwips() const { return {design_->width, design_->height}; }
    // The widget size that shows the design at the given scale.
    QSize sizeAtScale(double pixelsPerTwip) const;
    // The picture kept of the drawing, in device pixels; empty while there is none.
    QSize pictureSize() const { return picture_.size(); }

signals:
    void pressed(Qt::MouseButton button, QPointF twips);
    void moved(QPointF twips);
    void released(Qt::MouseButton button, QPointF twips);
    // A key of keyboard play while the surface has the focus.
    void keyPressed(Key key);
    // The surface took a new size and with it a new scale.
    void rescaled(double pixelsPerTwip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct PlacedControl {
        QWidget* widget;
        const Control* control;
        int fontPixels = 0;  // the size of the font it was given, 0 before the first
    };

    void layoutControls();
    void layoutControl(PlacedControl& placed);
    // From twips to the pixels of the widget, or of the device (the picture) at its pixel ratio.
    PixelTransform widgetTransform() const;
    PixelTransform deviceTransform() const;
    // The widget pixels that a drawing in twips may touch, its pen included.
    QRect pixelsTouched(double x1, double y1, double x2, double y2) const;
    void updateShape(const Rectangle& shape, double penTwips);
    void updateFocusFrame();
    bool focusFrameShown() const;
    void updateTexts();
    void bringPictureUpToDate();
    void drawTexts(QPainter& painter) const;
    QRect textPixels(const SurfaceText& text) const;
    void resizePicture(QSize size);

    const WindowDesign* plainDesign_;  // as the window set it
    const WindowDesign* design_;       // as it is shown
    QColor background_;
    double scale_ = 1.0 / 15;
    QPointF offset_;
    std::vector<PlacedControl> controls_;

    const DisplayList* drawing_ = nullptr;
    QImage picture_;  // the drawing so far, at device resolution, in the screen's own opaque format
    QImage pictureMemory_;  // where the picture lies: at least as large as it, in each direction
    std::uint64_t drawnOps_ = 0;  // operations drawn on the picture, counted as the list counts them
    std::uint64_t drawnClears_ = 0;
    bool pictureValid_ = false;

    std::vector<SurfaceShape> shapes_;
    std::optional<Rectangle> focusFrame_;
    bool keyboardInput_ = true;  // no click on the surface since its last key: the focus frame shows
    std::vector<SurfaceText> texts_;
};

}  // namespace porukano
