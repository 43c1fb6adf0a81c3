// The cells an arrow key moves a cursor by.
#include "base/event.h"

namespace porukano {

// Rows count downwards, so Up is {0, -1}. No arrow gives {0, 0}; a key that moves nothing is told
// by the empty optional.
std::optional<CellStep> arrowStep(Key key) {
    switch (key) {
        case Key::Left: return CellStep{-1, 0};
        case Key::Right: return CellStep{1, 0};
        case Key::Up: return CellStep{0, -1};
        case Key::Down: return CellStep{0, 1};
        default: return std::nullopt;
    }
}

}  // namespace porukano
