// Presses and clicks of a label.
#include "base/qt/label_button.h"

#include <QMouseEvent>

namespace porukano {

void LabelButton::mousePressEvent(QMouseEvent* event) { emit pressed(event->button(), event->position()); }

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace porukano
