// The player's squares: the preview that follows the mouse, placement by a press, the first square,
// and the Bonus mode's painting of single cells.
#include "game/game.h"

#include "base/board_drawing.h"
#include "game/status_sentences.h"

#include <string>

namespace porukano {

namespace {

// The used-dice panel counts every die that was used: a rectangle's two dice each add one to their
// face, so that the panel still tells how often each number came, whichever side it gave.
void countRedSquare(Game& g) {
    const GameState& s = g.state;
    ++g.record.usedcount[0][s.side - 1];
    if (s.rectangles) ++g.record.usedcount[0][s.secondSide - 1];
    for (int f = 0; f < kDieFaces; ++f) g.view.label3[f] = std::to_string(g.record.usedcount[0][f]);
    g.record.redarea += s.rolled().rows * s.rolled().columns;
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
    const Sides sides = s.waiting();
    if (!isValidPlacement(s.board, at.column, at.row, sides, kRed)) return false;

    fillSquare(g.canvas, at.column, at.row, sides, kRedPaint, false);
    g.view.shape1.visible = false;
    fillCells(s.board, at.column, at.row, sides, kRed);
    recordSquare(g, kRed, {at.column, at.row}, sides);
    s.turned = false;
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
    // In a game of rectangles the right button turns what waits; otherwise every button places it.
    if (g.state.rectangles && button == MouseButton::Right) return turnWaitingRectangle(g);
    if (!placeRedSquare(g, x, y)) ++g.view.shape1.refusals;
}

void turnWaitingRectangle(Game& g) {
    if (!g.state.rectangles || !squareWaits(g)) return;
    g.state.turned = !g.state.turned;
    sizePreview(g);
    g.view.label1 = placeSentence(true, g.state.waiting()).text();
}

// The playing area is empty at the opening: nothing is tested, and the rectangle goes as rolled.
void placeFirstRedSquare(Game& g) {
    const Sides sides = g.state.rolled();
    const Place at = firstRedPlace(sides);
    fillSquare(g.canvas, at.x, at.y, sides, kRedPaint, false);
    fillCells(g.state.board, at.x, at.y, sides, kRed);
    recordSquare(g, kRed, at, sides);
    countRedSquare(g);
}

}  // namespace porukano
