// The die: the player's clicks that start and stop it, its ticks, and the step after a roll stops.
#include "game/form1.h"

#include "game/board_drawing.h"
#include "opponent/strategies.h"
#include "settings/settings.h"

#include <cmath>

namespace porukano {

namespace {

constexpr int kNoPlaceCountdown = 50;  // ticks of Timer4: 2.5 s before the game ends

}  // namespace

void Form1::clickDie() {
    // The die answers only on the player's turn and once the last rolled square is placed. The Bonus
    // mode keeps the turn of the game before it, but has no squares to roll for: a roll there would
    // show a preview square that no press can place, and keep the die from answering again.
    if (turn_ != kPlayersTurn || view_.shape1.visible || playmode_ == kBonus) return;
    if (rollvalue_ == 0) {
        view_.label1 = "サイコロをとめてください。";
        setTimer(TimerId::Timer1, kDieTickMs);
        random_.reseed(static_cast<std::uint64_t>(shell_.millisecondsSinceMidnight()));
        return;
    }
    // The stop: the tick that follows still rolls once more and then runs the post-roll step.
    setTimer(TimerId::Timer1, 0);
    finalTickPending_ = true;
    shell_.postFinalDieTick();
}

void Form1::deliverFinalDieTick() {
    if (!finalTickPending_) return;
    finalTickPending_ = false;
    dieTick();
}

void Form1::dieTick() {
    view_.command1Enabled = false;
    if (turn_ == kPlayersTurn) dicelimit_ = static_cast<std::uint8_t>(dieLimit(settings_.values().combo1));
    if (turn_ == kComputersTurn) dicelimit_ = static_cast<std::uint8_t>(dieLimit(settings_.values().combo2));
    rollvalue_ = static_cast<int>(std::floor(random_.next() * dicelimit_ + 1));
    view_.image1Face = rollvalue_;
    side_ = rollvalue_;

    if (turn_ != kPlayersTurn) {
        if (--countdown_ == 0) {
            setTimer(TimerId::Timer1, 0);
            view_.image2Face = view_.image1Face;
            ccom1();
        }
        return;
    }
    if (timerInterval(TimerId::Timer1) != 0) return;
    postRollStep();
}

void Form1::postRollStep() {
    rollvalue_ = 0;
    if (phase_ == kOpening) {
        view_.image2Face = view_.image1Face;
        banme();
        if (playmode_ == kLevel1) {
            phase_ = kNormalPlay;
            view_.label1 = "正方形をおいてサイコロをふってください";
        } else {
            com2();
        }
        drawFrame(canvas_);
        view_.command1Enabled = true;
        return;
    }

    view_.command1Enabled = true;
    view_.label1 = "正方形をおいてください";
    view_.shape1.place.width = kCellTwips * side_;
    view_.shape1.place.height = kCellTwips * side_;
    view_.shape1.visible = true;
    drawFrame(canvas_);
    view_.image2Face = view_.image1Face;
    work_[0] = kRed;
    if (hantei(board_, side_, work_[0]) != kNoPlace) return;

    view_.label1 = "置くところがありません。ゲーム終了です。";
    setTimer(TimerId::Timer4, kCountdownTickMs);
    countdown_ = kNoPlaceCountdown;
    view_.shape1.visible = false;
    turn_ = kNoPlaceForPlayer;
}

}  // namespace porukano
