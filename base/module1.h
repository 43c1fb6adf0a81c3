// Module1, the program-wide state that several windows share: the record of the games (the kept
// screens, their die counts, the areas), the kept screen picked last and the conversion window's
// working grid. Each part has one window that writes it; the others read it.
#pragma once

#include "base/board.h"

#include <array>
#include <cstdint>

namespace porukano {

constexpr int kDieFaces = 6;
constexpr int kUsedCountScreens = 4;  // the main board and the three kept screens
constexpr int kShapeGridCells = 28;   // indexes 0..27
constexpr int kConversionAreaCells = 21;  // columns and rows of the conversion area
constexpr int kWideAreaExtra = 5;         // what 形をすっきりの幅変更 adds to each side of it

using ShapeGrid = std::array<std::array<int, kShapeGridCells>, kShapeGridCells>;

// Written by the main window's game.
struct GameRecord {
    std::array<KeptScreen, kKeptScreens> history{};
    // usedcount[s][f]: squares of side f + 1 that red placed on screen s (0 the main board, k + 1 kept screen k).
    std::array<std::array<int, kDieFaces>, kUsedCountScreens> usedcount{};
    int redarea = 0;
    std::int16_t yellowarea = 0;
    // Games moved into the kept screens since the start: kept screen k holds game gamesKept - k.
    int gamesKept = 0;

    bool operator==(const GameRecord&) const = default;
};

// Written by the conversion window.
struct ConversionGrid {
    std::uint8_t widthextra = 0;  // 0 or 5 extra cells of the conversion area
    ShapeGrid shapegrid{};

    // Columns and rows of the area, 1..areaCells(): 21, or 26 with the wider area.
    int areaCells() const { return kConversionAreaCells + widthextra; }

    bool operator==(const ConversionGrid&) const = default;
};

struct Module1 {
    GameRecord game;
    int pickedscreen = 0;  // the kept screen whose caption was pressed last; written by the popup
    ConversionGrid conversion;
};

}  // namespace porukano
