// The die: the player's clicks that start and stop it, its ticks, and the step after a roll stops.
#include "game/game.h"

#include "game/board_drawing.h"

#include <cmath>

namespace porukano {

namespace {

constexpr int kNoPlaceCountdown = 50;  // ticks of Timer4: 2.5 s before the game ends

}  // namespace

void Game::clickDie() {
    // The die answers only on the player's turn and once the last rolled square is placed.
    if (turn != kPlayersTurn || view.shape1.visible) return;
    if (rollvalue == 0) {
        view.label1 = "サイコロをとめてください。";
        setTimer(TimerId::Timer1, kDieTickMs);
        random.reseed(static_cast<std::uint64_t>(shell.millisecondsSinceMidnight()));
        return;
    }
    // The stop: the tick that follows still rolls once more and then runs the post-roll step.
    setTimer(TimerId::Timer1, 0);
    finalTickPending_ = true;
    shell.postFinalDieTick();
}

void Game::deliverFinalDieTick() {
    if (!finalTickPending_) return;
    finalTickPending_ = false;
    dieTick();
}

void Game::dieTick() {
    view.command1Enabled = false;
    if (turn == kPlayersTurn) dicelimit = static_cast<std::uint8_t>(dieLimit(settings.combo1));
    if (turn == kComputersTurn) dicelimit = static_cast<std::uint8_t>(dieLimit(settings.combo2));
    rollvalue = static_cast<int>(std::floor(random.next() * dicelimit + 1));
    view.image1Face = rollvalue;
    side = rollvalue;

    if (turn != kPlayersTurn) {
        if (--countdown == 0) {
            setTimer(TimerId::Timer1, 0);
            view.image2Face = view.image1Face;
            computer_.ccom1();
        }
        return;
    }
    if (timerInterval(TimerId::Timer1) != 0) return;
    postRollStep();
}

void Game::postRollStep() {
    rollvalue = 0;
    if (phase == kOpening) {
        view.image2Face = view.image1Face;
        banme();
        if (playmode == kLevel1) {
            phase = kNormalPlay;
            view.label1 = "正方形をおいてサイコロをふってください";
        } else {
            computer_.com2();
        }
        drawFrame(canvas);
        view.command1Enabled = true;
        return;
    }

    view.command1Enabled = true;
    view.label1 = "正方形をおいてください";
    view.shape1.place.width = kCellTwips * side;
    view.shape1.place.height = kCellTwips * side;
    view.shape1.visible = true;
    drawFrame(canvas);
    view.image2Face = view.image1Face;
    if (anyPlaceForRed()) return;

    view.label1 = "置くところがありません。ゲーム終了です。";
    setTimer(TimerId::Timer4, kCountdownTickMs);
    countdown = kNoPlaceCountdown;
    view.shape1.visible = false;
    turn = kNoPlaceForPlayer;
}

// The place scan visits all 256 top-left cells; the ring at 17 rules out squares that run off the field.
bool Game::anyPlaceForRed() {
    work[0] = kRed;
    int found = 0;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            if (isValidPlacement(board, x, y, side, work[0])) ++found;
        }
    }
    return found > 0;
}

}  // namespace porukano
