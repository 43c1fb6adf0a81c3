// What the main window shows, as plain data: the windows copy it onto their widgets after every event.
#pragma once

#include "base/board_drawing.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"

#include <array>
#include <optional>
#include <string>

namespace porukano {

// Shape1, the preview square of a rolled side waiting to be placed, with its border colour.
constexpr Rgb kPreviewBorder{255, 0, 255};
struct PreviewSquare {
    bool visible = false;
    Rectangle place{1440, 1200, 1095, 1215};
    bool movedByKeys = false;  // the keys have taken it up since it showed for this roll

    bool operator==(const PreviewSquare&) const = default;
};

struct MainView {
    std::string label1 = "ニューゲームを押してゲームを始めましょう！";  // the status line
    std::string label6 = "0";  // red's area
    std::string label7 = "0";  // yellow's area
    bool areaLabelsVisible = false;  // Label4 to Label7 together
    std::array<std::string, 6> label3{"0", "0", "0", "0", "0", "0"};  // squares of each side red placed
    bool frame1Visible = false;  // the used-dice panel
    int image1Face = 6;  // the die
    int image2Face = 6;  // the last number rolled, large
    PreviewSquare shape1;
    bool command1Enabled = true;  // 強制終了
    // The cell cursor of keyboard play in the Bonus mode, shown once a key has been pressed there.
    std::optional<Cell> keyCursor;

    bool operator==(const MainView&) const = default;
};

}  // namespace porukano
