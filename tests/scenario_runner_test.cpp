// The runner's lines of timed events: a click on the die and a key carry the time of day from which a
// roll reseeds, and without it they happen at the virtual clock's time.
#include "tools/scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

std::string played(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(porukano::runScenario(in, out, err), 0) << err.str();
    return out.str();
}

// Six Level 1 openings, each rolled from a start of the roll that `start(n)` writes.
std::string openings(const std::function<std::string(int)>& start) {
    std::string script;
    for (int n = 0; n < 6; ++n) script += "menu l1\n" + start(n) + "wait 50\ndie\ndump\n";
    return script;
}

TEST(ScenarioRunner, ADieClickOrAKeyRollsFromTheTimeOfDayItsLineGives) {
    // Without a time the roll starts at the clock's time: 1000, 2050, 3100, ... after the waits.
    const std::string atTheClock = played(openings([](int) { return std::string("wait 1000\ndie\n"); }));
    const auto at = [](int n, int later = 0) { return std::to_string(1000 + 1050 * n + later); };
    EXPECT_EQ(played(openings([&](int n) { return "die " + at(n) + "\n"; })), atTheClock);
    EXPECT_EQ(played(openings([&](int n) { return "key space " + at(n) + "\n"; })), atTheClock);
    // A millisecond later the generator starts from other seeds.
    EXPECT_NE(played(openings([&](int n) { return "die " + at(n, 1) + "\n"; })), atTheClock);
}

}  // namespace
