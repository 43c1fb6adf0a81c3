// The splash window's picture, captions and timer.
#include "game/qt/splash_window.h"

#include "assets/qt/face_pictures.h"
#include "base/qt/twips_surface.h"
#include "base/qt/picture_box.h"
#include "base/qt/window_fonts.h"
#include "base/qt/window_placement.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace porukano {

namespace {

QPalette background(QColor colour) {
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    return palette;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      surface_(new TwipsSurface(splashDesign(), QColor(192, 192, 255), this)) {
    surface_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);

    auto* frame = new QFrame(surface_);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    frame->setPalette(background(QColor(192, 192, 192)));
    surface_->place(frame, "Frame1");

    auto* company = new QLabel(frame);
    company->setAutoFillBackground(true);
    company->setPalette(background(QColor(192, 192, 192)));
    company->setText(QString::fromUtf8(surface_->place(company, "lblCompanyProduct").text));
    auto* product = new QLabel(frame);
    product->setText(QString::fromUtf8(surface_->place(product, "lblProductName").text));

    auto* logo = new PictureBox(false, frame);
    logo->setPicture({splashLogo()});
    surface_->place(logo, "imgLogo");
    product->raise();  // the title's lower edge lies over the picture

    timer1_.setSingleShot(true);
    timer1_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    connect(&timer1_, &QTimer::timeout, this, &SplashWindow::finish);
}

void SplashWindow::start(double pixelsPerTwip) {
    resize(surface_->sizeAtScale(scaleThatFits(this, surface_->designTwips(), {}, pixelsPerTwip)));
    centreOnScreen(this);
    show();
    timer1_.start(kSplashMs);
}

// The paint is flushed to the screen once every widget of the window has painted: the signal follows
// from the event loop after that.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, &SplashWindow::painted);
    }
    return QWidget::eventFilter(watched, event);
}

// A key shows the main window at once rather than leaving the program without a window.
void SplashWindow::keyPressEvent(QKeyEvent*) { finish(); }

// Closed early (say with Alt+F4), it still gives way to the main window: the program is never left
// running without a window.
void SplashWindow::closeEvent(QCloseEvent* event) {
    finish();
    QWidget::closeEvent(event);
}

void SplashWindow::finish() {
    timer1_.stop();
    if (finished_) return;
    finished_ = true;
    emit finished();
}

}  // namespace porukano
