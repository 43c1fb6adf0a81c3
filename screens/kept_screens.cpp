// "画面１に映す": a kept screen painted over the main board's drawing, with its die counts; the board
// of a running game stays as it is.
#include "game/form1.h"

#include "game/board_drawing.h"
#include "settings/settings.h"

namespace porukano {

void Form1::showKeptScreen(int k) {
    if (k < 0 || k >= kKeptScreens) return;
    const auto screen = static_cast<std::size_t>(k);
    const Settings& options = settings_.values();
    if (options.dankai3) {
        for (std::size_t f = 0; f < kDieFaces; ++f) view_.label3[f] = std::to_string(m_.usedcount[screen + 1][f]);
    }
    if (options.dankai2) drawGridLines(canvas_);
    // Whole cells, lines included, so that neighbouring cells of one side merge into solid areas.
    for (int i = 1; i <= kFieldCells; ++i) {
        for (int j = 1; j <= kFieldCells; ++j) {
            const int colour = screenColour(m_.history[screen][i][j]);
            if (colour < 0) continue;
            canvas_.fill(kMainBoard.lineAt(i - 1), kMainBoard.lineAt(j - 1), kMainBoard.lineAt(i),
                         kMainBoard.lineAt(j), colour);
        }
    }
    drawFrame(canvas_);
}

}  // namespace porukano
