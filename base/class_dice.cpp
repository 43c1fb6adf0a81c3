// The class's draws: one 64-bit key per code, sequence and number, mixed by the game's own generator
// and read as one of n equal outcomes, in integers only.
#include "base/class_dice.h"

#include "base/random_source.h"

#include <algorithm>
#include <cstdint>

namespace porukano {

namespace {

// The three sequences of a code, each the k-th draw of its own.
enum class Sequence : std::uint64_t { RedDie = 1, YellowDie = 2, PlaceLot = 3 };

// key = (code x 4 + sequence) x 2^32 + k; the first value of splitmix64 seeded with the key gives 64
// bits h; its top 32 bits read as r = (h >> 32) / 2^32 give the outcome floor(r x n) + 1, the same
// rule as the die's floor(r x limit + 1). Of the 2^32 values of r, each outcome takes floor(2^32 / n)
// or one more, so no outcome is favoured by more than one in 700 million for n up to 6.
int draw(int code, Sequence sequence, int k, int n) {
    const auto count = static_cast<std::uint64_t>(std::max(n, 1));
    std::uint64_t key = ((static_cast<std::uint64_t>(code) * 4 + static_cast<std::uint64_t>(sequence)) << 32) |
                        static_cast<std::uint32_t>(k);
    const std::uint64_t h = splitmix64(key);
    return static_cast<int>(((h >> 32) * count) >> 32) + 1;
}

}  // namespace

int classRoll(int code, DieOwner owner, int k, int limit) {
    return draw(code, owner == DieOwner::Red ? Sequence::RedDie : Sequence::YellowDie, k, limit);
}

int classPlaceLot(int code, int move, int count) { return draw(code, Sequence::PlaceLot, move, count); }

}  // namespace porukano
