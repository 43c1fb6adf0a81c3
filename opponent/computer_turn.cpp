// The computer's turn and its two ways of choosing a place; candidates are always visited column by
// column, x from 1 to 16, and top to bottom within a column.
#include "opponent/computer_turn.h"

#include "game/board_drawing.h"
#include "game/game.h"

#include <array>
#include <cmath>
#include <string>

namespace porukano {

namespace {

constexpr int kComputerRollTicks = 30;
constexpr int kPauseTickMs = 40;
constexpr int kShortPause = 5;   // ticks after a 4, 5 or 6
constexpr int kLongPause = 20;   // ticks after a 1, 2 or 3
constexpr int kNoPlaceCountdown = 20;
constexpr int kNoPlace = 255;
constexpr int kPlaced = 100;
const std::string kPlayersTurnText = "プレイヤーの番です。サイコロをふってください。";

std::string commentOn(int side) {
    static const std::array<std::string, 6> comments{
        "あれ？たったこれだけ・・？", "もうちょっとほしかったな。", "まずまず。",
        "どこにおこうかな・・。",     "まあまあ大きいぞ。",       "やった６がでた！",
    };
    return side >= 1 && side <= kDieFaces ? comments[side - 1] : std::string();
}

}  // namespace

void ComputerTurn::com2() {
    g_.view.label1 = g_.phase == kOpening ? "最初は場所を指定できません" : "コンピュータ思考中";
    g_.setTimer(TimerId::Timer1, kDieTickMs);
    g_.countdown = kComputerRollTicks;
    g_.turn = kComputersTurn;
}

void ComputerTurn::ccom1() {
    g_.countdown = g_.side < 4 ? kLongPause : kShortPause;
    g_.setTimer(TimerId::Timer2, kPauseTickMs);
    g_.view.label1 = commentOn(g_.side);
}

void ComputerTurn::timer2Tick() {
    if (--g_.countdown != 0) return;
    g_.setTimer(TimerId::Timer2, 0);
    g_.work[0] = kYellow;
    g_.rollvalue = 0;
    if (g_.phase == kOpening) {
        placeFirstSquare();
        return;
    }
    g_.work[2] = 0;
    hantei();
    if (g_.work[2] == kNoPlace) {
        g_.view.label1 = "あれれ！？置くとこがないぞ！";
        g_.countdown = kNoPlaceCountdown;
        g_.setTimer(TimerId::Timer3, kCountdownTickMs);
        return;
    }
    g_.work[9] = 0;
    g_.work[5] = 0;
    if (g_.settings.option1 == kObstructingStrategy) hantei2();
    // Some valid place exists and each touches 1 to 4 x side yellow cells, so this always places.
    for (g_.touchcount = 4 * g_.side; g_.touchcount >= 1 && g_.work[5] != kPlaced; --g_.touchcount) hante1();
    handBack();
}

// The bottom-left corner; red's first square lies in rows 1..6 at the top right, so nothing is tested.
void ComputerTurn::placeFirstSquare() {
    const int top = kFieldCells + 1 - g_.side;
    fillSquare(g_.canvas, 1, top, g_.side, kYellowPaint);
    g_.drawBoardFrame();
    g_.yellowarea = static_cast<std::int16_t>(g_.yellowarea + g_.side * g_.side);
    g_.view.label7 = std::to_string(g_.yellowarea);
    fillCells(g_.board, 1, top, g_.side, kYellow);
    g_.turn = kPlayersTurn;
    ++g_.phase;
    g_.view.label1 = kPlayersTurnText;
}

void ComputerTurn::handBack() {
    g_.turn = kPlayersTurn;
    ++g_.phase;
    g_.rollvalue = 0;
    g_.drawBoardFrame();
    g_.yellowarea = static_cast<std::int16_t>(g_.yellowarea + g_.side * g_.side);
    g_.view.label7 = std::to_string(g_.yellowarea);
    g_.view.label1 = kPlayersTurnText;
    g_.view.command1Enabled = true;
}

void ComputerTurn::hantei() {
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            if (isValidPlacement(g_.board, x, y, g_.side, g_.work[0])) ++g_.work[2];
        }
    }
    if (g_.work[2] == 0) g_.work[2] = kNoPlace;
}

void ComputerTurn::hante1() {
    auto matches = [this](int x, int y) {
        const CandidateFindings found = examineCandidate(g_.board, x, y, g_.side, g_.work[0]);
        g_.work[3] = found.contact;
        return !found.occupied && found.contact > 0 && found.contact == g_.touchcount;
    };
    g_.work[7] = 0;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            if (matches(x, y)) ++g_.work[7];
        }
    }
    if (g_.work[7] == 0) return;
    g_.work[7] = static_cast<int>(std::floor(g_.work[7] * g_.random.next() + 1));
    // The same candidates match again: the board is unchanged until the pick is placed.
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            if (g_.work[5] == kPlaced || !matches(x, y)) continue;
            if (--g_.work[7] == 0) placeYellowSquare(x, y);
        }
    }
}

void ComputerTurn::hantei2() {
    g_.work[7] = 0;
    int bestX = 0;
    int bestY = 0;
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) {
            if (!isValidPlacement(g_.board, x, y, g_.side, g_.work[0])) continue;
            g_.work[3] = examineCandidate(g_.board, x, y, g_.side, kRed).contact;
            // Only a strictly greater contact replaces the best, so the first in scan order wins ties.
            if (g_.work[3] > g_.work[7]) {
                g_.work[7] = g_.work[3];
                bestX = x;
                bestY = y;
            }
        }
    }
    if (bestX != 0) placeYellowSquare(bestX, bestY);
}

void ComputerTurn::placeYellowSquare(int x, int y) {
    fillCells(g_.board, x, y, g_.side, kYellow);
    g_.work[6] = kYellowPaint;
    fillSquare(g_.canvas, x, y, g_.side, g_.work[6]);
    g_.work[5] = kPlaced;
}

}  // namespace porukano
