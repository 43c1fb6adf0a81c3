// The end of a game: 強制終了 and the two countdowns, the count of cells, the result and the kept screens.
#include "game/form1.h"

#include "game/board_drawing.h"

namespace porukano {

void Form1::clickQuitButton() {
    if (view_.command1Enabled) endGame();
}

void Form1::countdownTick(TimerId timer) {
    if (--countdown_ != 0) return;
    setTimer(timer, 0);
    endGame();
}

void Form1::endGame() {
    // Stopping every timer first makes a press during a countdown end the game once, and leaves
    // no die rolling that nothing could stop any more.
    stopTimersAndDie();
    view_.shape1.visible = false;
    canvas_.clear();
    work_[0] = countCells(board_, kRed);
    work_[1] = countCells(board_, kYellow);
    const char* result = work_[1] > work_[0] ? "黄色の勝ちです。" : work_[1] == work_[0] ? "引き分けです。" : "赤の勝ちです。";

    for (int screen = kUsedCountScreens - 1; screen > 0; --screen) m_.usedcount[screen] = m_.usedcount[screen - 1];
    for (int k = kKeptScreens - 1; k > 0; --k) m_.history[k] = m_.history[k - 1];
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) m_.history[0][x][y] = board_[x][y];
    }
    drawKeptScreens(canvas_, m_.history);
    view_.label1 = result;
    turn_ = kNoGame;
}

}  // namespace porukano
