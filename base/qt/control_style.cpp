// The program's style over the desktop's: focus frames on push buttons, boxes that shrink with the text.
#include "base/qt/control_style.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr const char* kShareProperty = "porukanoDesignShare";

void paintFrame(QPainter& painter, const QRect& rect, const QWidget& widget) {
    const int pen = std::max(2, widget.font().pixelSize() / 6);
    painter.save();
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
    painter.restore();
}

double shareOf(const QWidget* widget) {
    const QVariant share = widget ? widget->property(kShareProperty) : QVariant();
    return share.isValid() ? share.toDouble() : 1;
}

class ControlStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && widget && (option->state & State_HasFocus)) paintFrame(*painter, option->rect, *widget);
    }

    // Below the design size a frame's line runs through the middle of its title, as a frame of the
    // windows' design does: the desktop's style keeps its own gap below the title whatever the size,
    // and would draw the line across the controls the frame holds.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qobject_cast<const QGroupBox*>(widget);
        if (element != PE_FrameGroupBox || !frame || shareOf(widget) >= 1) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionGroupBox box;
        box.initFrom(frame);
        box.text = frame->title();
        box.subControls = SC_GroupBoxLabel;
        const QRect title = QProxyStyle::subControlRect(CC_GroupBox, &box, SC_GroupBoxLabel, widget);
        const QRect line(0, title.center().y(), frame->width() - 1, frame->height() - 1 - title.center().y());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(option->palette.window().color().darker(140));
        painter->drawLine(line.bottomLeft(), line.bottomRight());
        painter->drawLine(line.topLeft(), line.bottomLeft());
        painter->drawLine(line.topRight(), line.bottomRight());
        // The top line stops short of the title on both sides.
        if (title.left() > 2) painter->drawLine(line.topLeft(), QPoint(title.left() - 2, line.top()));
        painter->drawLine(QPoint(std::min(title.right() + 2, line.right()), line.top()), line.topRight());
        painter->restore();
    }

    // Above the design size the boxes keep the desktop's size, as every other program's do.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return std::max(1, static_cast<int>(std::floor(size * std::min(1.0, shareOf(widget)))));
            default: return size;
        }
    }
};

}  // namespace

void paintFocusFrame(QPainter& painter, const QWidget& widget) { paintFrame(painter, widget.rect(), widget); }

void useControlStyle(QWidget* control) {
    // One style for every control; it follows the application's style, and lives as long as the program.
    static ControlStyle* const style = new ControlStyle;
    control->setStyle(style);
}

void setDesignShare(QWidget* control, double share) { control->setProperty(kShareProperty, share); }

}  // namespace porukano
