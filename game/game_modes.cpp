// Starting a game: the New-game reset, then Level 1, Level 2 or the Bonus mode.
#include "game/game.h"

#include "base/board_drawing.h"
#include "game/status_sentences.h"

namespace porukano {

namespace {

void newGameReset(Game& g) {
    g.view.label6 = "0";
    g.view.label7 = "0";
    g.canvas.clear();
    g.view.label3.fill("0");
    g.drawKeptScreens();
    clearPlayingArea(g.state.board);
    startRecord(g);
    // A new game with the same class code rolls the same dice again.
    g.state.redRolls = 0;
    g.state.yellowRolls = 0;
    // The tool tip of a print's outcome belongs to the game it was printed in.
    g.view.printNote = {};
}

// 長方形サイコロ as the settings say now holds for the whole game: one die, or two beside each other
// that show the first one's face until they roll.
void takeTheDice(Game& g, bool two) {
    GameState& s = g.state;
    s.rectangles = two;
    s.secondSide = 0;
    s.turned = false;
    g.view.image1SecondFace = two ? g.view.image1Face : 0;
    g.view.image2SecondFace = two ? g.view.image2Face : 0;
}

void startLevel1(Game& g) {
    GameState& s = g.state;
    g.record.redarea = 0;
    g.record.yellowarea = 0;
    g.record.usedcount[0].fill(0);
    resetField(s.board);
    g.view.label1 = statusSentence(Status::Level1Greeting).text;
    s.playmode = kLevel1;
    s.rollvalue = 0;
    s.turn = kPlayersTurn;
    s.phase = kOpening;
    g.drawGridIfChosen();
    drawFrame(g.canvas);
}

void startLevel2(Game& g) {
    GameState& s = g.state;
    g.record.redarea = 0;
    g.record.yellowarea = 0;
    g.record.usedcount[0].fill(0);
    s.playmode = kLevel2;
    g.drawGridIfChosen();
    drawFrame(g.canvas);
    s.phase = kOpening;
    s.turn = kPlayersTurn;
    resetField(s.board);
    g.view.label1 = statusSentence(Status::Level2Greeting).text;
    s.rollvalue = 0;
}

void startBonus(Game& g) {
    g.record.redarea = 0;
    g.view.label1 = statusSentence(Status::BonusGreeting).text;
    g.state.playmode = kBonus;
    g.drawGridIfChosen();
    resetField(g.state.board);
    drawFrame(g.canvas);
}

}  // namespace

void Game::setTimer(TimerId timer, int ms) {
    state.intervals[static_cast<std::size_t>(timer)] = ms;
    shell.setTimerInterval(timer, ms);
}

void Game::drawGridIfChosen() {
    if (settings.dankai2) drawGridLines(canvas);
}

void Game::drawKeptScreens() {
    porukano::drawKeptScreens(canvas, record.history, settings.marks);
    view.keptScreensMarked = settings.marks;
}

void startGame(Game& g, GameMode mode) {
    // Nothing that an earlier game left running or waiting may act on the new one; a preview square
    // left over would keep the die inert, and a game the computer ended leaves 強制終了 disabled.
    stopTimersAndDie(g);
    g.view.shape1.visible = false;
    g.view.keyCursor.reset();
    g.view.command1Enabled = true;
    ++g.view.boardFocusRequests;
    newGameReset(g);
    takeTheDice(g, mode != GameMode::Bonus && g.settings.rectangles);
    switch (mode) {
        case GameMode::Level1: startLevel1(g); break;
        case GameMode::Level2: startLevel2(g); break;
        case GameMode::Bonus: startBonus(g); break;
    }
}

void stopTimersAndDie(Game& g) {
    for (const TimerId timer : kTimers) g.setTimer(timer, 0);
    g.state.finalTickPending = false;
    g.state.rollvalue = 0;
}

}  // namespace porukano
