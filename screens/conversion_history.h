// もどす of the conversion window: each lift and put-down kept as the block it moved, not as a copy
// of the cells, so that a long session keeps a few dozen bytes a move.
#pragma once

#include "screens/conversion_carry.h"

#include <cstdint>
#include <vector>

namespace porukano {

class ConversionHistory {
public:
    // A lift took `block` off the grid (every cell of it red), and Shape1 was `before` as its selection began.
    void lifted(const CellBlock& block, const ConversionShape& before);
    // A put-down is about to cover `block` (no cell of it red) on `grid`; Shape1 was the carried block `before`.
    void puttingDown(const CellBlock& block, const ConversionShape& before, const ShapeGrid& grid);

    bool empty() const { return moves_.empty(); }
    // Takes the last move back on the grid; returns Shape1 as it was before that move.
    ConversionShape takeBack(ShapeGrid& grid);
    void clear();

private:
    struct Move {
        CellBlock block;
        ConversionShape before;
        bool lift;
        std::uint32_t firstYellow;  // where this move's cells in yellowCovered_ begin
    };

    std::vector<Move> moves_;
    // The yellow cells that put-downs covered, in the order of the moves: a yellow cell turned red is
    // never yellow again but by もどす, so they are at most the kept screen's.
    std::vector<Cell> yellowCovered_;
};

}  // namespace porukano
