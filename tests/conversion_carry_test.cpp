// The conversion window's selection and carry as a value: tables of selections, and of put-downs at
// every edge and corner of both area sizes, with where each must land or why it must not.
#include "screens/conversion_carry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porukano {
namespace {

double middleOf(int cell) { return kConversionArea.lineAt(cell - 1) + kConversionArea.pitch / 2; }

ConversionGrid areaOf(int areaCells) {
    ConversionGrid grid;
    grid.widthextra = static_cast<std::uint8_t>(areaCells - kConversionAreaCells);
    return grid;
}

void paint(ConversionGrid& grid, const CellBlock& block, int code) {
    block.forEachCell([&](int i, int j) { grid.shapegrid[i][j] = code; });
}

// A block of columns x rows cells lifted from the top-left corner of a grid that held only it, as a
// drag from its first cell to its last lifts it.
ConversionCarry carrying(int columns, int rows) {
    ConversionGrid grid = areaOf(kConversionAreaCells);
    paint(grid, {1, 1, columns, rows}, kRed);
    ConversionCarry carry;
    carry.select({1, 1}, grid, false);
    carry.stretchTowards(middleOf(columns), middleOf(rows), grid);
    EXPECT_EQ(carry.lift(), (CellBlock{1, 1, columns, rows}));
    return carry;
}

// --- put-downs: the mended rule, the same at every edge

struct Spot {
    const char* name;
    int column;  // the block's first cell; 0 stands for the last that leaves room for it
    int row;
};

TEST(ConversionCarry, BlocksGoDownAtEveryEdgeAndCornerWithThePointerUpTo60TwipsOffTheirMiddle) {
    const std::vector<Spot> spots{{"top-left corner", 1, 1}, {"top edge", 9, 1},     {"top-right corner", 0, 1},
                                  {"right edge", 0, 9},      {"bottom-right", 0, 0}, {"bottom edge", 9, 0},
                                  {"bottom-left corner", 1, 0}, {"left edge", 1, 9}};
    for (const int area : {kConversionAreaCells, kConversionAreaCells + kWideAreaExtra}) {
        for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {4, 1}}) {
            for (const Spot& spot : spots) {
                const int column = spot.column > 0 ? spot.column : area - columns + 1;
                const int row = spot.row > 0 ? spot.row : area - rows + 1;
                const CellBlock expected{column, row, columns, rows};
                // The pointer where the block, centred on it, lies on its cells.
                const double x = kConversionArea.lineAt(column - 1) + kConversionArea.pitch * columns / 2;
                const double y = kConversionArea.lineAt(row - 1) + kConversionArea.pitch * rows / 2;
                for (const double dx : {-60.0, 0.0, 60.0}) {
                    for (const double dy : {-60.0, 0.0, 60.0}) {
                        ConversionCarry carry = carrying(columns, rows);
                        carry.carryTo(x + dx, y + dy);
                        const std::string what = std::string(spot.name) + " of " + std::to_string(area) + ", " +
                                                 std::to_string(columns) + " x " + std::to_string(rows) + " off by " +
                                                 std::to_string(dx) + ", " + std::to_string(dy);
                        EXPECT_EQ(carry.target(), expected) << what;
                        EXPECT_EQ(carry.refusalOn(areaOf(area)), PutDownRefusal::None) << what;
                        carry.putDown();
                        EXPECT_EQ(carry.state(), ConversionState::Idle) << what;
                        EXPECT_FALSE(carry.shape1().visible) << what;
                    }
                }
            }
        }
    }
}

struct PutDownCase {
    const char* name;
    int area;
    int columns, rows;  // the carried block
    double x, y;        // the pointer it is centred on
    CellBlock red;      // red cells on the grid
    CellBlock yellow;   // yellow cells
    CellBlock target;
    PutDownRefusal refusal;
};

TEST(ConversionCarry, PutDownsLandOnTheNearestLinesUnlessTheyLeaveTheAreaOrCoverRed) {
    const CellBlock none{};
    const std::vector<PutDownCase> cases{
        // Centred on the pointer a 2 x 2 block's left is x - 305 (1 x 2: x - 155, 3 x 1: x - 455), and it
        // goes onto the line nearest to it, the lines standing at 100 + 300n.
        {"a left edge 145 twips left of column 1's line goes onto it", 21, 2, 2, 260, 400, none, none, {1, 1, 2, 2},
         PutDownRefusal::None},
        {"one 155 twips left of it is nearer the line before: outside", 21, 2, 2, 250, 400, none, none, {0, 1, 2, 2},
         PutDownRefusal::OutsideArea},
        {"an edge half-way between two lines goes to the right one", 21, 2, 2, 555, 400, none, none, {2, 1, 2, 2},
         PutDownRefusal::None},
        {"a row past the bottom of the 21-cell area", 21, 1, 2, 250, 6400, none, none, {1, 21, 1, 2},
         PutDownRefusal::OutsideArea},
        {"the same place fits the wider area", 26, 1, 2, 250, 6400, none, none, {1, 21, 1, 2}, PutDownRefusal::None},
        {"a column past the right of the wider area", 26, 3, 1, 7750, 250, none, none, {25, 1, 3, 1},
         PutDownRefusal::OutsideArea},
        {"far off the window", 21, 1, 1, -1e12, 1e12, none, none, {-999999, 1000001, 1, 1}, PutDownRefusal::OutsideArea},
        {"one red cell under its last", 21, 2, 2, 3100, 3100, {11, 11, 1, 1}, none, {10, 10, 2, 2}, PutDownRefusal::OnRed},
        {"red beside it only", 21, 2, 2, 3100, 3100, {12, 10, 1, 2}, none, {10, 10, 2, 2}, PutDownRefusal::None},
        {"yellow under it is free", 21, 2, 2, 3100, 3100, none, {10, 10, 2, 2}, {10, 10, 2, 2}, PutDownRefusal::None},
        {"off the area and on red: off comes first", 21, 2, 2, 6400, 3100, {21, 10, 1, 2}, none, {21, 10, 2, 2},
         PutDownRefusal::OutsideArea},
    };
    for (const PutDownCase& c : cases) {
        ConversionGrid grid = areaOf(c.area);
        paint(grid, c.red, kRed);
        paint(grid, c.yellow, kYellow);
        ConversionCarry carry = carrying(c.columns, c.rows);
        carry.carryTo(c.x, c.y);
        EXPECT_EQ(carry.target(), c.target) << c.name;
        EXPECT_EQ(carry.refusalOn(grid), c.refusal) << c.name;
    }
}

// A press and release without a move lifts an empty block: it covers nothing and goes down anywhere.
TEST(ConversionCarry, AnEmptyBlockGoesDownAnywhereAndCoversNothing) {
    ConversionGrid grid = areaOf(kConversionAreaCells);
    paint(grid, {1, 1, 21, 21}, kRed);
    ConversionCarry carry;
    carry.select({5, 5}, grid, false);
    EXPECT_TRUE(carry.lift().empty());
    EXPECT_EQ(carry.carriedCells(), 0);
    carry.carryTo(-5000, 9000);
    EXPECT_TRUE(carry.target().empty());
    EXPECT_EQ(carry.refusalOn(grid), PutDownRefusal::None);
}

// --- selections

struct SelectionCase {
    const char* name;
    std::vector<std::pair<double, double>> pointer;  // moves after the press on (2, 2)
    CellBlock lifted;
};

TEST(ConversionCarry, ASelectionGrowsRightAndDownOverRedCellsOfTheAreaOnly) {
    // Red: columns 2..4 of rows 2..3 and column 2 of row 4; (5, 2) is yellow.
    ConversionGrid grid = areaOf(kConversionAreaCells);
    paint(grid, {2, 2, 3, 2}, kRed);
    paint(grid, {2, 4, 1, 1}, kRed);
    paint(grid, {5, 2, 1, 1}, kYellow);
    const auto at = [](int column, int row) { return std::pair{middleOf(column), middleOf(row)}; };
    const std::vector<SelectionCase> cases{
        {"no move: empty", {}, {2, 2, 0, 0}},
        {"over its own cell", {at(2, 2)}, {2, 2, 1, 1}},
        {"to the right and down", {at(4, 3)}, {2, 2, 3, 2}},
        {"onto yellow, which is not red, it keeps its last size", {at(4, 2), at(5, 2)}, {2, 2, 3, 1}},
        {"a free cell in the rectangle freezes it", {at(3, 3), at(3, 4)}, {2, 2, 2, 2}},
        {"and it follows again once back over red", {at(3, 3), at(3, 4), at(2, 4)}, {2, 2, 1, 3}},
        {"left of or above the anchor's corner nothing changes", {at(3, 3), {399, 800}, {800, 399}}, {2, 2, 2, 2}},
        {"on the anchor's left line nothing changes", {at(3, 3), {400, 800}}, {2, 2, 2, 2}},
        {"far past the area nothing changes", {at(3, 2), {1e9, 1e9}, {-1e9, 250}}, {2, 2, 2, 1}},
    };
    for (const SelectionCase& c : cases) {
        ConversionCarry carry;
        carry.select({2, 2}, grid, false);
        EXPECT_EQ(carry.state(), ConversionState::Selecting) << c.name;
        for (const auto& [x, y] : c.pointer) carry.stretchTowards(x, y, grid);
        EXPECT_EQ(carry.lift(), c.lifted) << c.name;
        EXPECT_EQ(carry.state(), ConversionState::Carrying) << c.name;
        EXPECT_EQ(carry.carriedCells(), c.lifted.columns * c.lifted.rows) << c.name;
    }
}

TEST(ConversionCarry, OnlyARedCellStartsASelectionAndNotWhileABlockIsCarried) {
    ConversionGrid grid = areaOf(kConversionAreaCells);
    paint(grid, {1, 1, 2, 1}, kRed);
    grid.shapegrid[3][1] = kYellow;
    ConversionCarry carry;
    carry.select({3, 1}, grid, false);
    carry.select({4, 1}, grid, false);
    EXPECT_EQ(carry.state(), ConversionState::Idle);
    // A click that lifts a cell alone holds it at once.
    carry.select({1, 1}, grid, true);
    EXPECT_EQ(carry.lift(), (CellBlock{1, 1, 1, 1}));
    carry.select({2, 1}, grid, true);
    EXPECT_EQ(carry.state(), ConversionState::Carrying);
    EXPECT_EQ(carry.carriedCells(), 1);
}

TEST(ConversionCarry, ATurnSwapsWidthAndHeightAndKeepsTheTopLeft) {
    ConversionCarry carry = carrying(3, 1);
    carry.carryTo(2000, 3000);
    const Rectangle before = carry.shape1().place;
    carry.turn();
    EXPECT_EQ(carry.shape1().place, (Rectangle{before.left, before.top, 310, 910}));
    EXPECT_EQ(carry.carriedCells(), 3);
}

TEST(ConversionCarry, KeptInsideAFrameTheBlockMovesInAsLittleAsItNeeds) {
    const Rectangle frame{90, 90, 6320, 6320};
    for (const auto& [x, y, left, top] : std::vector<std::array<double, 4>>{
             {3000, 3000, 2695, 2845}, {0, 3000, 90, 2845}, {9000, -9000, 6410 - 610, 90}}) {
        ConversionCarry carry = carrying(2, 1);
        carry.carryTo(x, y);
        carry.keepInside(frame);
        EXPECT_EQ(carry.shape1().place.left, left) << x << ", " << y;
        EXPECT_EQ(carry.shape1().place.top, top) << x << ", " << y;
    }
}

}  // namespace
}  // namespace porukano
