// The rules behind "たしかめる" and "ヒント" of the conversion window: what the red cells of the area
// make, and which rectangles of a number of cells fit in it; each with the sentence a pupil reads, and
// the other sentences of the aids there.
#pragma once

#include "base/module1.h"
#include "base/ruby.h"
#include "screens/conversion_carry.h"

#include <optional>
#include <string>
#include <vector>

namespace porukano {

enum class ShapeKind {
    NoCells,                 // no red cell at all
    Rectangle,               // rows x columns, every cell red
    RectangleWithRemainder,  // a rectangle and, along one of its sides from a corner, a shorter line
    NotRectangle,            // anything else: an L of longer legs, two pieces, a hole
};

struct ShapeJudgement {
    ShapeKind kind = ShapeKind::NoCells;
    int rows = 0;       // たて of the rectangle
    int columns = 0;    // よこ of the rectangle
    int remainder = 0;  // cells of the shorter line beside it

    bool operator==(const ShapeJudgement&) const = default;
};

// What the conversion window left on the board: what たしかめる said last (nothing while it has not
// been pressed) and how many lifts the pupil made.
struct ConversionRecord {
    std::optional<ShapeJudgement> judged;
    int lifts = 0;

    bool operator==(const ConversionRecord&) const = default;
};

// What the red cells of columns and rows 1..areaCells make. Of two readings of one shape with a
// remainder, the larger rectangle is taken, and a remainder row before a remainder column.
ShapeJudgement judgeShape(const ShapeGrid& grid, int areaCells);

// What たしかめる says of a judgement.
Sentence judgementText(const ShapeJudgement& judgement);

struct RectangleSides {
    int rows;
    int columns;

    bool operator==(const RectangleSides&) const = default;
};

// The rectangles of `cells` cells that fit in an area of areaCells x areaCells, each once with its
// shorter side as rows, shortest first.
std::vector<RectangleSides> rectanglesThatFit(int cells, int areaCells);

// A rectangle nearly square with one shorter row beneath it, of `cells` cells in all: 73 gives
// 8 x 9 and a remainder of 1. A square number gives its square and no remainder.
ShapeJudgement nearlySquareWithRemainder(int cells);

// What ヒント says for `cells` red cells in an area of areaCells x areaCells.
Sentence hintText(int cells, int areaCells);

// What たしかめる says while a block is carried, and why a carried block could not go down.
Sentence putDownFirstText();
Sentence putDownRefusalText(PutDownRefusal why);

// The count of red cells under the grid: "赤のます 73".
Sentence redCellsText(int cells);

}  // namespace porukano
