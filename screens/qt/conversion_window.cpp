// The conversion window's controls at their twips places and the forwarding of its mouse events.
#include "screens/qt/conversion_window.h"

#include "base/qt/twips_surface.h"
#include "base/qt/window_fonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace porukano {

namespace {

constexpr QSizeF kClientTwips(8010, 8550);
const QColor kShapeBorder(192, 192, 0);
const QColor kCarriedBlock(255, 255, 255);

TwipsPlacement at(double left, double top, double width, double height) {
    return textAt(left, top, width, height, FontFace::Gothic, 9);
}

}  // namespace

ConversionWindow::ConversionWindow(const Form3& form3, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      form3_(form3),
      send_(std::move(send)),
      surface_(new TwipsSurface(kClientTwips, palette().color(QPalette::Window), this)) {
    setWindowTitle("長方形に変換");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    surface_->setDrawing(&form3_.canvas());
    // Three quarters of the design size keeps its 9-point texts legible.
    surface_->setMinimumSize(surface_->sizeAtScale(0.75 / 15));

    surface_->place(new QLabel("ドラッグで選択・右クイックで９０度回転します。", surface_), at(480, 8040, 4215, 255));
    command2_ = new QPushButton("印刷", surface_);
    surface_->place(command2_, at(5280, 8040, 1095, 375));
    command1_ = new QPushButton("キャンセル", surface_);
    surface_->place(command1_, at(6720, 8040, 1095, 375));
    connect(command2_, &QPushButton::clicked, this, [this] { send_(ConversionButtonClick{ConversionButton::Print}); });
    connect(command1_, &QPushButton::clicked, this, [this] { send_(ConversionButtonClick{ConversionButton::Cancel}); });

    connect(surface_, &TwipsSurface::pressed, this,
            [this](Qt::MouseButton button, QPointF twips) { sendMouse(MouseAction::Press, button, twips); });
    connect(surface_, &TwipsSurface::moved, this,
            [this](QPointF twips) { sendMouse(MouseAction::Move, Qt::NoButton, twips); });
    connect(surface_, &TwipsSurface::released, this,
            [this](Qt::MouseButton button, QPointF twips) { sendMouse(MouseAction::Release, button, twips); });
}

void ConversionWindow::sendMouse(MouseAction action, Qt::MouseButton button, QPointF twips) {
    send_(MouseEvent{PointerWindow::Conversion, action, gameButton(button), twips.x(), twips.y()});
}

void ConversionWindow::runModally(double pixelsPerTwip) {
    QSize size = surface_->sizeAtScale(pixelsPerTwip);
    // On a small screen the window opens smaller, in its proportions, rather than running off it.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
        const QSize room = screen->availableGeometry().size() * 0.9;
        if (size.width() > room.width() || size.height() > room.height()) size.scale(room, Qt::KeepAspectRatio);
    }
    resize(size);
    if (!placed_) {
        centreOnScreen(this);
        placed_ = true;
    }
    refresh();
    exec();
}

void ConversionWindow::refresh() {
    const ConversionShape& shape = form3_.view().shape1;
    surface_->setOverlay(shape.visible ? std::optional(shape.place) : std::nullopt, kShapeBorder,
                         shape.opaque ? std::optional(kCarriedBlock) : std::nullopt);
    surface_->drawingChanged();
    if (isVisible() && !form3_.view().visible) accept();
}

// The close box ends the window in the game, which then hides it.
void ConversionWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    send_(CloseBoxClick{PointerWindow::Conversion});
}

}  // namespace porukano
