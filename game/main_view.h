// What the main window shows, as plain data: the windows copy it onto their widgets after every event.
#pragma once

#include "base/board_drawing.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "game/status_sentences.h"
#include "screens/printed_pages.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace porukano {

// Shape1, the preview square of a rolled side waiting to be placed, with its border colour.
constexpr Rgb kPreviewBorder{255, 0, 255};
struct PreviewSquare {
    bool visible = false;
    Rectangle place{1440, 1200, 1095, 1215};
    bool movedByKeys = false;  // the keys have taken it up since it showed for this roll
    int refusals = 0;  // presses that could not put it down, for which the windows shake it

    bool operator==(const PreviewSquare&) const = default;
};

// A text that the shells draw over the board, centred in its place: the equation of a square.
struct BoardText {
    Rectangle place;  // twips
    double points;    // the font's size at design size
    std::string text;

    bool operator==(const BoardText&) const = default;
};

// What 学習サポート adds to the window: the equation in each square of the game on the board, the
// record beside it, and why the game ended.
struct MainAids {
    bool shown = false;  // 学習サポート confirmed in the settings, or on from the start
    std::vector<BoardText> equations;  // while the board shows the game's squares
    std::vector<RecordLine> list1;     // the record: every square in order
    Sentence label8;                   // why the last game ended, and what each side holds

    bool operator==(const MainAids&) const = default;
};

// The whole sentence of the last print that no printer took, with the file's name and folder: the
// status line's tool tip until the next game starts.
struct PrintNote {
    std::string message;

    bool operator==(const PrintNote&) const = default;
};

struct MainView {
    Sentence label1{statusSentence(Status::Welcome)};  // the status line
    std::string label6 = "0";  // red's area
    std::string label7 = "0";  // yellow's area
    bool areaLabelsVisible = false;  // Label4 to Label7 together
    std::array<std::string, 6> label3{"0", "0", "0", "0", "0", "0"};  // squares of each side red placed
    bool frame1Visible = false;  // the used-dice panel
    int image1Face = 6;  // the die
    int image2Face = 6;  // the last number rolled, large
    // A game of rectangles' second die beside the first, in Image1's place and large in Image2's: よこ.
    // 0 while the game has one die.
    int image1SecondFace = 0;
    int image2SecondFace = 0;
    PreviewSquare shape1;
    // 強制終了: enabled only while a game is on the board, so that no finished board is kept twice.
    bool command1Enabled = false;
    // The cell cursor of keyboard play in the Bonus mode, shown once a key has been pressed there.
    std::optional<Cell> keyCursor;
    // Whether the thumbnails on the drawing carry the marks; none before they are first drawn.
    std::optional<bool> keptScreensMarked;
    MainAids aids;
    // "授業コード 1234" with its readings while a class code is set, for the class to read off the
    // projector; else empty.
    Sentence classCodeLabel;
    PrintNote printNote;
    // Counts the games started: at each new one the board takes the keyboard's focus, wherever it was
    // and however the game was chosen, so that Space rolls the die and never presses what Tab reached.
    int boardFocusRequests = 0;

    // The status line's tool tip: the whole sentence of the last print that no printer took.
    std::string label1ToolTip() const { return printNote.message; }

    bool operator==(const MainView&) const = default;
};

}  // namespace porukano
