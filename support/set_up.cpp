// Writes the state that set-up lines name, past the events that normally change it.
#include "support/set_up.h"

#include "program/program.h"

namespace porukano {

void SetUp::board(const Board& cells) {
    Board& board = program_.form1_.state_.board;
    resetField(board);
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) board[x][y] = cells[x][y];
    }
}

bool SetUp::set(const std::string& name, long long value) {
    GameState& state = program_.form1_.state_;
    GameRecord& record = program_.module1_.game;
    if (name == "turn" && value >= 0 && value <= 255) {
        state.turn = static_cast<std::uint8_t>(value);
    } else if (name == "phase") {
        state.phase = static_cast<int>(value);
    } else if (name == "playmode") {
        state.playmode = static_cast<int>(value);
    } else if (name == "side" && value >= 1 && value <= 6) {
        state.side = static_cast<int>(value);
    } else if (name == "redarea") {
        record.redarea = static_cast<int>(value);
    } else if (name == "yellowarea") {
        record.yellowarea = static_cast<std::int16_t>(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace porukano
