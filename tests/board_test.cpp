// Unit tests of the playing field: which candidate squares are valid placements, and the cell under a point.
#include "base/board.h"
#include "base/board_drawing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace porukano {
namespace {

// A fresh field (border ring set) with the cells drawn as strings: row y = 1 first, column x = 1 first;
// 'R' red, 'Y' yellow, anything else empty. Rows and columns not given stay empty.
Board fieldFrom(const std::vector<std::string>& rows) {
    Board board{};
    resetField(board);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const char c = rows[row][column];
            const int code = c == 'R' ? kRed : c == 'Y' ? kYellow : kEmpty;
            board[column + 1][row + 1] = code;
        }
    }
    return board;
}

// Every cell of the playing area red except the bottom-right corner cell (16, 16).
std::vector<std::string> allRedButCorner() {
    std::vector<std::string> rows(kFieldCells, std::string(kFieldCells, 'R'));
    rows.back().back() = '.';
    return rows;
}

struct PlacementCase {
    const char* what;
    std::vector<std::string> rows;
    int x, y, side, code;
    bool valid;
    int contact;  // ring cells (corners left out) holding the code
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ValidityAndContact) {
    const PlacementCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const Board board = fieldFrom(c.rows);
    EXPECT_EQ(isValidPlacement(board, c.x, c.y, c.side, c.code), c.valid);
    EXPECT_EQ(examineCandidate(board, c.x, c.y, c.side, c.code).contact, c.contact);
}

// Red at (8, 8) alone, drawn as eight rows; rows 9..16 empty.
const std::vector<std::string> kRedAt8x8 = {"", "", "", "", "", "", "", ".......R"};
// Red block of columns 14..16, rows 1..4.
const std::vector<std::string> kRedTopRight = {
    ".............RRR", ".............RRR", ".............RRR", ".............RRR"};

INSTANTIATE_TEST_SUITE_P(Board, Placement, testing::Values(
    PlacementCase{"one shared edge is enough", kRedAt8x8, 9, 8, 1, kRed, true, 1},
    PlacementCase{"touching only at a corner is not", kRedAt8x8, 9, 9, 1, kRed, false, 0},
    PlacementCase{"a 2x2 diagonally off the corner", kRedAt8x8, 9, 9, 2, kRed, false, 0},
    PlacementCase{"the same 2x2 one row up shares an edge", kRedAt8x8, 9, 8, 2, kRed, true, 1},
    PlacementCase{"every red ring cell counts",
                  {"", "", "", "", "", "", "........R", ".......R", ".......R"}, 9, 8, 2, kRed, true, 3},
    PlacementCase{"covering a red cell is refused even with contact",
                  {"", "", "", "", "", "", "", "......RR"}, 8, 8, 2, kRed, false, 1},
    PlacementCase{"covering a yellow cell is refused even with contact",
                  {"", "", "", "", "", "", "", ".......YR"}, 8, 8, 1, kRed, false, 1},
    PlacementCase{"yellow does not cover its own cells either",
                  {"", "", "", "", "", "", "", ".......YY"}, 8, 8, 1, kYellow, false, 1},
    PlacementCase{"yellow does not count for red",
                  {"", "", "", "", "", "", "", ".......Y"}, 9, 8, 1, kRed, false, 0},
    PlacementCase{"yellow counts for yellow",
                  {"", "", "", "", "", "", "", ".......Y"}, 9, 8, 1, kYellow, true, 1},
    PlacementCase{"the border ring is no contact", {}, 1, 1, 1, kRed, false, 0},
    PlacementCase{"side 3 at (14, 5) ends on the right edge", kRedTopRight, 14, 5, 3, kRed, true, 3},
    PlacementCase{"side 3 at (15, 5) runs onto the border", kRedTopRight, 15, 5, 3, kRed, false, 2},
    PlacementCase{"side 3 at (5, 15) runs onto the bottom border",
                  {"", "", "", "", "", "", "", "", "", "", "", "", "", "....R"}, 5, 15, 3, kRed, false, 1},
    PlacementCase{"side 6 at (16, 16) always covers the border", allRedButCorner(), 16, 16, 6, kRed, false, 2},
    PlacementCase{"side 1 at (16, 16) beside red fits", allRedButCorner(), 16, 16, 1, kRed, true, 2}),
    [](const testing::TestParamInfo<PlacementCase>& row) {
        std::string name;
        for (const char c : std::string(row.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Board, FarCornerReadsEmpty) {
    const Board board = fieldFrom({});
    EXPECT_EQ(board[22][22], kEmpty);
    EXPECT_EQ(board[17][17], kBorder);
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
