// Painting of a stretched picture with a thin border; a left press is a click.
#include "base/qt/picture_box.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

// A face of the program's own, drawn once at a size and kept: a rolling die shows a face every 50 ms.
QPixmap drawnFace(int face, QSize size, qreal ratio) {
    static QHash<quint64, QPixmap> drawn;
    const auto key = (static_cast<quint64>(std::lround(ratio * 64)) << 40) | (static_cast<quint64>(size.width()) << 24) |
                     (static_cast<quint64>(size.height()) << 8) | static_cast<quint64>(face);
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
    // A window dragged through many sizes leaves no more than a few dozen faces behind.
    if (drawn.size() >= 64) drawn.clear();
    QPixmap picture(QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))));
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    paintDieFace(painter, QRectF(QPointF(0, 0), QSizeF(size)), face);
    painter.end();
    drawn.insert(key, picture);
    return picture;
}

}  // namespace

PictureBox::PictureBox(bool bordered, QWidget* parent) : QWidget(parent), bordered_(bordered) {}

// The same picture again (a die tick that rolled the same face) paints nothing.
void PictureBox::setPicture(const DieFacePicture& picture) {
    if (picture.sharpFace == picture_.sharpFace && picture.picture.cacheKey() == picture_.picture.cacheKey()) return;
    picture_ = picture;
    // A face of the program's own covers the whole box, so nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, !second_ && picture_.sharpFace != 0);
    update();
}

void PictureBox::setSecondPicture(const std::optional<DieFacePicture>& picture) {
    const auto same = [](const DieFacePicture& a, const DieFacePicture& b) {
        return a.sharpFace == b.sharpFace && a.picture.cacheKey() == b.picture.cacheKey();
    };
    if (picture.has_value() == second_.has_value() && (!picture || same(*picture, *second_))) return;
    second_ = picture;
    setAttribute(Qt::WA_OpaquePaintEvent, !second_ && picture_.sharpFace != 0);
    update();
}

void PictureBox::paintPicture(QPainter& painter, const DieFacePicture& picture, const QRect& inside) {
    if (picture.sharpFace != 0) {
        painter.drawPixmap(inside.topLeft(), drawnFace(picture.sharpFace, inside.size(), devicePixelRatioF()));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(inside, picture.picture);
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int border = bordered_ ? 1 : 0;
    const QRect inside = rect().adjusted(border, border, -border, -border);
    if (second_) {
        // A gap of a twentieth of the width between the two dice.
        const int gap = std::max(1, inside.width() / 20);
        const int side = std::min((inside.width() - gap) / 2, inside.height());
        const int top = inside.top() + (inside.height() - side) / 2;
        painter.fillRect(inside, palette().window());
        paintPicture(painter, picture_, QRect(inside.left(), top, side, side));
        paintPicture(painter, *second_, QRect(inside.right() + 1 - side, top, side, side));
    } else {
        paintPicture(painter, picture_, inside);
    }
    if (!bordered_) return;
    // The four edges of one pixel, filled: a pen would go through the stroker on every tick.
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
}

// The die answers the moment it is pressed, which suits a pupil's quick clicks.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace porukano
