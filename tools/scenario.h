// Plays a scenario script on the game without a window: a virtual clock, fixed chance, dumps of the state.
#pragma once

#include <iosfwd>

namespace porukano {

// Returns the exit code: 0 when every line was played, 2 at the first line that cannot be read
// (reported on err as "line N: reason").
int runScenario(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace porukano
