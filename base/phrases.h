// Where the game's sentences may run onto a new line: between their phrases, never inside a word
// (never 「ありま/せん」), for every window that wraps them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace porukano {

// The sentence cut into phrases, in order, which joined again give the sentence; a line may break only
// between two of them. A phrase ends after punctuation, before an opening bracket, where kana give way
// to a kanji, katakana, letter, digit or sign (「正方形を」|「おく」, 「ゲームを」|「始めましょう」), and
// after a blank, unless it stands between a number and what goes with it: its counter or particle, the
// word it counts, a sign (「たて 8 ます」, 「たて 3 × よこ 12」, 「＝ 72」 stay together); a closing
// bracket or punctuation never starts one. A line break "\n" is a phrase of its own.
std::vector<std::string> phrasesOf(std::string_view sentence);

}  // namespace porukano
