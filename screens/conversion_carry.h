// The conversion window's selection and carried block as a value: Shape1 and the anchor cell, and the
// steps between idle, selecting and carrying, each decided from the pointer and the grid alone.
#pragma once

#include "base/board_drawing.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/module1.h"

#include <cstdint>

namespace porukano {

// Shape1 of Form3: the selection frame and, once lifted, the carried block, filled white.
constexpr Rgb kShapeBorder{192, 192, 0};
constexpr Rgb kCarriedBlock{255, 255, 255};
struct ConversionShape {
    bool visible = false;
    bool opaque = false;  // a carried block is filled white; a selection is an outline only
    Rectangle place{480, 960, 1095, 855};

    bool operator==(const ConversionShape&) const = default;
};

enum class ConversionState { Idle, Selecting, Carrying };

// Why a carried block stays carried instead of going down.
enum class PutDownRefusal { None, OutsideArea, OnRed };

// Cells of the conversion area: `columns` from `column` rightwards, `rows` from `row` downwards.
struct CellBlock {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;

    bool empty() const { return columns <= 0 || rows <= 0; }
    template <typename Visit>
    void forEachCell(Visit&& visit) const {
        for (int i = column; i < column + columns; ++i) {
            for (int j = row; j < row + rows; ++j) visit(i, j);
        }
    }
    bool operator==(const CellBlock&) const = default;
};

// Whole cells that a length in twips spans, as the selection's 300n + 10 twips gives n; a block carried
// far beyond the window counts as a million cells away.
int cellsSpanned(double twips);

class ConversionCarry {
public:
    const ConversionShape& shape1() const { return shape1_; }
    int anchorcol() const { return anchorcol_; }
    std::uint8_t anchorrow() const { return anchorrow_; }
    ConversionState state() const;
    // The red cells that the carried block holds; none while nothing is carried.
    int carriedCells() const;

    // A press on a cell of the area: on a red one while nothing is carried a selection starts at the
    // cell's top-left corner, empty, or holding the whole cell for a click that lifts it alone.
    void select(Cell cell, const ConversionGrid& grid, bool wholeCell);
    // The pointer at (x, y) while selecting: right of and below the anchor cell's top-left corner, the
    // selection grows to the cell there over red cells of the area only, and keeps its last size where
    // it would take in any other cell.
    void stretchTowards(double x, double y, const ConversionGrid& grid);
    // The selection becomes the carried block; the cells it takes off the grid.
    CellBlock lift();
    // Shape1 as it was before the selection that the last lift ended.
    const ConversionShape& shapeBeforeSelection() const { return shapeBeforeSelection_; }

    // The carried block centred on the pointer.
    void carryTo(double x, double y);
    // Width and height swap; the left and top stay where they are.
    void turn();
    // The carried block lies inside `frame`, moved in as little as it needs: it shows only where it
    // can go down.
    void keepInside(const Rectangle& frame);

    // The cells the carried block would cover: its left and top edges snapped to the nearest grid lines
    // (an edge half-way between two goes to the right or lower one).
    CellBlock target() const;
    // Whether the carried block can go down on the grid: every cell it covers inside the area, none red.
    PutDownRefusal refusalOn(const ConversionGrid& grid) const;
    // The carried block goes down (on target()); Shape1 hides.
    void putDown();

    // Shape1 as given, and no selection dragged: the state that もどす brings back, or that leaving the
    // window leaves.
    void restore(const ConversionShape& shape);

private:
    ConversionShape shape1_;
    int anchorcol_ = 0;
    std::uint8_t anchorrow_ = 0;
    ConversionShape shapeBeforeSelection_;
};

}  // namespace porukano
