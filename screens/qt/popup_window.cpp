// The popup's three label buttons, its colours and tool tips, and its place on the screen.
#include "screens/qt/popup_window.h"

#include "base/qt/accessible_roles.h"
#include "base/qt/label_button.h"
#include "base/qt/twips_surface.h"
#include "base/qt/window_placement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

// Lays three labels on a scaled surface and passes input one way and state the other: a click or a
// key of the game goes out through send_, and refresh() reads the result from form2_. runModally()
// sizes and places the dialog, then stays in exec() until refresh() finds the popup hidden in
// form2_ and calls accept(). Since reject() is empty, refresh() has to be called while the dialog
// is open for runModally() to return.
const QColor kBackground(128, 255, 128);
const QColor kEntryBackground(192, 255, 192);
// Label1..Label3, as the popup's entries stand.
constexpr std::array<std::string_view, 3> kEntries{"Label1", "Label2", "Label3"};

}  // namespace

PopupWindow::PopupWindow(const Form2& form2, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      form2_(form2),
      send_(std::move(send)),
      surface_(new TwipsSurface(popupDesign(), kBackground, this)) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        auto* label = new LabelButton(surface_);
        const Control& entry = surface_->place(label, kEntries[i]);
        setAccessible(label, QAccessible::Button, QString::fromUtf8(entry.text));
        label->setText(QString::fromUtf8(entry.text));
        label->setToolTip(QString::fromUtf8(entry.toolTip));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, kEntryBackground);
        label->setPalette(colours);
        // The index becomes the PopupEntry, so kEntries has to keep the order of that enum. It is
        // captured by value, as the loop is long over when a click comes.
        connect(label, &LabelButton::clicked, this, [this, i] { send_(PopupClick{static_cast<PopupEntry>(i)}); });
        entries_[i] = label;
    }
}

void PopupWindow::runModally(double pixelsPerTwip, int k, QPointF clientOrigin) {
    const PopupView& v = form2_.view();
    // Without a title bar the title is only its name for a screen reader: the kept screen's caption.
    setWindowTitle(QString::fromUtf8(keptScreenCaption(k).text));
    resize(surface_->sizeAtScale(scaleThatFits(this, surface_->designTwips(), {}, pixelsPerTwip)));
    QPoint place(static_cast<int>(std::lround(clientOrigin.x() + v.left * pixelsPerTwip)),
                 static_cast<int>(std::lround(clientOrigin.y() + v.top * pixelsPerTwip)));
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
    // Closed, the popup gives back what the window system keeps of it.
    destroy();
}

void PopupWindow::refresh() {
    const std::optional<int>& reached = form2_.view().focusedEntry;
    // An empty focusedEntry equals no index, so all three labels lose their mark.
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->setReached(reached == static_cast<int>(i));
    if (isVisible() && !form2_.view().visible) accept();
}

void PopupWindow::reject() { send_(PopupClick{PopupEntry::Cancel}); }

void PopupWindow::keyPressEvent(QKeyEvent* event) {
    // Shift+Tab arrives as Backtab and is treated as the Up arrow. A key that yields no game key
    // goes on to QDialog.
    const int qtKey = event->key() == Qt::Key_Backtab ? Qt::Key_Up : event->key();
    if (const std::optional<Key> key = qtKey == Qt::Key_Tab ? Key::Tab : gameKey(qtKey)) {
        send_(KeyPress{*key});
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace porukano
