// What a screen reader says for a text: the words a pupil would say, where a speech engine left to
// itself would misread the numbers, the signs of the equations or the kanji.
#pragma once

#include <string>
#include <string_view>

namespace porukano {

// A whole number in words, as it is counted: 72 "ななじゅうに", 300 "さんびゃく", 0 "ぜろ". Up to
// 99,999,999 by 万; a longer number digit by digit.
std::string numberWords(std::string_view digits);

// A text with readings (base/ruby.h) as it is to be said: every base by its reading, every number in
// words, × as かける and ＝ as は, a number and a sign standing apart by a space from their neighbours;
// "たて 8 × よこ 9 ＝ 72" says "たて はち かける よこ きゅう は ななじゅうに", "3×3" "さん かける さん".
std::string spokenText(std::string_view withReadings);

}  // namespace porukano
