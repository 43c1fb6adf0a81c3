// porukano-bench: start-up times, memory idle and after ten games, repaints at 3840 × 2160, the carried
// block's move, the computer's worst-case move, and what the idle program costs.
#include "assets/qt/face_pictures.h"
#include "base/board_drawing.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "program/qt/qt_shell.h"
#include "game/qt/splash_window.h"
#include "base/qt/window_fonts.h"
#include "support/set_up.h"
#include "opponent/strategies.h"
#include "screens/qt/conversion_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace porukano;
using Clock = std::chrono::steady_clock;

constexpr QSize kLargeWindow(3840, 2160);
constexpr int kRepaints = 50;
constexpr int kBonusPresses = 300;
constexpr int kIdleMs = 1000;
constexpr int kQuietMs = 10000;  // how long the idle program is watched for wake-ups
constexpr int kTenGames = 10;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Milliseconds since the kernel started this process: its start time in /proc/self/stat is counted
// in clock ticks since boot, so the answer is only as fine as one tick (10 ms at 100 ticks a second).
double millisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    // The command name in parentheses may hold blanks; numbered fields 3 and on follow it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int number = 3; number <= 22; ++number) fields >> field;  // 22: starttime
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - startSeconds) * 1000;
}

// A value in kB from /proc/self/status, such as VmHWM (peak resident memory).
long statusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

void printRow(const std::string& what, const std::string& value, const std::string& goal = "") {
    std::printf("%-58s %-34s %s\n", what.c_str(), value.c_str(), goal.c_str());
}

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

// Sees the first paint of a window's widgets, and reports once that paint has been flushed.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(const QWidget* window, std::function<void()> painted)
        : window_(window), painted_(std::move(painted)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (!seen_ && event->type() == QEvent::Paint && widget && widget->window() == window_) {
            seen_ = true;
            // Queued, so it runs after the whole paint of the window has reached the screen.
            QMetaObject::invokeMethod(this, painted_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    const QWidget* window_;
    std::function<void()> painted_;
    bool seen_ = false;
};

// Waits until the window system has given the window its new size and the layout has followed.
void resizeAndSettle(QWidget* window, QSize size) {
    window->move(0, 0);
    window->resize(size);
    QElapsedTimer waited;
    waited.start();
    while (window->size() != size && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The menu bar's font follows the new scale, and its height the client area once more.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Timings {
    std::vector<double> ms;

    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

    std::string summary() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = this->median();
        const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
        char text[96];
        std::snprintf(text, sizeof text, "median %.2f, mean %.2f, worst %.2f ms", median, mean, sorted.back());
        return text;
    }
};

double timeRepaint(TwipsSurface* surface) {
    const auto before = Clock::now();
    surface->repaint();
    return millisecondsBetween(before, Clock::now());
}

Timings timeRepaints(TwipsSurface* surface, int count) {
    Timings timings;
    for (int i = 0; i < count; ++i) timings.ms.push_back(timeRepaint(surface));
    return timings;
}

std::string withOps(const std::string& what, const Form1& game) {
    return what + " (" + std::to_string(game.canvas().ops().size()) + " ops)";
}

// A new size or a new drawing replays the whole list once; later repaints show the kept picture.
void benchLevel2(QtShell& shell) {
    MainWindow& window = shell.mainWindow();
    const Form1& game = shell.program().form1();
    shell.program().handle(MenuChoice{MenuItem::Settei});
    shell.program().handle(CheckBoxClick{CheckBox::Dankai2, true});
    shell.program().handle(SettingsOkClick{});
    window.menuAction("l2")->trigger();
    window.surface()->setDrawing(&game.canvas());
    const double replay = timeRepaint(window.surface());
    printRow(withOps("full replay (as after a resize), Level 2 + grid", game), milliseconds(replay));
    printRow("repaint x50, Level 2 + grid, empty board", timeRepaints(window.surface(), kRepaints).summary(),
             "< 8 ms");
}

// A long Bonus game: every press paints a cell and draws the grid anew, so the list grows with each.
void benchBonus(QtShell& shell) {
    MainWindow& window = shell.mainWindow();
    Program& program = shell.program();
    const Form1& game = program.form1();
    window.menuAction("omake")->trigger();
    Timings afterPress;
    for (int press = 0; press < kBonusPresses; ++press) {
        const int cell = press % (kFieldCells * kFieldCells);
        const double x = kBoardOrigin + kCellTwips * (cell % kFieldCells + 0.5);
        const double y = kBoardOrigin + kCellTwips * (cell / kFieldCells + 0.5);
        // Once every cell is red, the right button turns the first cells yellow.
        const MouseButton button = press < kFieldCells * kFieldCells ? MouseButton::Left : MouseButton::Right;
        program.handle(MouseEvent{PointerWindow::Main, MouseAction::Press, button, x, y});
        const auto before = Clock::now();
        window.refresh();
        // The window paints what the press changed, as it does between two events of a real game.
        QCoreApplication::processEvents();
        afterPress.ms.push_back(millisecondsBetween(before, Clock::now()));
    }
    printRow(withOps("update after each of 300 Bonus presses (cell and grid)", game), afterPress.summary(), "< 8 ms");
    printRow("repaint x50 after the Bonus game", timeRepaints(window.surface(), kRepaints).summary(), "< 8 ms");
    Timings replays;
    for (int i = 0; i < 10; ++i) {
        window.surface()->setDrawing(&game.canvas());  // drops the kept picture, as a new size does
        replays.ms.push_back(timeRepaint(window.surface()));
    }
    printRow(withOps("full replay x10 (as after a resize)", game), replays.summary());
}

// Context switches and CPU time of the whole process so far.
struct ProcessCost {
    long switches = 0;
    double cpuMs = 0;
};

ProcessCost processCost() {
    ProcessCost cost;
    cost.switches = statusKilobytes("voluntary_ctxt_switches") + statusKilobytes("nonvoluntary_ctxt_switches");
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    cost.cpuMs = static_cast<double>(cpu.tv_sec) * 1000 + static_cast<double>(cpu.tv_nsec) / 1e6;
    return cost;
}

// The program idle in the main window: no timer runs while nothing happens, so it should not wake.
void benchQuiet() {
    const ProcessCost before = processCost();
    QEventLoop loop;
    QTimer::singleShot(kQuietMs, &loop, &QEventLoop::quit);
    loop.exec();
    const ProcessCost after = processCost();
    char value[64];
    // The one wake-up of the loop that ends the watch is counted too.
    std::snprintf(value, sizeof value, "%ld wake-ups, %.1f ms CPU", after.switches - before.switches,
                  after.cpuMs - before.cpuMs);
    printRow("idle in the main window for 10 s", value, "none");
}

// Plays a Level 2 game to its end through the game's own calls: every roll, every valid first place
// in scan order, the computer's turns with their ticks.
void playLevel2Game(Program& program, int seed) {
    const Form1& form1 = program.form1();
    const GameState& game = form1.state();
    program.handle(MenuChoice{MenuItem::L2});
    RandomSource chance(static_cast<std::uint64_t>(seed));
    while (game.turn != kNoGame) {
        if (form1.view().shape1.visible) {
            const CandidateScan scan(game.board, game.side, kRed);
            for (int n = 0; n < CandidateScan::kCandidates; ++n) {
                if (!scan.isValid(n)) continue;
                const Place p = CandidateScan::placeOf(n);
                program.handle(MouseEvent{PointerWindow::Main, MouseAction::Press, MouseButton::Left,
                                          kMainBoard.lineAt(p.x - 1) + 150, kMainBoard.lineAt(p.y - 1) + 150});
                break;
            }
        } else if (game.turn == kPlayersTurn) {
            program.random().queueFixed(chance.next());
            program.random().queueFixed(chance.next());
            program.handle(DieClick{});
            program.handle(TimerTick{TimerId::Timer1});
            program.handle(DieClick{});
            program.handle(FinalDieTick{});
        } else {
            for (const TimerId timer : kTimers) program.handle(TimerTick{timer});
        }
    }
}

void benchTenGames(QtShell& shell) {
    for (int seed = 1; seed <= kTenGames; ++seed) playLevel2Game(shell.program(), seed);
    shell.mainWindow().refresh();
    QCoreApplication::processEvents();
    char value[64];
    std::snprintf(value, sizeof value, "%.1f MiB now, %.1f MiB at most", statusKilobytes("VmRSS") / 1024.0,
                  statusKilobytes("VmHWM") / 1024.0);
    printRow("resident memory after ten Level 2 games", value, "< 60 MB");
}

// The computer's move on the board that makes it try hardest: a side of 6 beside one yellow cell and
// no red, so the obstructing strategy finds nothing and the random one tries every target down to 1.
void benchComputerMove() {
    Board board{};
    resetField(board);
    board[8][8] = kYellow;
    RandomSource chance(7);
    constexpr int kMoves = 20000;
    Timings timings;
    for (int i = 0; i < kMoves; ++i) {
        const auto before = Clock::now();
        const int places = countValidPlaces(board, 6, kYellow);
        auto place = obstructingPlace(board, 6, kYellow);
        if (!place) place = randomStrategy(board, 6, kYellow, chance);
        timings.ms.push_back(millisecondsBetween(before, Clock::now()));
        if (places == kNoPlace || !place) std::printf("the worst case found no place\n");
    }
    std::vector<double> sorted = timings.ms;
    std::sort(sorted.begin(), sorted.end());
    char value[64];
    std::snprintf(value, sizeof value, "median %.1f us, worst %.1f us", sorted[sorted.size() / 2] * 1000,
                  sorted.back() * 1000);
    printRow("computer's worst-case move (search + both strategies)", value, "< 100 us");
}

// A block of 6 x 6 cells carried across the conversion window at twice its size: each move repaints
// only where the block was and is. With 学習サポート the block shows its 36 cells too.
Timings timeCarriedBlock(QtShell& shell, bool aids) {
    Program& program = shell.program();
    program.handle(MenuChoice{MenuItem::Settei});
    program.handle(CheckBoxClick{CheckBox::Aids, aids});
    program.handle(SettingsOkClick{});
    program.handle(MenuChoice{MenuItem::L1});
    Board board{};
    for (int x = 1; x <= 6; ++x) {
        for (int y = 1; y <= 6; ++y) board[x][y] = kRed;
    }
    SetUp(program).board(board);
    program.handle(QuitButtonClick{});
    program.handle(CaptionPress{0, 0, 0, MouseButton::Left});
    program.handle(PopupClick{PopupEntry::Convert});
    const auto mouse = [&](MouseAction action, double at) {
        program.handle(MouseEvent{PointerWindow::Conversion, action, MouseButton::Left, at, at});
    };
    mouse(MouseAction::Press, 250);
    mouse(MouseAction::Move, 1750);
    mouse(MouseAction::Release, 1750);
    ConversionWindow& window = shell.conversionWindow();
    window.resize(window.surface()->sizeAtScale(2.0 / 15));
    window.show();
    window.refresh();
    resizeAndSettle(&window, window.size());
    Timings timings;
    for (int i = 0; i < 200; ++i) {
        const double x = 2000 + 15 * i;
        const auto before = Clock::now();
        program.handle(MouseEvent{PointerWindow::Conversion, MouseAction::Move, MouseButton::Left, x, 3000.0 + 5 * i});
        window.refresh();
        window.surface()->repaint();
        timings.ms.push_back(millisecondsBetween(before, Clock::now()));
    }
    program.handle(ConversionButtonClick{ConversionButton::Cancel});
    window.refresh();
    return timings;
}

void benchCarriedBlock(QtShell& shell) {
    timeCarriedBlock(shell, false);  // the first run warms the caches for both that are compared
    const Timings plain = timeCarriedBlock(shell, false);
    printRow("carried block's move, conversion window at 2x", plain.summary(), "< 8 ms");
    const Timings withCells = timeCarriedBlock(shell, true);
    char ratio[48];
    std::snprintf(ratio, sizeof ratio, ", %.2f x without", withCells.median() / plain.median());
    printRow("the same with 学習サポート (the block's 36 cells)", withCells.summary() + ratio, "< 8 ms");
    shell.program().handle(MenuChoice{MenuItem::Settei});
    shell.program().handle(CheckBoxClick{CheckBox::Aids, false});
    shell.program().handle(SettingsOkClick{});
}

void benchRepaints(QtShell& shell) {
    MainWindow& window = shell.mainWindow();
    resizeAndSettle(&window, kLargeWindow);
    const TwipsSurface* surface = window.surface();
    std::printf("\nmain window %dx%d, client area %dx%d at %.4f px per twip, platform %s\n", window.width(),
                window.height(), surface->width(), surface->height(), surface->pixelsPerTwip(),
                qPrintable(QGuiApplication::platformName()));
    benchLevel2(shell);
    benchBonus(shell);
}

}  // namespace

int main(int argc, char** argv) {
    const double startToMain = millisecondsSinceProcessStart();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each row at once, even into a pipe
    const auto mainEntered = Clock::now();

    // The program's own start: the same set-up as the game's main().
    QApplication app(argc, argv);
    setUpApplication();
    QtShell shell;

    FirstPaintWatch splashWatch(&shell.splashWindow(), [&] {
        const double startToSplash = millisecondsSinceProcessStart();
        printRow("process start -> main()", milliseconds(startToMain));
        printRow("process start -> splash painted", milliseconds(startToSplash), "< 300 ms");
        printRow("main() -> splash painted", milliseconds(millisecondsBetween(mainEntered, Clock::now())));
        QCoreApplication::instance()->removeEventFilter(&splashWatch);
    });
    QCoreApplication::instance()->installEventFilter(&splashWatch);

    FirstPaintWatch mainWatch(&shell.mainWindow(), [&] {
        printRow("process start -> main window painted (after the splash)", milliseconds(millisecondsSinceProcessStart()),
                 "2000 ms + < 300 ms");
        QCoreApplication::instance()->removeEventFilter(&mainWatch);
    });
    QCoreApplication::instance()->installEventFilter(&mainWatch);

    QObject::connect(&shell.splashWindow(), &SplashWindow::finished, &app, [&] {
        QTimer::singleShot(kIdleMs, &app, [&] {
            const long peak = statusKilobytes("VmHWM");
            char value[48];
            std::snprintf(value, sizeof value, "%.1f MiB (%ld kB)", static_cast<double>(peak) / 1024, peak);
            printRow("peak resident memory, idle in the main window (VmHWM)", value, "< 60 MB");
            benchQuiet();
            benchTenGames(shell);
            benchComputerMove();
            benchCarriedBlock(shell);
            benchRepaints(shell);
            // Not quit(): that closes the windows first, and the main window's close box asks.
            QCoreApplication::exit(0);
        });
    });
    shell.start();
    return QApplication::exec();
}
