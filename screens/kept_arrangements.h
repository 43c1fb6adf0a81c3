// With 学習サポート, what the conversion window left of each kept screen, shown again when it opens for
// that screen: the grid and the moves that もどす takes back to the opening. Each belongs to the game
// its screen holds, so it moves on with the kept screens when a game ends, and the oldest goes.
#pragma once

#include "base/module1.h"
#include "screens/conversion_history.h"

#include <optional>
#include <vector>

namespace porukano {

struct KeptArrangement {
    int game = 0;  // as GameRecord::gamesKept counts them
    ConversionGrid grid;
    ConversionHistory history;
};

class KeptArrangements {
public:
    // The arrangement of `game`, taken out to work on; none when nothing was kept for it.
    std::optional<KeptArrangement> take(int game);
    // Keeps an arrangement; `gamesKept` tells which games the kept screens still hold.
    void keep(KeptArrangement arrangement, int gamesKept);

private:
    std::vector<KeptArrangement> kept_;
};

}  // namespace porukano
