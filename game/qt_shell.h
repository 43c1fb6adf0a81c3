// The program around the game: it owns the windows, runs the four timers and asks the questions.
#pragma once

#include "game/game.h"
#include "game/shell.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <memory>

namespace porukano {

// The program's name, icon and Japanese default font, set once before any window is made.
void setUpApplication();

class MainWindow;
class SettingsWindow;
class SplashWindow;

class QtShell : public QObject, public Shell {
    Q_OBJECT

public:
    QtShell();
    ~QtShell() override;

    // The splash window first; 2000 ms later, or at a key, the main window.
    void start();
    // The splash has gone: the main window is loaded and shown.
    void showMainWindow();

    Game& game() { return *game_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    SettingsWindow& settingsWindow() { return *settingsWindow_; }
    SplashWindow& splashWindow() { return *splash_; }

    void setTimerInterval(TimerId timer, int ms) override;
    void postFinalDieTick() override;
    long long millisecondsSinceMidnight() override;
    bool askOkCancel(const std::string& text) override;
    void showModal(ModalWindow window) override;
    void endProgram() override;

private:
    void tickAndRefresh(TimerId timer);

    std::array<QTimer, kTimerCount> timers_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<SplashWindow> splash_;
};

}  // namespace porukano
