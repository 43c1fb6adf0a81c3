// Grids of square cells in twips: where the lines of the main board, the conversion area and a printed
// page lie, which cell a point falls in, and the rectangle of a shape control.
#pragma once

#include <algorithm>
#include <cmath>

namespace porukano {

// A shape control's place in twips: the preview square, the selection frame, the carried block.
struct Rectangle {
    double left, top, width, height;

    bool operator==(const Rectangle&) const = default;
};

struct CellGeometry {
    double origin;  // the line left of column 1 and above row 1
    double pitch;   // from one line to the next

    // Line n: 0 is the left (top) edge of cell 1, n the right (bottom) edge of cell n.
    constexpr double lineAt(int n) const { return origin + pitch * n; }
    // A point on a line belongs to the cell right of or below it; left of or above the origin gives 0 or less.
    // Points far beyond any window (a script may give any number) count as a million cells away.
    int cellAt(double twips) const {
        return static_cast<int>(std::clamp(std::floor((twips - origin) / pitch), -kFarCells, kFarCells)) + 1;
    }

    // The square of cell (column, row), lines included.
    constexpr Rectangle cell(int column, int row) const { return {lineAt(column - 1), lineAt(row - 1), pitch, pitch}; }

    static constexpr double kFarCells = 1e6;
};


// The first of `length` cells in a row of cells 1..`cells` that take in cell `at` as near their middle
// as the row allows: where a finger's tap puts a square or a block down.
constexpr int firstCellAround(int at, int length, int cells) {
    return std::clamp(at - (length - 1) / 2, 1, std::max(1, cells - length + 1));
}

constexpr CellGeometry kMainBoard{100, 300};
constexpr CellGeometry kConversionArea{100, 300};
constexpr CellGeometry kPrintedPage{120, 565};

}  // namespace porukano
