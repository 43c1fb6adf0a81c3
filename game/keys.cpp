// Keyboard play on the main board: the keys become the die's clicks and the mouse's moves and presses
// on the cell of a cursor, so that every rule is the mouse's own.
#include "game/game.h"

#include "base/board_drawing.h"
#include "opponent/strategies.h"

#include <algorithm>
#include <string>

namespace porukano {

namespace {

bool onBoard(const Cell& cell, int side) { return insideField(cell.column, cell.row, Sides::square(side)); }

Cell moved(const Cell& cell, const CellStep& step, int side) {
    const int last = kFieldCells + 1 - side;
    return {std::clamp(cell.column + step.columns, 1, last), std::clamp(cell.row + step.rows, 1, last)};
}

// The cell of the preview's top-left corner when it stands on the board's cells; none at its first
// place, which lies between lines, or where the mouse has taken it off the board.
std::optional<Cell> previewCell(const Game& g) {
    const Rectangle& place = g.view.shape1.place;
    if (snapToCellCorner(place.left) != place.left || snapToCellCorner(place.top) != place.top) return std::nullopt;
    const Cell cell = cellUnderPoint(place.left, place.top);
    if (!onBoard(cell, g.state.side)) return std::nullopt;
    return cell;
}

// Where the preview first stands for the keys: under the mouse when it was over the board (held to
// the board), else the first place in scan order where the square may go, which touches red.
Cell previewStart(const Game& g) {
    const int side = g.state.side;
    const std::optional<Cell>& pointer = g.state.pointer;
    if (pointer && onBoard(*pointer, 1)) return moved(*pointer, {0, 0}, side);
    const CandidateScan scan(g.state.board, side, kRed);
    for (int n = 0; n < CandidateScan::kCandidates; ++n) {
        if (scan.isValid(n)) return {CandidateScan::placeOf(n).x, CandidateScan::placeOf(n).y};
    }
    return {1, 1};
}

void showPreviewAt(Game& g, const Cell& cell) { followPointer(g, cellCentre(cell.column), cellCentre(cell.row)); }

void levelKey(Game& g, Key key, long long timeOfDay) {
    PreviewSquare& preview = g.view.shape1;
    const bool act = key == Key::Space || key == Key::Enter;
    if (!preview.visible || g.state.phase < kNormalPlay) {
        if (act) clickDie(g, timeOfDay);
        return;
    }
    // The first key of a roll brings the square to where it starts, unless it stands there already; so
    // does a key after the mouse has taken it off the board.
    const std::optional<Cell> at = previewCell(g);
    if (!preview.movedByKeys || !at) {
        preview.movedByKeys = true;
        const Cell start = previewStart(g);
        if (at != start) {
            showPreviewAt(g, start);
            return;
        }
    }
    if (const auto step = arrowStep(key)) showPreviewAt(g, moved(*at, *step, g.state.side));
    if (act) pressOnBoard(g, MouseButton::Left, cellCentre(at->column), cellCentre(at->row));
}

void bonusKey(Game& g, Key key) {
    std::optional<Cell>& cursor = g.view.keyCursor;
    const std::optional<Cell>& pointer = g.state.pointer;
    if (!cursor) {
        cursor = pointer && onBoard(*pointer, 1) ? *pointer : Cell{1, 1};
        return;
    }
    if (const auto step = arrowStep(key)) {
        cursor = moved(*cursor, *step, 1);
        return;
    }
    const int code = g.state.board[cursor->column][cursor->row];
    std::optional<MouseButton> button;
    if (key == Key::Space || key == Key::Enter || key == Key::R) button = MouseButton::Left;
    if (key == Key::Y) button = MouseButton::Right;
    // A press of the cell's own colour clears it.
    if (key == Key::Delete && code == kRed) button = MouseButton::Left;
    if (key == Key::Delete && code == kYellow) button = MouseButton::Right;
    if (button) pressOnBoard(g, *button, cellCentre(cursor->column), cellCentre(cursor->row));
}

}  // namespace

Sentence boardCursorText(const GameState& state, const MainView& view) {
    if (state.playmode == kBonus && view.keyCursor) {
        return Sentence(cellName(*view.keyCursor) + "、" + colourName(state.board[view.keyCursor->column][view.keyCursor->row]));
    }
    if (!view.shape1.visible) return Sentence("");
    const std::string square = std::to_string(state.side) + " × " + std::to_string(state.side) + " の正方形";
    const Rectangle& place = view.shape1.place;
    if (snapToCellCorner(place.left) != place.left || snapToCellCorner(place.top) != place.top) {
        return Sentence(square + "をおくところを、｜矢印《やじるし》キーでえらんでください");
    }
    return Sentence(square + "、" + cellName(cellUnderPoint(place.left, place.top)) + "から");
}

void pressKeyOnBoard(Game& g, Key key, long long timeOfDay) {
    if (g.state.playmode == kBonus) {
        bonusKey(g, key);
    } else {
        levelKey(g, key, timeOfDay);
    }
}

}  // namespace porukano
