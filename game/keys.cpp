// Keyboard play on the main board: the keys become the die's clicks and the mouse's moves and presses
// on the cell of a cursor, so that every rule is the mouse's own.
#include "game/game.h"

#include "base/board_drawing.h"
#include "game/status_sentences.h"
#include "opponent/strategies.h"

#include <algorithm>
#include <string>

namespace porukano {

namespace {

bool onBoard(const Cell& cell, Sides sides) { return insideField(cell.column, cell.row, sides); }

// A step of the cursor, held where the whole rectangle stays on the board.
Cell moved(const Cell& cell, const CellStep& step, Sides sides) {
    return {std::clamp(cell.column + step.columns, 1, kFieldCells + 1 - sides.columns),
            std::clamp(cell.row + step.rows, 1, kFieldCells + 1 - sides.rows)};
}

// The cell of the preview's top-left corner when it stands on the board's cells; none at its first
// place, which lies between lines, or where the mouse has taken it off the board.
std::optional<Cell> previewCell(const Game& g) {
    const Rectangle& place = g.view.shape1.place;
    if (snapToCellCorner(place.left) != place.left || snapToCellCorner(place.top) != place.top) return std::nullopt;
    const Cell cell = cellUnderPoint(place.left, place.top);
    if (!onBoard(cell, g.state.waiting())) return std::nullopt;
    return cell;
}

// Where the preview first stands for the keys: under the mouse when it was over the board (held to
// the board), else the first place in scan order where the rectangle may go, which touches red; a
// rectangle that first fits turned is turned there.
Cell previewStart(Game& g) {
    const Sides sides = g.state.waiting();
    const std::optional<Cell>& pointer = g.state.pointer;
    if (pointer && onBoard(*pointer, Sides::square(1))) return moved(*pointer, {0, 0}, sides);
    const CandidateScan scan(g.state.board, sides, kRed);
    for (int n = 0; n < scan.size(); ++n) {
        if (!scan.isValid(n)) continue;
        const RectanglePlace place = scan.candidate(n);
        if (place.sides != sides) turnWaitingRectangle(g);
        return {place.at.x, place.at.y};
    }
    return {1, 1};
}

void showPreviewAt(Game& g, const Cell& cell) { followPointer(g, cellCentre(cell.column), cellCentre(cell.row)); }

// R turns the rectangle where it stands; one the keys hold on the board stays on it, moved in as far
// as it takes.
void turnByKey(Game& g) {
    const std::optional<Cell> at = previewCell(g);
    turnWaitingRectangle(g);
    if (at && g.view.shape1.movedByKeys) showPreviewAt(g, moved(*at, {0, 0}, g.state.waiting()));
}

void levelKey(Game& g, Key key, long long timeOfDay) {
    PreviewSquare& preview = g.view.shape1;
    const bool act = key == Key::Space || key == Key::Enter;
    if (!preview.visible || g.state.phase < kNormalPlay) {
        if (act) clickDie(g, timeOfDay);
        return;
    }
    if (key == Key::R && g.state.rectangles) return turnByKey(g);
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
    if (const auto step = arrowStep(key)) showPreviewAt(g, moved(*at, *step, g.state.waiting()));
    if (act) pressOnBoard(g, MouseButton::Left, cellCentre(at->column), cellCentre(at->row));
}

void bonusKey(Game& g, Key key) {
    std::optional<Cell>& cursor = g.view.keyCursor;
    const std::optional<Cell>& pointer = g.state.pointer;
    if (!cursor) {
        cursor = pointer && onBoard(*pointer, Sides::square(1)) ? *pointer : Cell{1, 1};
        return;
    }
    if (const auto step = arrowStep(key)) {
        cursor = moved(*cursor, *step, Sides::square(1));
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

// "3 × 3 の正方形", or in a game of rectangles both sides by name: "たて 3、よこ 5 の長方形".
std::string waitingName(const GameState& state) {
    if (state.rectangles) return rectangleName(state.waiting());
    return std::to_string(state.side) + " × " + std::to_string(state.side) + " の正方形";
}

}  // namespace

Sentence boardCursorText(const GameState& state, const MainView& view) {
    if (state.playmode == kBonus && view.keyCursor) {
        return Sentence(cellName(*view.keyCursor) + "、" + colourName(state.board[view.keyCursor->column][view.keyCursor->row]));
    }
    if (!view.shape1.visible) return Sentence("");
    const std::string square = waitingName(state);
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
