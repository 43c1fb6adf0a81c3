// The conversion window's controls at their twips places and the forwarding of its mouse events.
#include "screens/qt/conversion_window.h"

#include "base/qt/accessible_roles.h"
#include "base/qt/control_style.h"
#include "base/qt/phrase_text.h"
#include "base/qt/ruby_text.h"
#include "base/qt/twips_surface.h"
#include "base/qt/window_fonts.h"
#include "base/qt/window_placement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace porukano {

namespace {

// A refused block shakes as the browser's page shakes it: pixels aside, one step after another.
constexpr std::array kShakePixels{-5, 5, -4, 3, 0};
constexpr int kShakeStepMs = 64;

}  // namespace

ConversionWindow::ConversionWindow(const Form3& form3, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      form3_(form3),
      send_(std::move(send)),
      surface_(new TwipsSurface(conversionDesignWithAids(), palette().color(QPalette::Window), this)),
      shake_(new QTimer(this)),
      shakeStep_(kShakePixels.size()) {
    setWindowTitle(QString::fromUtf8(conversionDesign().caption.text));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    surface_->setDrawing(&form3_.canvas());

    auto* label1 = new QLabel(surface_);
    const Control& hint = surface_->place(label1, "Label1");
    label1->setText(QString::fromUtf8(hint.text));
    label1->setToolTip(QString::fromUtf8(hint.toolTip));
    setAccessible(surface_, QAccessible::Canvas, QString::fromUtf8(conversionDesign().control("Area").spoken));
    command2_ = addButton("Command2", ConversionButton::Print);
    command1_ = addButton("Command1", ConversionButton::Cancel);
    buildAidsControls();
    // Without the aids the window is as designed; their controls wait below its bottom edge.
    surface_->setDesign(conversionDesign());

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
    shake_->setInterval(kShakeStepMs);
    connect(shake_, &QTimer::timeout, this, [this] {
        if (++shakeStep_ + 1 >= kShakePixels.size()) shake_->stop();
        showShapes(form3_.view());
    });
    for (QPushButton* button : {command2_, command1_, command3_, command4_, command5_, command6_}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);
        useControlStyle(button);
    }
}

QPushButton* ConversionWindow::addButton(std::string_view name, ConversionButton button) {
    auto* pushButton = new QPushButton(surface_);
    const Control& control = surface_->place(pushButton, name);
    pushButton->setText(QString::fromUtf8(control.text));
    pushButton->setToolTip(QString::fromUtf8(control.toolTip));
    connect(pushButton, &QPushButton::clicked, this, [this, button] { send_(ConversionButtonClick{button}); });
    return pushButton;
}

void ConversionWindow::buildAidsControls() {
    label2_ = new QLabel(surface_);
    label2_->setToolTip(QString::fromUtf8(surface_->place(label2_, "Label2").toolTip));
    command3_ = addButton("Command3", ConversionButton::Check);
    command4_ = addButton("Command4", ConversionButton::Hint);
    command5_ = addButton("Command5", ConversionButton::Undo);
    command6_ = addButton("Command6", ConversionButton::Restart);
    // What たしかめる and ヒント say is said to a screen reader too.
    label3_ = new NoticeLabel(surface_);
    surface_->place(label3_, "Label3");
    label3_->setWordWrap(true);
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label3_->setFrameShape(QFrame::Box);
    label3_->setAutoFillBackground(true);
    label3_->setBackgroundRole(QPalette::Base);
    for (QWidget* control : aidsControls()) control->hide();
}

std::array<QWidget*, 6> ConversionWindow::aidsControls() const {
    return {label2_, command3_, command4_, command5_, command6_, label3_};
}

void ConversionWindow::sendMouse(MouseAction action, Qt::MouseButton button, QPointF twips) {
    send_(MouseEvent{PointerWindow::Conversion, action, gameButton(button), twips.x(), twips.y()});
}

void ConversionWindow::runModally(double pixelsPerTwip) {
    const bool aids = form3_.view().aids.shown;
    surface_->setDesign(aids ? conversionDesignWithAids() : conversionDesign());
    for (QWidget* control : aidsControls()) control->setVisible(aids);
    // On a small screen the window opens smaller, in its proportions, rather than running off it.
    const double fits = scaleThatFits(this, surface_->designTwips(), {}, pixelsPerTwip);
    surface_->setMinimumSize(surface_->sizeAtScale(smallestScale(this, fits)));
    // The layout takes the surface's new minimum now, or it would hold the window at the old one.
    layout()->activate();
    resize(surface_->sizeAtScale(fits));
    if (!placed_) {
        centreOnScreen(this);
        placed_ = true;
    }
    refresh();
    surface_->setFocus();
    exec();
    // Closed, the window gives back what the window system keeps of it, as large as the window; its
    // surface has let go of its picture already.
    destroy();
}

void ConversionWindow::refresh() {
    const ConversionView& view = form3_.view();
    surface_->setFocusFrame(conversionFocusFrame(form3_.areaCells()));
    if (view.refusals != shownRefusals_) {
        shownRefusals_ = view.refusals;
        shakeStep_ = 0;
        shake_->start();
    }
    showShapes(view);
    setSpokenDescription(surface_, shownText(form3_.cursorText()));
    surface_->drawingChanged();
    showAids(view.aids);
    if (isVisible() && !form3_.view().visible) accept();
}

int ConversionWindow::shakeOffset() const {
    return shakeStep_ < kShakePixels.size() && form3_.view().shape1.opaque ? kShakePixels[shakeStep_] : 0;
}

// The carried block (aside while it shakes) and the key cursor over the drawing.
void ConversionWindow::showShapes(const ConversionView& view) {
    const ConversionShape& shape = view.shape1;
    std::vector<SurfaceShape> shapes;
    if (shape.visible) {
        const DisplayList* carried = view.aids.shown ? &form3_.carriedCells() : nullptr;
        const ShapeLook look = form3_.shape1Look();
        const double shift = shakeOffset() / surface_->pixelsPerTwip();
        Rectangle place = shape.place;
        place.left += shift;
        shapes.push_back({place, qColor(look.border), look.interior ? std::optional(qColor(*look.interior)) : std::nullopt,
                          look.penTwips, carried, carried ? carried->clearCount() : 0, shift});
    }
    if (const auto& cursor = view.keyCursor) {
        shapes.push_back({kConversionArea.cell(cursor->column, cursor->row), qColor(kKeyCursor), std::nullopt,
                          kKeyCursorPenTwips});
    }
    surface_->setShapes(std::move(shapes));
}

void ConversionWindow::showAids(const ConversionAids& aids) {
    if (!aids.shown) return;
    label2_->setText(QString::fromStdString(aids.label2));
    // What たしかめる or ヒント said wraps between its phrases; a screen reader is told the sentence
    // itself, once, as it changes.
    const QString said = QString::fromStdString(aids.label3);
    if (spokenForm(said) != label3_->accessibleName()) announce(label3_, said);
    label3_->setText(wrappingAtPhrases(aids.label3));
    command5_->setEnabled(aids.command5Enabled);
    command6_->setEnabled(aids.command5Enabled);
}

void ConversionWindow::reject() { send_(ConversionButtonClick{ConversionButton::Cancel}); }

// The close box ends the window in the game, which then hides it.
void ConversionWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    send_(CloseBoxClick{PointerWindow::Conversion});
}

}  // namespace porukano
