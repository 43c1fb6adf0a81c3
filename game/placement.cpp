// The player's squares: the preview that follows the mouse, placement by a press, the first square,
// and the Bonus mode's painting of single cells.
#include "game/game.h"

#include "base/board_drawing.h"

#include <string>

namespace porukano {

namespace {

void countRedSquare(Game& g) {
    const int side = g.state.side;
    ++g.record.usedcount[0][side - 1];
    for (int f = 0; f < kDieFaces; ++f) g.view.label3[f] = std::to_string(g.record.usedcount[0][f]);
    g.record.redarea += side * side;
    g.view.label6 = std::to_string(g.record.redarea);
}

void paintBonusCell(Game& g, MouseButton button, double x, double y) {
    // The frame's right and bottom lines (4900) still count, and paint the ring cell beyond them.
    if (x < kBoardOrigin || x > kFrameEnd || y < kBoardOrigin || y > kFrameEnd) return;
    const int code = button == MouseButton::Left ? kRed : kYellow;
    const Cell cell = cellUnderPoint(x, y);
    int& target = g.state.board[cell.column][cell.row];
    target = target == code ? kEmpty : code;
    const int colour = target == kRed ? kRedPaint : target == kYellow ? kYellowPaint : kLightGrey;
    fillSquare(g.canvas, cell.column, cell.row, 1, colour, g.settings.marks);
    g.drawGridIfChosen();
}

// The square goes down with its top-left cell under the pointer, inside the playing area, on free
// cells and touching red along an edge: yellow, the border and a corner touch do not count.
bool placeRedSquare(Game& g, double x, double y) {
    GameState& s = g.state;
    const Cell at = cellUnderPoint(x, y);
    if (!isValidPlacement(s.board, at.column, at.row, s.side, kRed)) return false;

    fillSquare(g.canvas, at.column, at.row, s.side, kRedPaint, false);
    g.view.shape1.visible = false;
    fillCells(s.board, at.column, at.row, s.side, kRed);
    recordSquare(g, kRed, at.column, at.row);
    if (s.playmode != kLevel1) {
        s.turn = kComputersTurn;
        handOverToComputer(g);
    }
    drawFrame(g.canvas);
    countRedSquare(g);
    return true;
}

}  // namespace

void movePointer(Game& g, double x, double y) {
    g.state.pointer = cellUnderPoint(x, y);
    followPointer(g, x, y);
}

bool squareWaits(const Game& g) {
    return g.state.playmode != kBonus && g.state.phase >= kNormalPlay && g.view.shape1.visible;
}

void followPointer(Game& g, double x, double y) {
    if (g.state.playmode == kBonus) return;
    if (g.state.phase < kNormalPlay) {
        g.view.shape1.visible = false;
        return;
    }
    if (!g.view.shape1.visible) return;
    // Not held to the board: near the edges the preview reaches past the frame.
    g.view.shape1.place.left = snapToCellCorner(x);
    g.view.shape1.place.top = snapToCellCorner(y);
}

void pressOnBoard(Game& g, MouseButton button, double x, double y) {
    if (g.state.playmode == kBonus) {
        paintBonusCell(g, button, x, y);
        return;
    }
    if (g.state.phase < kNormalPlay) {
        // The first square of a game is never the player's choice.
        g.view.shape1.visible = false;
        return;
    }
    if (!g.view.shape1.visible) return;
    if (!placeRedSquare(g, x, y)) ++g.view.shape1.refusals;
}

// The playing area is empty at the opening: nothing is tested.
void placeFirstRedSquare(Game& g) {
    const int side = g.state.side;
    const int left = kFieldCells + 1 - side;
    fillSquare(g.canvas, left, 1, side, kRedPaint, false);
    fillCells(g.state.board, left, 1, side, kRed);
    recordSquare(g, kRed, left, 1);
    countRedSquare(g);
}

}  // namespace porukano
