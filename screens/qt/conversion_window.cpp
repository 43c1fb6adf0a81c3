// The conversion window's controls at their twips places and the forwarding of its mouse events.
#include "screens/qt/conversion_window.h"

#include "base/qt/twips_surface.h"
#include "base/qt/window_fonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace porukano {

ConversionWindow::ConversionWindow(const Form3& form3, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      form3_(form3),
      send_(std::move(send)),
      surface_(new TwipsSurface(conversionDesign(), palette().color(QPalette::Window), this)) {
    setWindowTitle("長方形に変換");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    surface_->setDrawing(&form3_.canvas());

    auto* label1 = new QLabel(surface_);
    label1->setText(QString::fromUtf8(surface_->place(label1, "Label1").text));
    command2_ = new QPushButton(surface_);
    command2_->setText(QString::fromUtf8(surface_->place(command2_, "Command2").text));
    command1_ = new QPushButton(surface_);
    command1_->setText(QString::fromUtf8(surface_->place(command1_, "Command1").text));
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
    // On a small screen the window opens smaller, in its proportions, rather than running off it.
    const double fits = scaleThatFits(this, surface_->designTwips(), {}, pixelsPerTwip);
    surface_->setMinimumSize(surface_->sizeAtScale(smallestScale(this, fits)));
    resize(surface_->sizeAtScale(fits));
    if (!placed_) {
        centreOnScreen(this);
        placed_ = true;
    }
    refresh();
    exec();
    // Closed, the window gives back what the window system keeps of it, as large as the window; its
    // surface has let go of its picture already.
    destroy();
}

void ConversionWindow::refresh() {
    const ConversionShape& shape = form3_.view().shape1;
    surface_->setOverlay(shape.visible ? std::optional(shape.place) : std::nullopt, qColor(kShapeBorder),
                         shape.opaque ? std::optional(qColor(kCarriedBlock)) : std::nullopt);
    surface_->drawingChanged();
    if (isVisible() && !form3_.view().visible) accept();
}

// The close box ends the window in the game, which then hides it.
void ConversionWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    send_(CloseBoxClick{PointerWindow::Conversion});
}

}  // namespace porukano
