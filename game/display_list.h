// Retained drawing: the operations drawn on a window or a page since it was last cleared, in twips.
#pragma once

#include <cstdint>
#include <vector>

namespace porukano {

// Indices of the standard 16-colour palette that the game draws with.
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kRedPaint = 12;
constexpr int kMagenta = 13;
constexpr int kYellowPaint = 14;
constexpr int kWhite = 15;

struct Rgb {
    std::uint8_t r, g, b;
};

// R,G,B of a palette index 0..15.
Rgb paletteColour(int index);

enum class DrawKind { Line, Rect, Fill };

struct DrawOp {
    DrawKind kind;
    double x1, y1, x2, y2;
    int colour;
};

class DisplayList {
public:
    void clear();
    void line(double x1, double y1, double x2, double y2, int colour);
    void rect(double x1, double y1, double x2, double y2, int colour);
    void fill(double x1, double y1, double x2, double y2, int colour);

    const std::vector<DrawOp>& ops() const { return ops_; }
    // Grows on every clear, so a window that caches its picture knows when to start afresh.
    std::uint64_t clearCount() const { return clearCount_; }

private:
    std::vector<DrawOp> ops_;
    std::uint64_t clearCount_ = 0;
};

}  // namespace porukano
