// The frame that shows the keyboard's focus on the program's own controls, labels and buttons alike.
#pragma once

class QPainter;
class QPushButton;
class QWidget;

namespace porukano {

// The frame in the desktop's colour of what is selected, two pixels wide at design size and as much
// wider as the widget's text grows, just inside the widget.
void paintFocusFrame(QPainter& painter, const QWidget& widget);

// The button draws that frame while it has the focus: a style's own look of a default button does not
// change with the focus, so an OK that Enter presses would not show that Tab has reached it.
void showFocusFrame(QPushButton* button);

}  // namespace porukano
