// The computer's turn in Level 2: its die, its comment, the pause, and its yellow square placed by the
// strategy the settings choose.
#include "game/form1.h"

#include "game/board_drawing.h"
#include "opponent/strategies.h"
#include "settings/settings.h"

#include <array>
#include <string>

namespace porukano {

namespace {

constexpr int kComputerRollTicks = 30;
constexpr int kPauseTickMs = 40;
constexpr int kShortPause = 5;   // ticks after a 4, 5 or 6
constexpr int kLongPause = 20;   // ticks after a 1, 2 or 3
constexpr int kNoPlaceCountdown = 20;
const std::string kPlayersTurnText = "プレイヤーの番です。サイコロをふってください。";

std::string commentOn(int side) {
    static const std::array<std::string, 6> comments{
        "あれ？たったこれだけ・・？", "もうちょっとほしかったな。", "まずまず。",
        "どこにおこうかな・・。",     "まあまあ大きいぞ。",       "やった６がでた！",
    };
    return side >= 1 && side <= kDieFaces ? comments[static_cast<std::size_t>(side - 1)] : std::string();
}

}  // namespace

// The turn passes to the computer: its die starts and stops by itself after 30 ticks.
void Form1::com2() {
    view_.label1 = phase_ == kOpening ? "最初は場所を指定できません" : "コンピュータ思考中";
    setTimer(TimerId::Timer1, kDieTickMs);
    countdown_ = kComputerRollTicks;
    turn_ = kComputersTurn;
}

// The computer's die has stopped: a comment on the number, then the pause.
void Form1::ccom1() {
    countdown_ = side_ < 4 ? kLongPause : kShortPause;
    setTimer(TimerId::Timer2, kPauseTickMs);
    view_.label1 = commentOn(side_);
}

// One tick of the pause; the last one carries out the move.
void Form1::timer2Tick() {
    if (--countdown_ != 0) return;
    setTimer(TimerId::Timer2, 0);
    work_[0] = kYellow;
    rollvalue_ = 0;
    if (phase_ == kOpening) {
        placeFirstYellowSquare();
        return;
    }
    work_[2] = hantei(board_, side_, work_[0]);
    if (work_[2] == kNoPlace) {
        view_.label1 = "あれれ！？置くとこがないぞ！";
        countdown_ = kNoPlaceCountdown;
        setTimer(TimerId::Timer3, kCountdownTickMs);
        return;
    }
    std::optional<Place> place;
    if (settings_.values().option1 == kObstructingStrategy) place = hantei2(board_, side_, work_[0]);
    // Some valid place exists, so the random strategy always finds one.
    if (!place) place = randomStrategy(board_, side_, work_[0], random_);
    if (place) placeYellowSquare(*place);
    handBack();
}

// The bottom-left corner; red's first square lies in rows 1..6 at the top right, so nothing is tested.
void Form1::placeFirstYellowSquare() {
    const int top = kFieldCells + 1 - side_;
    fillSquare(canvas_, 1, top, side_, kYellowPaint);
    drawFrame(canvas_);
    showYellowArea();
    fillCells(board_, 1, top, side_, kYellow);
    turn_ = kPlayersTurn;
    ++phase_;
    view_.label1 = kPlayersTurnText;
}

void Form1::placeYellowSquare(const Place& place) {
    fillCells(board_, place.x, place.y, side_, kYellow);
    fillSquare(canvas_, place.x, place.y, side_, kYellowPaint);
}

void Form1::handBack() {
    turn_ = kPlayersTurn;
    ++phase_;
    rollvalue_ = 0;
    drawFrame(canvas_);
    showYellowArea();
    view_.label1 = kPlayersTurnText;
    view_.command1Enabled = true;
}

void Form1::showYellowArea() {
    m_.yellowarea = static_cast<std::int16_t>(m_.yellowarea + side_ * side_);
    view_.label7 = std::to_string(m_.yellowarea);
}

}  // namespace porukano
