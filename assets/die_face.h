// Where the pips of each die face sit, so that a face can be drawn at any size.
#pragma once

#include <span>

namespace porukano {

// Centre of a pip in the unit square of a face: x to the right, y downwards, both 0..1.
struct Pip {
    double x;
    double y;
};

// Pip radius as a share of the face's side. On a 22-pixel face a pip is a round dot 4 pixels
// across and two white pixels part the pips of a column of three, so all six stay countable.
constexpr double kPipRadius = 0.1;

// The pips of face 1..6 in the classic layout; no pips for any other number.
std::span<const Pip> dieFacePips(int face);

}  // namespace porukano
