// Drawing of the frame, the grid, squares and the thumbnails of the kept screens, in twips.
#include "base/board_drawing.h"

namespace porukano {

namespace {

constexpr double kThumbLeft = 6900;
constexpr double kThumbRight = 8500;
constexpr double kThumbPitch = 2000;  // from one kept screen's thumbnail to the next
constexpr double kThumbCell = 100;

}  // namespace

int screenColour(int code) {
    if (code == kRed) return kRedPaint;
    if (code == kYellow) return kYellowPaint;
    return -1;
}

Cell cellUnderPoint(double x, double y) { return {kMainBoard.cellAt(x), kMainBoard.cellAt(y)}; }

double snapToCellCorner(double twips) { return kMainBoard.lineAt(kMainBoard.cellAt(twips) - 1); }

void drawFrame(DisplayList& canvas) { canvas.rect(kBoardOrigin, kBoardOrigin, kFrameEnd, kFrameEnd, kBlack); }

void drawGridLines(DisplayList& canvas) {
    // The top and left edge of every cell; the frame supplies the bottom and right edges.
    for (int a = 0; a < kFieldCells; ++a) {
        for (int b = 0; b < kFieldCells; ++b) {
            canvas.line(kCellTwips * a + kBoardOrigin, kCellTwips * b + kBoardOrigin,
                        kCellTwips * a + 400, kCellTwips * b + kBoardOrigin, kBlack);
            canvas.line(kCellTwips * b + kBoardOrigin, kCellTwips * a + kBoardOrigin,
                        kCellTwips * b + kBoardOrigin, kCellTwips * a + 400, kBlack);
        }
    }
}

void fillSquare(DisplayList& canvas, int x, int y, int side, int colour) {
    const double left = kBoardOrigin + kCellTwips * (x - 1);
    const double top = kBoardOrigin + kCellTwips * (y - 1);
    canvas.fill(left + kSquareMargin, top + kSquareMargin, left + kCellTwips * side - kSquareMargin,
                top + kCellTwips * side - kSquareMargin, colour);
}

Rectangle keptScreenFrame(int k) {
    return {kThumbLeft, kThumbPitch * k + kThumbCell, kThumbRight - kThumbLeft, kThumbCell * kFieldCells};
}

void drawKeptScreens(DisplayList& canvas, const std::array<KeptScreen, kKeptScreens>& history) {
    for (int k = 0; k < kKeptScreens; ++k) {
        const double top = kThumbPitch * k;
        for (int x = 1; x <= kFieldCells; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) {
                const int colour = screenColour(history[k][x][y]);
                if (colour < 0) continue;
                canvas.fill(6800 + kThumbCell * x, top + kThumbCell * y, 6900 + kThumbCell * x,
                            top + kThumbCell * y + kThumbCell, colour);
            }
        }
        const Rectangle frame = keptScreenFrame(k);
        canvas.rect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height, kBlack);
    }
}

}  // namespace porukano
