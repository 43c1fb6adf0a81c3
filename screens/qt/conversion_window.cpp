// The conversion window's controls at their twips places and the forwarding of its mouse events.
#include "screens/qt/conversion_window.h"

#include "base/qt/accessible_roles.h"
#include "base/qt/twips_surface.h"
#include "base/qt/window_fonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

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
    surface_->setMinimumSize(surface_->sizeAtScale(kSmallestLegibleShare * kDesignPixelsPerTwip));

    auto* label1 = new QLabel(surface_);
    const Control& hint = surface_->place(label1, "Label1");
    label1->setText(QString::fromUtf8(hint.text));
    label1->setToolTip(QString::fromUtf8(hint.toolTip));
    setAccessible(surface_, QAccessible::Canvas, QString::fromUtf8(conversionDesign().control("Area").spoken));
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
    // The grid has the keyboard's focus; キャンセル, which ends the window, takes it only by Tab, and
    // neither button is pressed by an Enter meant for the grid.
    connect(surface_, &TwipsSurface::keyPressed, this, [this](Key key) { send_(KeyPress{key}); });
    surface_->setFocusPolicy(Qt::StrongFocus);
    for (QPushButton* button : {command2_, command1_}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
    }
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
    surface_->setFocus();
    exec();
}

void ConversionWindow::refresh() {
    // Around the area's frame, outside its lines, for the size of this opening.
    const double outside = kConversionArea.lineAt(form3_.areaCells()) + 70;
    surface_->setFocusFrame(Rectangle{30, 30, outside - 30, outside - 30});
    const ConversionShape& shape = form3_.view().shape1;
    std::vector<SurfaceShape> shapes;
    if (shape.visible) {
        shapes.push_back({shape.place, qColor(kShapeBorder), shape.opaque ? std::optional(qColor(kCarriedBlock)) : std::nullopt});
    }
    if (const auto& cursor = form3_.view().keyCursor) {
        shapes.push_back({kConversionArea.cell(cursor->column, cursor->row), qColor(kKeyCursor), std::nullopt,
                          kKeyCursorPenTwips});
    }
    surface_->setShapes(std::move(shapes));
    announceDescription(surface_, QString::fromStdString(form3_.cursorText()));
    surface_->drawingChanged();
    if (isVisible() && !form3_.view().visible) accept();
}

// The close box ends the window in the game, which then hides it.
void ConversionWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    send_(CloseBoxClick{PointerWindow::Conversion});
}

}  // namespace porukano
