// The words of the result card, the same in the desktop's window and in the page: its title, the lines
// beside the board, and the labels of its controls.
#pragma once

#include "base/ruby.h"
#include "game/result_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace porukano {

constexpr Wording kResultCardTitle{"結果カード", "｜結果《けっか》カード"};
constexpr Wording kPupilNumberLabel{"出席番号", "｜出席《しゅっせき》番号"};
constexpr Wording kSaveCardLabel{"画像で保存", "｜画像《がぞう》で｜保存《ほぞん》"};
// The picture's name before the moment it was saved.
constexpr std::string_view kResultCardFileStem = "ポルカノ_結果カード";

// The lines beside the board, as a pupil and the teacher read them: the code (when the game had one),
// the date, each colour's cells, who won, red's squares, what the conversion window found and its
// lifts (once it was used on that board), and the pupil's number; each with its readings. Red's pieces
// are named rectangles after a game of rectangles, squares after any other.
std::vector<Sentence> resultCardLines(const ClassResult& result, bool rectangles);

}  // namespace porukano
