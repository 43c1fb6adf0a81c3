// The classic pip layouts of the six die faces.
#include "assets/die_face.h"

#include <array>

namespace porukano {

namespace {

// The outer rows and columns sit far enough from the middle that a column of three keeps
// white gaps between its pips, and far enough from the edge that the outline stays clear.
// On the 22-pixel pictures every pip centre falls on a pixel corner, so the pips come out
// symmetric instead of smeared over a half pixel.
constexpr double kNear = 5.0 / 22;
constexpr double kMiddle = 0.5;
constexpr double kFar = 17.0 / 22;

constexpr Pip kCentre{kMiddle, kMiddle};
constexpr Pip kTopLeft{kNear, kNear};
constexpr Pip kTopRight{kFar, kNear};
constexpr Pip kMiddleLeft{kNear, kMiddle};
constexpr Pip kMiddleRight{kFar, kMiddle};
constexpr Pip kBottomLeft{kNear, kFar};
constexpr Pip kBottomRight{kFar, kFar};

constexpr std::array kOne{kCentre};
constexpr std::array kTwo{kTopRight, kBottomLeft};
constexpr std::array kThree{kTopRight, kCentre, kBottomLeft};
constexpr std::array kFour{kTopLeft, kTopRight, kBottomLeft, kBottomRight};
constexpr std::array kFive{kTopLeft, kTopRight, kCentre, kBottomLeft, kBottomRight};
constexpr std::array kSix{kTopLeft, kTopRight, kMiddleLeft, kMiddleRight, kBottomLeft, kBottomRight};

}  // namespace

std::span<const Pip> dieFacePips(int face) {
    switch (face) {
    case 1: return kOne;
    case 2: return kTwo;
    case 3: return kThree;
    case 4: return kFour;
    case 5: return kFive;
    case 6: return kSix;
    default: return {};
    }
}

}  // namespace porukano
