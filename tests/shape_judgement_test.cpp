// たしかめる and ヒント as rules of the grid: a table of shapes with what each must be judged, and the
// rectangles that fit an area, against the figures worked out for the issue by hand.
#include "screens/shape_judgement.h"

#include "base/board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porukano {
namespace {

// Judges small pictures of red cells and compares the kind, sides and remainder found with
// judgements worked out beforehand. gridOf turns a picture into a grid, and the builders below it
// make the expected judgements, which also serve as input for the sentences of the check. The hint
// tests need no grid: they go from a number of cells to the list of fitting rectangles, then to a
// suggestion with a remainder, then to the sentence. The tests share constants but no changing
// state, so they can run in any order.
constexpr int kArea = 21;

// A picture of rows ('R' red, 'Y' yellow, anything else free) with its top-left cell at (left, top).
ShapeGrid gridOf(const std::vector<std::string>& rows, int left = 1, int top = 1) {
    // Value-initialised, so cells outside the picture hold zero and not leftovers that might count
    // as red.
    ShapeGrid grid{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Each row is read to its own length, so rows may be of unequal length. Nothing checks the
        // edges: left and top plus the picture's size must stay inside the grid.
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const int code = rows[r][c] == 'R' ? kRed : rows[r][c] == 'Y' ? kYellow : kEmpty;
            // The grid is indexed by column first, the picture by row first. With the corner at
            // (4, 4), the third row's second character lands in grid[5][6].
            grid[left + static_cast<int>(c)][top + static_cast<int>(r)] = code;
        }
    }
    return grid;
}

std::vector<std::string> filled(int rows, int columns) { return std::vector<std::string>(rows, std::string(columns, 'R')); }

struct ShapeCase {
    // Shown with a failing row through SCOPED_TRACE, so it should tell the rows apart.
    const char* name;
    ShapeGrid grid;
    ShapeJudgement expected;
};

ShapeJudgement rectangle(int rows, int columns) { return {ShapeKind::Rectangle, rows, columns, 0}; }
// The remainder is a count of cells and says nothing of the side it lies on, which is why the
// eight pictures of 3 x 4 and 2 below share one expectation.
ShapeJudgement withRemainder(int rows, int columns, int remainder) {
    return {ShapeKind::RectangleWithRemainder, rows, columns, remainder};
}
// The sides and the remainder are compared for refused shapes too, so a refusal must leave them
// all at zero.
const ShapeJudgement kNotRectangle{ShapeKind::NotRectangle, 0, 0, 0};

std::vector<ShapeCase> shapeCases() {
    // The empty braces expected in the first row are a default judgement, which stands for a grid
    // without red.
    return {
        {"no red cell", gridOf({}), {}},
        {"one cell in the corner", gridOf({"R"}), rectangle(1, 1)},
        {"8 x 9 in the middle", gridOf(filled(8, 9), 5, 7), rectangle(8, 9)},
        {"a whole row along the bottom edge", gridOf(filled(1, 21), 1, 21), rectangle(1, 21)},
        {"a column at the right edge", gridOf(filled(6, 1), 21, 3), rectangle(6, 1)},
        {"the whole area", gridOf(filled(21, 21)), rectangle(21, 21)},
        {"yellow cells are free space", gridOf({"RRY", "RR.", "..Y"}, 4, 4), rectangle(2, 2)},
        // 3 x 4 and a remainder of 2 on each side, from each end.
        {"remainder above, from the left", gridOf({"RR..", "RRRR", "RRRR", "RRRR"}, 2, 2), withRemainder(3, 4, 2)},
        {"remainder above, from the right", gridOf({"..RR", "RRRR", "RRRR", "RRRR"}, 2, 2), withRemainder(3, 4, 2)},
        {"remainder below, from the left", gridOf({"RRRR", "RRRR", "RRRR", "RR.."}, 2, 2), withRemainder(3, 4, 2)},
        {"remainder below, from the right", gridOf({"RRRR", "RRRR", "RRRR", "..RR"}, 2, 2), withRemainder(3, 4, 2)},
        {"remainder left, from the top", gridOf({"RRRRR", "RRRRR", ".RRRR"}, 9, 9), withRemainder(3, 4, 2)},
        {"remainder left, from the bottom", gridOf({".RRRR", "RRRRR", "RRRRR"}, 9, 9), withRemainder(3, 4, 2)},
        {"remainder right, from the top", gridOf({"RRRRR", "RRRRR", "RRRR."}, 9, 9), withRemainder(3, 4, 2)},
        {"remainder right, from the bottom", gridOf({"RRRR.", "RRRRR", "RRRRR"}, 9, 9), withRemainder(3, 4, 2)},
        {"remainder as long as the side is a rectangle", gridOf({"RRRR", "RRRR", "RRRR", "RRRR"}, 2, 2),
         rectangle(4, 4)},
        {"the issue's 8 x 9 and 1", [] {
             // Built in a lambda called on the spot, because a row has to be added to the filled
             // block. The one-letter row lies under the leftmost column: 72 cells and 1 make 73.
             std::vector<std::string> rows = filled(8, 9);
             rows.push_back("R");
             return gridOf(rows, 3, 3);
         }(),
         withRemainder(8, 9, 1)},
        {"remainder in the middle of a side", gridOf({".RR.", "RRRR", "RRRR"}), kNotRectangle},
        {"remainder a cell away from the rectangle", gridOf({"RR..", "....", "RRRR", "RRRR"}), kNotRectangle},
        {"remainder with a gap in it", gridOf({"R.R.", "RRRR", "RRRR"}), kNotRectangle},
        {"an L of long legs", gridOf({"R..", "R..", "RRR"}), kNotRectangle},
        {"an L of two rows and two columns", gridOf({"RR...", "RR...", "RRRRR", "RRRRR"}), kNotRectangle},
        {"two separate rectangles", gridOf({"RR...RR", "RR...RR"}, 1, 10), kNotRectangle},
        {"a hole", gridOf({"RRR", "R.R", "RRR"}, 15, 15), kNotRectangle},
        {"remainders on two sides", gridOf({"R...", "RRRR", "RRRR", "RRR."}), kNotRectangle},
        // One corner missing reads both ways; the larger rectangle wins, a row on a tie.
        {"an L of three: a row of 2 and 1", gridOf({"RR", "R."}), withRemainder(1, 2, 1)},
        {"3 x 5 without a corner: 3 x 4 and a column of 2", gridOf({"RRRRR", "RRRRR", "RRRR."}), withRemainder(3, 4, 2)},
        {"5 x 3 without a corner: 4 x 3 and a row of 2", gridOf({"RRR", "RRR", "RRR", "RRR", "RR."}),
         withRemainder(4, 3, 2)},
    };
}

TEST(ShapeJudgement, TableOfShapes) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        const ShapeJudgement seen = judgeShape(c.grid, kArea);
        // The kinds are compared as integers, and each field by itself, so that a failure shows
        // which part differs; the remaining rows still run.
        EXPECT_EQ(static_cast<int>(seen.kind), static_cast<int>(c.expected.kind));
        EXPECT_EQ(seen.rows, c.expected.rows);
        EXPECT_EQ(seen.columns, c.expected.columns);
        EXPECT_EQ(seen.remainder, c.expected.remainder);
    }
}

// Only the area counts: red beyond its last column or row is not looked at.
TEST(ShapeJudgement, LooksOnlyInsideTheArea) {
    ShapeGrid grid = gridOf(filled(2, 2));
    // Column 22, row 1: outside an area of 21 but inside one of 26, where this lone cell spoils
    // the 2 x 2 square.
    grid[22][1] = kRed;
    EXPECT_EQ(judgeShape(grid, kArea), rectangle(2, 2));
    EXPECT_EQ(judgeShape(grid, 26).kind, ShapeKind::NotRectangle);
}

TEST(ShapeJudgement, WhatTheCheckSays) {
    EXPECT_EQ(judgementText(rectangle(8, 9)).text(), "たて 8 ます × よこ 9 ます ＝ 72 ます の長方形です");
    EXPECT_EQ(judgementText(withRemainder(8, 9, 1)).text(), "たて 8 × よこ 9 ＝ 72、のこり 1 で 73 ます");
    EXPECT_EQ(judgementText(kNotRectangle).text(), "まだ長方形になっていません");
    // A default judgement must read as no red cells, not as an unfinished rectangle.
    EXPECT_EQ(judgementText({}).text(), "赤のますがありません");
}

// Of all areas from 30 to 256, 119 of 227 have no rectangle that fits in 21 x 21, and 105 none in 26 x 26.
TEST(Hint, AreasWithoutARectangleThatFits) {
    int none21 = 0;
    int none26 = 0;
    for (int cells = 30; cells <= 256; ++cells) {
        // An empty list adds 1. For example 46 = 2 x 23 counts for 21 but not for 26, while 62 = 2
        // x 31 counts for both.
        none21 += rectanglesThatFit(cells, 21).empty();
        none26 += rectanglesThatFit(cells, 26).empty();
    }
    EXPECT_EQ(none21, 119);
    EXPECT_EQ(none26, 105);
}

// The lists are compared in order: the shorter side comes first, the rectangles go by rising rows,
// and turned ones are not repeated. For 72 in 21, 3 x 24 is dropped as too long; for 21 in 21, 1 x
// 21 stays, as a side may equal the area's.
TEST(Hint, RectanglesThatFit) {
    struct Case {
        int cells;
        int area;
        std::vector<RectangleSides> fitting;
    } cases[] = {
        {73, 21, {}},  // prime
        {62, 26, {}},  // 2 x 31
        {46, 21, {}},
        {46, 26, {{2, 23}}},
        {72, 21, {{4, 18}, {6, 12}, {8, 9}}},
        {21, 21, {{1, 21}, {3, 7}}},
        {16, 21, {{1, 16}, {2, 8}, {4, 4}}},
        {1, 21, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " in " + std::to_string(c.area));
        EXPECT_EQ(rectanglesThatFit(c.cells, c.area), c.fitting);
    }
}

// The rectangle with a remainder that the hint suggests: nearly square, the remainder shorter than its row.
TEST(Hint, NearlySquareWithARemainder) {
    EXPECT_EQ(nearlySquareWithRemainder(73), withRemainder(8, 9, 1));
    EXPECT_EQ(nearlySquareWithRemainder(62), withRemainder(7, 8, 6));
    // 11 x 13 and 8, although 12 x 12 and 7 would be closer to a square: the suggestion is not
    // simply the squarest one.
    EXPECT_EQ(nearlySquareWithRemainder(151), withRemainder(11, 13, 8));
    EXPECT_EQ(nearlySquareWithRemainder(64), rectangle(8, 8));
    for (int cells = 30; cells <= 256; ++cells) {
        const ShapeJudgement j = nearlySquareWithRemainder(cells);
        EXPECT_EQ(j.rows * j.columns + j.remainder, cells);
        // A remainder as long as the row would be one more full row.
        EXPECT_LT(j.remainder, j.columns);
        // The remainder needs a row of its own, so the rows plus one must still fit in the smaller
        // area of 21.
        EXPECT_LE(j.rows + 1, 21);
        EXPECT_LE(j.columns, 21);
    }
}

TEST(Hint, WhatTheHintSays) {
    // No rectangle of 73 fits, so the sentence falls back on the suggestion tested above, 8 x 9
    // and 1.
    EXPECT_EQ(hintText(73, 21).text(), "73 ます の長方形は、この中に入りません。たて 8 × よこ 9 ＝ 72、のこり 1 で 73 ます にしてみましょう。");
    EXPECT_EQ(hintText(72, 21).text(),
              "この中に入る 72 ます の長方形は、たて 4 × よこ 18、たて 6 × よこ 12、たて 8 × よこ 9 です。"
              "たてとよこを入れかえてもできます。");
    // Turning 1 x 1 changes nothing, so the closing sentence about swapping the sides must be
    // absent.
    EXPECT_EQ(hintText(1, 21).text(), "この中に入る 1 ます の長方形は、たて 1 × よこ 1 です。");
    EXPECT_EQ(hintText(0, 21).text(), "赤のますがありません");
}

}  // namespace
}  // namespace porukano
