// What the main window's status line says of the game, every sentence with its readings; the print's
// sentences are the printed pages' (screens/printed_pages.h).
#pragma once

#include "base/ruby.h"

#include <span>

namespace porukano {

enum class Status {
    Welcome,           // before the first game
    Level1Greeting,
    Level2Greeting,
    BonusGreeting,
    StopTheDie,        // the player's die rolls
    PlaceAndRoll,      // Level 1 after the first square
    Place,             // a square waits to be placed
    NoPlaceForRed,
    ComputersOpening,  // the computer's die rolls for its first square
    ComputerThinking,
    NoPlaceForYellow,
    PlayersTurn,
    RedWins,
    YellowWins,
    Draw,
};

const Wording& statusSentence(Status status);

// The computer's comment on its roll of `side`, 1..6; none for another side.
const Wording& computersComment(int side);

// Every sentence above, the comments after the others.
std::span<const Wording> statusSentences();

}  // namespace porukano
