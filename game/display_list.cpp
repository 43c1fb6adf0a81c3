// The retained display list and the 16-colour palette.
#include "game/display_list.h"

#include <array>

namespace porukano {

// Drawing operations are kept in the order they were added, for a window to replay, and their
// colours are palette indices resolved here.
Rgb paletteColour(int index) {
    static constexpr std::array<Rgb, 16> palette{{
        {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128},
        {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
        {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    }};
    // The mask keeps every index inside the table: 16 gives entry 0.
    return palette[static_cast<unsigned>(index) & 15u];
}

void DisplayList::clear() {
    ops_.clear();
    // The count reveals a clear even when as many operations have been added again since.
    ++clearCount_;
}

void DisplayList::line(double x1, double y1, double x2, double y2, int colour) {
    ops_.push_back({DrawKind::Line, x1, y1, x2, y2, colour});
}

void DisplayList::rect(double x1, double y1, double x2, double y2, int colour) {
    ops_.push_back({DrawKind::Rect, x1, y1, x2, y2, colour});
}

void DisplayList::fill(double x1, double y1, double x2, double y2, int colour) {
    ops_.push_back({DrawKind::Fill, x1, y1, x2, y2, colour});
}

}  // namespace porukano
