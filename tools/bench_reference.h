// The benchmarks' floor: a bare Qt widget that draws what one of the game's windows draws, in the
// cheapest sensible way, against which every figure of the game's windows is measured.
#pragma once

#include "base/cell_geometry.h"
#include "base/controls.h"
#include "base/display_list.h"

#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace porukano::bench {

// A window's client area as one widget that paints straight onto itself only what lies where it is to
// paint: the drawing's rectangles, the controls' texts, the die's faces (kept drawn at the size), and a
// shape that follows the pointer, painted again only where it was and is.
class BareWindow : public QWidget {
public:
    // Where the shape stands for a pointer at a point in twips; its interior is filled when `filled`.
    using ShapeAt = std::function<Rectangle(double x, double y)>;

    // The window of that design with the controls named shown, over the drawing.
    BareWindow(const WindowDesign& design, QColor background, const DisplayList& drawing,
               std::vector<std::string> shownControls);

    // The text a control shows in place of the design's.
    void setText(const std::string& control, const std::string& text);
    void followPointer(ShapeAt shapeAt, QColor border, std::optional<QColor> interior = std::nullopt);
    // The die (Image1) shows a new face every 50 ms, as the game's does.
    void startRolling();
    void stopRolling();
    // The widget size that shows the design at the given scale.
    QSize sizeAtScale(double pixelsPerTwip) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void drawControls(QPainter& painter, const QRect& dirty);
    QRect pixelsOf(const Rectangle& twips) const;
    // A die face drawn at the size of Image1 or Image2, kept until the next resize.
    const QPixmap& face(const Control& control, int face);
    void rollOnce();

    const WindowDesign& design_;
    QColor background_;
    const DisplayList& drawing_;
    std::vector<std::string> shown_;
    std::map<std::string, std::string> texts_;
    double scale_ = 1.0 / 15;
    std::map<int, QPixmap> faces_;
    int face_ = 6;
    QTimer roll_;

    ShapeAt shapeAt_;
    std::optional<Rectangle> shape_;
    QColor border_;
    std::optional<QColor> interior_;
};

}  // namespace porukano::bench
