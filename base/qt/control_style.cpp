// The program's style over the desktop's: focus frames on push buttons, boxes that shrink with the text.
#include "base/qt/control_style.h"

#include "base/qt/ruby_text.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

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

// How much wider and taller a one-line text grows with its readings above it; nothing without them.
QSize growthByReadings(const QString& text, const QFont& font) {
    if (!readingsShown()) return {0, 0};
    const std::vector<RubyLine> lines = rubyLines(text, font, 0, false);
    if (lines.empty()) return {0, 0};
    const int plainWidth = QFontMetrics(font).horizontalAdvance(text);
    return {std::max(0, static_cast<int>(std::ceil(lines.front().width)) - plainWidth), readingsHeight(font)};
}

// The texts of the controls, the menus and the labels are drawn with their readings while ふりがな is
// on; the program's own controls take the rest of this style's look too, every other widget only that.
class ControlStyle : public QProxyStyle {
public:
    explicit ControlStyle(bool ownLook) : ownLook_(ownLook) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem && drawMenuItemWithReadings(option, painter, widget)) return;
        QProxyStyle::drawControl(element, option, painter, widget);
        if (ownLook_ && element == CE_PushButton && widget && (option->state & State_HasFocus)) {
            paintFrame(*painter, option->rect, *widget);
        }
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override {
        if (!readingsShown() || text.isEmpty()) {
            noteDrawnText(*painter, rect, flags, text);
            return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        }
        painter->save();
        if (role != QPalette::NoRole) painter->setPen(palette.color(enabled ? QPalette::Active : QPalette::Disabled, role));
        const bool drawn = drawWithReadings(*painter, rect, flags, text);
        painter->restore();
        if (drawn) return;
        noteDrawnText(*painter, rect, flags, text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    // A text with readings takes their row above it.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const QSize plain = QProxyStyle::sizeFromContents(type, option, size, widget);
        const QFont font = widget ? widget->font() : QApplication::font();
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            return plain + growthByReadings(button->text, font);
        }
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            return plain + growthByReadings(item->text, item->font);
        }
        return plain;
    }

    // A frame's title with readings is as much taller.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || !widget) return rect;
        const int grown = growthByReadings(box->text, widget->font()).height();
        if (sub == SC_GroupBoxLabel) rect.setBottom(rect.bottom() + grown);
        if (sub == SC_GroupBoxFrame || sub == SC_GroupBoxContents) rect.setTop(rect.top() + grown);
        return rect;
    }

    // Below the design size a frame's line runs through the middle of its title, as a frame of the
    // windows' design does: the desktop's style keeps its own gap below the title whatever the size,
    // and would draw the line across the controls the frame holds.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qobject_cast<const QGroupBox*>(widget);
        if (!ownLook_ || element != PE_FrameGroupBox || !frame || shareOf(widget) >= 1) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        QStyleOptionGroupBox box;
        box.initFrom(frame);
        box.text = frame->title();
        box.subControls = SC_GroupBoxLabel;
        const QRect title = subControlRect(CC_GroupBox, &box, SC_GroupBoxLabel, widget);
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
        // A tool tip sizes itself to its text alone: its margin holds the readings' row.
        if (metric == PM_ToolTipLabelFrameWidth && readingsShown()) return size + readingsHeight(QToolTip::font());
        if (!ownLook_) return size;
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

private:
    // A menu's item draws its text itself rather than through drawItemText: with readings the item is
    // drawn without its text, and the text with its readings where the item would have set it.
    bool drawMenuItemWithReadings(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || !readingsShown() || rubyLines(item->text, item->font, 0, false).empty()) return false;
        QStyleOptionMenuItem withoutText = *item;
        withoutText.text.clear();
        QProxyStyle::drawControl(CE_MenuItem, &withoutText, painter, widget);
        const int indent = std::max(item->maxIconWidth, 20) + 2 * pixelMetric(PM_MenuHMargin, option, widget) + 4;
        painter->save();
        painter->setFont(item->font);
        const bool selected = item->state & State_Selected;
        painter->setPen(item->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        drawWithReadings(*painter, item->rect.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item->text);
        painter->restore();
        return true;
    }

    bool ownLook_;
};

}  // namespace

void paintFocusFrame(QPainter& painter, const QWidget& widget) { paintFrame(painter, widget.rect(), widget); }

void useControlStyle(QWidget* control) {
    // One style for every control; it follows the application's style, and lives as long as the program.
    static ControlStyle* const style = new ControlStyle(true);
    control->setStyle(style);
}

void useReadingsStyle() {
    static bool installed = false;
    if (!std::exchange(installed, true)) QApplication::setStyle(new ControlStyle(false));
}

void setDesignShare(QWidget* control, double share) { control->setProperty(kShareProperty, share); }

}  // namespace porukano
