// Writes the state that set-up lines name, past the events that normally change it.
#include "support/set_up.h"

#include "program/program.h"

#include <limits>

namespace porukano {

namespace {

// Whether the variable's type holds the value, so that nothing is cut off silently.
template <typename T>
bool holds(long long value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

}  // namespace

// A board set up stands for a game in play on it, which 強制終了 can end and keep.
void SetUp::board(const Board& cells) {
    program_.form1_.view_.command1Enabled = true;
    Board& board = program_.form1_.state_.board;
    resetField(board);
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) board[x][y] = cells[x][y];
    }
}

bool SetUp::set(const std::string& name, long long value) {
    GameState& state = program_.form1_.state_;
    GameRecord& record = program_.module1_.game;
    if (name == "turn" && holds<decltype(state.turn)>(value)) {
        state.turn = static_cast<decltype(state.turn)>(value);
    } else if (name == "phase" && holds<decltype(state.phase)>(value)) {
        state.phase = static_cast<int>(value);
    } else if (name == "playmode" && holds<decltype(state.playmode)>(value)) {
        state.playmode = static_cast<int>(value);
    } else if (name == "side" && value >= 1 && value <= 6) {
        state.side = static_cast<int>(value);
    } else if (name == "redarea" && holds<decltype(record.redarea)>(value)) {
        record.redarea = static_cast<int>(value);
    } else if (name == "yellowarea" && holds<decltype(record.yellowarea)>(value)) {
        record.yellowarea = static_cast<decltype(record.yellowarea)>(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace porukano
