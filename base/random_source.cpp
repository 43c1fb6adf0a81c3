// splitmix64: tiny, fast and well mixed, so that nearby seeds (clock readings) give unrelated rolls.
#include "base/random_source.h"

namespace porukano {

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomSource::reseed(std::uint64_t seed) { state_ = seed; }

double RandomSource::next() {
    if (!fixed_.empty()) {
        const double r = fixed_.front();
        fixed_.pop_front();
        return r;
    }
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    return static_cast<double>(splitmix64(state_) >> 11) * 0x1.0p-53;
}

}  // namespace porukano
