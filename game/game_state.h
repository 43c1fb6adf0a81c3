// The state of the game on the main board, as plain data that can be copied and compared, with the
// codes of turn, phase and playmode.
#pragma once

#include "base/board.h"
#include "base/board_drawing.h"
#include "base/event.h"
#include "base/finger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace porukano {

// turn
constexpr std::uint8_t kPlayersTurn = 0;
constexpr std::uint8_t kComputersTurn = 2;
constexpr std::uint8_t kNoGame = 3;
constexpr std::uint8_t kNoPlaceForPlayer = 10;

// phase
constexpr int kOpening = 1;
constexpr int kNormalPlay = 2;

// playmode
constexpr int kLevel2 = 0;
constexpr int kLevel1 = 253;
constexpr int kBonus = 254;

enum class GameMode { Level1, Level2, Bonus };

// The square or rectangle that a roll found no place for: the game ends for want of room for it.
struct UnplacedSquare {
    int code = kEmpty;  // kEmpty while every roll found a place
    Sides sides{0, 0};  // as rolled

    bool operator==(const UnplacedSquare&) const = default;
};

struct GameState {
    Board board{};
    std::uint8_t turn = 0;
    int phase = 0;
    int playmode = kLevel2;
    int rollvalue = 0;   // the die's number while it rolls, 0 at rest
    int side = 0;        // the side of the square to place: the die's number on its latest tick
    // 長方形サイコロ as the game started: two dice, たて from the first (side) and よこ from the second.
    bool rectangles = false;
    int secondSide = 0;  // the second die's number on its latest tick; 0 with one die
    bool turned = false;  // the rectangle that waits has been turned: たて and よこ swap
    int countdown = 0;   // ticks left before the running timer acts
    std::uint8_t dicelimit = 0;
    std::uint8_t printscreen = 0;  // the screen 1..4 chosen in the Print menu
    std::array<int, kTimerCount> intervals{};  // Timer1..Timer4 in ms as the game set them; 0 stopped
    bool finalTickPending = false;  // a stop click whose one further tick has not come yet
    std::vector<PlacedSquare> squares;  // since the game started
    UnplacedSquare unplaced;            // since a roll found no place, until the game's end
    // The cell a pointer was over last, where keyboard play starts; none before any was.
    std::optional<Cell> pointer;
    FingerTouch finger;  // on the board
    // The rolls of each side that have stopped since the game started: with a class code the next
    // one is the class's roll after them, and yellow's count numbers the computer's moves.
    int redRolls = 0;
    int yellowRolls = 0;

    int interval(TimerId timer) const { return intervals[static_cast<std::size_t>(timer)]; }
    // The roll as the dice show it: a square of side with one die.
    Sides rolled() const { return rectangles ? Sides{side, secondSide} : Sides::square(side); }
    // The rectangle to place as it stands now, turned or not.
    Sides waiting() const { return turned ? rolled().turned() : rolled(); }
    bool operator==(const GameState&) const = default;
};

}  // namespace porukano
