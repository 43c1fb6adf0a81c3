// The selection's and the carried block's steps.
#include "screens/conversion_carry.h"

#include <algorithm>
#include <cmath>

namespace porukano {

namespace {

constexpr double kInset = 10;  // a selection of n cells reaches 10 twips past the line on its right
constexpr double kSnap = 50;   // with the lines at 100 + 300n, floor((edge + 50) / 300) is the nearest one's n

// Cells count from 1, and the last one, `areaCells`, still belongs to the area.
bool insideArea(int column, int row, int areaCells) {
    return column >= 1 && column <= areaCells && row >= 1 && row <= areaCells;
}

}  // namespace

// Rounds down, so a width of 610 at pitch 300 gives 2 cells and 0 gives none. The clamp comes
// before the cast because a double beyond int's range has no defined conversion.
int cellsSpanned(double twips) {
    const double far = CellGeometry::kFarCells;
    return static_cast<int>(std::clamp(std::floor(twips / kConversionArea.pitch), -far, far));
}

// The state is derived, not stored: opaque wins, and an anchor of 0 means no selection, as cells
// start at 1.
ConversionState ConversionCarry::state() const {
    if (shape1_.opaque) return ConversionState::Carrying;
    if (anchorcol_ != 0 && anchorrow_ != 0) return ConversionState::Selecting;
    return ConversionState::Idle;
}

int ConversionCarry::carriedCells() const {
    if (state() != ConversionState::Carrying) return 0;
    const CellBlock block = target();
    return block.columns * block.rows;
}

void ConversionCarry::select(Cell cell, const ConversionGrid& grid, bool wholeCell) {
    if (grid.shapegrid[cell.column][cell.row] != kRed || shape1_.opaque) return;
    // Only the first selection keeps the earlier shape; selecting again before lifting must not
    // overwrite it.
    if (state() == ConversionState::Idle) shapeBeforeSelection_ = shape1_;
    // Size 0 spans no cells, so lifting it unstretched gives an empty block.
    const double size = wholeCell ? kConversionArea.pitch + kInset : 0;
    anchorcol_ = cell.column;
    anchorrow_ = static_cast<std::uint8_t>(cell.row);
    shape1_.visible = true;
    shape1_.place = {kConversionArea.lineAt(cell.column - 1), kConversionArea.lineAt(cell.row - 1), size, size};
}

// The anchor stays the top left corner. A pointer left of or above it, outside the area, or across
// a cell that is not red leaves the last size standing.
void ConversionCarry::stretchTowards(double x, double y, const ConversionGrid& grid) {
    if (!(x > kConversionArea.lineAt(anchorcol_ - 1) && y > kConversionArea.lineAt(anchorrow_ - 1))) return;
    const Cell cell{kConversionArea.cellAt(x), kConversionArea.cellAt(y)};
    if (!insideArea(cell.column, cell.row, grid.areaCells())) return;
    for (int i = anchorcol_; i <= cell.column; ++i) {
        for (int j = anchorrow_; j <= cell.row; ++j) {
            if (grid.shapegrid[i][j] != kRed) return;
        }
    }
    // From column 2 to 4 the width is 600 + 300 + 10 = 910, which cellsSpanned() reads back as 3.
    const double pitch = kConversionArea.pitch;
    shape1_.place.width = pitch * (cell.column - anchorcol_) + pitch + kInset;
    shape1_.place.height = pitch * (cell.row - anchorrow_) + pitch + kInset;
}

// The block is read before the anchors are cleared, since they hold its place.
CellBlock ConversionCarry::lift() {
    const CellBlock lifted{anchorcol_, anchorrow_, cellsSpanned(shape1_.place.width), cellsSpanned(shape1_.place.height)};
    anchorcol_ = 0;
    anchorrow_ = 0;
    shape1_.opaque = true;
    return lifted;
}

void ConversionCarry::carryTo(double x, double y) {
    shape1_.place.left = x - shape1_.place.width / 2;
    shape1_.place.top = y - shape1_.place.height / 2;
}

// The top left corner stays put while the sides swap.
void ConversionCarry::turn() {
    Rectangle& place = shape1_.place;
    const double turned = std::round(place.width);
    place.width = place.height;
    place.height = turned;
}

// The inner max keeps clamp's upper bound from falling below its lower one; a block larger than
// the frame sticks to its left or top edge.
void ConversionCarry::keepInside(const Rectangle& frame) {
    Rectangle& place = shape1_.place;
    place.left = std::clamp(place.left, frame.left, std::max(frame.left, frame.left + frame.width - place.width));
    place.top = std::clamp(place.top, frame.top, std::max(frame.top, frame.top + frame.height - place.height));
}

// A left edge at 560 gives floor(610 / 300) + 1 = column 3, one at 540 column 2.
CellBlock ConversionCarry::target() const {
    const Rectangle& place = shape1_.place;
    return {cellsSpanned(place.left + kSnap) + 1, cellsSpanned(place.top + kSnap) + 1, cellsSpanned(place.width),
            cellsSpanned(place.height)};
}

// An empty block (pressed and released without a move) goes down anywhere and covers nothing.
PutDownRefusal ConversionCarry::refusalOn(const ConversionGrid& grid) const {
    const CellBlock block = target();
    if (block.empty()) return PutDownRefusal::None;
    const int last = grid.areaCells();
    // Both corners are tested before the grid is indexed with the block's cells.
    if (!insideArea(block.column, block.row, last) ||
        !insideArea(block.column + block.columns - 1, block.row + block.rows - 1, last)) {
        return PutDownRefusal::OutsideArea;
    }
    bool onRed = false;
    block.forEachCell([&](int i, int j) { onRed = onRed || grid.shapegrid[i][j] == kRed; });
    return onRed ? PutDownRefusal::OnRed : PutDownRefusal::None;
}

// The grid is neither checked nor changed here; refusalOn() only reports.
void ConversionCarry::putDown() {
    shape1_.opaque = false;
    shape1_.visible = false;
}

// With the anchors cleared, the restored shape's opacity alone decides between Carrying and Idle.
void ConversionCarry::restore(const ConversionShape& shape) {
    shape1_ = shape;
    anchorcol_ = 0;
    anchorrow_ = 0;
}

}  // namespace porukano
