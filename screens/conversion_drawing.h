// What the conversion window draws: the area from its grid, a block lifted off it or put down on it,
// the redraw after every release, and how Shape1 and, with 学習サポート, the carried block's cells look.
#pragma once

#include "base/display_list.h"
#include "base/module1.h"
#include "screens/conversion_carry.h"

#include <optional>

namespace porukano {

struct AreaLook {
    int areaCells;
    bool gridLines;  // 直線を表示
    bool cellLines;  // with 学習サポート every red cell keeps the lines round it
};

// The grey area's outline, 10 twips past its outer lines.
Rectangle areaFrame(int areaCells);

// The whole area afresh: grey, the grid lines when chosen, every red cell inset, the frame.
void paintArea(DisplayList& canvas, const ShapeGrid& grid, const AreaLook& look);
// A lifted block turns grey; a block put down turns red. `place` is Shape1's, whose width and height
// in whole hundreds of twips give the painted rectangle's.
void paintLifted(DisplayList& canvas, const CellBlock& block, const Rectangle& place, const AreaLook& look);
void paintPutDown(DisplayList& canvas, const CellBlock& block, const Rectangle& place, const AreaLook& look);
// After every release: every red cell painted again over what the picture shows; free cells keep
// their grey. Without the cells' lines a cell covers its left and top lines, so that neighbours merge.
void redrawArea(DisplayList& canvas, const ShapeGrid& grid, const AreaLook& look);
void drawAreaFrame(DisplayList& canvas, int areaCells);

// With 学習サポート the carried block stands out from the cells put down: pink, the back colour that
// Shape1 was designed with, inside a thicker red border, its cells drawn as outlines.
constexpr Rgb kCarriedBlockWithAids{255, 192, 192};
constexpr Rgb kCarriedBorderWithAids{255, 0, 0};
constexpr double kCarriedPenWithAids = 45;

// Shape1 as a shell draws it over the picture.
struct ShapeLook {
    Rgb border;
    std::optional<Rgb> interior;
    double penTwips;
};
ShapeLook shape1Look(const ConversionShape& shape, bool aids);
// With 学習サポート, the carried block's cells at its place, each alone, so that they can be counted
// and do not look like cells put down.
void drawCarriedCells(DisplayList& cells, const Rectangle& place, const CellBlock& size);

}  // namespace porukano
