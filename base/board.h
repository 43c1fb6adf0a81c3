// The playing field: cell codes, the border ring and the test of a valid placement.
#pragma once

#include <array>

namespace porukano {

// Cell codes of the board and of the kept screens.
constexpr int kEmpty = 0;
constexpr int kRed = 1;
constexpr int kYellow = 101;
constexpr int kBorder = 200;

constexpr int kFieldCells = 16;   // the playing area is columns and rows 1..16
constexpr int kBoardCells = 23;   // indexes 0..22, so a side-6 square at (16, 16) and its ring stay inside
constexpr int kRingIndex = kFieldCells + 1;
constexpr int kKeptScreens = 3;

// board[x][y]: column x first, row y second.
using Board = std::array<std::array<int, kBoardCells>, kBoardCells>;
// A kept screen: columns and rows 0..17, of which only 1..16 are ever written.
using KeptScreen = std::array<std::array<int, kRingIndex + 1>, kRingIndex + 1>;

constexpr bool isOccupied(int code) { return code > kEmpty; }

// The top-left cell of a square or a rectangle.
struct Place {
    int x;
    int y;

    bool operator==(const Place&) const = default;
};

// A rectangle's two sides, each 1..6: たて, the rows it covers downwards, and よこ, the columns it covers
// to the right. A square is the rectangle whose sides are equal, and every rule of squares is the
// rule of rectangles with them so.
struct Sides {
    int rows;
    int columns;

    static constexpr Sides square(int side) { return {side, side}; }
    // Turned by 90 degrees: たて and よこ swap.
    constexpr Sides turned() const { return {columns, rows}; }
    constexpr bool isSquare() const { return rows == columns; }
    // The cells that share an edge with it, the most of its own colour that it can touch.
    constexpr int ringCells() const { return 2 * (rows + columns); }

    bool operator==(const Sides&) const = default;
};

// A square or a rectangle placed in a game, in the order of placing: the record that 学習サポート shows
// and prints.
struct PlacedSquare {
    int code;    // kRed or kYellow
    int column;  // its top-left cell
    int row;
    Sides sides;  // as it was put down

    int area() const { return sides.rows * sides.columns; }
    bool operator==(const PlacedSquare&) const = default;
};

// What one candidate rectangle (top-left cell x, y) finds on the board.
struct CandidateFindings {
    bool occupied = false;  // one of its own cells holds a code above 0
    int contact = 0;        // ring cells (corners excluded) that hold the code asked for

    // The rectangle may go there: free cells only, and an edge shared with its own side.
    bool valid() const { return !occupied && contact > 0; }
};

// How many ring cells of the rectangle at (x, y), the cells that share an edge with it, hold the code.
int ringContact(const Board& board, int x, int y, Sides sides, int code);

// What the rectangle at (x, y) finds on the board. Only for a top-left cell with column and row in
// 1..16, where with sides of at most 6 the farthest cell read is (22, 22).
CandidateFindings examineCandidate(const Board& board, int x, int y, Sides sides, int code);
inline CandidateFindings examineCandidate(const Board& board, int x, int y, int side, int code) {
    return examineCandidate(board, x, y, Sides::square(side), code);
}

// Whether the rectangle at (x, y) lies inside the playing area.
constexpr bool insideField(int x, int y, Sides sides) {
    return x >= 1 && y >= 1 && x + sides.columns - 1 <= kFieldCells && y + sides.rows - 1 <= kFieldCells;
}

// Whether a rectangle at (x, y) is a valid placement for the side of `code`: inside the playing area,
// on empty cells only, and sharing a cell edge with that side. Any top-left cell may be asked.
bool isValidPlacement(const Board& board, int x, int y, Sides sides, int code);
inline bool isValidPlacement(const Board& board, int x, int y, int side, int code) {
    return isValidPlacement(board, x, y, Sides::square(side), code);
}

// The first rectangles of a game, which nobody chooses: red's in the top-right corner, yellow's in the
// bottom-left. They go as rolled, never turned: the empty corner always holds them, and two of at most
// 6 x 6 in opposite corners of 16 x 16 never meet.
constexpr Place firstRedPlace(Sides sides) { return {kFieldCells + 1 - sides.columns, 1}; }
constexpr Place firstYellowPlace(Sides sides) { return {1, kFieldCells + 1 - sides.rows}; }

// Every cell with column and row in 0..17 to 0, then the ring around the playing area to 200.
void resetField(Board& board);

// Columns and rows 1..16 to 0; the ring is left as it is.
void clearPlayingArea(Board& board);

// Sets the cells of a rectangle to a code.
void fillCells(Board& board, int x, int y, Sides sides, int code);
inline void fillCells(Board& board, int x, int y, int side, int code) {
    fillCells(board, x, y, Sides::square(side), code);
}

// How many cells of the playing area hold the code.
int countCells(const Board& board, int code);

}  // namespace porukano
