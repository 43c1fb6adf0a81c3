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
    if (s.phase == kOpening) {
        v.image2Face = v.image1Face;
        placeFirstRedSquare(g);
        if (s.playmode == kLevel1) {
            s.phase = kNormalPlay;
            v.label1 = statusSentence(Status::PlaceAndRoll);
        } else {
            handOverToComputer(g);
        }
        drawFrame(g.canvas);
        v.command1Enabled = true;
        return;
    }

    v.command1Enabled = true;
    v.label1 = statusSentence(Status::Place);
    v.shape1.place.width = kCellTwips * s.side;
    v.shape1.place.height = kCellTwips * s.side;
    v.shape1.visible = true;
    v.shape1.movedByKeys = false;
    drawFrame(g.canvas);
    v.image2Face = v.image1Face;
    if (countValidPlaces(s.board, s.side, kRed) != kNoPlace) return;

    v.label1 = statusSentence(Status::NoPlaceForRed);
    noteNoPlace(g, kRed);
    g.setTimer(TimerId::Timer4, kCountdownTickMs);
    s.countdown = kNoPlaceCountdown;
    v.shape1.visible = false;
    s.turn = kNoPlaceForPlayer;
}

// The number a tick of the die shows. With a class code the tick that stops a roll shows the class's
// roll; the faces before it are the game's own chance, as without one.
int rolledNumber(Game& g, bool stops) {
    GameState& s = g.state;
    if (stops && g.settings.classCode) {
        const bool red = s.turn == kPlayersTurn;
        const int k = red ? ++s.redRolls : ++s.yellowRolls;
        return classRoll(*g.settings.classCode, red ? DieOwner::Red : DieOwner::Yellow, k, s.dicelimit);
    }
    return static_cast<int>(std::floor(g.random.next() * s.dicelimit + 1));
}

}  // namespace

void clickDie(Game& g, long long timeOfDay) {
    GameState& s = g.state;
    // The die answers only on the player's turn and once the last rolled square is placed. The Bonus
    // mode keeps the turn of the game before it, but has no squares to roll for: a roll there would
    // show a preview square that no press can place, and keep the die from answering again.
    if (s.turn != kPlayersTurn || g.view.shape1.visible || s.playmode == kBonus) return;
    if (s.rollvalue == 0) {
        g.view.label1 = statusSentence(Status::StopTheDie);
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
    s.rollvalue = rolledNumber(g, stops);
    g.view.image1Face = s.rollvalue;
    s.side = s.rollvalue;

    if (s.turn != kPlayersTurn) {
        if (--s.countdown == 0) {
            g.setTimer(TimerId::Timer1, 0);
            g.view.image2Face = g.view.image1Face;
            commentOnComputersRoll(g);
        }
        return;
    }
    if (s.interval(TimerId::Timer1) != 0) return;
    postRollStep(g);
}

}  // namespace porukano
