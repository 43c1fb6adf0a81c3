// Starting a game: the New-game reset, then Level 1, Level 2 or the Bonus mode.
#include "game/form1.h"

#include "game/board_drawing.h"

namespace porukano {

void Form1::chooseNewGame(GameMode mode) {
    // Nothing that an earlier game left running or waiting may act on the new one; a preview square
    // left over would keep the die inert, and a game the computer ended leaves 強制終了 disabled.
    stopTimersAndDie();
    view_.shape1.visible = false;
    view_.command1Enabled = true;
    newGameReset();
    switch (mode) {
        case GameMode::Level1: l1(); break;
        case GameMode::Level2: l2(); break;
        case GameMode::Bonus: omake(); break;
    }
}

// A die that was rolling comes to rest without a post-roll step.
void Form1::stopTimersAndDie() {
    for (const TimerId timer : {TimerId::Timer1, TimerId::Timer2, TimerId::Timer3, TimerId::Timer4}) {
        setTimer(timer, 0);
    }
    finalTickPending_ = false;
    rollvalue_ = 0;
}

void Form1::newGameReset() {
    view_.label6 = "0";
    view_.label7 = "0";
    canvas_.clear();
    view_.label3.fill("0");
    drawKeptScreens(canvas_, m_.history);
    clearPlayingArea(board_);
}

void Form1::l1() {
    m_.redarea = 0;
    m_.yellowarea = 0;
    m_.usedcount[0].fill(0);
    resetField(board_);
    view_.label1 = "ひとりでできる練習モードです";
    playmode_ = kLevel1;
    rollvalue_ = 0;
    turn_ = kPlayersTurn;
    phase_ = kOpening;
    drawGridIfChosen();
    work_[0] = kRed;
    drawFrame(canvas_);
}

void Form1::l2() {
    m_.redarea = 0;
    m_.yellowarea = 0;
    m_.usedcount[0].fill(0);
    playmode_ = kLevel2;
    drawGridIfChosen();
    drawFrame(canvas_);
    phase_ = kOpening;
    turn_ = kPlayersTurn;
    resetField(board_);
    work_.fill(0);
    view_.label1 = "ゲームスタートです。サイコロをふってください。";
    rollvalue_ = 0;
}

void Form1::omake() {
    m_.redarea = 0;
    view_.label1 = "このモードは好きなところに好きな広さがとれます";
    playmode_ = kBonus;
    drawGridIfChosen();
    resetField(board_);
    drawFrame(canvas_);
}

}  // namespace porukano
