// The look the program adds to Qt's controls: the frame that shows the keyboard's focus, and check
// boxes, option buttons and frames that shrink with the window's text.
#pragma once

class QPainter;
class QWidget;

namespace porukano {

// The frame in the desktop's colour of what is selected, two pixels wide at design size and as much
// wider as the widget's text grows, just inside the widget.
void paintFocusFrame(QPainter& painter, const QWidget& widget);

// The control takes the program's style: the desktop's own, with two changes. A push button draws
// that frame while it has the focus (a style's own look of a default button does not change with the
// focus, so an OK that Enter presses would not show that Tab has reached it). The box of a check box
// or an option button, and the gap to its text, are as much smaller as its window is below its design
// size (the share its surface gives it), so that box and text stay inside the control's place; and
// the line of a frame stays above what it holds.
void useControlStyle(QWidget* control);

// Every other widget (labels, menus, tool tips, message boxes) draws its texts with their readings
// while ふりがな is on, and only that: once, before any window is made.
void useReadingsStyle();

// The share of its design size a control on a surface is shown at, kept by the surface.
void setDesignShare(QWidget* control, double share);

}  // namespace porukano
