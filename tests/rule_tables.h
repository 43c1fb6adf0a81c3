// What the tables of the rules' tests share: a fresh field painted with blocks of cells or drawn as rows
// of letters, and the name of a row's test.
#pragma once

#include "base/board.h"

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace porukano {

// A block of cells of one code: its top-left cell and its rows and columns.
struct Block {
    int code;
    int x, y;
    Sides sides;
};

// A fresh field (border ring set) with the blocks painted in order, later ones over earlier ones.
inline Board fieldOf(std::initializer_list<Block> blocks) {
    Board board{};
    resetField(board);
    for (const Block& block : blocks) {
        for (int column = block.x; column < block.x + block.sides.columns; ++column) {
            for (int row = block.y; row < block.y + block.sides.rows; ++row) board[column][row] = block.code;
        }
    }
    return board;
}

// A fresh field with the cells drawn as strings: row y = 1 first, column x = 1 first; 'R' red, 'Y'
// yellow, anything else empty. Rows and columns not given stay empty.
inline Board fieldFrom(const std::vector<std::string>& rows) {
    Board board{};
    resetField(board);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const char c = rows[row][column];
            board[column + 1][row + 1] = c == 'R' ? kRed : c == 'Y' ? kYellow : kEmpty;
        }
    }
    return board;
}

// A row's reason as a test name: letters and digits kept, everything else an underscore.
inline std::string caseName(const char* what) {
    std::string name;
    for (const char c : std::string(what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace porukano
