// Start-up, the menus that are not game modes, the settings' OK and the dispatch of timer ticks.
#include "game/game.h"

#include "game/board_drawing.h"

namespace porukano {

namespace {

const std::string kQuitQuestion = "終了します";

}  // namespace

Game::Game(Shell& shellToUse) : shell(shellToUse), computer_(*this) {}

void Game::splashLoad() { settings.writeDefaultLimits(); }

void Game::mainWindowLoad() { turn = kNoGame; }

void Game::openSettings() {
    settings.visible = true;
    shell.showModal(ModalWindow::Settings);
}

void Game::confirmSettings() {
    if (!settings.visible) return;
    view.areaLabelsVisible = settings.dankai5;
    view.frame1Visible = settings.dankai3;
    settings.checkLimits();
    settings.visible = false;
}

void Game::quitMenu() {
    if (!shell.askOkCancel(kQuitQuestion)) return;
    ended_ = true;
    shell.endProgram();
}

void Game::closeBox() { quitMenu(); }

void Game::tick(TimerId timer) {
    // A tick that was already on its way when its timer stopped finds the interval at 0 and is dropped.
    if (timerInterval(timer) == 0) return;
    switch (timer) {
        case TimerId::Timer1: dieTick(); break;
        case TimerId::Timer2: computer_.timer2Tick(); break;
        case TimerId::Timer3:
        case TimerId::Timer4: countdownTick(timer); break;
    }
}

void Game::setTimer(TimerId timer, int ms) {
    intervals_[static_cast<int>(timer)] = ms;
    shell.setTimerInterval(timer, ms);
}

void Game::drawBoardFrame() { drawFrame(canvas); }

void Game::drawGridIfChosen() {
    if (settings.dankai2) drawGridLines(canvas);
}

}  // namespace porukano
