// The board for a finger: where the rolled square shows for a tap and a drag, and where it goes down.
#include "game/game.h"

#include "base/board_drawing.h"

namespace porukano {

namespace {

// The pointer that shows the preview with its top-left cell at (column, row): the middle of that cell.
void pointAtCell(Game& g, int column, int row) { movePointer(g, cellCentre(column), cellCentre(row)); }

class BoardFinger : public FingerTarget {
public:
    explicit BoardFinger(Game& game) : g_(game) {}

    bool carries() const override { return squareWaits(g_); }

    bool showForTap(double x, double y) override {
        const Cell tapped = cellUnderPoint(x, y);
        if (!insideField(tapped.column, tapped.row, Sides::square(1))) return false;
        const Sides sides = g_.state.waiting();
        pointAtCell(g_, firstCellAround(tapped.column, sides.columns, kFieldCells),
                    firstCellAround(tapped.row, sides.rows, kFieldCells));
        return true;
    }

    // A game of rectangles turns the rectangle that waits.
    bool turnWhatWaits() override {
        if (!g_.state.rectangles) return false;
        turnWaitingRectangle(g_);
        return true;
    }

    // The square hangs from the cell under the pointer: the pointer goes half a cell in from the
    // corner that puts the square's middle over x and its lower edge at y.
    void showAbove(double x, double y) override {
        const Rectangle& square = g_.view.shape1.place;
        const double half = kCellTwips / 2;
        movePointer(g_, x - square.width / 2 + half, y - square.height + half);
    }

    void putDownWhereShown() override {
        const Rectangle& square = g_.view.shape1.place;
        const Cell at = cellUnderPoint(square.left, square.top);
        pressOnBoard(g_, MouseButton::Left, cellCentre(at.column), cellCentre(at.row));
    }

    // おまけ's yellow.
    bool holdIsRightButton() const override { return true; }

    void press(MouseButton button, double x, double y) override { pressOnBoard(g_, button, x, y); }
    void move(double x, double y) override { movePointer(g_, x, y); }
    // The board has no handler for a release.
    void release(MouseButton, double, double) override {}

private:
    Game& g_;
};

}  // namespace

void touchBoard(Game& g, const FingerEvent& event) {
    BoardFinger target(g);
    handleFinger(g.state.finger, target, event);
}

void putSquareDownAt(Game& g, int column, int row) {
    if (!squareWaits(g)) return;
    pointAtCell(g, column, row);
    pressOnBoard(g, MouseButton::Left, cellCentre(column), cellCentre(row));
}

}  // namespace porukano
