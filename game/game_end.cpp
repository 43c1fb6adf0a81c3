// The end of a game: 強制終了 and the two countdowns, the count of cells, the result and the kept screens.
#include "game/game.h"

#include "game/board_drawing.h"

namespace porukano {

void Game::clickQuitButton() {
    if (view.command1Enabled) endGame();
}

void Game::countdownTick(TimerId timer) {
    if (--countdown != 0) return;
    setTimer(timer, 0);
    endGame();
}

void Game::endGame() {
    // Stopping every timer first makes a press during a countdown end the game once, and leaves
    // no die rolling that nothing could stop any more.
    stopTimersAndDie();
    view.shape1.visible = false;
    canvas.clear();
    work[0] = countCells(board, kRed);
    work[1] = countCells(board, kYellow);
    const char* result = work[1] > work[0] ? "黄色の勝ちです。" : work[1] == work[0] ? "引き分けです。" : "赤の勝ちです。";

    for (int screen = kUsedCountScreens - 1; screen > 0; --screen) usedcount[screen] = usedcount[screen - 1];
    for (int k = kKeptScreens - 1; k > 0; --k) history[k] = history[k - 1];
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) history[0][x][y] = board[x][y];
    }
    drawKeptScreens(canvas, history);
    view.label1 = result;
    turn = kNoGame;
}

}  // namespace porukano
