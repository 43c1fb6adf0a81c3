// The game's sentences as a label shows them: they wrap only between their phrases.
#pragma once

#include <QString>

#include <string>

namespace porukano {

// The sentence for a word-wrapping label or Qt::TextWordWrap: a word joiner (U+2060) between the
// characters of each phrase and a zero-width space between phrases, so that Qt breaks a line only
// between phrases. Both are invisible; screen readers are given the sentence itself.
QString wrappingAtPhrases(const std::string& sentence);

}  // namespace porukano
