// The program-wide state that several windows share: the kept screens, their die counts, the areas and
// the conversion window's working grid.
#pragma once

#include "game/board.h"

#include <array>
#include <cstdint>

namespace porukano {

constexpr int kDieFaces = 6;
constexpr int kUsedCountScreens = 4;  // the main board and the three kept screens
constexpr int kShapeGridCells = 28;   // indexes 0..27

using ShapeGrid = std::array<std::array<int, kShapeGridCells>, kShapeGridCells>;

// Written only by the windows' core objects; shells read it through Program::module1().
struct Module1 {
    std::array<KeptScreen, kKeptScreens> history{};
    // usedcount[s][f]: squares of side f + 1 that red placed on screen s (0 the main board, k + 1 kept screen k).
    std::array<std::array<int, kDieFaces>, kUsedCountScreens> usedcount{};
    int redarea = 0;
    std::int16_t yellowarea = 0;
    int pickedscreen = 0;           // the kept screen whose caption was pressed last
    std::uint8_t widthextra = 0;    // 0 or 5 extra cells of the conversion area
    ShapeGrid shapegrid{};
};

}  // namespace porukano
