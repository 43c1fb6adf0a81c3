// The moves that もどす takes back.
#include "screens/conversion_history.h"

namespace porukano {

void ConversionHistory::lifted(const CellBlock& block, const ConversionShape& before) {
    moves_.push_back({block, before, true, static_cast<std::uint32_t>(yellowCovered_.size())});
}

void ConversionHistory::puttingDown(const CellBlock& block, const ConversionShape& before, const ShapeGrid& grid) {
    moves_.push_back({block, before, false, static_cast<std::uint32_t>(yellowCovered_.size())});
    block.forEachCell([&](int i, int j) {
        if (grid[i][j] == kYellow) yellowCovered_.push_back({i, j});
    });
}

// A lift's cells were red; a put-down's were free, yellow where it covered yellow.
ConversionShape ConversionHistory::takeBack(ShapeGrid& grid) {
    const Move move = moves_.back();
    moves_.pop_back();
    move.block.forEachCell([&](int i, int j) { grid[i][j] = move.lift ? kRed : kEmpty; });
    for (std::size_t n = move.firstYellow; n < yellowCovered_.size(); ++n) {
        grid[yellowCovered_[n].column][yellowCovered_[n].row] = kYellow;
    }
    yellowCovered_.resize(move.firstYellow);
    return move.before;
}

// The memory of a long session goes back too.
void ConversionHistory::clear() {
    moves_ = std::vector<Move>();
    yellowCovered_ = std::vector<Cell>();
}

}  // namespace porukano
