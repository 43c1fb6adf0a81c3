// The rules that the scenarios' outputs show as a whole, one row a rule with its reason: what each
// mode's start writes, the player's roll from the limit and the chance, the computer's comment and
// pause for each number, the winner by the counts, the kept screens moving on, and おまけ's painting.
#include "support/played_program.h"
#include "support/set_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porukano {
namespace {

// The value of the random source that rolls `face` of a die of `limit`: the middle of its share.
double rollOf(int face, int limit = 6) { return (face - 0.5) / limit; }

struct Played : PlayedProgram {
    const GameState& game() const { return program.form1().state(); }
    const MainView& view() const { return program.form1().view(); }
    // The player's roll: a click, one tick, the stop and its one further tick, each rolling `r`.
    void rollPlayers(double r) {
        program.random().queueFixed(r);
        program.random().queueFixed(r);
        clickDie();
        wait(kDieTickMs);
        clickDie();
        deliverFinalTick();
    }
};

TEST(GameStart, EachModeWritesItsStatusAndCodes) {
    const struct {
        MenuItem item;
        const char* status;
        int playmode;
        int turn;  // 3: kept from the start, no game
        int phase;
    } cases[] = {
        {MenuItem::L1, "ひとりでできる練習モードです", 253, 0, 1},
        {MenuItem::L2, "ゲームスタートです。サイコロをふってください。", 0, 0, 1},
        {MenuItem::Omake, "このモードは好きなところに好きな広さがとれます", 254, 3, 0},
    };
    for (const auto& c : cases) {
        Played p;
        p.play(MenuChoice{c.item});
        EXPECT_EQ(p.view().label1.text(), c.status);
        EXPECT_EQ(p.game().playmode, c.playmode) << c.status;
        EXPECT_EQ(int{p.game().turn}, c.turn) << c.status;
        EXPECT_EQ(p.game().phase, c.phase) << c.status;
        EXPECT_EQ(p.game().board[0][0], kBorder) << c.status;
        EXPECT_EQ(p.game().board[17][9], kBorder) << c.status;
    }
}

// The roll is floor(r x limit + 1), the limit the player's as it reads now: red's first square has
// that side, in the top-right corner.
TEST(PlayersRoll, IsTheFloorOfChanceTimesTheLimitPlusOne) {
    const struct {
        const char* why;
        std::string limit;
        double r;
        int side;
    } cases[] = {
        {"the lowest value gives 1", "6", 0, 1},
        {"just below 1 gives the limit", "6", 0.999, 6},
        {"a limit of 3 rolls no 4", "3", 0.999, 3},
        {"a limit of 1 rolls only 1", "1", 0.999, 1},
        {"2.5 is read as 2, halves to the even face", "2.5", 0.999, 2},
        {"3.5 is read as 4", "3.5", 0.999, 4},
        {"a third of the way with a limit of 3 is 2", "3", 1.0 / 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Played p;
        p.play(MenuChoice{MenuItem::Settei});
        p.play(ComboText{1, c.limit});
        p.play(SettingsOkClick{});
        p.play(MenuChoice{MenuItem::L1});
        p.rollPlayers(c.r);
        EXPECT_EQ(p.game().side, c.side);
        EXPECT_EQ(p.program.module1().game.redarea, c.side * c.side);
        EXPECT_EQ(p.game().board[kFieldCells + 1 - c.side][1], kRed);
        EXPECT_EQ(p.game().board[kFieldCells - c.side][1], kEmpty);
    }
}

// After red's first square the computer rolls 30 ticks, comments on its number and pauses 20 ticks
// of 40 ms for 1 to 3 and 5 for 4 to 6, then fills the bottom-left corner and hands back.
TEST(ComputersTurn, CommentsOnEachNumberAndPausesBeforeItsCorner) {
    const std::vector<std::string> comments{"あれ？たったこれだけ・・？", "もうちょっとほしかったな。", "まずまず。",
                                            "どこにおこうかな・・。", "まあまあ大きいぞ。", "やった６がでた！"};
    for (int side = 1; side <= 6; ++side) {
        SCOPED_TRACE(side);
        Played p;
        p.play(MenuChoice{MenuItem::L2});
        p.rollPlayers(rollOf(3));
        EXPECT_EQ(p.view().label1.text(), "最初は場所を指定できません");
        for (int tick = 0; tick < 30; ++tick) p.program.random().queueFixed(rollOf(side));
        p.wait(29 * kDieTickMs);
        EXPECT_EQ(p.game().interval(TimerId::Timer2), 0) << "the 30th tick stops the die";
        p.wait(kDieTickMs);
        EXPECT_EQ(p.view().label1.text(), comments[static_cast<std::size_t>(side - 1)]);
        EXPECT_EQ(p.game().interval(TimerId::Timer2), 40);
        const int pause = side < 4 ? 20 : 5;
        EXPECT_EQ(p.game().countdown, pause);
        p.wait((pause - 1) * 40);
        EXPECT_EQ(p.game().board[1][16], kEmpty) << "one tick of the pause is left";
        p.wait(40);
        EXPECT_EQ(p.game().board[1][kFieldCells + 1 - side], kYellow);
        EXPECT_EQ(p.game().board[side][16], kYellow);
        EXPECT_EQ(p.game().board[side + 1][16], kEmpty);
        EXPECT_EQ(p.program.module1().game.yellowarea, side * side);
        EXPECT_EQ(p.view().label7, std::to_string(side * side));
        EXPECT_EQ(p.view().label1.text(), "プレイヤーの番です。サイコロをふってください。");
        EXPECT_EQ(int{p.game().turn}, 0);
        EXPECT_EQ(p.game().phase, 2);
    }
}

// 強制終了 counts the cells the board shows, whatever the held areas say.
TEST(EndOfGame, TheCountsOfTheBoardChooseTheWinner) {
    const struct {
        const char* why;
        std::vector<std::string> rows;
        int redarea;
        const char* result;
    } cases[] = {
        {"an empty board is a draw", {}, 0, "引き分けです。"},
        {"more red wins for red", {"RR.Y"}, 0, "赤の勝ちです。"},
        {"more yellow wins for yellow", {"R.YY"}, 0, "黄色の勝ちです。"},
        {"equal counts are a draw whatever red holds", {"RY"}, 50, "引き分けです。"},
        {"cells count, not squares", {"R...", "R...", "YYY."}, 0, "黄色の勝ちです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Played p;
        p.play(MenuChoice{MenuItem::L1});
        Board board{};
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            for (std::size_t column = 0; column < c.rows[row].size(); ++column) {
                const char cell = c.rows[row][column];
                board[column + 1][row + 1] = cell == 'R' ? kRed : cell == 'Y' ? kYellow : kEmpty;
            }
        }
        porukano::SetUp(p.program).board(board);
        porukano::SetUp(p.program).set("redarea", c.redarea);
        p.play(QuitButtonClick{});
        EXPECT_EQ(p.view().label1.text(), c.result);
        EXPECT_EQ(int{p.game().turn}, 3);
        EXPECT_EQ(p.program.module1().game.redarea, c.redarea) << "the held area stays";
    }
}

// Each end moves the boards and their die counts one screen on: the newest is 画面２, a fourth end
// drops the oldest.
TEST(EndOfGame, TheKeptScreensMoveOnAndTheFourthGameDropsTheFirst) {
    Played p;
    for (int game = 1; game <= 4; ++game) {
        p.play(MenuChoice{MenuItem::L1});
        p.rollPlayers(rollOf(game));
        p.play(QuitButtonClick{});
    }
    const GameRecord& record = p.program.module1().game;
    for (int k = 0; k < kKeptScreens; ++k) {
        const int game = 4 - k;  // its first square has side `game`
        SCOPED_TRACE("画面" + std::to_string(k + 2));
        const auto& screen = record.history[static_cast<std::size_t>(k)];
        EXPECT_EQ(screen[kFieldCells + 1 - game][game], kRed);
        EXPECT_EQ(screen[kFieldCells - game][1], kEmpty);
        EXPECT_EQ(screen[kFieldCells][game + 1], kEmpty);
        for (int face = 1; face <= 6; ++face) {
            EXPECT_EQ(record.usedcount[static_cast<std::size_t>(k + 1)][static_cast<std::size_t>(face - 1)], face == game ? 1 : 0);
        }
    }
}

// A left press paints red, any other button yellow; the cell's own colour clears it to grey. A press
// on the frame's right or bottom line (4900) paints the border cell beyond it; left of, above or
// beyond the frame nothing happens.
TEST(BonusMode, PaintsOneCellAPressAndClearsItWithItsOwnColour) {
    const struct {
        const char* why;
        std::vector<MouseEvent> presses;
        int column;
        int row;
        int code;  // of that cell afterwards
    } cases[] = {
        {"left is red", {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 850, 850}}, 3, 3, kRed},
        {"right is yellow", {{PointerWindow::Main, MouseAction::Press, MouseButton::Right, 850, 850}}, 3, 3, kYellow},
        {"middle is yellow", {{PointerWindow::Main, MouseAction::Press, MouseButton::Middle, 850, 850}}, 3, 3, kYellow},
        {"left then right switches to yellow",
         {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 850, 850},
          {PointerWindow::Main, MouseAction::Press, MouseButton::Right, 850, 850}}, 3, 3, kYellow},
        {"the same colour again clears it",
         {{PointerWindow::Main, MouseAction::Press, MouseButton::Right, 850, 850},
          {PointerWindow::Main, MouseAction::Press, MouseButton::Right, 850, 850}}, 3, 3, kEmpty},
        {"on the right line, the border cell beyond", {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 4900, 850}},
         17, 3, kRed},
        {"on the bottom line, the border cell beyond", {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 850, 4900}},
         3, 17, kRed},
        {"on the left line, column 1", {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 100, 850}}, 1, 3, kRed},
        {"left of the frame nothing", {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 99.5, 850}}, 0, 3,
         kBorder},
        {"past the right line nothing", {{PointerWindow::Main, MouseAction::Press, MouseButton::Left, 4900.5, 850}}, 17,
         3, kBorder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Played p;
        p.play(MenuChoice{MenuItem::Omake});
        for (const MouseEvent& press : c.presses) p.play(press);
        EXPECT_EQ(p.game().board[c.column][c.row], c.code);
        EXPECT_EQ(p.program.module1().game.redarea, 0) << "no area is counted";
    }
}

}  // namespace
}  // namespace porukano
