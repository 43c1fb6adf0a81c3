// Plays a scenario script on the game without a window: a virtual clock, fixed chance, dumps of the state.
#pragma once

#include "base/event.h"

#include <iosfwd>
#include <string>

namespace porukano {

// Returns the exit code: 0 when every line was played, 2 at the first line that cannot be read
// (reported on err as "line N: reason").
int runScenario(std::istream& script, std::ostream& out, std::ostream& err);

// An event as a script writes it, one line; empty for a tick, which no line plays alone. An answer's
// line must stand before the line whose message box it answers.
std::string scenarioLine(const Event& event);

// A number as the runner prints it: whole numbers as integers, others in the shortest text that reads
// back as the same value.
std::string scenarioNumber(double value);

}  // namespace porukano
