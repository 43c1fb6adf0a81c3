// Where the game's sentences may run onto a new line: between their phrases, never inside a word
// (never 「ありま/せん」), for every window that wraps them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace porukano {

// The sentence cut into phrases, in order, which joined again give the sentence; a line may break only
// between two of them. A phrase ends after a blank that no particle or counter follows (「たて 8 ます」
// stays together), after punctuation, before an opening bracket, and where kana give way to a kanji,
// katakana, letter or digit (「正方形を」|「おく」, 「ゲームを」|「始めましょう」); a closing bracket or
// punctuation never starts one. A line break "\n" is a phrase of its own.
std::vector<std::string> phrasesOf(std::string_view sentence);

}  // namespace porukano
