// The conversion window under random handling, and questions whose answers come while timers run on.
#include "support/invariants.h"
#include "support/played_program.h"
#include "support/set_up.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace porukano {
namespace {

// The program as it stands once the splash has gone; message boxes are answered by the test, when it likes.
struct Started : PlayedProgram {
    const Form1& form1() const { return program.form1(); }

    // The die stops: the click, then the tick the shell was asked to deliver.
    void stopDie() {
        clickDie();
        ASSERT_TRUE(deliverFinalTick());
    }

    // A roll of the player's die whose last tick draws r.
    void roll(double r) {
        clickDie();
        program.random().queueFixed(r);
        play(TimerTick{TimerId::Timer1});
        program.random().queueFixed(r);
        stopDie();
    }

    // A print asked for and answered OK; what became of the page waits until handBackPrints, so the
    // events meanwhile go to the program directly.
    void printHoldingTheOutcome(const Event& ask) {
        program.handle(ask);
        program.handle(Answer{true});
    }
    void handBackPrints() {
        for (; !shell.finishedPrints.empty(); shell.finishedPrints.pop_front()) program.handle(shell.finishedPrints.front());
    }
};

// --- the conversion window keeps every red cell

int redInArea(const Program& program) {
    const int size = program.form3().areaCells();
    int red = 0;
    for (int i = 1; i <= size; ++i) {
        for (int j = 1; j <= size; ++j) red += program.module1().conversion.shapegrid[i][j] == kRed;
    }
    return red;
}

// Red cells in the area plus those of the carried block; the count a sequence of events must keep.
int redHeld(const Program& program) {
    return redInArea(program) + program.form3().carry().carriedCells();
}

// Red anywhere in shapegrid outside the area, as "column,row", or empty.
std::string redOutsideArea(const Program& program) {
    const int size = program.form3().areaCells();
    for (int i = 0; i < kShapeGridCells; ++i) {
        for (int j = 0; j < kShapeGridCells; ++j) {
            const bool inside = i >= 1 && i <= size && j >= 1 && j <= size;
            if (!inside && program.module1().conversion.shapegrid[i][j] == kRed) {
                return std::to_string(i) + "," + std::to_string(j);
            }
        }
    }
    return {};
}

class ConversionPupil {
public:
    ConversionPupil(Started& started, unsigned seed) : s_(started), chance_(seed), checker_(started.program) {}

    // A few finished games with random red and yellow cells, moved into the kept screens by 強制終了,
    // and so the arrangements kept with the aids along with them.
    void finishGames() {
        SetUp setUp(s_.program);
        for (int game = pick(4); game >= 0; --game) {
            play(MenuChoice{MenuItem::Omake});
            Board cells{};
            const int redShare = 20 + pick(70);
            for (int x = 1; x <= kFieldCells; ++x) {
                for (int y = 1; y <= kFieldCells; ++y) {
                    const int roll = pick(100);
                    cells[x][y] = roll < redShare ? kRed : roll < redShare + 10 ? kYellow : kEmpty;
                }
            }
            setUp.board(cells);
            checker_.afterSetUp(true);
            play(QuitButtonClick{});
        }
    }

    // Opens a random kept screen, with the wide area or not and mostly with the aids; now and then a
    // game ends first. Returns the red cells the screen holds.
    int open() {
        if (pick(4) == 0) finishGames();
        play(MenuChoice{MenuItem::Settei});
        play(CheckBoxClick{CheckBox::Dankai4, pick(2) == 0});
        play(CheckBoxClick{CheckBox::Aids, pick(3) != 0});
        play(SettingsOkClick{});
        const int k = pick(kKeptScreens);
        play(CaptionPress{k, 0, 0, MouseButton::Left});
        play(PopupClick{PopupEntry::Convert});
        int red = 0;
        for (const auto& column : s_.program.module1().game.history[static_cast<std::size_t>(k)]) {
            for (const int code : column) red += code == kRed;
        }
        return red;
    }

    // One event on the open window; describes it for a failure message.
    std::string act() {
        if (plan_.empty()) plan();
        const Step step = plan_.front();
        plan_.pop_front();
        const std::string at = " " + std::to_string(step.x) + " " + std::to_string(step.y);
        const auto mouse = [&](MouseAction action) {
            play(MouseEvent{PointerWindow::Conversion, action, step.button, step.x, step.y});
        };
        switch (step.kind) {
            case Step::Cancel: play(ConversionButtonClick{ConversionButton::Cancel}); return "cancel";
            case Step::CloseBox: play(CloseBoxClick{PointerWindow::Conversion}); return "close box";
            case Step::Print:
                play(ConversionButtonClick{ConversionButton::Print});
                play(Answer{pick(2) == 0});
                return "print";
            case Step::Undo: play(ConversionButtonClick{ConversionButton::Undo}); return "もどす";
            case Step::Restart: play(ConversionButtonClick{ConversionButton::Restart}); return "はじめから";
            case Step::Move: mouse(MouseAction::Move); return "move" + at;
            case Step::Release: mouse(MouseAction::Release); return "release" + at;
            case Step::Press:
                mouse(MouseAction::Press);
                return std::string(step.button == MouseButton::Right ? "right" : "left/middle") + " press" + at;
        }
        return {};
    }

    // What the invariant checker found broken after any event since the last look.
    std::vector<std::string> broken() { return std::exchange(broken_, {}); }

private:
    struct Step {
        enum Kind { Cancel, CloseBox, Print, Undo, Restart, Move, Press, Release } kind;
        double x = 0, y = 0;
        MouseButton button = MouseButton::Left;
    };

    int pick(int n) { return static_cast<int>(chance_() % static_cast<unsigned>(n)); }

    void play(const Event& event) {
        checker_.before(event);
        s_.play(event);
        for (std::string& b : checker_.check()) broken_.push_back(std::move(b));
    }

    MouseButton anyButton() {
        const int b = pick(4);
        return b == 0 ? MouseButton::Right : b == 1 ? MouseButton::Middle : MouseButton::Left;
    }

    // The next few events: now and then leaving, printing or taking moves back, often a drag from a
    // red cell (with a turn in the middle at times), otherwise single presses, moves and releases anywhere.
    void plan() {
        const int kind = pick(100);
        if (kind < 2) return plan_.push_back({Step::Cancel});
        if (kind < 3) return plan_.push_back({Step::CloseBox});
        if (kind < 5) return plan_.push_back({Step::Print});
        if (kind < 9) return plan_.push_back({Step::Undo});
        if (kind < 10) return plan_.push_back({Step::Restart});
        if (kind < 40 && dragFromRedCell()) return;
        pointer();
        const int what = pick(3);
        plan_.push_back({what == 0 ? Step::Move : what == 1 ? Step::Press : Step::Release, x_, y_, anyButton()});
    }

    // Press on a red cell, stretch over a few cells, maybe turn, release: false when no red is left.
    bool dragFromRedCell() {
        const ShapeGrid& grid = s_.program.module1().conversion.shapegrid;
        const int size = s_.program.form3().areaCells();
        std::vector<std::pair<int, int>> red;
        for (int i = 1; i <= size; ++i) {
            for (int j = 1; j <= size; ++j) {
                if (grid[i][j] == kRed) red.emplace_back(i, j);
            }
        }
        if (red.empty()) return false;
        const auto [c, r] = red[static_cast<std::size_t>(pick(static_cast<int>(red.size())))];
        x_ = 300.0 * c - 50 + pick(5) * 30 - 60;
        y_ = 300.0 * r - 50 + pick(5) * 30 - 60;
        plan_.push_back({Step::Press, x_, y_, pick(3) == 0 ? MouseButton::Middle : MouseButton::Left});
        for (int step = pick(4); step > 0; --step) {
            x_ += 300 * pick(3);
            y_ += 300 * pick(3);
            plan_.push_back({Step::Move, x_, y_});
            if (pick(4) == 0) plan_.push_back({Step::Press, x_, y_, MouseButton::Right});
        }
        plan_.push_back({Step::Release, x_, y_, anyButton()});
        return true;
    }

    // Mostly small steps, so that blocks land near where they were lifted; now and then a jump
    // anywhere, past every edge of the area, or onto its lines and the put-down's bounds.
    void pointer() {
        static const std::vector<double> edges{100, 101, 99.5, 6400, 6399.5, 6550, 7900, 7899, 8050, -1, 0};
        const int how = pick(10);
        if (how < 6) {
            x_ += 300 * (pick(5) - 2) + (pick(3) - 1) * 40;
            y_ += 300 * (pick(5) - 2) + (pick(3) - 1) * 40;
        } else if (how < 9) {
            x_ = pick(9600) - 800 + (pick(4) == 0 ? 0.5 : 0);
            y_ = pick(9600) - 800 + (pick(4) == 0 ? 0.5 : 0);
        } else {
            x_ = edges[static_cast<std::size_t>(pick(static_cast<int>(edges.size())))];
            y_ = pick(2) == 0 ? edges[static_cast<std::size_t>(pick(static_cast<int>(edges.size())))] : y_;
        }
    }

    Started& s_;
    std::mt19937 chance_;
    InvariantChecker checker_;
    std::vector<std::string> broken_;
    std::deque<Step> plan_;
    double x_ = 3000;
    double y_ = 3000;
};

TEST(ConversionWindow, RandomHandlingKeepsEveryRedCellInsideTheArea) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Started started;
        ConversionPupil pupil(started, seed);
        pupil.finishGames();
        int red = 0;
        std::vector<std::string> events;
        for (int step = 0; step < 600; ++step) {
            const int pages = started.shell.pagesPrinted;
            if (!started.program.form3().view().visible) {
                red = pupil.open();
                events.push_back("open");
            } else {
                events.push_back(pupil.act());
            }
            const auto trail = [&] {
                std::string text = "seed " + std::to_string(seed) + ", events:";
                for (std::size_t e = events.size() > 8 ? events.size() - 8 : 0; e < events.size(); ++e) {
                    text += "\n  " + events[e];
                }
                return text;
            };
            ASSERT_EQ(redOutsideArea(started.program), "") << trail();
            ASSERT_EQ(pupil.broken(), std::vector<std::string>{}) << trail();
            // A print puts every red cell of the area on paper, and none of a carried block.
            if (started.shell.pagesPrinted > pages) {
                int printed = 0;
                for (const DrawOp& op : started.shell.lastPage->drawing.ops()) printed += op.kind == DrawKind::Fill;
                ASSERT_EQ(printed, redInArea(started.program)) << trail();
            }
            if (started.program.form3().view().visible) {
                ASSERT_EQ(redHeld(started.program), red) << trail();
            } else {
                ASSERT_EQ(redHeld(started.program), 0) << "the grid is cleared on leaving; " << trail();
                ASSERT_EQ(started.program.form3().state(), ConversionState::Idle) << trail();
            }
        }
    }
}

// --- questions answered later

TEST(QuestionAnsweredLater, QuitWaitsWhileTheDieRollsOn) {
    Started s;
    s.play(MenuChoice{MenuItem::L1});
    s.clickDie();
    s.play(MenuChoice{MenuItem::Gameend});
    ASSERT_EQ(s.program.questionText(), "終了します");
    ASSERT_EQ(s.program.topWindow(), TopWindow::MessageBox);

    // The die's ticks go on under the message box: faces 1, 4 and 6 (limit 6: floor(6r) + 1).
    for (const auto& [r, face] : std::vector<std::pair<double, int>>{{0.05, 1}, {0.5, 4}, {0.95, 6}}) {
        s.program.random().queueFixed(r);
        s.play(TimerTick{TimerId::Timer1});
        EXPECT_EQ(s.form1().view().image1Face, face);
    }
    EXPECT_EQ(s.form1().state().interval(TimerId::Timer1), 50);
    EXPECT_FALSE(s.form1().view().command1Enabled);

    s.play(Answer{false});
    EXPECT_FALSE(s.program.hasEnded());
    EXPECT_FALSE(s.shell.ended);
    EXPECT_EQ(s.program.topWindow(), TopWindow::Main);
    // Still rolling, with the last face: the stop click works from there, and its final tick (r 0.2,
    // a 2) puts red's first square into the top-right corner.
    const GameState& game = s.form1().state();
    EXPECT_EQ(game.interval(TimerId::Timer1), 50);
    EXPECT_EQ(game.turn, kPlayersTurn);
    EXPECT_EQ(s.form1().view().image1Face, 6);
    s.program.random().queueFixed(0.2);
    s.stopDie();
    EXPECT_EQ(s.form1().view().image2Face, 2);
    EXPECT_EQ(game.phase, kNormalPlay);
    EXPECT_EQ(s.program.module1().game.redarea, 4);
    EXPECT_EQ(game.board[15][1], kRed);
    EXPECT_EQ(game.board[16][2], kRed);
    EXPECT_EQ(game.board[14][1], kEmpty);
    EXPECT_EQ(s.form1().view().label1.text(), "正方形をおいてサイコロをふってください");

    s.play(MenuChoice{MenuItem::Gameend});
    EXPECT_FALSE(s.program.hasEnded());
    s.play(Answer{true});
    EXPECT_TRUE(s.program.hasEnded());
    EXPECT_TRUE(s.shell.ended);
}

// Fills of a page in one colour, as cells (i, j) of the printed grid.
std::vector<std::pair<int, int>> printedCells(const Page& page, int colour) {
    std::vector<std::pair<int, int>> found;
    for (const DrawOp& op : page.drawing.ops()) {
        if (op.kind != DrawKind::Fill || op.colour != colour) continue;
        EXPECT_EQ(op.x2 - op.x1, 565);
        EXPECT_EQ(op.y2 - op.y1, 565);
        found.emplace_back(static_cast<int>((op.x2 - 120) / 565), static_cast<int>((op.y2 - 120) / 565));
    }
    return found;
}

// 画面１ asked while the computer's die rolls; by the answer its first square is on the board.
TEST(QuestionAnsweredLater, PrintTakesTheBoardOfTheAnswer) {
    Started s;
    const GameState& game = s.form1().state();
    s.play(MenuChoice{MenuItem::L2});
    s.clickDie();
    s.program.random().queueFixed(0.4);
    s.play(TimerTick{TimerId::Timer1});
    s.program.random().queueFixed(0.4);
    s.stopDie();  // red's 3 x 3 at the top right; the computer's die starts
    ASSERT_EQ(game.turn, kComputersTurn);

    s.play(MenuChoice{MenuItem::Gamen1});
    ASSERT_EQ(s.program.questionText(), "印刷をしていいですか？");
    // 30 ticks of the computer's die ending on a 2, then the 20 ticks of its pause after a low number.
    for (int t = 0; t < 30; ++t) {
        s.program.random().queueFixed(0.2);
        s.play(TimerTick{TimerId::Timer1});
    }
    for (int t = 0; t < 20; ++t) s.play(TimerTick{TimerId::Timer2});
    ASSERT_EQ(game.board[1][16], kYellow);
    ASSERT_EQ(s.shell.pagesPrinted, 0);

    s.play(Answer{true});
    ASSERT_EQ(s.shell.pagesPrinted, 1);
    const Page& page = *s.shell.lastPage;
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(printedCells(page, kYellowPaint), (Cells{{1, 15}, {1, 16}, {2, 15}, {2, 16}}));
    EXPECT_EQ(printedCells(page, kMagenta),
              (Cells{{14, 1}, {14, 2}, {14, 3}, {15, 1}, {15, 2}, {15, 3}, {16, 1}, {16, 2}, {16, 3}}));
    EXPECT_EQ(game.turn, kPlayersTurn);
}

// What became of a page reaches the window that printed it, also while another window covers it:
// the main window's status line in short with the whole sentence as its tool tip, the conversion
// window's in a message box. A printed page says nothing.
TEST(PrintFinished, ReachesTheWindowThatPrinted) {
    using Kind = PrintOutcome::Kind;
    struct Case {
        const char* name;
        PrintingWindow window;
        PrintOutcome outcome;
        std::string status;  // Label1 afterwards
        std::string toolTip;
        std::vector<std::string> told;
    } cases[] = {
        {"printed: nothing", PrintingWindow::Main, {Kind::Printed, {}}, "ひとりでできる練習モードです", "", {}},
        {"no printer", PrintingWindow::Main, {Kind::NoPrinterSavedPdf, "/home/sensei/Documents/a.pdf"},
         "プリンターがないので、PDF に保存しました",
         "プリンターがないので、PDF ファイル「a.pdf」（/home/sensei/Documents）に保存しました。", {}},
        {"no answer, in the temporary folder", PrintingWindow::Main, {Kind::NoAnswerSavedPdf, "/tmp/a.pdf"},
         "プリンターが応答せず、PDF に保存しました",
         "プリンターが時間内に応答しなかったので、PDF ファイル「a.pdf」（/tmp）に保存しました。", {}},
        {"refused, a file at the top folder names it", PrintingWindow::Main, {Kind::JobFailedSavedPdf, "/a.pdf"},
         "プリンターが受け付けず、PDF に保存しました",
         "プリンターが印刷を受け付けなかったので、PDF ファイル「a.pdf」（/）に保存しました。", {}},
        {"not saved", PrintingWindow::Main, {Kind::NotSaved, "/x/a.pdf"}, "印刷できず、PDF にも保存できませんでした",
         "印刷できず、PDF ファイル「a.pdf」（/x）にも保存できませんでした。", {}},
        {"conversion: a message box", PrintingWindow::Conversion, {Kind::NoAnswerSavedPdf, "/tmp/b.pdf"},
         "ひとりでできる練習モードです", "",
         {"プリンターが時間内に応答しなかったので、PDF ファイル「b.pdf」（/tmp）に保存しました。"}},
        {"conversion printed: nothing", PrintingWindow::Conversion, {Kind::Printed, {}}, "ひとりでできる練習モードです",
         "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s;
        s.shell.printer = [&c](const Page&) { return c.outcome; };
        s.play(MenuChoice{MenuItem::L1});
        if (c.window == PrintingWindow::Main) s.printHoldingTheOutcome(MenuChoice{MenuItem::Gamen1});
        s.program.handle(CaptionPress{0, 0, 0, MouseButton::Left});
        s.program.handle(PopupClick{PopupEntry::Convert});
        if (c.window == PrintingWindow::Conversion) s.printHoldingTheOutcome(ConversionButtonClick{ConversionButton::Print});
        ASSERT_EQ(s.program.topWindow(), TopWindow::Conversion);
        ASSERT_EQ(s.shell.finishedPrints.size(), 1U);
        s.handBackPrints();
        EXPECT_EQ(s.form1().view().label1.text(), c.status);
        EXPECT_EQ(s.form1().view().label1ToolTip(), c.toolTip);
        EXPECT_EQ(s.shell.told, c.told);
    }
}

// An outcome that comes once the game has moved on leaves the status line's next step alone, even
// when the game's next step reads as it did when the page went off; the whole sentence is the tool
// tip all the same. A move of the mouse is no step of the game, and an outcome when no page was
// ever sent (none should come) takes nothing either.
TEST(PrintFinished, LateOutcomeLeavesTheStatusLineAlone) {
    const PrintOutcome pdf{PrintOutcome::Kind::NoPrinterSavedPdf, "/tmp/a.pdf"};
    const std::string sentence = "プリンターがないので、PDF ファイル「a.pdf」（/tmp）に保存しました。";
    const std::string summary = "プリンターがないので、PDF に保存しました";
    const auto rollOne = [](Started& s) {
        s.program.handle(DieClick{0});
        for (int tick = 0; tick < 2; ++tick) {
            s.program.random().queueFixed(0.05);
            s.program.handle(tick == 0 ? Event{TimerTick{TimerId::Timer1}} : Event{FinalDieTick{}});
            if (tick == 0) s.program.handle(DieClick{0});
        }
    };
    struct Case {
        const char* name;
        bool squareWaits;  // a 1 was rolled and waits for its place when the page goes off
        bool sendsAPage;
        std::function<void(Started&)> meanwhile;
        std::string status;
    } cases[] = {
        {"nothing happened meanwhile", false, true, [](Started&) {}, summary},
        {"the mouse moved over the board", false, true,
         [](Started& s) { s.program.handle(MouseEvent{PointerWindow::Main, MouseAction::Move, MouseButton::Left, 2500, 2500}); },
         summary},
        {"the die was set rolling", false, true, [](Started& s) { s.program.handle(DieClick{0}); }, "サイコロをとめてください。"},
        {"the square placed and another rolled: the same words, a new step", true, true,
         [&rollOne](Started& s) {
             s.program.handle(MouseEvent{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 4150, 250});
             ASSERT_EQ(s.form1().state().squares.size(), 2U);
             rollOne(s);
             ASSERT_TRUE(s.form1().view().shape1.visible);
         },
         "正方形をおいてください"},
        {"no page was sent", false, false, [](Started&) {}, "正方形をおいてサイコロをふってください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Started s;
        s.shell.printer = [&pdf](const Page&) { return pdf; };
        // Level 1: the opening 2 at columns 15..16, rows 1..2.
        s.play(MenuChoice{MenuItem::L1});
        s.roll(0.2);
        if (c.squareWaits) rollOne(s);
        if (c.sendsAPage) s.printHoldingTheOutcome(MenuChoice{MenuItem::Gamen1});
        c.meanwhile(s);
        if (!c.sendsAPage) s.shell.finishedPrints.push_back({PrintingWindow::Main, pdf});
        s.handBackPrints();
        EXPECT_EQ(s.form1().view().label1.text(), c.status);
        EXPECT_EQ(s.form1().view().label1ToolTip(), sentence);
    }
}

// The tool tip belongs to the game it was printed in: once the next game starts, it is gone.
TEST(PrintFinished, ToolTipGoesWithTheGame) {
    Started s;
    s.play(MenuChoice{MenuItem::L1});
    s.play(PrintFinished{PrintingWindow::Main, {PrintOutcome::Kind::NoPrinterSavedPdf, "/tmp/a.pdf"}});
    ASSERT_FALSE(s.form1().view().label1ToolTip().empty());
    s.play(MenuChoice{MenuItem::L2});
    EXPECT_EQ(s.form1().view().label1ToolTip(), "");
}

}  // namespace
}  // namespace porukano
