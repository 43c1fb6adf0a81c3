// A monkey on the real windows, offscreen: random presses, moves and releases anywhere, menu items, the
// die, the captions, the popup's entries, the conversion window's surface and buttons, the settings'
// controls, keys (おまけ's R, Y and Delete among them), and message boxes answered at random; the Print
// menu's items include 記録, which prints only with 学習サポート. The invariants hold after every action, every
// modal window gets closed again, and from wherever the monkey leaves the game a new one can be played.
#include "base/qt/label_button.h"
#include "game/qt/main_window.h"
#include "base/qt/picture_box.h"
#include "program/qt/qt_shell.h"
#include "game/qt/splash_window.h"
#include "base/qt/twips_surface.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/popup_window.h"
#include "settings/qt/settings_window.h"
#include "support/invariants.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace porukano;

namespace {

// At most this many actions and this much time for the whole run; a pause between two actions now
// and then lets the die and the computer's turn go on.
constexpr int kMostActions = 30000;
// Whichever of the two limits is reached first ends the run. step looks at the budget only when no
// probe is under way, so the last probe and the way out through the Quit menu still run after it,
// on top of this time.
constexpr qint64 kMostMilliseconds = 20000;
// Every so many actions the way back to play is tried: close what is open, レベル１, a roll.
constexpr int kProbeEvery = 4000;
// note drops the oldest entry beyond this number, and fail copies what is left, so a report shows
// the way that led to the break.
constexpr int kLastActionsShown = 25;

// Qt's buttons() tells what is held after the event: a press counts its own button, a release no
// longer does. A move carries no held button here, even when it comes between a press and its
// release.
QMouseEvent mouseEvent(QWidget* target, QEvent::Type type, QPointF pixels, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    return QMouseEvent(type, pixels, target->mapToGlobal(pixels), button, held, Qt::NoModifier);
}

class Monkey {
public:
    // The seed fixes the row of choices, not the whole run: the time budget and the program's own
    // timers depend on the machine. The clock starts here, so the budget counts from construction.
    explicit Monkey(unsigned seed) : chance_(seed) { clock_.start(); }

    // Sessions of the program one after another, until the budget is spent; a session ends when the
    // monkey quits the program.
    void run() {
        while (!budgetSpent()) playOneSession();
    }

    std::vector<std::string> failures;
    int actions = 0;
    int sessions = 0;
    int probes = 0;
    int modalsSeen = 0;
    int recordSheets = 0;  // 記録 chosen with 学習サポート on
    int bonusKeys = 0;     // R, Y or Delete on the board in おまけ
    qint64 elapsed() const { return clock_.elapsed(); }

private:
    // Each value names what the probe has done so far: Started after the menu item, Rolling after
    // the click that starts the die, Stopping after the click that stops it. The step that finds
    // the value does the next thing.
    enum class Probe { None, Closing, Started, Rolling, Stopping };

    bool budgetSpent() const { return actions >= kMostActions || clock_.elapsed() >= kMostMilliseconds; }

    void playOneSession() {
        ++sessions;
        shell_ = std::make_unique<QtShell>();
        checker_ = std::make_unique<InvariantChecker>(shell_->program());
        session_ = std::make_unique<QObject>();
        shell_->start();
        // A key on the splash brings the main window at once.
        QTest::keyClick(&shell_->splashWindow(), Qt::Key_Space);
        // loop_ points at this local loop, so it is good only until exec returns. The first step
        // is arranged before exec and runs once the loop turns.
        QEventLoop loop;
        loop_ = &loop;
        schedule(0);
        loop.exec();
        loop_ = nullptr;
        quitting_ = false;
        quitSteps_ = 0;
        // Torn down in the reverse order of building: first the owner of the timers, then the
        // checker, which was built on the shell's program, then the shell.
        session_.reset();
        checker_.reset();
        shell_.reset();
    }

    // The next step comes from a timer of its own, so it also runs inside a modal window's loop.
    void schedule(int ms) {
        QTimer::singleShot(ms, session_.get(), [this] { step(); });
    }

    // The order matters: the invariants are checked even on a program that has just ended, an
    // ended program gets no further step, and quitting and the probe come before ordinary actions.
    void step() {
        // Finds what the program's own timers broke since the last action, such as a tick of the
        // die.
        checkNow("between actions");
        if (shell_->program().hasEnded()) {
            // Nothing is scheduled on this path, so the chain of steps ends here. If a modal
            // window's loop is still running, loop_ leaves once control has come back to it.
            loop_->quit();
            return;
        }
        if (quitting_) return quitStep();
        // A budget that runs out during a session also goes through a probe first, since quitting_
        // is set only at a probe's end. Probe steps do not raise actions, so a probe begun at 4000
        // puts the next one at 8000.
        if (probe_ == Probe::None && (budgetSpent() || actions >= nextProbeAt_)) {
            probe_ = Probe::Closing;
            nextProbeAt_ = actions + kProbeEvery;
        }
        if (probe_ != Probe::None) {
            probeStep();
            return;
        }
        ++actions;
        // One step in a hundred is followed by 10 to 99 ms of quiet; the others go on as soon as
        // the loop is free.
        const int pause = pick(100) == 0 ? 10 + pick(90) : 0;
        // Must come before act: if act opens a modal window, this pending step is what later
        // closes it. Scheduled afterwards, it would never come, as act would still be waiting.
        schedule(pause);
        act();
        // When act opened a modal window, this runs only after that window has closed and other
        // steps have acted in between. checker_ is still alive, because loop.exec cannot return
        // before this call has.
        checkNow("after the last action");
    }

    // --- choosing an action by the window on top

    void act() {
        // Input goes only to the window on top, the one a user could reach. Message boxes are told
        // by their type, the program's own windows by their address.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) ++modalsSeen;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) return answer(box);
        if (modal == &shell_->settingsWindow()) return settings();
        if (modal == &shell_->popupWindow()) return popup();
        if (modal == &shell_->conversionWindow()) return conversion();
        if (modal) return closeBox("an unknown modal window", modal);
        mainWindow();
    }

    void mainWindow() {
        MainWindow& window = shell_->mainWindow();
        const int what = pick(100);
        if (what < 3) return modeItem(pick(3) == 0 ? "omake" : pick(2) == 0 ? "l1" : "l2");
        if (what < 4) return menuItem("settei");
        if (what < 5) return menuItem("gameend");
        if (what < 6 && pick(5) == 0) return recordSheet();
        if (what < 6) return menuItem("gamen" + std::to_string(1 + pick(4)));
        if (what < 22) return clickDie();
        if (what < 24) return click("強制終了", window.quitButton());
        if (what < 26) {
            const int k = pick(kKeptScreens);
            note("a press on caption " + std::to_string(k));
            LabelButton* caption = window.caption(k);
            return QTest::mousePress(caption, randomButton(), {}, randomPoint(caption->size()).toPoint());
        }
        if (what < 27) return closeBox("the main window", &window);
        if (what < 30) return key(&window);
        if (what < 45) return placeRolledSquare();
        mouse(window.surface());
    }

    void modeItem(const std::string& name) {
        // The checker hears of the start before it happens, as it does in the probe. Menu items
        // that start no mode go straight to menuItem.
        checker_->beforeModeStart();
        menuItem(name);
    }

    void menuItem(const std::string& name) {
        note("menu " + name);
        shell_->mainWindow().menuAction(QString::fromStdString(name))->trigger();
    }

    // 記録 of the Print menu, which prints only with 学習サポート.
    void recordSheet() {
        if (shell_->program().form1().view().aids.shown) ++recordSheets;
        menuItem("kiroku");
    }

    void clickDie() {
        note("a click on the die");
        checker_->beforeDieClick();
        QTest::mouseClick(shell_->mainWindow().die(), Qt::LeftButton);
    }

    // A press on a valid place of the rolled square, as a pupil aims; the game then goes on to its end.
    void placeRolledSquare() {
        const Form1& game = shell_->program().form1();
        std::vector<QPointF> places;
        // With no square showing the outer loop ends at once, places stays empty and the press
        // becomes a mouse event anywhere.
        for (int x = 1; x <= kFieldCells && game.view().shape1.visible; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) {
                if (isValidPlacement(game.state().board, x, y, game.state().side, kRed)) {
                    // The centre of cell (x, y) in the surface's own units: cells are 300 wide and
                    // the first begins at 100. Column 13 runs from 3700 to 4000, and 300 * 13 - 50
                    // = 3850 is its middle.
                    places.emplace_back(300 * x - 50, 300 * y - 50);
                }
            }
        }
        if (places.empty()) return mouse(shell_->mainWindow().surface());
        TwipsSurface* surface = shell_->mainWindow().surface();
        // toPixels takes the window's present scale into account, so the press hits the cell at
        // whatever size the window has.
        const QPointF at = surface->toPixels(places[static_cast<std::size_t>(pick(static_cast<int>(places.size())))]);
        note("a press on a valid place");
        send(surface, QEvent::MouseMove, at, Qt::NoButton);
        send(surface, QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(surface, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }

    void answer(QMessageBox* box) {
        const QList<QAbstractButton*> buttons = box->buttons();
        // Mostly the quit box is cancelled, so that a session lasts.
        const bool quitting = box->text() == "終了します";
        // Esc comes before the choice of a button, so the quit box gets it in one case out of ten
        // too.
        if (pick(10) == 0) {
            note("Esc on a message box");
            return QTest::keyClick(box, Qt::Key_Escape);
        }
        QAbstractButton* chosen = box->button(QMessageBox::Cancel);
        // A box without a Cancel button, or any box but the quit box, gets one of its buttons at
        // random. The quit box does so in one case out of six; with two buttons, OK is then
        // clicked in 9/10 * 1/6 * 1/2 = 7.5 % of its answers.
        if (!chosen || !quitting || pick(6) == 0) chosen = buttons[pick(static_cast<int>(buttons.size()))];
        note("message box \"" + box->text().toStdString() + "\": " + chosen->text().toStdString());
        chosen->click();
    }

    void settings() {
        SettingsWindow& window = shell_->settingsWindow();
        // Plain digits mixed with fractions, signs, an exponent, letters, full-width digits, a
        // leading full-width space, nothing at all and a character that takes two QChars.
        static const std::vector<QString> texts{"1", "2", "3", "4", "5", "6", "0", "7", "2.5", "３", "　５", "",
                                                "abc", "-1", "+6", ".5", "6.", "1e1", "９９９", "💥"};
        const int what = pick(100);
        if (what < 25) {
            QComboBox* combo = pick(2) == 0 ? window.combo1() : window.combo2();
            const QString text = texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))];
            note("a limit typed: " + text.toStdString());
            // Half the time the text is replaced in one go; otherwise it is typed over the
            // selection key by key, so the field passes through the partial texts. For the empty
            // text type sends no key, and the old text stays.
            if (pick(2) == 0) return combo->setEditText(text);
            combo->lineEdit()->selectAll();
            return type(combo->lineEdit(), text);
        }
        if (what < 35) {
            QComboBox* combo = pick(2) == 0 ? window.combo1() : window.combo2();
            note("a limit chosen");
            return combo->setCurrentIndex(pick(combo->count()));
        }
        if (what < 50) return click("a strategy", window.option1(pick(2)));
        if (what < 70) return click("a check box", window.checkBox(static_cast<CheckBox>(pick(6))));
        if (what < 80) return key(&window);
        if (what < 83) return closeBox("the settings window", &window);
        click("OK", window.okButton());
    }

    void popup() {
        PopupWindow& window = shell_->popupWindow();
        const int what = pick(100);
        if (what < 10) return key(&window);
        // Of 100 choices 30 fall on entry 0, which leads to the conversion window, 15 on entry 1
        // and 45 on entry 2, by which the probe closes the popup; the first 10 were keys.
        const int entry = what < 40 ? 0 : what < 55 ? 1 : 2;
        click("popup entry " + std::to_string(entry), window.entry(entry), pick(5) == 0 ? randomButton() : Qt::LeftButton);
    }

    void conversion() {
        ConversionWindow& window = shell_->conversionWindow();
        const int what = pick(100);
        if (what < 3) return click("印刷", window.printButton());
        if (what < 6) return click("キャンセル", window.cancelButton());
        if (what < 8) return closeBox("the conversion window", &window);
        if (what < 11) return key(&window);
        if (what < 50) return conversionOnRed();
        // While the button is hidden, 50 to 55 fall through to a mouse event anywhere.
        if (what < 56 && window.checkButton()->isVisible()) return aidsButton(window);
        mouse(window.surface());
    }

    // たしかめる, ヒント or もどす, shown with 学習サポート.
    void aidsButton(ConversionWindow& window) {
        const std::array<std::pair<const char*, QPushButton*>, 3> buttons{
            {{"たしかめる", window.checkButton()}, {"ヒント", window.hintButton()}, {"もどす", window.undoButton()}}};
        const auto& [name, button] = buttons[static_cast<std::size_t>(pick(3))];
        click(name, button);
    }

    // Presses, moves and releases on and next to the red cells, where selections start and grow.
    void conversionOnRed() {
        const ShapeGrid& grid = shell_->program().module1().conversion.shapegrid;
        std::vector<QPointF> red;
        // The grid is used from index 1, and kShapeGridCells itself is excluded, unlike
        // kFieldCells in the loops over the board.
        for (int i = 1; i < kShapeGridCells; ++i) {
            for (int j = 1; j < kShapeGridCells; ++j) {
                if (grid[i][j] == kRed) red.emplace_back(300 * i - 50, 300 * j - 50);
            }
        }
        TwipsSurface* surface = shell_->conversionWindow().surface();
        if (red.empty()) return mouse(surface);
        QPointF at = red[static_cast<std::size_t>(pick(static_cast<int>(red.size())))];
        // Shifts the point by -1 to 3 cells each way, more to the right and down than back. From
        // cell (1, 1), whose centre is at 250, x can become -50 to 1150, so the point may also lie
        // off the grid.
        at += QPointF(300 * (pick(5) - 1), 300 * (pick(5) - 1));
        static const std::array<QEvent::Type, 3> kinds{QEvent::MouseButtonPress, QEvent::MouseMove,
                                                       QEvent::MouseButtonRelease};
        // One event a call, so a press, its moves and its release come from separate steps with
        // other actions between them, and a release may come without a press.
        const QEvent::Type kind = kinds[static_cast<std::size_t>(pick(3))];
        note("a mouse event near red in the conversion window");
        send(surface, kind, surface->toPixels(at), kind == QEvent::MouseMove ? Qt::NoButton : randomButton());
    }

    // --- the probe: every modal window closed by its own way out, then レベル１ and one roll

    void probeStep() {
        QWidget* modal = QApplication::activeModalWidget();
        switch (probe_) {
            case Probe::None: break;
            case Probe::Closing:
                // Closing goes one window a step from the top down and stays in this state until
                // no modal window is left. The limit keeps a window that will not close, or opens
                // again, from holding the run forever.
                if (++probeClosings_ > 20) {
                    fail("a modal window does not close: " + std::string(modal ? modal->metaObject()->className() : "?"));
                    return endProbe();
                }
                // Before the closing or the menu item, for the same reason as in step; the failure
                // above has not scheduled, because endProbe does.
                schedule(0);
                if (modal) return closeByItsWayOut(modal);
                probe_ = Probe::Started;
                checker_->beforeModeStart();
                note("the probe: menu l1");
                shell_->mainWindow().menuAction("l1")->trigger();
                return;
            case Probe::Started:
                probe_ = Probe::Rolling;
                // The wait lets the die's timer tick before the next click stops it.
                schedule(150);
                return clickDie();
            case Probe::Rolling:
                probe_ = Probe::Stopping;
                // The wait leaves time for the final tick after the stop, which gives red its
                // square, before the next state looks for it.
                schedule(100);
                return clickDie();
            case Probe::Stopping:
                ++probes;
                if (!InvariantChecker::redHasItsFirstSquare(shell_->program())) {
                    fail("after レベル１ and one roll red has no first square");
                }
                return endProbe();
        }
    }

    void closeByItsWayOut(QWidget* modal) {
        note(std::string("the probe closes ") + modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QAbstractButton* cancel = box->button(QMessageBox::Cancel);
            // Cancel comes first, so that the probe does not end the program when it meets the
            // quit box. A box without Cancel gets its first button.
            return (cancel ? cancel : box->buttons().front())->click();
        }
        if (modal == &shell_->settingsWindow()) return QTest::mouseClick(shell_->settingsWindow().okButton(), Qt::LeftButton);
        if (modal == &shell_->popupWindow()) return QTest::mouseClick(shell_->popupWindow().entry(2), Qt::LeftButton);
        if (modal == &shell_->conversionWindow()) {
            return QTest::mouseClick(shell_->conversionWindow().cancelButton(), Qt::LeftButton);
        }
        modal->close();
    }

    void endProbe() {
        probe_ = Probe::None;
        // The next probe gets its full number of tries.
        probeClosings_ = 0;
        // The budget spent, the program is left by its Quit menu, as a teacher ends it.
        quitting_ = budgetSpent();
        // The probe ends only through here, and neither caller has scheduled a step, so exactly
        // one is pending again.
        schedule(0);
    }

    void quitStep() {
        // The count covers the steps spent on closing other windows as well as those on the menu
        // and its box.
        if (++quitSteps_ > 20) {
            fail("the Quit menu does not end the program");
            // Closes what is still open, so that nested modal loops can return and loop_ gets to
            // leave.
            QApplication::closeAllWindows();
            return loop_->quit();
        }
        schedule(0);
        QWidget* modal = QApplication::activeModalWidget();
        // The quit box is known by its text; other modal windows are closed first. menuItem below
        // waits inside the box it opens, and the step scheduled above comes in that box's loop and
        // clicks OK.
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->text() == "終了します") {
            note("the quit box: OK");
            return box->button(QMessageBox::Ok)->click();
        }
        if (modal) return closeByItsWayOut(modal);
        menuItem("gameend");
    }

    // --- input anywhere

    void click(const std::string& what, QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
        note("a click on " + what);
        QTest::mouseClick(target, button);
    }

    // The window manager's close box.
    void closeBox(const std::string& what, QWidget* window) {
        note("the close box of " + what);
        window->close();
    }

    void mouse(TwipsSurface* surface) {
        static const std::array<QEvent::Type, 3> kinds{QEvent::MouseButtonPress, QEvent::MouseMove,
                                                       QEvent::MouseButtonRelease};
        const QEvent::Type kind = kinds[static_cast<std::size_t>(pick(3))];
        const Qt::MouseButton button = kind == QEvent::MouseMove ? Qt::NoButton : randomButton();
        note("a mouse event anywhere");
        send(surface, kind, randomPoint(surface->size()), button);
    }

    void send(QWidget* target, QEvent::Type type, QPointF pixels, Qt::MouseButton button) {
        QMouseEvent event = mouseEvent(target, type, pixels, button);
        // Goes straight to the target, so a point outside its edges arrives too, as when a drag
        // leaves the widget. The handlers have run by the time this returns.
        QApplication::sendEvent(target, &event);
    }

    void key(QWidget* window) {
        static const std::array<Qt::Key, 17> keys{Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Space,
                                                  Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Up,        Qt::Key_Down,
                                                  Qt::Key_Left,   Qt::Key_Right,   Qt::Key_A,         Qt::Key_6,
                                                  Qt::Key_Backspace, Qt::Key_F11,  Qt::Key_R,         Qt::Key_Y,
                                                  Qt::Key_Delete};
        const Qt::Key chosen = keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))];
        note("key " + QKeySequence(chosen).toString().toStdString());
        // The window's own focus widget, which has the keys once the window is active: offscreen the
        // windows are not always made active.
        QWidget* focused = window->focusWidget();
        QWidget* target = focused ? focused : window;
        const bool onBoard = target == shell_->mainWindow().surface();
        const bool bonusKey = chosen == Qt::Key_R || chosen == Qt::Key_Y || chosen == Qt::Key_Delete;
        if (onBoard && bonusKey && shell_->program().form1().state().playmode == kBonus) ++bonusKeys;
        // Space and Enter on the board click the die, as a click on it does.
        const bool clicksDie = chosen == Qt::Key_Space || chosen == Qt::Key_Return || chosen == Qt::Key_Enter;
        if (onBoard && clicksDie) checker_->before(KeyPress{Key::Space});
        QTest::keyClick(target, chosen);
    }

    // Key presses that carry the text, full-width and other letters beyond ASCII included.
    void type(QWidget* target, const QString& text) {
        // Goes by QChar, not by character: 💥 is sent as its two surrogate halves, each with a
        // press and a release of its own.
        for (const QChar c : text) {
            for (const QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(kind, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(target, &event);
            }
        }
    }

    // Inside the widget mostly, past each of its edges often, and far off now and then.
    QPointF randomPoint(QSize size) {
        // For a length of 300: 6 times in 10 from 0 to 299, with a half pixel added half the time;
        // 3 times from -40 to 339; once 1000 to 100999 away on either side. Both coordinates are
        // drawn apart, so one may be inside and the other far off. The max keeps pick from an
        // empty range when the widget has no size.
        auto along = [this](int length) -> double {
            const int kind = pick(10);
            if (kind < 6) return pick(std::max(1, length)) + pick(2) * 0.5;
            if (kind < 9) return pick(std::max(1, length) + 80) - 40;
            return (pick(2) == 0 ? -1 : 1) * (1000.0 + pick(100000));
        };
        return {along(size.width()), along(size.height())};
    }

    Qt::MouseButton randomButton() {
        // Left stands twice, so it comes half the time.
        static const std::array<Qt::MouseButton, 4> buttons{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                            Qt::MiddleButton};
        return buttons[static_cast<std::size_t>(pick(4))];
    }

    // Gives 0 to n - 1, and n must be at least 1, so callers see to it that a list is not empty
    // first. The same seed may give other numbers with another standard library, which is free in
    // how it draws from the range.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance_); }

    // --- what happened, for a failure's report

    void note(const std::string& action) {
        // Callers note an action before they do it, so that a break it causes is reported with the
        // action itself as the last entry.
        lastActions_.push_back(action);
        if (lastActions_.size() > kLastActionsShown) lastActions_.pop_front();
    }

    void checkNow(const std::string& when) {
        for (const std::string& broken : checker_->check()) fail(broken + " (" + when + ")");
    }

    void fail(const std::string& what) {
        // A broken invariant tends to show again at every later check; the first three reports are
        // kept, each with the actions that led to it.
        if (failures.size() >= 3) return;
        std::string report = what + "\n    the last actions:";
        for (const std::string& action : lastActions_) report += "\n      " + action;
        failures.push_back(report);
    }

    std::mt19937 chance_;
    QElapsedTimer clock_;
    std::unique_ptr<QtShell> shell_;
    std::unique_ptr<InvariantChecker> checker_;
    std::unique_ptr<QObject> session_;  // owns the pending step, which goes with the session
    QEventLoop* loop_ = nullptr;
    Probe probe_ = Probe::None;
    // Compared with actions, which runs on over the sessions, so a new session does not put the
    // probe off.
    int nextProbeAt_ = kProbeEvery;
    int probeClosings_ = 0;
    bool quitting_ = false;
    int quitSteps_ = 0;
    std::deque<std::string> lastActions_;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    // The pages the monkey prints go into a home folder of its own.
    void initTestCase() {
        QVERIFY(home_.isValid());
        // initTestCase runs once before the tests, so the variables are set before the first
        // QtShell exists. The folder goes when home_ is destroyed.
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
    }

    void nothingBreaksIt() {
        const unsigned seed = qEnvironmentVariableIsSet("PORUKANO_MONKEY_SEED")
                                  ? qEnvironmentVariableIntValue("PORUKANO_MONKEY_SEED")
                                  : 20240401u;
        Monkey monkey(seed);
        monkey.run();
        qInfo("seed %u: %d actions in %lld ms, %d sessions, %d returns to play, %d actions on modal windows, "
              "%d record sheets, %d keys of おまけ on its board",
              seed, monkey.actions, monkey.elapsed(), monkey.sessions, monkey.probes, monkey.modalsSeen,
              monkey.recordSheets, monkey.bonusKeys);
        for (const std::string& failure : monkey.failures) qWarning("%s", failure.c_str());
        QVERIFY(monkey.failures.empty());
        QVERIFY(monkey.probes >= 1);
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
