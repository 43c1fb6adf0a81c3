// The text of a line of a script or a session: its words, its numbers as lines and dumps write them
// and the grammar that reads them back, and a word as a refusal quotes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace porukano {

// The words of a line, divided by blanks, up to a `#` that starts a comment.
std::vector<std::string> lineWords(std::string_view line);

// A word of a line as a refusal shows it: cut after 40 bytes (at the start of a UTF-8 character) with
// "..." after it, so that a runaway word does not fill the message, and every control byte written as
// \xNN, so that none reaches a terminal or a log raw.
std::string shortenedWord(std::string_view word);
// The same between single quotes: 'word'.
std::string quotedWord(std::string_view word);

// Whole numbers as integers ("4900"); any other number in the shortest text that reads back as the
// same double ("99.5", "1e-07"), so that reading what was written gives the value again.
std::string formatNumber(double value);

// A number as a line writes it: an optional minus, digits with an optional point, an optional
// exponent; no plus, no blanks, no hexadecimal, no infinity. None for anything else, for a number
// beyond the doubles, and for one so small that it reads as 0.
std::optional<double> readNumberWord(std::string_view word);

// A whole number with an optional minus, within a long long; none for anything else.
std::optional<long long> readWholeNumberWord(std::string_view word);

}  // namespace porukano
