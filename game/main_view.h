// What the main window shows, as plain data: the windows copy it onto their widgets after every event.
#pragma once

#include "base/cell_geometry.h"
#include "base/display_list.h"

#include <array>
#include <string>

namespace porukano {

// Shape1, the preview square of a rolled side waiting to be placed, with its border colour.
constexpr Rgb kPreviewBorder{255, 0, 255};
struct PreviewSquare {
    bool visible = false;
    Rectangle place{1440, 1200, 1095, 1215};

    bool operator==(const PreviewSquare&) const = default;
};

// The whole sentence of the last print that no printer took, shown as the status line's tool tip
// while the status line still holds its short form.
struct PrintNote {
    std::string summary;
    std::string message;

    bool operator==(const PrintNote&) const = default;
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
    PrintNote printNote;

    // The status line's tool tip: the whole sentence of a print while its short form shows.
    std::string label1ToolTip() const { return label1 == printNote.summary ? printNote.message : std::string(); }

    bool operator==(const MainView&) const = default;
};

}  // namespace porukano
