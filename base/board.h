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

// A square placed in a game, in the order of placing: the record that 学習サポート shows and prints.
struct PlacedSquare {
    int code;    // kRed or kYellow
    int column;  // its top-left cell
    int row;
    int side;

    bool operator==(const PlacedSquare&) const = default;
};

// What one candidate square (top-left cell x, y, side s) finds on the board.
struct CandidateFindings {
    bool occupied = false;  // one of its own cells holds a code above 0
    int contact = 0;        // ring cells (corners excluded) that hold the code asked for

    // The square may go there: free cells only, and an edge shared with its own side.
    bool valid() const { return !occupied && contact > 0; }
};

CandidateFindings examineCandidate(const Board& board, int x, int y, int side, int code);

// Whether a square of `side` at (x, y) is a valid placement for the side of `code`.
bool isValidPlacement(const Board& board, int x, int y, int side, int code);

// Every cell with column and row in 0..17 to 0, then the ring around the playing area to 200.
void resetField(Board& board);

// Columns and rows 1..16 to 0; the ring is left as it is.
void clearPlayingArea(Board& board);

// Sets the side x side cells of a square to a code.
void fillCells(Board& board, int x, int y, int side, int code);

// How many cells of the playing area hold the code.
int countCells(const Board& board, int code);

}  // namespace porukano
