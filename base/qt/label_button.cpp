// Presses, clicks and keys of a label, and the frame of the keyboard's focus on it.
#include "base/qt/label_button.h"

#include "base/qt/control_style.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace porukano {

void LabelButton::mousePressEvent(QMouseEvent* event) { emit pressed(event->button(), event->position()); }

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void LabelButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLabel::keyPressEvent(event);
        return;
    }
    emit pressed(Qt::LeftButton, QRectF(rect()).center());
    emit clicked();
}

void LabelButton::setReached(bool reached) {
    if (reached == reached_) return;
    reached_ = reached;
    update();
    // A screen reader follows the entry reached as it follows the focus.
    if (reached) {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void LabelButton::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus() && !reached_) return;
    QPainter painter(this);
    paintFocusFrame(painter, *this);
}

}  // namespace porukano
