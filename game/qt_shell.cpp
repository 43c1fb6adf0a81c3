// Qt's timers, message boxes and modal windows behind the game's small interface to the outside.
#include "game/qt_shell.h"

#include "assets/face_pictures.h"
#include "game/canvas_widget.h"
#include "game/main_window.h"
#include "game/splash_window.h"
#include "game/window_fonts.h"
#include "settings/settings_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>

namespace porukano {

// Runs the game on Qt. start() shows the splash, whose finished signal loads the game and brings
// up the main window; a timer's timeout then ticks the game and copies its state to that window.
// In the other direction, the game's requests to set timers, ask questions, open the settings or
// end become Qt calls.
void setUpApplication() {
    QApplication::setApplicationName("porukano");
    QApplication::setWindowIcon(programIcon());
    // Message boxes and menus speak Japanese in a Japanese face, whatever the desktop's default.
    QApplication::setFont(windowFont(FontFace::Gothic, 9, 1.0 / 15));
}

// Members are initialised in the order the class declares them, whatever this list says:
// mainWindow_ needs game_, and settingsWindow_ needs both.
QtShell::QtShell()
    : game_(std::make_unique<Game>(*this)),
      mainWindow_(std::make_unique<MainWindow>(*game_)),
      settingsWindow_(std::make_unique<SettingsWindow>(*game_, [this] { mainWindow_->refresh(); },
                                                       mainWindow_.get())),
      splash_(std::make_unique<SplashWindow>()) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // Precise timers keep the die's 50 ms cadence.
        timers_[i].setTimerType(Qt::PreciseTimer);
        // A timer's index in timers_ is its TimerId value, here and in setTimerInterval.
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { tickAndRefresh(static_cast<TimerId>(i)); });
    }
    connect(splash_.get(), &SplashWindow::finished, this, &QtShell::showMainWindow);
}

QtShell::~QtShell() = default;

void QtShell::start() {
    game_->splashLoad();
    splash_->start();
}

void QtShell::showMainWindow() {
    game_->mainWindowLoad();
    mainWindow_->refresh();
    centreOnScreen(mainWindow_.get());
    // Shown before the splash closes, so that a window is on screen throughout.
    mainWindow_->show();
    splash_->close();
}

void QtShell::tickAndRefresh(TimerId timer) {
    game_->tick(timer);
    // Only Timer1 counts as a die tick, which makes the window load the face picture again.
    mainWindow_->refresh(timer == TimerId::Timer1);
}

void QtShell::setTimerInterval(TimerId timer, int ms) {
    QTimer& qtTimer = timers_[static_cast<std::size_t>(timer)];
    // Zero must stop the timer: Qt would fire a 0 ms timer on every pass of the event loop.
    // Starting a running timer restarts it with the new interval.
    if (ms > 0) {
        qtTimer.start(ms);
    } else {
        qtTimer.stop();
    }
}

// Queued, so the tick runs from the event loop after the game's current call has returned, not
// inside it.
void QtShell::postFinalDieTick() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            game_->deliverFinalDieTick();
            mainWindow_->refresh(true);
        },
        Qt::QueuedConnection);
}

long long QtShell::millisecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay(); }

bool QtShell::askOkCancel(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, "ポルカノ", QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                    mainWindow_.get());
    box.button(QMessageBox::Cancel)->setText("キャンセル");
    box.setFont(windowFont(FontFace::Gothic, 9, mainWindow_->surface()->pixelsPerTwip()));
    // exec() runs its own event loop, so timers still tick while the box is open. Escape counts as
    // Cancel and gives false.
    return box.exec() == QMessageBox::Ok;
}

void QtShell::showModal(ModalWindow window) {
    switch (window) {
        case ModalWindow::Settings:
            settingsWindow_->showModally(mainWindow_->surface()->pixelsPerTwip());
            break;
    }
}

void QtShell::endProgram() {
    // Stopped first, so that no tick reaches the game while the windows close.
    for (QTimer& timer : timers_) timer.stop();
    QApplication::closeAllWindows();
    QApplication::quit();
}

}  // namespace porukano
