// The words of the result card, the same in the desktop's window and in the page: its title, the lines
// beside the board, and the labels of its controls.
#pragma once

#include "game/result_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace porukano {

constexpr std::string_view kResultCardTitle = "結果カード";
constexpr std::string_view kPupilNumberLabel = "出席番号";
constexpr std::string_view kSaveCardLabel = "画像で保存";
// The picture's name before the moment it was saved.
constexpr std::string_view kResultCardFileStem = "ポルカノ_結果カード";

// The lines beside the board, as a pupil and the teacher read them: the code (when the game had one),
// the date, each colour's cells, who won, red's squares, what the conversion window found and its
// lifts (once it was used on that board), and the pupil's number.
std::vector<std::string> resultCardLines(const ClassResult& result);

}  // namespace porukano
