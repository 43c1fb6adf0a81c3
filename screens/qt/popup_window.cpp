// The popup's three label buttons, its colours and tool tips, and its place on the screen.
#include "screens/qt/popup_window.h"

#include "base/qt/label_button.h"
#include "base/qt/twips_surface.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr QSizeF kClientTwips(1350, 1725);
const QColor kBackground(128, 255, 128);
const QColor kEntryBackground(192, 255, 192);

struct Entry {
    const char* text;
    double top;
    double height;
    const char* toolTip;
};

const std::array<Entry, 3> kEntries{{
    {"形をすっきり", 240, 195, "現在の画面の広さを長方形に変える操作をします"},
    {"画面１に映す", 720, 200, "現在の画面の形を画面１に表示します"},
    {"キャンセル", 1200, 200, ""},
}};

}  // namespace

PopupWindow::PopupWindow(const Form2& form2, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      form2_(form2),
      send_(std::move(send)),
      surface_(new TwipsSurface(kClientTwips, kBackground, this)) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const Entry& e = kEntries[i];
        auto* label = new LabelButton(e.text, surface_);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, kEntryBackground);
        label->setPalette(colours);
        label->setToolTip(e.toolTip);
        surface_->place(label, textAt(120, e.top, 1095, e.height, FontFace::Gothic, 9));
        connect(label, &LabelButton::clicked, this, [this, i] { send_(PopupClick{static_cast<PopupEntry>(i)}); });
        entries_[i] = label;
    }
}

void PopupWindow::runModally(double pixelsPerTwip) {
    const PopupView& v = form2_.view();
    resize(surface_->sizeAtScale(pixelsPerTwip));
    QPoint place(static_cast<int>(std::lround(v.left * pixelsPerTwip)), static_cast<int>(std::lround(v.top * pixelsPerTwip)));
    // Near a screen's edge the popup moves inwards, so that all three entries can be reached.
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen) screen = this->screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(place);
    exec();
}

void PopupWindow::refresh() {
    if (isVisible() && !form2_.view().visible) accept();
}

}  // namespace porukano
