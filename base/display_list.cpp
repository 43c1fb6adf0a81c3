// The retained display list and the 16-colour palette.
#include "base/display_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace porukano {

// Records drawing operations so that a picture can be replayed without its repeats. The calls for
// lines, outlines and fills all pass through add, which feeds a replay list with its draw numbers,
// a table of distinct operations and a run-length history of the whole order. A repeat leaves its
// older copy stale in the replay list until dropReplaced sweeps it out, either from add or before
// a read. An index from firstAfter therefore fits the list that ops returns until the next drawing
// or clear.
Rgb paletteColour(int index) {
    static constexpr std::array<Rgb, 16> palette{{
        {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128},
        {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
        {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    }};
    // The mask wraps an index outside the palette into it: 16 gives entry 0 and -1 gives entry 15.
    return palette[static_cast<unsigned>(index) & 15u];
}

std::size_t DrawOpHash::operator()(const DrawOp& op) const {
    std::size_t seed = std::hash<int>{}(static_cast<int>(op.kind) * 16 + op.colour);
    for (const double value : {op.x1, op.y1, op.x2, op.y2}) {
        // + 0.0 makes -0 and 0, which compare equal, hash alike.
        const double normal = value + 0.0;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &normal, sizeof bits);
        seed ^= bits + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    }
    return seed;
}

void DisplayList::clear() {
    ops_.clear();
    numbers_.clear();
    latest_.clear();
    distinct_.clear();
    history_.clear();
    replaced_ = 0;
    drawn_ = 0;
    // Goes on counting while drawn_ starts again at 0, since drawnCount alone cannot tell a new
    // drawing from the old one.
    ++clearCount_;
}

void DisplayList::line(double x1, double y1, double x2, double y2, int colour) {
    add({DrawKind::Line, x1, y1, x2, y2, colour});
}

void DisplayList::rect(double x1, double y1, double x2, double y2, int colour) {
    add({DrawKind::Rect, x1, y1, x2, y2, colour});
}

void DisplayList::fill(double x1, double y1, double x2, double y2, int colour) {
    add({DrawKind::Fill, x1, y1, x2, y2, colour});
}

void DisplayList::add(const DrawOp& op) {
    const auto id = static_cast<std::uint32_t>(distinct_.size());
    // The new id is taken only if op was not drawn before; a repeat keeps its first id.
    const auto [place, first] = latest_.try_emplace(op, Latest{id, drawn_});
    if (first) {
        distinct_.push_back(op);
    } else {
        place->second.number = drawn_;
        ++replaced_;
    }
    const std::uint32_t drawnId = place->second.id;
    // Ids 0, 1, 2 drawn in turn make the run {0, 3}; drawing 0 and 1 again adds the run {0, 2}.
    if (!history_.empty() && history_.back().first + history_.back().count == drawnId) {
        ++history_.back().count;
    } else {
        history_.push_back({drawnId, 1});
    }
    ops_.push_back(op);
    numbers_.push_back(drawn_);
    ++drawn_;
    // Dropped once they are half the list: each operation is moved a bounded number of times.
    if (replaced_ > ops_.size() / 2) dropReplaced();
}

const std::vector<DrawOp>& DisplayList::ops() const {
    dropReplaced();
    return ops_;
}

std::size_t DisplayList::firstAfter(std::uint64_t count) const {
    dropReplaced();
    // Numbers start at 0 and stay ascending, so the first one not below count is the next
    // operation; with none left the result is the list's size.
    return static_cast<std::size_t>(std::lower_bound(numbers_.begin(), numbers_.end(), count) - numbers_.begin());
}

void DisplayList::dropReplaced() const {
    if (replaced_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        // Only the copy bearing the operation's latest number stays: A, B, A numbered 0, 1, 2
        // becomes B, A numbered 1, 2.
        if (latest_.at(ops_[i]).number != numbers_[i]) continue;
        ops_[kept] = ops_[i];
        numbers_[kept] = numbers_[i];
        ++kept;
    }
    ops_.resize(kept);
    numbers_.resize(kept);
    replaced_ = 0;
}

}  // namespace porukano
