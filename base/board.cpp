// The rules of the playing field: the ring of a rectangle and whether a rectangle may be put down.
#include "base/board.h"

namespace porukano {

namespace {

bool isEdge(int offset, int length) { return offset == 0 || offset == length + 1; }

}  // namespace

CandidateFindings examineCandidate(const Board& board, int x, int y, Sides sides, int code) {
    CandidateFindings found;
    // Column offset a and row offset b: 0 and length+1 are the ring; the four corner cells touch only at
    // a point and are skipped.
    for (int a = 0; a <= sides.columns + 1; ++a) {
        for (int b = 0; b <= sides.rows + 1; ++b) {
            const bool edgeA = isEdge(a, sides.columns);
            const bool edgeB = isEdge(b, sides.rows);
            if (edgeA && edgeB) continue;
            const int cell = board[x + a - 1][y + b - 1];
            if (edgeA || edgeB) {
                if (cell == code) ++found.contact;
            } else if (isOccupied(cell)) {
                found.occupied = true;
            }
        }
    }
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
