// The class's dice: with a class code, each roll of either side and each lot the computer draws among
// equal places is a function of the code and of how many came before it in the game, so that every
// pupil of a class, on any machine or browser, plays with the same luck.
#pragma once

namespace porukano {

constexpr int kLargestClassCode = 9999;  // a class code has four digits

enum class DieOwner { Red, Yellow };

// The value of red's or yellow's k-th roll of a game (k counts from 1), 1..limit for that side's die
// limit at the stop. Each value of 1..limit is equally likely over the rolls of a game.
int classRoll(int code, DieOwner owner, int k, int limit);

// Which of `count` equally good places (1..count, in scan order) the computer takes in its move-th
// move of a game (move counts from 1).
int classPlaceLot(int code, int move, int count);

}  // namespace porukano
