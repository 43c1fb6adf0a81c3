// What the main window's status line says of the game, every sentence with its readings; the print's
// sentences are the printed pages' (screens/printed_pages.h).
#pragma once

#include "base/board.h"
#include "base/ruby.h"

#include <span>
#include <string>

namespace porukano {

enum class Status {
    Welcome,           // before the first game
    Level1Greeting,
    Level2Greeting,
    BonusGreeting,
    StopTheDie,        // the player's die rolls
    PlaceAndRoll,      // Level 1 after the first square
    PlaceRectangleAndRoll,  // the same in a game of rectangles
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

// What the status line asks while a roll waits to be placed: the square, or in a game of rectangles
// its two sides as it stands, "たて 3、よこ 5 の長方形をおいてください" (a square when they are equal).
Sentence placeSentence(bool rectangles, Sides sides);
// A game of rectangles' roll by both its sides: "たて 3、よこ 5 の長方形", "たて 3、よこ 3 の正方形".
std::string rectangleName(Sides sides);

// The computer's comment on its roll of `side`, 1..6; none for another side.
const Wording& computersComment(int side);

// Every sentence above, the comments after the others.
std::span<const Wording> statusSentences();

}  // namespace porukano
