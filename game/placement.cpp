// The player's squares: the preview that follows the mouse, placement by a press, the first square,
// and the Bonus mode's painting of single cells.
#include "game/form1.h"

#include "game/board_drawing.h"

namespace porukano {

void Form1::mouseMove(double x, double y) {
    if (playmode_ == kBonus) return;
    if (phase_ < kNormalPlay) {
        view_.shape1.visible = false;
        return;
    }
    if (!view_.shape1.visible) return;
    // Not held to the board: near the edges the preview reaches past the frame.
    view_.shape1.place.left = snapToCellCorner(x);
    view_.shape1.place.top = snapToCellCorner(y);
}

void Form1::mousePress(MouseButton button, double x, double y) {
    if (playmode_ == kBonus) {
        paintBonusCell(button, x, y);
        return;
    }
    if (phase_ < kNormalPlay) {
        // The first square of a game is never the player's choice.
        view_.shape1.visible = false;
        return;
    }
    if (!view_.shape1.visible) return;
    placeRedSquare(x, y);
}

void Form1::paintBonusCell(MouseButton button, double x, double y) {
    // The frame's right and bottom lines (4900) still count, and paint the ring cell beyond them.
    if (x < kBoardOrigin || x > kFrameEnd || y < kBoardOrigin || y > kFrameEnd) return;
    const int code = button == MouseButton::Left ? kRed : kYellow;
    const Cell cell = cellUnderPoint(x, y);
    int& target = board_[cell.column][cell.row];
    target = target == code ? kEmpty : code;
    const int colour = target == kRed ? kRedPaint : target == kYellow ? kYellowPaint : kLightGrey;
    fillSquare(canvas_, cell.column, cell.row, 1, colour);
    drawGridIfChosen();
}

void Form1::placeRedSquare(double x, double y) {
    // The cell under the pointer, counted from 0.
    const Cell under = cellUnderPoint(x, y);
    const int cx = under.column - 1;
    const int cy = under.row - 1;
    if (cx + side_ > kFieldCells || cy + side_ > kFieldCells) return;
    if (cx < 0 || cy < 0) return;

    const CandidateFindings found = examineCandidate(board_, cx + 1, cy + 1, side_, kRed);
    touchcount_ = 0;
    if (found.occupied) {
        touchcount_ = 1;
        return;
    }
    // Only an edge shared with red counts: yellow, the border and a corner touch do not.
    touchcount_ = found.contact;
    if (touchcount_ == 0) return;

    fillSquare(canvas_, cx + 1, cy + 1, side_, kRedPaint);
    view_.shape1.visible = false;
    fillCells(board_, cx + 1, cy + 1, side_, kRed);
    if (playmode_ != kLevel1) {
        turn_ = kComputersTurn;
        com2();
    }
    drawFrame(canvas_);
    countRedSquare();
}

// Red's first square goes into the top-right corner; the playing area is empty at the opening.
void Form1::banme() {
    const int left = kFieldCells + 1 - side_;
    fillSquare(canvas_, left, 1, side_, kRedPaint);
    fillCells(board_, left, 1, side_, kRed);
    countRedSquare();
}

void Form1::countRedSquare() {
    ++m_.usedcount[0][side_ - 1];
    for (int f = 0; f < kDieFaces; ++f) view_.label3[f] = std::to_string(m_.usedcount[0][f]);
    m_.redarea += side_ * side_;
    view_.label6 = std::to_string(m_.redarea);
}

}  // namespace porukano
