// Starting a game: the New-game reset, then Level 1, Level 2 or the Bonus mode.
#include "game/game.h"

#include "game/board_drawing.h"

namespace porukano {

void Game::chooseNewGame(GameMode mode) {
    // Nothing that an earlier game left running or waiting may act on the new one; a preview square
    // left over would keep the die inert, and a game the computer ended leaves 強制終了 disabled.
    stopTimersAndDie();
    view.shape1.visible = false;
    view.command1Enabled = true;
    newGameReset();
    switch (mode) {
        case GameMode::Level1: l1(); break;
        case GameMode::Level2: l2(); break;
        case GameMode::Bonus: omake(); break;
    }
}

// A die that was rolling comes to rest without a post-roll step.
void Game::stopTimersAndDie() {
    for (const TimerId timer : {TimerId::Timer1, TimerId::Timer2, TimerId::Timer3, TimerId::Timer4}) {
        setTimer(timer, 0);
    }
    finalTickPending_ = false;
    rollvalue = 0;
}

void Game::newGameReset() {
    view.label6 = "0";
    view.label7 = "0";
    canvas.clear();
    view.label3.fill("0");
    drawKeptScreens(canvas, history);
    clearPlayingArea(board);
}

void Game::l1() {
    redarea = 0;
    yellowarea = 0;
    usedcount[0].fill(0);
    resetField(board);
    view.label1 = "ひとりでできる練習モードです";
    playmode = kLevel1;
    rollvalue = 0;
    turn = kPlayersTurn;
    phase = kOpening;
    drawGridIfChosen();
    work[0] = kRed;
    drawFrame(canvas);
}

void Game::l2() {
    redarea = 0;
    yellowarea = 0;
    usedcount[0].fill(0);
    playmode = kLevel2;
    drawGridIfChosen();
    drawFrame(canvas);
    phase = kOpening;
    turn = kPlayersTurn;
    resetField(board);
    work.fill(0);
    view.label1 = "ゲームスタートです。サイコロをふってください。";
    rollvalue = 0;
}

void Game::omake() {
    redarea = 0;
    view.label1 = "このモードは好きなところに好きな広さがとれます";
    playmode = kBonus;
    drawGridIfChosen();
    resetField(board);
    drawFrame(canvas);
}

}  // namespace porukano
