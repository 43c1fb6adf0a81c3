// The conversion window's arrangements kept for the kept screens.
#include "screens/kept_arrangements.h"

#include "base/board.h"

#include <algorithm>

namespace porukano {

std::optional<KeptArrangement> KeptArrangements::take(int game) {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const KeptArrangement& a) { return a.game == game; });
    if (found == kept_.end()) return std::nullopt;
    KeptArrangement arrangement = std::move(*found);
    kept_.erase(found);
    return arrangement;
}

// Games that have left the kept screens take their arrangements with them, the one kept now too if
// its game left while the window was open.
void KeptArrangements::keep(KeptArrangement arrangement, int gamesKept) {
    kept_.push_back(std::move(arrangement));
    std::erase_if(kept_, [&](const KeptArrangement& a) { return a.game <= gamesKept - kKeptScreens; });
}

}  // namespace porukano
