// Keyboard play on the main board, rule by rule: the arrows reach every edge of the board for every
// side of square, and each key of おまけ paints what its mouse button would.
#include "support/played_program.h"
#include "support/set_up.h"

#include <gtest/gtest.h>

#include <string>

namespace porukano {
namespace {

void press(PlayedProgram& p, Key key, int times = 1) {
    for (int n = 0; n < times; ++n) p.play(KeyPress{key});
}

// A Level 1 game whose opening 6 fills columns 11..16, rows 1..6, then a roll of `side` that waits.
void squareWaits(PlayedProgram& p, int side) {
    p.play(MenuChoice{MenuItem::L1});
    const double face = (side - 0.5) / 6;
    for (const double r : {0.99, 0.99, face, face}) p.program.random().queueFixed(r);
    for (int roll = 0; roll < 2; ++roll) {
        press(p, Key::Space);
        p.wait(50);
        press(p, Key::Space);
        p.deliverFinalTick();
    }
    ASSERT_TRUE(p.program.form1().view().shape1.visible);
    ASSERT_EQ(p.program.form1().state().side, side);
}

Cell previewCell(const PlayedProgram& p) {
    const Rectangle& place = p.program.form1().view().shape1.place;
    return cellUnderPoint(place.left, place.top);
}

TEST(BoardKeys, ArrowsReachEveryEdgeForEverySide) {
    for (int side = 1; side <= 6; ++side) {
        SCOPED_TRACE("a square of " + std::to_string(side));
        PlayedProgram p;
        squareWaits(p, side);
        press(p, Key::Right);  // brings the square to where it starts
        press(p, Key::Right, 16);
        press(p, Key::Down, 16);
        EXPECT_EQ(previewCell(p), (Cell{17 - side, 17 - side})) << "the last column and row the square fits in";
        press(p, Key::Left, 16);
        press(p, Key::Up, 16);
        EXPECT_EQ(previewCell(p), (Cell{1, 1})) << "the first column and row";
    }
    PlayedProgram p;
    p.play(MenuChoice{MenuItem::Omake});
    press(p, Key::Space);  // shows the cursor
    press(p, Key::Right, 16);
    press(p, Key::Down, 16);
    EXPECT_EQ(p.program.form1().view().keyCursor, (Cell{16, 16})) << "おまけ's cursor reaches the last cell";
}

TEST(BoardKeys, BonusKeysPaintAsTheirButtons) {
    struct Case {
        const char* rule;
        Key key;
        int before;
        int after;
    } cases[] = {
        {"Space paints red", Key::Space, kEmpty, kRed},
        {"Enter paints red", Key::Enter, kEmpty, kRed},
        {"R paints red", Key::R, kEmpty, kRed},
        {"R turns yellow red", Key::R, kYellow, kRed},
        {"R on red clears it, as a second left press does", Key::R, kRed, kEmpty},
        {"Y paints yellow", Key::Y, kEmpty, kYellow},
        {"Y turns red yellow", Key::Y, kRed, kYellow},
        {"Y on yellow clears it", Key::Y, kYellow, kEmpty},
        {"Delete clears red", Key::Delete, kRed, kEmpty},
        {"Delete clears yellow", Key::Delete, kYellow, kEmpty},
        {"Delete leaves an empty cell empty", Key::Delete, kEmpty, kEmpty},
    };
    for (const Case& c : cases) {
        PlayedProgram p;
        p.play(MenuChoice{MenuItem::Omake});
        press(p, Key::Space);  // shows the cursor at (1, 1)
        Board board{};
        board[1][1] = c.before;
        porukano::SetUp(p.program).board(board);
        press(p, c.key);
        EXPECT_EQ(p.program.form1().state().board[1][1], c.after) << c.rule;
    }
}

}  // namespace
}  // namespace porukano
