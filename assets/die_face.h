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

// Rounding of a face's corners, as a share of its side.
constexpr double kFaceCornerShare = 0.14;

// The dark rim of a face that fills its picture: one pixel of the 22-pixel pictures.
constexpr double kFaceRimShare = 1.0 / 22;

// The colours of a face, R,G,B.
constexpr unsigned char kFaceRim[3] = {64, 64, 64};
constexpr unsigned char kPipColour[3] = {255, 0, 0};

// The pips of face 1..6 in the classic layout; no pips for any other number.
std::span<const Pip> dieFacePips(int face);

}  // namespace porukano
