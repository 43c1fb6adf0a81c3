// The conversion window's drawing operations.
#include "screens/conversion_drawing.h"

#include "base/pixels.h"

#include <cmath>

namespace porukano {

namespace {

constexpr double kAreaBorder = 10;  // the grey area and its frame reach 10 twips past the outer lines
constexpr double kInset = 10;       // a red cell leaves its right and bottom grid lines visible

// Hundreds of twips in a length, for the edges of the lifted and the put-down rectangle.
double hundredsIn(double twips) { return 100 * std::floor(twips / 100); }

double line(int n) { return kConversionArea.lineAt(n); }

// A cell inset on every side, as the opening draws red cells: the lines round it stay visible.
void paintCellInset(DisplayList& canvas, int column, int row, int colour) {
    canvas.fill(line(column - 1) + kInset, line(row - 1) + kInset, line(column) - kInset, line(row) - kInset, colour);
}

// The inner lines only: the frame stands in for the outer ones.
void drawGridIfChosen(DisplayList& canvas, const AreaLook& look) {
    if (!look.gridLines) return;
    const double start = kConversionArea.origin;
    const double end = line(look.areaCells);
    for (int b = 1; b < look.areaCells; ++b) {
        canvas.line(start, line(b), end, line(b), kBlack);
        canvas.line(line(b), start, line(b), end, kBlack);
    }
}

// A block as one rectangle from `left` + `from` to its width and height in hundreds, or with the
// cells' lines cell by cell.
void paintBlock(DisplayList& canvas, const CellBlock& block, const Rectangle& place, const AreaLook& look, double from,
                int colour) {
    if (look.cellLines) {
        block.forEachCell([&](int i, int j) { paintCellInset(canvas, i, j, colour); });
    } else if (!block.empty()) {
        const double left = line(block.column - 1);
        const double top = line(block.row - 1);
        canvas.fill(left + from, top + from, left - kInset + hundredsIn(place.width), top - kInset + hundredsIn(place.height),
                    colour);
    }
}

}  // namespace

Rectangle areaFrame(int areaCells) {
    const double outer = kConversionArea.origin - kAreaBorder;
    return {outer, outer, line(areaCells) + kAreaBorder - outer, line(areaCells) + kAreaBorder - outer};
}

void drawAreaFrame(DisplayList& canvas, int areaCells) {
    const Rectangle frame = areaFrame(areaCells);
    canvas.rect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height, kBlack);
}

void paintArea(DisplayList& canvas, const ShapeGrid& grid, const AreaLook& look) {
    canvas.clear();
    const Rectangle frame = areaFrame(look.areaCells);
    canvas.fill(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height, kLightGrey);
    drawGridIfChosen(canvas, look);
    for (int i = 1; i <= look.areaCells; ++i) {
        for (int j = 1; j <= look.areaCells; ++j) {
            if (grid[i][j] == kRed) paintCellInset(canvas, i, j, kRedPaint);
        }
    }
    drawAreaFrame(canvas, look.areaCells);
}

// The lifted rectangle keeps the lines at its left and top.
void paintLifted(DisplayList& canvas, const CellBlock& block, const Rectangle& place, const AreaLook& look) {
    paintBlock(canvas, block, place, look, kInset, kLightGrey);
}

void paintPutDown(DisplayList& canvas, const CellBlock& block, const Rectangle& place, const AreaLook& look) {
    paintBlock(canvas, block, place, look, 0, kRedPaint);
}

void redrawArea(DisplayList& canvas, const ShapeGrid& grid, const AreaLook& look) {
    drawGridIfChosen(canvas, look);
    for (int i = 1; i <= look.areaCells; ++i) {
        for (int j = 1; j <= look.areaCells; ++j) {
            if (grid[i][j] != kRed) continue;
            if (look.cellLines) {
                paintCellInset(canvas, i, j, kRedPaint);
            } else {
                canvas.fill(line(i - 1), line(j - 1), line(i) - kInset, line(j) - kInset, kRedPaint);
            }
        }
    }
    drawAreaFrame(canvas, look.areaCells);
}

ShapeLook shape1Look(const ConversionShape& shape, bool aids) {
    if (!shape.opaque) return {kShapeBorder, std::nullopt, kPenTwips};
    if (!aids) return {kShapeBorder, kCarriedBlock, kPenTwips};
    return {kCarriedBorderWithAids, kCarriedBlockWithAids, kCarriedPenWithAids};
}

void drawCarriedCells(DisplayList& cells, const Rectangle& place, const CellBlock& size) {
    cells.clear();
    const double pitch = kConversionArea.pitch;
    for (int a = 0; a < size.columns; ++a) {
        for (int b = 0; b < size.rows; ++b) {
            const double left = place.left + pitch * a;
            const double top = place.top + pitch * b;
            cells.rect(left + kInset, top + kInset, left + pitch - kInset, top + pitch - kInset, kRedPaint);
        }
    }
}

}  // namespace porukano
