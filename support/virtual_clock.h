// The virtual clock of the scenario runner and the fuzzer: the four timers tick in time order, each
// tick at the moment it falls due, and time moves only when it is told to.
#pragma once

#include "base/event.h"

#include <array>
#include <cstddef>
#include <optional>

namespace porukano {

class VirtualClock {
public:
    // A timer set to I > 0 at time t ticks at t + I, t + 2I, ... until it is set to 0.
    void setInterval(TimerId timer, int ms) {
        const auto i = static_cast<std::size_t>(timer);
        intervals_[i] = ms;
        dueAt_[i] = now_ + ms;
    }

    long long now() const { return now_; }

    // The timer whose tick falls due next, no later than `until`, with the clock moved to that tick;
    // none when no tick falls due by then. Equal times go Timer1 to Timer4.
    std::optional<TimerId> nextTickBy(long long until) {
        std::optional<std::size_t> next;
        for (std::size_t i = 0; i < kTimers.size(); ++i) {
            if (intervals_[i] <= 0 || dueAt_[i] > until) continue;
            if (!next || dueAt_[i] < dueAt_[*next]) next = i;
        }
        if (!next) return std::nullopt;
        now_ = dueAt_[*next];
        dueAt_[*next] += intervals_[*next];
        return kTimers[*next];
    }

    void moveTo(long long until) { now_ = until; }

private:
    long long now_ = 0;
    std::array<int, kTimerCount> intervals_{};
    std::array<long long, kTimerCount> dueAt_{};
};

}  // namespace porukano
