// Where the board lies on the main window, and the drawing operations that several handlers share.
#pragma once

#include "base/board.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"

#include <array>

namespace porukano {

constexpr double kBoardOrigin = kMainBoard.origin;  // twips: top-left corner of the frame
constexpr double kCellTwips = kMainBoard.pitch;
constexpr double kFrameEnd = kMainBoard.lineAt(kFieldCells);  // 4900
constexpr double kSquareMargin = 10;   // keeps the lines and seams between squares visible

struct Cell {
    int column;
    int row;
};

// The cell under a point; a point on a line belongs to the cell right of or below it.
Cell cellUnderPoint(double x, double y);

// The top-left corner, in twips, of the cell under a point: where the preview square snaps to.
double snapToCellCorner(double twips);

void drawFrame(DisplayList& canvas);
void drawGridLines(DisplayList& canvas);
void fillSquare(DisplayList& canvas, int x, int y, int side, int colour);

// The three thumbnails beside the board: their cells, then each frame over them.
void drawKeptScreens(DisplayList& canvas, const std::array<KeptScreen, kKeptScreens>& history);
// The frame of kept screen k's thumbnail, 0..2 from the top.
Rectangle keptScreenFrame(int k);

// Red 12 and yellow 14 on the screen, or -1 for a code that is not drawn.
int screenColour(int code);

}  // namespace porukano
