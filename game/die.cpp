// The die: the player's clicks that start and stop it, its ticks, and the step after a roll stops.
#include "game/game.h"

#include "base/board_drawing.h"
#include "base/class_dice.h"
#include "game/status_sentences.h"
#include "opponent/strategies.h"

#include <cmath>

namespace porukano {

namespace {

constexpr int kNoPlaceCountdown = 50;  // ticks of Timer4: 2.5 s before the game ends

void postRollStep(Game& g) {
    GameState& s = g.state;
    MainView& v = g.view;
    s.rollvalue = 0;
    s.turned = false;
    if (s.phase == kOpening) {
        showLastRoll(v);
        placeFirstRedSquare(g);
        if (s.playmode == kLevel1) {
            s.phase = kNormalPlay;
            v.label1 = statusSentence(s.rectangles ? Status::PlaceRectangleAndRoll : Status::PlaceAndRoll).text;
        } else {
            handOverToComputer(g);
        }
        drawFrame(g.canvas);
        v.command1Enabled = true;
        return;
    }

    v.command1Enabled = true;
    v.label1 = placeSentence(s.rectangles, s.waiting()).text();
    sizePreview(g);
    v.shape1.visible = true;
    v.shape1.movedByKeys = false;
    drawFrame(g.canvas);
    showLastRoll(v);
    if (fitsSomewhere(s.board, s.rolled(), kRed)) return;

    v.label1 = statusSentence(Status::NoPlaceForRed).text;
    noteNoPlace(g, kRed);
    g.setTimer(TimerId::Timer4, kCountdownTickMs);
    s.countdown = kNoPlaceCountdown;
    v.shape1.visible = false;
    s.turn = kNoPlaceForPlayer;
}

}  // namespace

// One die gives a square; two dice give たて from the first value drawn and よこ from the second. With
// a class code the tick that stops a roll shows the class's roll, a game of rectangles the class's
// draws 2k - 1 and 2k of that side for its k-th roll; the faces before it are the game's own chance.
Sides rollDice(Game& g, bool stops) {
    GameState& s = g.state;
    if (stops && g.settings.classCode) {
        const bool red = s.turn == kPlayersTurn;
        const int k = red ? ++s.redRolls : ++s.yellowRolls;
        const auto draw = [&](int n) { return classRoll(*g.settings.classCode, red ? DieOwner::Red : DieOwner::Yellow, n, s.dicelimit); };
        if (!s.rectangles) return Sides::square(draw(k));
        return {draw(2 * k - 1), draw(2 * k)};
    }
    const auto face = [&] { return static_cast<int>(std::floor(g.random.next() * s.dicelimit + 1)); };
    const int rows = face();
    if (!s.rectangles) return Sides::square(rows);
    return {rows, face()};
}

void showLastRoll(MainView& v) {
    v.image2Face = v.image1Face;
    v.image2SecondFace = v.image1SecondFace;
}

void sizePreview(Game& g) {
    const Sides sides = g.state.waiting();
    g.view.shape1.place.width = kCellTwips * sides.columns;
    g.view.shape1.place.height = kCellTwips * sides.rows;
}

void clickDie(Game& g, long long timeOfDay) {
    GameState& s = g.state;
    // The die answers only on the player's turn and once the last rolled square is placed. The Bonus
    // mode keeps the turn of the game before it, but has no squares to roll for: a roll there would
    // show a preview square that no press can place, and keep the die from answering again.
    if (s.turn != kPlayersTurn || g.view.shape1.visible || s.playmode == kBonus) return;
    if (s.rollvalue == 0) {
        g.view.label1 = statusSentence(Status::StopTheDie).text;
        g.setTimer(TimerId::Timer1, kDieTickMs);
        g.random.reseed(static_cast<std::uint64_t>(timeOfDay));
        return;
    }
    // The stop: the tick that follows still rolls once more and then runs the post-roll step.
    g.setTimer(TimerId::Timer1, 0);
    s.finalTickPending = true;
    g.shell.postFinalDieTick();
}

void finalDieTick(Game& g) {
    if (!g.state.finalTickPending) return;
    g.state.finalTickPending = false;
    dieTick(g);
}

void dieTick(Game& g) {
    GameState& s = g.state;
    g.view.command1Enabled = false;
    if (s.turn == kPlayersTurn) s.dicelimit = static_cast<std::uint8_t>(dieLimit(g.settings.combo1));
    if (s.turn == kComputersTurn) s.dicelimit = static_cast<std::uint8_t>(dieLimit(g.settings.combo2));
    // The player's roll stops at the tick after the stop click; the computer's at its last countdown.
    const bool stops = s.turn == kPlayersTurn ? s.interval(TimerId::Timer1) == 0 : s.countdown == 1;
    const Sides roll = rollDice(g, stops);
    s.rollvalue = roll.rows;
    s.side = roll.rows;
    g.view.image1Face = roll.rows;
    if (s.rectangles) {
        s.secondSide = roll.columns;
        g.view.image1SecondFace = roll.columns;
    }

    if (s.turn != kPlayersTurn) {
        if (--s.countdown == 0) {
            g.setTimer(TimerId::Timer1, 0);
            showLastRoll(g.view);
            commentOnComputersRoll(g);
        }
        return;
    }
    if (s.interval(TimerId::Timer1) != 0) return;
    postRollStep(g);
}

}  // namespace porukano
