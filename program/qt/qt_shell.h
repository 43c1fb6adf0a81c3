// The program around the game: it owns the windows, runs the four timers, shows the windows and
// message boxes the game asks for, and prints.
#pragma once

#include "program/program.h"
#include "base/shell.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <deque>
#include <memory>

namespace porukano {

// The program's name, icon and Japanese default font, set once before any window is made.
void setUpApplication();

// Qt's widgets cannot paint below one device pixel to the pixel: at QT_SCALE_FACTOR 0.5 each window
// shows a quarter of its contents at twice their size. Before the application starts, a factor below
// 1 is taken out of Qt's hands (QT_SCALE_FACTOR becomes 1) and returned, for the windows to open at
// that share of their design size themselves; 1 otherwise. A factor no window can be shown at (0, a
// negative one, inf, 1e9, a word) is said once on standard error and replaced by 1.
double takeScaleFactorBelowOne();

class ConversionWindow;
class MainWindow;
class ProjectorWindow;
class ResultCardWindow;
class PopupWindow;
class PrintQueue;
class SettingsWindow;
class SplashWindow;

class QtShell : public QObject, public Shell {
    Q_OBJECT

public:
    // The windows open at `windowShare` of their design size, or smaller where the screen has no room.
    explicit QtShell(double windowShare = 1);
    ~QtShell() override;

    // The splash window first, and the other windows built while it stands; 2000 ms later, or at a
    // key, the main window.
    void start(const StartOptions& options = {});
    // Once the main window shows, the settings window opens with the class code's field to type in:
    // the desktop entry's action for a lesson with a code.
    void askForClassCodeAtStart() { askClassCode_ = true; }
    // The school's page, for the QR code of the class's view of the code (--site-address); before start.
    void setSiteAddress(std::string address) { siteAddress_ = std::move(address); }
    // The main, settings, popup and conversion windows, once: asked for before the splash has been
    // painted, they are built at once.
    void buildWindows();
    bool windowsBuilt() const { return mainWindow_ != nullptr; }
    // The splash has gone: the main window is loaded and shown.
    void showMainWindow();

    const Program& program() const { return *program_; }
    // For a test's set-up only: the windows change the program through send().
    Program& program() { return *program_; }
    MainWindow& mainWindow() { return (buildWindows(), *mainWindow_); }
    SettingsWindow& settingsWindow() { return (buildWindows(), *settingsWindow_); }
    PopupWindow& popupWindow() { return (buildWindows(), *popupWindow_); }
    ConversionWindow& conversionWindow() { return (buildWindows(), *conversionWindow_); }
    ProjectorWindow& projectorWindow() { return (buildWindows(), *projectorWindow_); }
    ResultCardWindow& resultCardWindow() { return (buildWindows(), *resultCardWindow_); }
    SplashWindow& splashWindow() { return *splash_; }

    // Every event of every window comes in here: the program handles it, then the windows show it.
    void send(const Event& event);

    void setTimerInterval(TimerId timer, int ms) override;
    void postFinalDieTick() override;
    // The message box opens once the event is done.
    void ask() override {}
    // One box at a time: what comes while one is shown waits for it to close.
    void tell(const Sentence& text) override;
    // The box of tell() shown now, if any.
    QMessageBox* toldBox() const { return toldBox_; }
    void print(const Page& page) override;
    void endProgram() override;

    // SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C) end the program as 終了 does, without
    // asking: the windows close and the pages still waiting go into PDF files. A second such signal
    // ends it at once. For one shell of the process.
    void endOnSignals();
    // The program ends now, without a question: every window's loop ends, then main's.
    void endNow();

private:
    // After every event: the windows show the game's state, then what the game asked for opens.
    void afterEvent();
    void switchReadings();
    void refreshAll(bool dieTicked = false);
    // Opens the next message box or modal window the game asked for, each in a nested loop of its own;
    // false when there is none.
    bool openWhatTheGameAsks();
    void answerInMessageBox();
    void showNextTold();
    QWidget* topWindow() const;

    std::array<QTimer, kTimerCount> timers_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<PopupWindow> popupWindow_;
    std::unique_ptr<ConversionWindow> conversionWindow_;
    std::unique_ptr<ProjectorWindow> projectorWindow_;
    std::unique_ptr<ResultCardWindow> resultCardWindow_;
    std::string siteAddress_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<PrintQueue> printQueue_;
    double windowShare_;
    // Which of the message box, settings, popup and conversion window waits in a loop now.
    bool boxOpen_ = false;
    std::array<bool, 3> running_{};
    bool endingNow_ = false;
    bool askClassCode_ = false;
    std::deque<QString> told_;  // what tell() has still to show
    QPointer<QMessageBox> toldBox_;
};

}  // namespace porukano
