// The judgement of the red cells' shape and the search for rectangles of a number of cells.
#include "screens/shape_judgement.h"

#include "base/board.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace porukano {

namespace {

// The red cells of the area: their count and the rows and columns they reach.
struct RedCells {
    int count = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
};

RedCells findRedCells(const ShapeGrid& grid, int areaCells) {
    RedCells red;
    for (int i = 1; i <= areaCells; ++i) {
        for (int j = 1; j <= areaCells; ++j) {
            if (grid[i][j] != kRed) continue;
            if (red.count++ == 0) {
                red.left = red.right = i;
                red.top = red.bottom = j;
            }
            red.left = std::min(red.left, i);
            red.right = std::max(red.right, i);
            red.top = std::min(red.top, j);
            red.bottom = std::max(red.bottom, j);
        }
    }
    return red;
}

// Whether every cell of columns left..right and rows top..bottom is red.
bool allRed(const ShapeGrid& grid, int left, int right, int top, int bottom) {
    for (int i = left; i <= right; ++i) {
        for (int j = top; j <= bottom; ++j) {
            if (grid[i][j] != kRed) return false;
        }
    }
    return true;
}

// One edge line of the cells' bounding box that may hold the remainder: the top or bottom row, or the
// left or right column.
struct EdgeLine {
    bool isRow;
    int at;  // the row or the column
};

// The remainder along `edge`: the rest of the box red, and on the edge a run from one end only,
// shorter than the edge. The count makes sure nothing else is red.
std::optional<ShapeJudgement> readWithRemainder(const ShapeGrid& grid, const RedCells& red, EdgeLine edge) {
    const int rows = red.bottom - red.top + 1;
    const int columns = red.right - red.left + 1;
    const int restRows = edge.isRow ? rows - 1 : rows;
    const int restColumns = edge.isRow ? columns : columns - 1;
    const int length = edge.isRow ? columns : rows;
    const int remainder = red.count - restRows * restColumns;
    if (restRows < 1 || restColumns < 1 || remainder < 1 || remainder >= length) return std::nullopt;
    const int restTop = edge.isRow && edge.at == red.top ? red.top + 1 : red.top;
    const int restLeft = !edge.isRow && edge.at == red.left ? red.left + 1 : red.left;
    if (!allRed(grid, restLeft, restLeft + restColumns - 1, restTop, restTop + restRows - 1)) return std::nullopt;
    // The run from the first end, or from the last.
    const int first = edge.isRow ? red.left : red.top;
    const auto lineRed = [&](int from, int to) {
        return edge.isRow ? allRed(grid, from, to, edge.at, edge.at) : allRed(grid, edge.at, edge.at, from, to);
    };
    if (!lineRed(first, first + remainder - 1) && !lineRed(first + length - remainder, first + length - 1)) {
        return std::nullopt;
    }
    return ShapeJudgement{ShapeKind::RectangleWithRemainder, restRows, restColumns, remainder};
}

std::string number(int n) { return std::to_string(n); }

const std::string kNoRedCells = "赤のますがありません";

std::string withRemainderText(const ShapeJudgement& j) {
    return "たて " + number(j.rows) + " × よこ " + number(j.columns) + " ＝ " + number(j.rows * j.columns) + "、のこり " +
           number(j.remainder) + " で " + number(j.rows * j.columns + j.remainder) + " ます";
}

}  // namespace

ShapeJudgement judgeShape(const ShapeGrid& grid, int areaCells) {
    const RedCells red = findRedCells(grid, std::clamp(areaCells, 0, kShapeGridCells - 1));
    if (red.count == 0) return {};
    const int rows = red.bottom - red.top + 1;
    const int columns = red.right - red.left + 1;
    if (red.count == rows * columns) return {ShapeKind::Rectangle, rows, columns, 0};
    std::optional<ShapeJudgement> best;
    for (const EdgeLine edge : {EdgeLine{true, red.top}, EdgeLine{true, red.bottom}, EdgeLine{false, red.left},
                                EdgeLine{false, red.right}}) {
        const auto reading = readWithRemainder(grid, red, edge);
        if (reading && (!best || reading->rows * reading->columns > best->rows * best->columns)) best = reading;
    }
    return best ? *best : ShapeJudgement{ShapeKind::NotRectangle, 0, 0, 0};
}

// The sentences of たしかめる and ヒント hold no kanji beyond the third school year: each is its own
// form with readings.
Sentence judgementText(const ShapeJudgement& j) {
    switch (j.kind) {
        case ShapeKind::NoCells: return Sentence(kNoRedCells);
        case ShapeKind::Rectangle:
            return Sentence("たて " + number(j.rows) + " ます × よこ " + number(j.columns) + " ます ＝ " +
                            number(j.rows * j.columns) + " ます の長方形です");
        case ShapeKind::RectangleWithRemainder: return Sentence(withRemainderText(j));
        case ShapeKind::NotRectangle: return Sentence("まだ長方形になっていません");
    }
    return Sentence("");
}

std::vector<RectangleSides> rectanglesThatFit(int cells, int areaCells) {
    std::vector<RectangleSides> found;
    for (int rows = 1; rows * rows <= cells; ++rows) {
        if (cells % rows == 0 && cells / rows <= areaCells) found.push_back({rows, cells / rows});
    }
    return found;
}

ShapeJudgement nearlySquareWithRemainder(int cells) {
    if (cells < 1) return {};
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells)) - 1e-9));
    const int rows = cells / columns;
    const int remainder = cells % columns;
    return {remainder == 0 ? ShapeKind::Rectangle : ShapeKind::RectangleWithRemainder, rows, columns, remainder};
}

Sentence hintText(int cells, int areaCells) {
    if (cells < 1) return Sentence(kNoRedCells);
    const std::vector<RectangleSides> fitting = rectanglesThatFit(cells, areaCells);
    if (fitting.empty()) {
        return Sentence(number(cells) + " ます の長方形は、この中に入りません。" +
                        withRemainderText(nearlySquareWithRemainder(cells)) + " にしてみましょう。");
    }
    std::string text = "この中に入る " + number(cells) + " ます の長方形は、";
    bool turnable = false;
    for (std::size_t n = 0; n < fitting.size(); ++n) {
        text += (n > 0 ? "、たて " : "たて ") + number(fitting[n].rows) + " × よこ " + number(fitting[n].columns);
        turnable = turnable || fitting[n].rows != fitting[n].columns;
    }
    text += " です。";
    if (turnable) text += "たてとよこを入れかえてもできます。";
    return Sentence(text);
}

Sentence redCellsText(int cells) { return Sentence("赤のます " + number(cells)); }

Sentence putDownFirstText() { return Sentence("運んでいるブロックを、先においてください"); }

Sentence putDownRefusalText(PutDownRefusal why) {
    if (why == PutDownRefusal::None) return Sentence("");
    return Sentence(why == PutDownRefusal::OnRed ? "赤のますに重なるので、ここにはおけません" : "外にはみ出すので、ここにはおけません");
}

}  // namespace porukano
