// Drawing of the frame, the grid, squares and the thumbnails of the kept screens, in twips.
#include "base/board_drawing.h"

#include <algorithm>
#include <array>
#include <string>

namespace porukano {

namespace {

constexpr double kThumbLeft = 6900;
// Column 16's cells end here: 6800 + 100 * 16 + 100 = 8500, so the frame's width agrees with the
// cells drawn by drawKeptScreens only while these values change together.
constexpr double kThumbRight = 8500;
constexpr double kThumbPitch = 2000;  // from one kept screen's thumbnail to the next
// Also the gap above the first thumbnail, because row 1 starts one cell below the top.
constexpr double kThumbCell = 100;

}  // namespace

std::string equationText(Sides sides) { return std::to_string(sides.rows) + "×" + std::to_string(sides.columns); }

// A rectangle's equation is as large as its shorter side allows.
double equationPoints(Sides sides) {
    // Indexed by the shorter side: a 2×5 rectangle takes entry 2, 9 points.
    static constexpr std::array<double, 7> kPoints{0, 0, 9, 12, 14, 16, 18};
    const int side = std::min(sides.rows, sides.columns);
    return side >= 0 && side < static_cast<int>(kPoints.size()) ? kPoints[static_cast<std::size_t>(side)] : 0;
}

int screenColour(int code) {
    if (code == kRed) return kRedPaint;
    if (code == kYellow) return kYellowPaint;
    // Negative, so that drawKeptScreens can tell empty and border cells from a paint number and
    // skip them.
    return -1;
}

std::string cellName(const Cell& cell) {
    return std::to_string(cell.column) + " ｜列《れつ》 " + std::to_string(cell.row) + " ｜行《ぎょう》";
}

std::string colourName(int code) {
    // Every code other than red and yellow, the border's included, is called empty.
    return code == kRed ? "｜赤《あか》" : code == kYellow ? "｜黄色《きいろ》" : "｜空《あ》き";
}

// Not limited to the field: a point outside gives 0 or less, or 17 and more, so check the cell
// before indexing a board with it.
Cell cellUnderPoint(double x, double y) { return {kMainBoard.cellAt(x), kMainBoard.cellAt(y)}; }

// For 450 twips the cell is 2 and its left line is 100 + 300 * 1 = 400.
double snapToCellCorner(double twips) { return kMainBoard.lineAt(kMainBoard.cellAt(twips) - 1); }

double cellCentre(int cell) { return kMainBoard.lineAt(cell - 1) + kCellTwips / 2; }

void drawFrame(DisplayList& canvas) { canvas.rect(kBoardOrigin, kBoardOrigin, kFrameEnd, kFrameEnd, kBlack); }

void drawGridLines(DisplayList& canvas) {
    // The top and left edge of every cell; the frame supplies the bottom and right edges.
    for (int a = 0; a < kFieldCells; ++a) {
        for (int b = 0; b < kFieldCells; ++b) {
            // The literal 400 is kBoardOrigin + kCellTwips, the far end of cell 1's edge, and must
            // follow if either changes. Here a counts columns; in the vertical line below it
            // counts rows.
            canvas.line(kCellTwips * a + kBoardOrigin, kCellTwips * b + kBoardOrigin,
                        kCellTwips * a + 400, kCellTwips * b + kBoardOrigin, kBlack);
            canvas.line(kCellTwips * b + kBoardOrigin, kCellTwips * a + kBoardOrigin,
                        kCellTwips * b + kBoardOrigin, kCellTwips * a + 400, kBlack);
        }
    }
}

// Takes a paint number such as screenColour returns, not a cell code; fillMarked compares it with
// kYellowPaint.
void fillSquare(DisplayList& canvas, int x, int y, Sides sides, int colour, bool marks) {
    const double left = kBoardOrigin + kCellTwips * (x - 1);
    const double top = kBoardOrigin + kCellTwips * (y - 1);
    fillMarked(canvas, left + kSquareMargin, top + kSquareMargin, left + kCellTwips * sides.columns - kSquareMargin,
               top + kCellTwips * sides.rows - kSquareMargin, colour, marks, kMarkGap);
}

// Each line is the part of x + y = c inside the rectangle.
void fillMarked(DisplayList& canvas, double x1, double y1, double x2, double y2, int colour, bool marks, double gap) {
    canvas.fill(x1, y1, x2, y2, colour);
    if (!marks || colour != kYellowPaint) return;
    for (double c = x1 + y1 + gap; c < x2 + y2; c += gap) {
        // Both ends are clipped to the rectangle. With corners (110, 110) and (390, 390) and gap
        // 100, the first c is 320: x runs from 110 to 210, giving a line from (110, 210) to (210,
        // 110).
        const double from = std::max(x1, c - y2);
        const double to = std::min(x2, c - y1);
        if (to > from) canvas.line(from, c - from, to, c - to, kBlack);
    }
}

void redrawKeptScreens(DisplayList& canvas, const std::array<KeptScreen, kKeptScreens>& history, bool marks) {
    // Two pens beyond the frame: a mark's pixels may reach past the corner of its cell.
    constexpr double kCover = 2 * kPenTwips;
    for (int k = 0; k < kKeptScreens; ++k) {
        const Rectangle frame = keptScreenFrame(k);
        canvas.fill(frame.left - kCover, frame.top - kCover, frame.left + frame.width + kCover,
                    frame.top + frame.height + kCover, kLightGrey);
    }
    drawKeptScreens(canvas, history, marks);
}

Rectangle keptScreenFrame(int k) {
    return {kThumbLeft, kThumbPitch * k + kThumbCell, kThumbRight - kThumbLeft, kThumbCell * kFieldCells};
}

void drawKeptScreens(DisplayList& canvas, const std::array<KeptScreen, kKeptScreens>& history, bool marks) {
    for (int k = 0; k < kKeptScreens; ++k) {
        const double top = kThumbPitch * k;
        for (int x = 1; x <= kFieldCells; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) {
                const int colour = screenColour(history[k][x][y]);
                if (colour < 0) continue;
                // With the gap equal to the cell's side, only one c fits, and the mark is the
                // cell's diagonal, which meets those of diagonal neighbours.
                fillMarked(canvas, 6800 + kThumbCell * x, top + kThumbCell * y, 6900 + kThumbCell * x,
                           top + kThumbCell * y + kThumbCell, colour, marks, kThumbCell);
            }
        }
        const Rectangle frame = keptScreenFrame(k);
        // Drawn after the cells, whose fills reach the frame's lines and would cover them.
        canvas.rect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height, kBlack);
    }
}

}  // namespace porukano
