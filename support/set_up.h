// Test set-up: puts the main window's game into a state that events alone would take long to reach.
// Not an event of the program; the scenario runner's `board` and `set` lines use it.
#pragma once

#include "base/board.h"

#include <string>

namespace porukano {

class Program;

class SetUp {
public:
    explicit SetUp(Program& program) : program_(program) {}

    // The playing area takes the given cells; the border ring becomes 200. Nothing is drawn. The board
    // is a game in play: 強制終了 is enabled.
    void board(const Board& cells);
    // NAME is turn, phase, playmode, side, redarea or yellowarea; false for another name or a value
    // that the game never holds (a side outside 1..6) or that the variable's type cannot hold (a turn
    // outside a byte, a yellowarea outside 16 bits, the others outside an int).
    bool set(const std::string& name, long long value);

private:
    Program& program_;
};

}  // namespace porukano
