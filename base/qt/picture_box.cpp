// Painting of a stretched picture with a thin border; a left press is a click.
#include "base/qt/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace porukano {

PictureBox::PictureBox(bool bordered, QWidget* parent) : QWidget(parent), bordered_(bordered) {}

void PictureBox::setPicture(const DieFacePicture& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int border = bordered_ ? 1 : 0;
    const QRect inside = rect().adjusted(border, border, -border, -border);
    if (picture_.sharpFace != 0) {
        paintDieFace(painter, inside, picture_.sharpFace);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(inside, picture_.picture);
    }
    if (!bordered_) return;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The die answers the moment it is pressed, which suits a pupil's quick clicks.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace porukano
