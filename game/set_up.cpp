// Writes the state that set-up lines name, past the events that normally change it.
#include "game/set_up.h"

#include "game/program.h"

namespace porukano {

// Only cells 1 to kFieldCells come from the argument; what it holds outside them is ignored, and
// those cells stay as resetField leaves them.
void SetUp::board(const Board& cells) {
    Board& board = program_.form1().board_;
    resetField(board);
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) board[x][y] = cells[x][y];
    }
}

// False means nothing was written: an out-of-range turn or side matches no later name either, so
// side 7 falls through to the last branch like an unknown name.
bool SetUp::set(const std::string& name, long long value) {
    Form1& form1 = program_.form1();
    Module1& module1 = form1.m_;
    // The range is what eight bits hold; unchecked, 256 would be stored as 0.
    if (name == "turn" && value >= 0 && value <= 255) {
        form1.turn_ = static_cast<std::uint8_t>(value);
    } else if (name == "phase") {
        form1.phase_ = static_cast<int>(value);
    } else if (name == "playmode") {
        form1.playmode_ = static_cast<int>(value);
    } else if (name == "side" && value >= 1 && value <= 6) {
        form1.side_ = static_cast<int>(value);
    } else if (name == "redarea") {
        module1.redarea = static_cast<int>(value);
    } else if (name == "yellowarea") {
        module1.yellowarea = static_cast<std::int16_t>(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace porukano
