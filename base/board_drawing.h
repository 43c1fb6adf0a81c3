// Where the board lies on the main window, and the drawing operations that several handlers share.
#pragma once

#include "base/board.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/pixels.h"

#include <array>
#include <string>

namespace porukano {

constexpr double kBoardOrigin = kMainBoard.origin;  // twips: top-left corner of the frame
constexpr double kCellTwips = kMainBoard.pitch;
constexpr double kFrameEnd = kMainBoard.lineAt(kFieldCells);  // 4900
constexpr double kSquareMargin = 10;   // keeps the lines and seams between squares visible

struct Cell {
    int column;
    int row;

    bool operator==(const Cell&) const = default;
};

// The twips of a cell's centre on the main board.
double cellCentre(int cell);

// The cell cursor of keyboard play over the board and the conversion area: a blue frame three pixels
// wide at design size.
constexpr Rgb kKeyCursor{0, 102, 255};
constexpr double kKeyCursorPenTwips = 45;

// The frame round what has the keyboard's focus, two pens wide: round the main board just outside its
// lines, and round the conversion area's frame outside its lines, for an opening of `areaCells` a side.
constexpr double kFocusPenTwips = 2 * kPenTwips;
constexpr Rectangle kBoardFocusFrame{40, 40, 4920, 4920};
constexpr Rectangle conversionFocusFrame(int areaCells) {
    const double outside = kConversionArea.lineAt(areaCells) + 70;
    return {30, 30, outside - 30, outside - 30};
}

// The cell under a point; a point on a line belongs to the cell right of or below it.
Cell cellUnderPoint(double x, double y);

// The top-left corner, in twips, of the cell under a point: where the preview square snaps to.
double snapToCellCorner(double twips);

void drawFrame(DisplayList& canvas);
void drawGridLines(DisplayList& canvas);
// A filled square or rectangle of cells in a colour, inside the cells' lines; yellow is marked too when
// `marks`.
void fillSquare(DisplayList& canvas, int x, int y, Sides sides, int colour, bool marks);
inline void fillSquare(DisplayList& canvas, int x, int y, int side, int colour, bool marks) {
    fillSquare(canvas, x, y, Sides::square(side), colour, marks);
}

// A filled rectangle in a colour; yellow gets the marks beside its colour when `marks`: black lines
// rising to the right across it, `gap` twips apart, so that yellow tells from red without colour.
void fillMarked(DisplayList& canvas, double x1, double y1, double x2, double y2, int colour, bool marks, double gap);

// The three thumbnails beside the board: their cells, then each frame over them.
void drawKeptScreens(DisplayList& canvas, const std::array<KeptScreen, kKeptScreens>& history, bool marks);
// The thumbnails drawn again over their old drawing: each is first covered in the window's face colour,
// so that no mark of the old drawing stays.
void redrawKeptScreens(DisplayList& canvas, const std::array<KeptScreen, kKeptScreens>& history, bool marks);
// The frame of kept screen k's thumbnail, 0..2 from the top.
Rectangle keptScreenFrame(int k);

// The marks' lines on the board's cells: three to a cell.
constexpr double kMarkGap = 100;

// 学習サポート's equation inside a square of `side`, "3×3", and its size in points where a cell is 300
// twips (the main board at design size); a square of 1 is too small for one: 0 points.
std::string equationText(Sides sides);
double equationPoints(Sides sides);

// Red 12 and yellow 14 on the screen, or -1 for a code that is not drawn.
int screenColour(int code);

// What a screen reader says of a cell, with the readings (base/ruby.h) that keep a speech engine from
// taking another (行 as いく, 空き as から): its place "3 列 5 行", and its code 赤, 黄色 or 空き.
std::string cellName(const Cell& cell);
std::string colourName(int code);

}  // namespace porukano
