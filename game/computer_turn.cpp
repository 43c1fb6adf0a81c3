// The computer's turn in Level 2: its die, its comment, the pause, and its yellow square placed by the
// strategy the settings choose.
#include "game/game.h"

#include "base/board_drawing.h"
#include "base/class_dice.h"
#include "game/status_sentences.h"
#include "opponent/strategies.h"

#include <algorithm>
#include <string>

namespace porukano {

namespace {

constexpr int kComputerRollTicks = 30;
constexpr int kPauseTickMs = 40;
constexpr int kShortPause = 5;   // ticks after a 4, 5 or 6
constexpr int kLongPause = 20;   // ticks after a 1, 2 or 3
constexpr int kNoPlaceCountdown = 20;

void showYellowArea(Game& g) {
    const Sides sides = g.state.rolled();
    g.record.yellowarea = static_cast<std::int16_t>(g.record.yellowarea + sides.rows * sides.columns);
    g.view.label7 = std::to_string(g.record.yellowarea);
}

// The bottom-left corner; red's first square lies in rows 1..6 at the top right, so nothing is tested.
void placeFirstYellowSquare(Game& g) {
    GameState& s = g.state;
    const Sides sides = s.rolled();
    const Place at = firstYellowPlace(sides);
    fillSquare(g.canvas, at.x, at.y, sides, kYellowPaint, g.settings.marks);
    drawFrame(g.canvas);
    showYellowArea(g);
    fillCells(s.board, at.x, at.y, sides, kYellow);
    recordSquare(g, kYellow, at, sides);
    s.turn = kPlayersTurn;
    ++s.phase;
    g.view.label1 = statusSentence(Status::PlayersTurn).text;
}

void placeYellowSquare(Game& g, const RectanglePlace& place) {
    fillCells(g.state.board, place.at.x, place.at.y, place.sides, kYellow);
    fillSquare(g.canvas, place.at.x, place.at.y, place.sides, kYellowPaint, g.settings.marks);
    recordSquare(g, kYellow, place.at, place.sides);
}

// The number the computer comments on and waits for: its die's, or the larger of its two dice (a
// second die that is not there counts 0).
int largerDie(const GameState& s) { return std::max(s.side, s.secondSide); }

void handBack(Game& g) {
    GameState& s = g.state;
    s.turn = kPlayersTurn;
    ++s.phase;
    s.rollvalue = 0;
    drawFrame(g.canvas);
    showYellowArea(g);
    g.view.label1 = statusSentence(Status::PlayersTurn).text;
    g.view.command1Enabled = true;
}

// The lot among equally good places: with a class code the class's lot of this move, numbered by
// yellow's roll that it places, so that pupils who place alike face the same computer.
DrawLot lotOfThisMove(Game& g) {
    if (!g.settings.classCode) return lotFrom(g.random);
    return [code = *g.settings.classCode, move = g.state.yellowRolls](int count) { return classPlaceLot(code, move, count); };
}

}  // namespace

void handOverToComputer(Game& g) {
    GameState& s = g.state;
    g.view.label1 = statusSentence(s.phase == kOpening ? Status::ComputersOpening : Status::ComputerThinking).text;
    g.setTimer(TimerId::Timer1, kDieTickMs);
    s.countdown = kComputerRollTicks;
    s.turn = kComputersTurn;
}

void commentOnComputersRoll(Game& g) {
    GameState& s = g.state;
    const int die = largerDie(s);
    s.countdown = die < 4 ? kLongPause : kShortPause;
    g.setTimer(TimerId::Timer2, kPauseTickMs);
    g.view.label1 = computersComment(die).text;
}

void computersPauseTick(Game& g) {
    GameState& s = g.state;
    if (--s.countdown != 0) return;
    g.setTimer(TimerId::Timer2, 0);
    s.rollvalue = 0;
    if (s.phase == kOpening) {
        placeFirstYellowSquare(g);
        return;
    }
    const Sides sides = s.rolled();
    if (!fitsSomewhere(s.board, sides, kYellow)) {
        g.view.label1 = statusSentence(Status::NoPlaceForYellow).text;
        noteNoPlace(g, kYellow);
        s.countdown = kNoPlaceCountdown;
        g.setTimer(TimerId::Timer3, kCountdownTickMs);
        return;
    }
    std::optional<RectanglePlace> place;
    if (g.settings.option1 == kObstructingStrategy) place = obstructingPlace(s.board, sides, kYellow);
    // Some valid place exists, so the random strategy always finds one.
    if (!place) place = randomStrategy(s.board, sides, kYellow, lotOfThisMove(g));
    if (place) placeYellowSquare(g, *place);
    handBack(g);
}

}  // namespace porukano
