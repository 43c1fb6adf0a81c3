// The player's squares: the preview that follows the mouse, placement by a press, the first square,
// and the Bonus mode's painting of single cells.
#include "game/game.h"

#include "game/board_drawing.h"

#include <cmath>

namespace porukano {

void Game::mouseMove(double x, double y) {
    if (playmode == kBonus) return;
    if (phase < kNormalPlay) {
        view.shape1.visible = false;
        return;
    }
    if (!view.shape1.visible) return;
    // Not held to the board: near the edges the preview reaches past the frame.
    view.shape1.place.left = snapToCellCorner(x);
    view.shape1.place.top = snapToCellCorner(y);
}

void Game::mousePress(MouseButton button, double x, double y) {
    if (playmode == kBonus) {
        paintBonusCell(button, x, y);
        return;
    }
    if (phase < kNormalPlay) {
        // The first square of a game is never the player's choice.
        view.shape1.visible = false;
        return;
    }
    if (!view.shape1.visible) return;
    placeRedSquare(x, y);
}

void Game::paintBonusCell(MouseButton button, double x, double y) {
    // The frame's right and bottom lines (4900) still count, and paint the ring cell beyond them.
    if (x < kBoardOrigin || x > kFrameEnd || y < kBoardOrigin || y > kFrameEnd) return;
    const int code = button == MouseButton::Left ? kRed : kYellow;
    const Cell cell = cellUnderPoint(x, y);
    int& target = board[cell.column][cell.row];
    target = target == code ? kEmpty : code;
    const int colour = target == kRed ? kRedPaint : target == kYellow ? kYellowPaint : kLightGrey;
    fillSquare(canvas, cell.column, cell.row, 1, colour);
    drawGridIfChosen();
}

void Game::placeRedSquare(double x, double y) {
    const int cx = static_cast<int>(std::floor((x - kBoardOrigin) / kCellTwips));
    const int cy = static_cast<int>(std::floor((y - kBoardOrigin) / kCellTwips));
    if (cx + side > kFieldCells || cy + side > kFieldCells) return;
    if (cx < 0 || cy < 0) return;

    const CandidateFindings found = examineCandidate(board, cx + 1, cy + 1, side, kRed);
    touchcount = 0;
    if (found.occupied) {
        touchcount = 1;
        return;
    }
    // Only an edge shared with red counts: yellow, the border and a corner touch do not.
    touchcount = found.contact;
    if (touchcount == 0) return;

    fillSquare(canvas, cx + 1, cy + 1, side, kRedPaint);
    view.shape1.visible = false;
    fillCells(board, cx + 1, cy + 1, side, kRed);
    if (playmode != kLevel1) {
        turn = kComputersTurn;
        computer_.com2();
    }
    drawFrame(canvas);
    countRedSquare();
}

// Red's first square goes into the top-right corner; the playing area is empty at the opening.
void Game::banme() {
    const int left = kFieldCells + 1 - side;
    fillSquare(canvas, left, 1, side, kRedPaint);
    fillCells(board, left, 1, side, kRed);
    countRedSquare();
}

void Game::countRedSquare() {
    ++usedcount[0][side - 1];
    for (int f = 0; f < kDieFaces; ++f) view.label3[f] = std::to_string(usedcount[0][f]);
    redarea += side * side;
    view.label6 = std::to_string(redarea);
}

}  // namespace porukano
