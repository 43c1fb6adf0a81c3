// The end of a game: the two countdowns, the count of cells, the result and the kept screens.
#include "game/game.h"

#include "base/board_drawing.h"
#include "game/status_sentences.h"

namespace porukano {

void countdownTick(Game& g, TimerId timer) {
    if (--g.state.countdown != 0) return;
    g.setTimer(timer, 0);
    endGame(g);
}

void endGame(Game& g) {
    GameState& s = g.state;
    GameRecord& r = g.record;
    // Stopping every timer first makes a press during a countdown end the game once, and leaves
    // no die rolling that nothing could stop any more.
    stopTimersAndDie(g);
    g.view.shape1.visible = false;
    g.view.keyCursor.reset();
    g.canvas.clear();
    const CellCount count{countCells(s.board, kRed), countCells(s.board, kYellow)};
    const Status result = count.yellow > count.red    ? Status::YellowWins
                          : count.yellow == count.red ? Status::Draw
                                                      : Status::RedWins;

    for (int screen = kUsedCountScreens - 1; screen > 0; --screen) r.usedcount[screen] = r.usedcount[screen - 1];
    for (int k = kKeptScreens - 1; k > 0; --k) r.history[k] = r.history[k - 1];
    ++r.gamesKept;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) r.history[0][x][y] = s.board[x][y];
    }
    g.drawKeptScreens();
    g.view.label1 = statusSentence(result);
    s.turn = kNoGame;
    // The board is kept once: another press would keep it again and push out an earlier game.
    g.view.command1Enabled = false;
    tellWhyTheGameEnded(g, count);
}

}  // namespace porukano
