// Unit tests of the playing field: which candidate rectangles and squares are valid placements, where the
// first ones go, and the cell under a point.
#include "base/board.h"
#include "base/board_drawing.h"
#include "tests/rule_tables.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace porukano {
namespace {

// Every cell of the playing area red except the bottom-right corner cell (16, 16).
const Board kAllRedButCorner = fieldOf({{kRed, 1, 1, {16, 16}}, {kEmpty, 16, 16, {1, 1}}});

constexpr Sides sq(int side) { return Sides::square(side); }

struct PlacementCase {
    const char* what;
    Board board;
    int x, y;
    Sides sides;
    int code;
    bool valid;
    int contact;  // ring cells (corners left out) holding the code
};

// A failing row is named by its reason, not by its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ValidityAndContact) {
    const PlacementCase& c = GetParam();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(isValidPlacement(c.board, c.x, c.y, c.sides, c.code), c.valid);
    EXPECT_EQ(examineCandidate(c.board, c.x, c.y, c.sides, c.code).contact, c.contact);
}

// Red at (8, 8) alone, drawn as eight rows; rows 9..16 empty.
const Board kRedAt8x8 = fieldFrom({"", "", "", "", "", "", "", ".......R"});
// Red block of columns 14..16, rows 1..4.
const Board kRedTopRight = fieldFrom({".............RRR", ".............RRR", ".............RRR", ".............RRR"});
// One red cell beside where a long rectangle lies along the top or the left edge.
const Board kRedAt13x1 = fieldOf({{kRed, 13, 1, {1, 1}}});
const Board kRedAt1x13 = fieldOf({{kRed, 1, 13, {1, 1}}});
// A rectangle of 2 rows and 3 columns at (5, 5) covers columns 5..7 and rows 5..6.
const Board kRedAt8x6 = fieldOf({{kRed, 8, 6, {1, 1}}});
const Board kRedAt8x7 = fieldOf({{kRed, 8, 7, {1, 1}}});
const Board kRedAt7x8 = fieldOf({{kRed, 7, 8, {1, 1}}});
// All red but a hole of 2 rows and 3 columns at (5, 5).
const Board kRedRoundHole = fieldOf({{kRed, 1, 1, {16, 16}}, {kEmpty, 5, 5, {2, 3}}});

INSTANTIATE_TEST_SUITE_P(Board, Placement, testing::Values(
    PlacementCase{"one shared edge is enough", kRedAt8x8, 9, 8, sq(1), kRed, true, 1},
    PlacementCase{"touching only at a corner is not", kRedAt8x8, 9, 9, sq(1), kRed, false, 0},
    PlacementCase{"a 2x2 diagonally off the corner", kRedAt8x8, 9, 9, sq(2), kRed, false, 0},
    PlacementCase{"the same 2x2 one row up shares an edge", kRedAt8x8, 9, 8, sq(2), kRed, true, 1},
    PlacementCase{"every red ring cell counts",
                  fieldFrom({"", "", "", "", "", "", "........R", ".......R", ".......R"}), 9, 8, sq(2), kRed, true, 3},
    PlacementCase{"covering a red cell is refused even with contact",
                  fieldFrom({"", "", "", "", "", "", "", "......RR"}), 8, 8, sq(2), kRed, false, 1},
    PlacementCase{"covering a yellow cell is refused even with contact",
                  fieldFrom({"", "", "", "", "", "", "", ".......YR"}), 8, 8, sq(1), kRed, false, 1},
    PlacementCase{"yellow does not cover its own cells either",
                  fieldFrom({"", "", "", "", "", "", "", ".......YY"}), 8, 8, sq(1), kYellow, false, 1},
    PlacementCase{"yellow does not count for red",
                  fieldFrom({"", "", "", "", "", "", "", ".......Y"}), 9, 8, sq(1), kRed, false, 0},
    PlacementCase{"yellow counts for yellow",
                  fieldFrom({"", "", "", "", "", "", "", ".......Y"}), 9, 8, sq(1), kYellow, true, 1},
    PlacementCase{"the border ring is no contact", fieldFrom({}), 1, 1, sq(1), kRed, false, 0},
    PlacementCase{"side 3 at (14, 5) ends on the right edge", kRedTopRight, 14, 5, sq(3), kRed, true, 3},
    PlacementCase{"side 3 at (15, 5) runs onto the border", kRedTopRight, 15, 5, sq(3), kRed, false, 2},
    PlacementCase{"side 3 at (5, 15) runs onto the bottom border",
                  fieldFrom({"", "", "", "", "", "", "", "", "", "", "", "", "", "....R"}), 5, 15, sq(3), kRed, false, 1},
    PlacementCase{"side 6 at (16, 16) always covers the border", kAllRedButCorner, 16, 16, sq(6), kRed, false, 2},
    PlacementCase{"side 1 at (16, 16) beside red fits", kAllRedButCorner, 16, 16, sq(1), kRed, true, 2},
    PlacementCase{"1x6 at column 11 ends on the right edge", kRedAt13x1, 11, 2, {1, 6}, kRed, true, 1},
    PlacementCase{"1x6 at column 12 runs onto the border", kRedAt13x1, 12, 2, {1, 6}, kRed, false, 1},
    PlacementCase{"6x1 at row 11 ends on the bottom edge", kRedAt1x13, 2, 11, {6, 1}, kRed, true, 1},
    PlacementCase{"6x1 at row 12 runs onto the border", kRedAt1x13, 2, 12, {6, 1}, kRed, false, 1},
    PlacementCase{"1x6 lies along its row and misses red below", kRedAt1x13, 2, 11, {1, 6}, kRed, false, 0},
    PlacementCase{"2x3 shares an edge on its right", kRedAt8x6, 5, 5, {2, 3}, kRed, true, 1},
    PlacementCase{"2x3 touching only at its bottom right corner", kRedAt8x7, 5, 5, {2, 3}, kRed, false, 0},
    PlacementCase{"3x2 is a column narrower and misses red on the right", kRedAt8x6, 5, 5, {3, 2}, kRed, false, 0},
    PlacementCase{"3x2 touching only at its bottom right corner", kRedAt7x8, 5, 5, {3, 2}, kRed, false, 0},
    PlacementCase{"2x3 filling its hole touches red all round", kRedRoundHole, 5, 5, {2, 3}, kRed, true, 10},
    PlacementCase{"3x2 in the same hole covers red", kRedRoundHole, 5, 5, {3, 2}, kRed, false, 8}),
    [](const testing::TestParamInfo<PlacementCase>& row) { return caseName(row.param.what); });

TEST(Board, FarCornerReadsEmpty) {
    const Board board = fieldFrom({});
    EXPECT_EQ(board[22][22], kEmpty);
    EXPECT_EQ(board[17][17], kBorder);
}

// Every rectangle of the dice at every top-left cell of the field: on an empty field only the border
// blocks it, exactly when it reaches column or row 17. In the sanitizer build the standard library
// checks each index too, so a cell read past 22 fails there.
TEST(Board, EveryRectangleAtEveryCellIsReadInsideTheBoard) {
    const Board board = fieldFrom({});
    for (int rows = 1; rows <= 6; ++rows) {
        for (int columns = 1; columns <= 6; ++columns) {
            for (int x = 1; x <= kFieldCells; ++x) {
                for (int y = 1; y <= kFieldCells; ++y) {
                    const bool reachesBorder = x + columns > kRingIndex || y + rows > kRingIndex;
                    EXPECT_EQ(examineCandidate(board, x, y, {rows, columns}, kRed).occupied, reachesBorder)
                        << rows << "x" << columns << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// A pointer can stand anywhere, so any top-left cell may be asked; outside the field none is valid,
// even beside red.
TEST(Board, TopLeftCellsOutsideTheFieldAreNeverValid) {
    const Board board = fieldOf({{kRed, 1, 1, {16, 1}}, {kRed, 1, 1, {1, 16}}});
    const Place outside[] = {{0, 2}, {2, 0}, {-5, 3}, {17, 1}, {1, 17}, {40, -3}, {22, 22}};
    for (const Place& p : outside) {
        EXPECT_FALSE(isValidPlacement(board, p.x, p.y, {1, 6}, kRed)) << "(" << p.x << ", " << p.y << ")";
        EXPECT_FALSE(isValidPlacement(board, p.x, p.y, {6, 1}, kRed)) << "(" << p.x << ", " << p.y << ")";
    }
}

// The first rectangles go as rolled, into their corners: red's ends at column 16 in row 1, yellow's
// starts at column 1 and ends at row 16.
TEST(Board, FirstRectanglesInTheirCorners) {
    struct FirstCase {
        Sides sides;
        Place red, yellow;
    };
    const FirstCase cases[] = {
        {{4, 4}, {13, 1}, {1, 13}},  // a first roll of 4: columns 13..16, rows 1..4
        {{3, 5}, {12, 1}, {1, 14}},
        {{6, 1}, {16, 1}, {1, 11}},
        {{1, 6}, {11, 1}, {1, 16}},
    };
    for (const FirstCase& c : cases) {
        EXPECT_EQ(firstRedPlace(c.sides), c.red) << c.sides.rows << "x" << c.sides.columns;
        EXPECT_EQ(firstYellowPlace(c.sides), c.yellow) << c.sides.rows << "x" << c.sides.columns;
    }
}

struct PointCase {
    double x, y;
    int column, row;
};

TEST(Board, CellUnderPoint) {
    // A point on a cell line belongs to the cell right of or below it; left of or above the frame gives 0
    // or less, rounding down also for negative offsets.
    const PointCase cases[] = {
        {99.5, 100, 0, 1}, {100, 99.5, 1, 0}, {400, 4899, 2, 16}, {4899, 400, 16, 2},
        {4900, 4900, 17, 17}, {-250, 399.9, -1, 1},
    };
    for (const PointCase& c : cases) {
        const Cell cell = cellUnderPoint(c.x, c.y);
        EXPECT_EQ(cell.column, c.column) << "x " << c.x;
        EXPECT_EQ(cell.row, c.row) << "y " << c.y;
    }
}

TEST(Board, PreviewSnapsToCellCorner) {
    // The preview square's corner: the top-left corner of the cell under the pointer, also outside the frame.
    EXPECT_EQ(snapToCellCorner(99.5), -200);
    EXPECT_EQ(snapToCellCorner(400), 400);
    EXPECT_EQ(snapToCellCorner(4899), 4600);
    EXPECT_EQ(snapToCellCorner(5450), 5200);
}

}  // namespace
}  // namespace porukano
