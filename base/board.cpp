// The rules of the playing field: the ring of a rectangle and whether a rectangle may be put down.
#include "base/board.h"

namespace porukano {

int ringContact(const Board& board, int x, int y, Sides sides, int code) {
    // Above and below each column, then left and right of each row: the four corner cells touch only
    // at a point and are left out.
    const auto& left = board[x - 1];
    const auto& right = board[x + sides.columns];
    int contact = 0;
    for (int a = 0; a < sides.columns; ++a) {
        const auto& column = board[x + a];
        contact += (column[y - 1] == code) + (column[y + sides.rows] == code);
    }
    for (int b = 0; b < sides.rows; ++b) contact += (left[y + b] == code) + (right[y + b] == code);
    return contact;
}

CandidateFindings examineCandidate(const Board& board, int x, int y, Sides sides, int code) {
    CandidateFindings found;
    for (int a = 0; a < sides.columns; ++a) {
        const auto& column = board[x + a];
        for (int b = 0; b < sides.rows; ++b) found.occupied = found.occupied || isOccupied(column[y + b]);
    }
    found.contact = ringContact(board, x, y, sides, code);
    return found;
}

bool isValidPlacement(const Board& board, int x, int y, Sides sides, int code) {
    // One that runs off the field is refused before a cell is read, so that any top-left cell may be
    // asked; for one anchored inside, the border ring would refuse it as well.
    return insideField(x, y, sides) && examineCandidate(board, x, y, sides, code).valid();
}

void resetField(Board& board) {
    for (int x = 0; x <= kRingIndex; ++x) {
        for (int y = 0; y <= kRingIndex; ++y) {
            const bool ring = x == 0 || y == 0 || x == kRingIndex || y == kRingIndex;
            board[x][y] = ring ? kBorder : kEmpty;
        }
    }
}

void clearPlayingArea(Board& board) { fillCells(board, 1, 1, kFieldCells, kEmpty); }

void fillCells(Board& board, int x, int y, Sides sides, int code) {
    for (int a = 0; a < sides.columns; ++a) {
        for (int b = 0; b < sides.rows; ++b) board[x + a][y + b] = code;
    }
}

int countCells(const Board& board, int code) {
    int count = 0;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            if (board[x][y] == code) ++count;
        }
    }
    return count;
}

}  // namespace porukano
