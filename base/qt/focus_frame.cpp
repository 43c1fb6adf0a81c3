// The focus frame, and a style that adds it to push buttons.
#include "base/qt/focus_frame.h"

#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>

namespace porukano {

namespace {

void paintFrame(QPainter& painter, const QRect& rect, const QWidget& widget) {
    const int pen = std::max(2, widget.font().pixelSize() / 6);
    painter.save();
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
    painter.restore();
}

// The desktop's own style, with the frame over a button that has the focus.
class FocusFrameStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && widget && (option->state & State_HasFocus)) paintFrame(*painter, option->rect, *widget);
    }
};

}  // namespace

void paintFocusFrame(QPainter& painter, const QWidget& widget) { paintFrame(painter, widget.rect(), widget); }

void showFocusFrame(QPushButton* button) {
    // One style for every button; it follows the application's style, and lives as long as the program.
    static FocusFrameStyle* const style = new FocusFrameStyle;
    button->setStyle(style);
}

}  // namespace porukano
