// A kept screen on the main board.
#include "screens/kept_screens.h"

#include "base/board_drawing.h"

namespace porukano {

// Turns a kept screen's cell codes into filled squares, layered from back to front on the caller's
// canvas.
void paintKeptScreen(DisplayList& canvas, const KeptScreen& screen, bool gridLines, bool marks) {
    if (gridLines) drawGridLines(canvas);
    for (int i = 1; i <= kFieldCells; ++i) {
        for (int j = 1; j <= kFieldCells; ++j) {
            const int colour = screenColour(screen[i][j]);
            if (colour < 0) continue;
            fillMarked(canvas, kMainBoard.lineAt(i - 1), kMainBoard.lineAt(j - 1), kMainBoard.lineAt(i),
                       kMainBoard.lineAt(j), colour, marks, kMarkGap);
        }
    }
    // Edge cells reach the outermost lines, so an earlier frame would be painted over.
    drawFrame(canvas);
}

}  // namespace porukano
