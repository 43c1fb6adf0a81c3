// The splash window's picture, captions and timer.
#include "game/qt/splash_window.h"

#include "assets/qt/face_pictures.h"
#include "base/qt/twips_surface.h"
#include "base/qt/picture_box.h"
#include "base/qt/window_fonts.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace porukano {

namespace {

constexpr QSizeF kWindowTwips(7380, 4245);
constexpr double kDesignScale = 1.0 / 15;
constexpr int kShowMs = 2000;

QPalette background(QColor colour) {
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    return palette;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    auto* surface = new TwipsSurface(kWindowTwips, QColor(192, 192, 255), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);

    auto* frame = new QFrame(surface);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    frame->setPalette(background(QColor(192, 192, 192)));
    surface->place(frame, placedAt(150, 60, 7080, 4050));

    auto* company = new QLabel("第４学年　算数「面積」", frame);
    company->setAutoFillBackground(true);
    company->setPalette(background(QColor(192, 192, 192)));
    surface->place(company, textAt(960, 360, 5600, 480, FontFace::Gothic, 21.75, true));
    auto* product = new QLabel("ポルカノ", frame);
    surface->place(product, textAt(360, 960, 3000, 600, FontFace::Gothic, 27.75, true));

    auto* logo = new PictureBox(false, frame);
    logo->setPicture({splashLogo()});
    surface->place(logo, placedAt(120, 1200, 2775, 2775));
    product->raise();  // the title's lower edge lies over the picture

    resize(surface->sizeAtScale(kDesignScale));
    timer1_.setSingleShot(true);
    timer1_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    connect(&timer1_, &QTimer::timeout, this, &SplashWindow::finish);
}

void SplashWindow::start() {
    centreOnScreen(this);
    show();
    timer1_.start(kShowMs);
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
