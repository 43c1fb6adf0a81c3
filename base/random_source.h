// The one random source of the die and the computer: a small seeded generator whose values tests can fix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace porukano {

// One step of splitmix64: moves `state` on and returns its next 64 well-mixed bits. Integer arithmetic
// only, so every platform and WebAssembly give the same bits.
std::uint64_t splitmix64(std::uint64_t& state);

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { reseed(seed); }

    // The same seed gives the same sequence on every platform; fixed values stay queued.
    void reseed(std::uint64_t seed);

    // Values 0 <= r < 1 handed out before any value of the generator, in order.
    void queueFixed(double r) { fixed_.push_back(r); }
    std::size_t queuedCount() const { return fixed_.size(); }

    // The next r with 0 <= r < 1.
    double next();

private:
    std::uint64_t state_ = 0;
    std::deque<double> fixed_;
};

}  // namespace porukano
