// porukano-bench: every figure of the game's windows as a ratio against a bare Qt widget drawing the same
// thing, both measured in the same run, in turns: the start and the memory of the program against a
// bare program (and the start against Debian's sgt-rect), the pointer to the preview square's pixel and
// the carried block at 1x and 4x, resizes, and the CPU time of a rolling die. Absolute figures only
// beside the ratios: a shared machine's times move from run to run, their ratios much less. Beside
// them the memory that the conversion window's もどす keeps after many moves.
#include "base/board_drawing.h"
#include "base/qt/twips_surface.h"
#include "game/qt/main_window.h"
#include "opponent/strategies.h"
#include "program/qt/qt_shell.h"
#include "screens/qt/conversion_window.h"
#include "support/played_program.h"
#include "support/set_up.h"
#include "tools/bench_display.h"
#include "tools/bench_reference.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <malloc.h>
#include <sys/utsname.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace porukano;
using bench::BareWindow;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 9;          // turns of ours and the reference, one value of each a turn
constexpr int kMovesPerRound = 40;  // pointer moves in one turn; its median is the turn's value
constexpr int kRollMs = 1000;       // how long the die rolls in one turn
constexpr int kSettleMs = 200;
constexpr double kOneX = 1.0 / 15;
constexpr double kFourX = 4.0 / 15;
constexpr QSize kLargeWindow(3840, 2160);
constexpr int kDragSizes = 20;
const QColor kMainFace(192, 192, 192);
const char* const kSgtRect = "/usr/games/sgt-rect";

double msSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double cpuMs() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1000 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

long statusKilobytes(const std::string& path, const std::string& key) {
    std::ifstream status(path);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

void settle(int ms = kSettleMs) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// --- reporting: one value of ours and one of the reference per turn, their ratio per turn

struct Comparison {
    std::vector<double> ours;
    std::vector<double> reference;

    void add(double oursValue, double referenceValue) {
        ours.push_back(oursValue);
        reference.push_back(referenceValue);
    }
};

void printRow(const std::string& what, const std::string& ratio, const std::string& absolute, const std::string& goal) {
    std::printf("%-46s %-30s %-12s %s\n", what.c_str(), ratio.c_str(), goal.c_str(), absolute.c_str());
}

// "x 1.04 (0.98-1.10)": the median of the turns' ratios and the lowest and highest of them.
void report(const std::string& what, const Comparison& c, const char* unit, const std::string& goal) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < c.ours.size(); ++i) ratios.push_back(c.ours[i] / c.reference[i]);
    if (ratios.empty()) return;
    char ratio[64];
    char absolute[96];
    std::snprintf(ratio, sizeof ratio, "x %.2f (%.2f-%.2f)", median(ratios),
                  *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    std::snprintf(absolute, sizeof absolute, "%.2f %s vs %.2f %s", median(c.ours), unit, median(c.reference), unit);
    printRow(what, ratio, absolute, goal);
}

void printMachine() {
    utsname system{};
    uname(&system);
    std::string cpu = "unknown processor";
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("model name", 0) == 0) {
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    }
    std::printf("machine: %s, %u cores, %s %s; platform %s, screen %dx%d\n", cpu.c_str(),
                std::thread::hardware_concurrency(), system.sysname, system.release,
                qPrintable(QGuiApplication::platformName()), QGuiApplication::primaryScreen()->size().width(),
                QGuiApplication::primaryScreen()->size().height());
    printRow("figure (ours / reference, same run)", "median ratio (turns' range)", "ours vs reference", "goal");
}

// --- programs started from outside: the first painted window and the memory once settled

struct Launch {
    double firstPaintMs = -1;  // process start to the first window's picture on the screen
    double residentMiB = -1;   // 2 s after the main window was mapped
};

// Starts a program and watches the display: `windowsBefore` windows (a splash) come before the main one.
Launch launch(bench::DisplayWatch& display, const QString& program, const QStringList& arguments, int windowsBefore,
              bool measureMemory) {
    Launch result;
    QProcess child;
    child.setWorkingDirectory(QFileInfo(program).absolutePath());
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    display.drainEvents();
    const auto started = Clock::now();
    child.start(program, arguments);
    if (!child.waitForStarted()) return result;
    const std::optional<QRect> first = display.nextMappedWindow(10000);
    if (first && display.waitUntilPainted(*first, 10000)) result.firstPaintMs = msSince(started);
    bool mainMapped = first.has_value();
    for (int w = 0; w < windowsBefore && mainMapped && measureMemory; ++w) mainMapped = display.nextMappedWindow(10000).has_value();
    if (mainMapped && measureMemory) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const QString status = QString("/proc/%1/status").arg(child.processId());
        result.residentMiB = static_cast<double>(statusKilobytes(status.toStdString(), "VmRSS")) / 1024;
    }
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished();
    }
    return result;
}

void benchStartAndMemory() {
    bench::DisplayWatch display;
    if (!display.connected()) {
        std::printf("no X display to watch: start and memory not measured\n");
        return;
    }
    const QString here = QCoreApplication::applicationDirPath();
    const QString game = here + "/porukano";
    const QString bareProgram = here + "/porukano-bench-bare";
    const bool peer = QFileInfo(kSgtRect).isExecutable();
    Comparison startVsPeer, startVsBare, memory;
    for (int round = 0; round < kRounds; ++round) {
        const Launch ours = launch(display, game, {}, 1, true);
        const Launch bare = launch(display, bareProgram, {}, 0, true);
        if (ours.firstPaintMs < 0 || bare.firstPaintMs < 0) continue;
        startVsBare.add(ours.firstPaintMs, bare.firstPaintMs);
        memory.add(ours.residentMiB, bare.residentMiB);
        if (!peer) continue;
        const Launch sgt = launch(display, kSgtRect, {}, 0, false);
        if (sgt.firstPaintMs > 0) startVsPeer.add(ours.firstPaintMs, sgt.firstPaintMs);
    }
    if (peer) {
        report("start -> first painted window, vs sgt-rect", startVsPeer, "ms", "<= 0.6");
        Comparison floorVsPeer;
        for (std::size_t i = 0; i < startVsPeer.ours.size() && i < startVsBare.reference.size(); ++i) {
            floorVsPeer.add(startVsBare.reference[i], startVsPeer.reference[i]);
        }
        report("  the bare program vs sgt-rect (the floor)", floorVsPeer, "ms", "");
    } else {
        std::printf("sgt-rect is not installed (Debian's sgt-puzzles): no peer for the start\n");
    }
    report("start -> first painted window, vs bare Qt", startVsBare, "ms", "");
    report("memory 2 s after the main window, vs bare Qt", memory, "MiB", "<= 1.25");
}

// --- in the same process: the game's windows and the bare widgets, in turns

// Counts the paints of one widget, to wait for the one that follows a change.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

QColor screenPixel(QPoint global) {
    return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

// Waits until the screen shows `colour` at a point; the time since `from`, or -1 after a second.
double untilPixel(QPoint global, QColor colour, Clock::time_point from) {
    while (msSince(from) < 1000) {
        QCoreApplication::processEvents();
        if (screenPixel(global) == colour) return msSince(from);
    }
    return -1;
}

void moveMouse(QWidget* target, QPointF pixels) {
    QMouseEvent event(QEvent::MouseMove, pixels, target->mapToGlobal(pixels), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The measured window lies over the other one, so that its pixels are the ones read back.
void bringToFront(QWidget* window) {
    window->move(0, 0);
    window->show();
    window->raise();
    settle();
}

// One move of the pointer to `at` in twips: the time until the middle of the shape's new top edge,
// half a pen below it (inside the border at every scale), shows `border` on the screen.
using TwipsToPixels = std::function<QPointF(QPointF)>;
struct MoveTarget {
    QWidget* widget;
    TwipsToPixels toPixels;  // widget pixels of twips
};

double moveToPixel(const MoveTarget& target, QPointF topEdge, QPointF at, QColor border) {
    const QPoint check = target.widget->mapToGlobal(target.toPixels(topEdge + QPointF(0, 7)).toPoint());
    const auto start = Clock::now();
    moveMouse(target.widget, target.toPixels(at));
    return untilPixel(check, border, start);
}

// A preview square of 6 waits on the main window of a Level 1 game with the grid.
void waitWithPreviewOfSix(QtShell& shell) {
    // The settings straight to the program: through the shell their window would wait in its loop.
    for (const Event& e : {Event{MenuChoice{MenuItem::Settei}}, Event{CheckBoxClick{CheckBox::Dankai2, true}}, Event{SettingsOkClick{}}}) {
        shell.program().handle(e);
    }
    shell.send(MenuChoice{MenuItem::L1});
    for (const double r : {0.1, 0.1, 0.99, 0.99}) shell.program().random().queueFixed(r);
    for (int roll = 0; roll < 2; ++roll) {
        shell.send(DieClick{});
        shell.send(TimerTick{TimerId::Timer1});
        shell.send(DieClick{});
        shell.send(FinalDieTick{});
    }
}

BareWindow* bareMainWindow(const QtShell& shell) {
    auto* bare = new BareWindow(mainDesign(), kMainFace, shell.program().form1().canvas(),
                                {"Label1", "Image1", "Image2", "Label2(0)", "Label2(1)", "Label2(2)", "Command1"});
    bare->setText("Label1", shell.program().form1().view().label1.text());
    return bare;
}

// At 1x and then 4x: `resize` gives both windows the scale, then turns of ours and of the reference.
void compareAtScales(QWidget* ours, QWidget* reference, const std::function<void(double)>& resize,
                     const std::array<const char*, 2>& names, const char* unit,
                     const std::function<double(bool ours, double scale)>& measure) {
    for (const double scale : {kOneX, kFourX}) {
        resize(scale);
        Comparison c;
        for (int round = 0; round < kRounds; ++round) {
            bringToFront(ours);
            const double oursValue = measure(true, scale);
            bringToFront(reference);
            const double referenceValue = measure(false, scale);
            if (oursValue > 0 && referenceValue > 0) c.add(oursValue, referenceValue);
        }
        report(names[scale == kOneX ? 0 : 1], c, unit, "<= 1.25");
    }
}

// Pointer moves in pairs, one on ours and one on the reference, diagonally a cell at a time, so that
// a busy moment of the machine falls on both alike. The reference lies over the right of ours, away
// from where ours is measured; a turn's value is the median of its moves.
void compareMoves(QWidget* oursWindow, const MoveTarget& ours, BareWindow& bare, double scale,
                  const std::function<QPointF(QPointF)>& topEdge, QPointF from, QColor border, const char* name) {
    oursWindow->move(0, 0);
    oursWindow->show();
    bare.move(QGuiApplication::primaryScreen()->size().width() - bare.width(), 0);
    bare.show();
    bare.raise();
    settle();
    const MoveTarget reference{&bare, [scale](QPointF t) { return t * scale; }};
    Comparison c;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> oursTimes, referenceTimes;
        for (int i = 0; i < kMovesPerRound; ++i) {
            const QPointF at = from + (i % 2 ? QPointF(0, 0) : QPointF(300, 300));
            const double oursTime = moveToPixel(ours, topEdge(at), at, border);
            const double referenceTime = moveToPixel(reference, topEdge(at), at, border);
            if (oursTime >= 0) oursTimes.push_back(oursTime);
            if (referenceTime >= 0) referenceTimes.push_back(referenceTime);
        }
        if (!oursTimes.empty() && !referenceTimes.empty()) c.add(median(oursTimes), median(referenceTimes));
    }
    report(name, c, "ms", "<= 1.25");
}

void benchPreview(QtShell& shell, BareWindow& bare) {
    MainWindow& window = shell.mainWindow();
    const double side = shell.program().form1().view().shape1.place.width;
    bare.followPointer([side](double x, double y) { return Rectangle{snapToCellCorner(x), snapToCellCorner(y), side, side}; },
                       qColor(kPreviewBorder));
    const auto topEdge = [side](QPointF at) { return QPointF(snapToCellCorner(at.x()) + side / 2, snapToCellCorner(at.y())); };
    TwipsSurface* surface = window.surface();
    for (const double scale : {kOneX, kFourX}) {
        window.resizeToScale(scale);
        bare.resize(bare.sizeAtScale(scale));
        compareMoves(&window, {surface, [surface](QPointF t) { return surface->toPixels(t); }}, bare, scale, topEdge,
                     QPointF(1250, 1250), qColor(kPreviewBorder),
                     scale == kOneX ? "pointer -> preview square's pixel, 1x" : "pointer -> preview square's pixel, 4x");
    }
}

// Runs `act` inside the loop of the modal window that the next event opens.
void insideNextModal(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

// A 6 x 6 block lifted in the conversion window of 画面２, opened through the caption and the popup as a
// pupil opens it: each modal window waits in a loop of its own, and `act` runs in the innermost.
void withBlockOfSixCarried(QtShell& shell, std::function<void()> act) {
    shell.send(MenuChoice{MenuItem::L1});
    Board board{};
    for (int x = 1; x <= 6; ++x) {
        for (int y = 1; y <= 6; ++y) board[x][y] = kRed;
    }
    SetUp(shell.program()).board(board);
    shell.send(QuitButtonClick{});
    insideNextModal([&shell, act] {
        insideNextModal([&shell, act] {
            for (const auto& [action, at] :
                 {std::pair{MouseAction::Press, 250.0}, {MouseAction::Move, 1750.0}, {MouseAction::Release, 1750.0}}) {
                shell.send(MouseEvent{PointerWindow::Conversion, action, MouseButton::Left, at, at});
            }
            act();
            shell.send(ConversionButtonClick{ConversionButton::Cancel});
        });
        shell.send(PopupClick{PopupEntry::Convert});
    });
    shell.send(CaptionPress{0, 0, 0, MouseButton::Left});
}

void benchCarriedBlock(QtShell& shell) {
    ConversionWindow& window = shell.conversionWindow();
    TwipsSurface* surface = window.surface();
    BareWindow bare(conversionDesign(), window.palette().color(QPalette::Window), shell.program().form3().canvas(),
                    {"Label1", "Command2", "Command1"});
    withBlockOfSixCarried(shell, [&] {
        const Rectangle block = shell.program().form3().view().shape1.place;
        const auto centred = [block](double x, double y) {
            return Rectangle{x - block.width / 2, y - block.height / 2, block.width, block.height};
        };
        bare.followPointer(centred, qColor(kShapeBorder), qColor(kCarriedBlock));
        const auto topEdge = [centred](QPointF at) {
            const Rectangle r = centred(at.x(), at.y());
            return QPointF(r.left + r.width / 2, r.top);
        };
        for (const double scale : {kOneX, kFourX}) {
            window.resize(surface->sizeAtScale(scale));
            bare.resize(bare.sizeAtScale(scale));
            compareMoves(&window, {surface, [surface](QPointF t) { return surface->toPixels(t); }}, bare, scale, topEdge,
                         QPointF(3000, 3000), qColor(kShapeBorder),
                         scale == kOneX ? "carried 6x6 block, conversion window, 1x" : "carried 6x6 block, conversion window, 4x");
        }
        bare.hide();
    });
}

// From a resize to the frame's left line drawn at the new size on the screen.
double resizeUntilPainted(QWidget* window, QWidget* painted, QSize size, const TwipsToPixels& toPixels) {
    PaintCount paints(painted);
    const auto start = Clock::now();
    window->resize(size);
    while (msSince(start) < 5000 && (window->size() != size || paints.count == 0)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const QPoint frameLine = painted->mapToGlobal(toPixels(QPointF(kBoardOrigin, 2500)).toPoint());
    return untilPixel(frameLine, Qt::black, start);
}

// `sizes` one after the other, as a drag of the window's corner gives them; the time of all together.
double resizeThrough(QWidget* window, QWidget* painted, const std::vector<QSize>& sizes, const TwipsToPixels& toPixels) {
    double total = 0;
    for (const QSize& size : sizes) total += resizeUntilPainted(window, painted, size, toPixels);
    return total;
}

void benchResize(QtShell& shell, BareWindow& bare) {
    MainWindow& window = shell.mainWindow();
    TwipsSurface* surface = window.surface();
    window.resizeToScale(kOneX);
    settle();
    const QSize oursSmall = window.size();
    const QSize bareSmall = bare.sizeAtScale(kOneX);
    const auto oursPixels = [surface](QPointF t) { return surface->toPixels(t); };
    const auto barePixels = [&bare](QPointF t) {
        return t * std::min(bare.width() / mainDesign().width, bare.height() / mainDesign().height);
    };
    std::vector<QSize> oursDrag, bareDrag;
    for (int i = 1; i <= kDragSizes; ++i) {
        const double share = static_cast<double>(i) / kDragSizes;
        oursDrag.push_back(oursSmall + (kLargeWindow - oursSmall) * share);
        bareDrag.push_back(bareSmall + (kLargeWindow - bareSmall) * share);
    }
    Comparison large, drag;
    for (int round = 0; round < kRounds; ++round) {
        window.resize(oursSmall);
        bringToFront(&window);
        const double oursLarge = resizeUntilPainted(&window, surface, kLargeWindow, oursPixels);
        window.resize(oursSmall);
        settle();
        const double oursDragMs = resizeThrough(&window, surface, oursDrag, oursPixels);
        bare.resize(bareSmall);
        bringToFront(&bare);
        const double bareLarge = resizeUntilPainted(&bare, &bare, kLargeWindow, barePixels);
        bare.resize(bareSmall);
        settle();
        const double bareDragMs = resizeThrough(&bare, &bare, bareDrag, barePixels);
        if (oursLarge > 0 && bareLarge > 0) large.add(oursLarge, bareLarge);
        if (oursDragMs > 0 && bareDragMs > 0) drag.add(oursDragMs, bareDragMs);
    }
    report("resize of the main window to 3840x2160", large, "ms", "<= 1.25");
    report("a 20-size resize drag up to 3840x2160", drag, "ms", "<= 1.25");
    window.resize(oursSmall);
}

double cpuWhileRolling(const std::function<void()>& start, const std::function<void()>& stop) {
    start();
    const double before = cpuMs();
    settle(kRollMs);
    const double used = cpuMs() - before;
    stop();
    return used;
}

void benchRollingDie(QtShell& shell, BareWindow& bare) {
    MainWindow& window = shell.mainWindow();
    const auto resize = [&](double scale) {
        window.resizeToScale(scale);
        bare.resize(bare.sizeAtScale(scale));
    };
    compareAtScales(&window, &bare, resize, {"CPU while the die rolls, 1x", "CPU while the die rolls, 4x"}, "ms/s",
                    [&](bool ours, double) {
                        if (!ours) return cpuWhileRolling([&] { bare.startRolling(); }, [&] { bare.stopRolling(); });
                        shell.send(MenuChoice{MenuItem::L1});
                        settle();  // the new game's board painted before the die starts
                        return cpuWhileRolling([&] { shell.send(DieClick{}); }, [&] { shell.send(MenuChoice{MenuItem::L1}); });
                    });
    window.resizeToScale(kOneX);
}

// --- absolute only: what has no bare widget to stand beside

// The computer's move on the board that makes it try hardest: one yellow cell and no red, so the
// obstructing strategy finds nothing and the random one tries every target down to 1. For squares a
// side of 6; for rectangles 6 x 5, whose candidates in two directions read the most cells.
double computerMoveUs(const Board& board, Sides sides, RandomSource& chance) {
    const auto start = Clock::now();
    const int places = validPlaceCount(board, sides, kYellow);
    auto chosen = obstructingPlace(board, sides, kYellow);
    if (!chosen) chosen = randomStrategy(board, sides, kYellow, chance);
    const double us = msSince(start) * 1000;
    if (places == 0 || !chosen) std::printf("the worst case found no place\n");
    return us;
}

// The median of many moves, for one turn's value.
double medianMoveUs(const Board& board, Sides sides, RandomSource& chance, std::vector<double>& all) {
    constexpr int kMovesPerTurn = 2000;
    std::vector<double> times;
    for (int i = 0; i < kMovesPerTurn; ++i) times.push_back(computerMoveUs(board, sides, chance));
    all.insert(all.end(), times.begin(), times.end());
    return median(times);
}

void benchComputerMove() {
    Board board{};
    resetField(board);
    board[8][8] = kYellow;
    RandomSource chance(7);
    std::vector<double> squareTimes;
    std::vector<double> rectangleTimes;
    Comparison rectangleVsSquare;
    for (int turn = 0; turn < kRounds; ++turn) {
        const double square = medianMoveUs(board, Sides::square(6), chance, squareTimes);
        const double rectangle = medianMoveUs(board, {6, 5}, chance, rectangleTimes);
        rectangleVsSquare.add(rectangle, square);
    }
    char value[64];
    std::snprintf(value, sizeof value, "median %.1f us", median(squareTimes));
    printRow("computer's worst-case move (search + strategies)", "", value, "< 100 us");
    report("  a 6 x 5 rectangle, vs the square of 6", rectangleVsSquare, "us", "< 100 us");
}

// The bytes in use on the heap, in its arena and in the blocks it maps for large allocations.
double heapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// What もどす keeps after 50,000 moves of a 16 x 16 block with 学習サポート, each move a lift and a
// put-down: the heap that キャンセル gives back, which lets go of the moves and of nothing else.
void benchUndoMemory() {
    constexpr int kMoves = 50000;
    PlayedProgram played(StartOptions{true});
    played.play(MenuChoice{MenuItem::Omake});
    Board board{};
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) board[x][y] = kRed;
    }
    SetUp(played.program).board(board);
    played.play(QuitButtonClick{});
    played.play(CaptionPress{0, 0, 0, MouseButton::Left});
    played.play(PopupClick{PopupEntry::Convert});
    const auto mouse = [&](MouseAction action, double at) {
        played.play(MouseEvent{PointerWindow::Conversion, action, MouseButton::Left, at, at});
    };
    // The block goes from its first cell to the second diagonally, then back and forth between the
    // second and the third: centred on 2800 the 4810-twips block snaps onto the cells 2..17.
    int from = 1;
    for (int move = 0; move < kMoves; ++move) {
        const int to = from == 2 ? 3 : 2;
        mouse(MouseAction::Press, kConversionArea.lineAt(from) - 150);
        mouse(MouseAction::Move, kConversionArea.lineAt(from + kFieldCells - 1) - 150);
        mouse(MouseAction::Release, kConversionArea.lineAt(from + kFieldCells - 1) - 150);
        mouse(MouseAction::Move, 300 * to + 2200);
        mouse(MouseAction::Press, 300 * to + 2200);
        mouse(MouseAction::Release, 300 * to + 2200);
        from = to;
    }
    if (played.program.form3().state() != ConversionState::Idle) std::printf("a move did not put the block down\n");
    const double kept = heapBytes();
    played.play(ConversionButtonClick{ConversionButton::Cancel});
    const double undo = kept - heapBytes();
    char value[96];
    std::snprintf(value, sizeof value, "%.1f MB, %.0f bytes a move", undo / 1e6, undo / kMoves);
    printRow("もどす's memory after 50,000 moves of 16 x 16", "", value, "< 200 B a move");
}

// The program idle in the main window: no timer runs while nothing happens, so it should not wake.
void benchIdle() {
    const auto switches = [] {
        const std::string self = "/proc/self/status";
        return statusKilobytes(self, "voluntary_ctxt_switches") + statusKilobytes(self, "nonvoluntary_ctxt_switches");
    };
    const long before = switches();
    const double cpuBefore = cpuMs();
    settle(5000);
    char value[64];
    // The one wake-up of the loop that ends the watch is counted too.
    std::snprintf(value, sizeof value, "%ld wake-ups, %.1f ms CPU", switches() - before, cpuMs() - cpuBefore);
    printRow("idle in the main window for 5 s", "", value, "none");
}

// Figures by name, for a profile of one of them: start, idle, preview, resize, roll, carry, move, undo; all
// without.
bool chosen(const QStringList& names, const char* figure) { return names.isEmpty() || names.contains(figure); }

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each row at once, even into a pipe
    QApplication app(argc, argv);
    const QStringList figures = QCoreApplication::arguments().mid(1);
    setUpApplication();
    printMachine();
    if (chosen(figures, "undo")) benchUndoMemory();
    if (chosen(figures, "start")) benchStartAndMemory();

    QtShell shell;
    shell.start();
    shell.showMainWindow();
    settle();
    if (chosen(figures, "idle")) benchIdle();
    waitWithPreviewOfSix(shell);
    std::unique_ptr<BareWindow> bare(bareMainWindow(shell));
    if (chosen(figures, "preview")) benchPreview(shell, *bare);
    if (chosen(figures, "resize")) benchResize(shell, *bare);
    if (chosen(figures, "roll")) benchRollingDie(shell, *bare);
    bare->hide();
    if (chosen(figures, "carry")) benchCarriedBlock(shell);
    if (chosen(figures, "move")) benchComputerMove();
    return 0;
}
