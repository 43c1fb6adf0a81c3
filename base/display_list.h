// Retained drawing: the operations drawn on a window or a page since it was last cleared, in twips.
#pragma once

#include <cstdint>
#include <unordered_map>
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

    bool operator==(const DrawOp&) const = default;
};

struct DrawOpHash {
    std::size_t operator()(const DrawOp& op) const;
};

// An operation drawn again, identical, replaces its earlier copy in the list that is replayed: the
// drawing is not antialiased, so the picture stays the same, and a long game (a Bonus game redraws the
// grid on every press) replays no more than the distinct operations it holds. The whole order of
// drawing is kept too, as runs of distinct operations, in a few bytes a run.
class DisplayList {
public:
    void clear();
    void line(double x1, double y1, double x2, double y2, int colour);
    void rect(double x1, double y1, double x2, double y2, int colour);
    void fill(double x1, double y1, double x2, double y2, int colour);

    // The operations in the order drawn, each at the place of its last drawing.
    const std::vector<DrawOp>& ops() const;
    // Every operation drawn since the last clear, in order, repeats included.
    template <typename Visit>
    void forEachDrawn(Visit&& visit) const {
        for (const Run& run : history_) {
            for (std::uint32_t id = run.first; id < run.first + run.count; ++id) visit(distinct_[id]);
        }
    }
    // How many operations were drawn since the last clear, replaced ones included.
    std::uint64_t drawnCount() const { return drawn_; }
    // The index in ops() of the first operation drawn after the first `count` ones.
    std::size_t firstAfter(std::uint64_t count) const;
    // Grows on every clear, so a window that caches its picture knows when to start afresh.
    std::uint64_t clearCount() const { return clearCount_; }

private:
    void add(const DrawOp& op);
    void dropReplaced() const;

    struct Latest {
        std::uint32_t id;      // its place in distinct_
        std::uint64_t number;  // when it was drawn last
    };
    // Consecutive distinct operations, drawn one after the other.
    struct Run {
        std::uint32_t first;
        std::uint32_t count;
    };

    // Kept in step: an operation and its number in the order drawn. Replaced copies stay until the
    // next read of ops() drops them.
    mutable std::vector<DrawOp> ops_;
    mutable std::vector<std::uint64_t> numbers_;
    std::unordered_map<DrawOp, Latest, DrawOpHash> latest_;
    std::vector<DrawOp> distinct_;
    std::vector<Run> history_;
    mutable std::size_t replaced_ = 0;
    std::uint64_t drawn_ = 0;
    std::uint64_t clearCount_ = 0;
};

}  // namespace porukano
