// Form3 "長方形に変換", the conversion window's core: the red territory of a kept screen on a larger
// grey area, where the pupil selects rectangles of red cells, lifts, carries, turns and puts them down.
#pragma once

#include "base/board_drawing.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/event.h"
#include "base/module1.h"
#include "base/mouse_button.h"
#include "base/ruby.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace porukano {

class QuestionBox;
class Shell;
struct Settings;

// Shape1 of Form3: the selection frame and, once lifted, the carried block, filled white.
constexpr Rgb kShapeBorder{192, 192, 0};
constexpr Rgb kCarriedBlock{255, 255, 255};
struct ConversionShape {
    bool visible = false;
    bool opaque = false;  // a carried block is filled white; a selection is an outline only
    Rectangle place{480, 960, 1095, 855};
};

// What 学習サポート adds to the window, when it was on as the window opened.
struct ConversionAids {
    bool shown = false;
    std::string label2;  // the red cells, carried ones included: "赤のます 73"
    std::string label3;  // what たしかめる or ヒント said last
    bool command5Enabled = false;  // もどす: a lift or a put-down to take back
};

struct ConversionView {
    bool visible = false;
    ConversionShape shape1;
    // The cell cursor of keyboard play, shown once a key has been pressed in the window.
    std::optional<Cell> keyCursor;
    ConversionAids aids;
};

enum class ConversionState { Idle, Selecting, Carrying };

class Form3 {
public:
    // The window works on its own grid; it reads the kept screens and the one the popup picked.
    Form3(ConversionGrid& grid, const GameRecord& record, const int& pickedscreen, const Settings& settings,
          QuestionBox& questions, Shell& shell)
        : grid_(grid), record_(record), pickedscreen_(pickedscreen), settings_(settings), questions_(questions),
          shell_(shell) {}

    const ConversionView& view() const { return view_; }
    const DisplayList& canvas() const { return canvas_; }
    // With the aids, the cells of the carried block, drawn over its white interior (the shells draw it
    // inside Shape1's border); empty otherwise.
    const DisplayList& carriedCells() const { return carriedCells_; }
    int anchorcol() const { return anchorcol_; }
    std::uint8_t anchorrow() const { return anchorrow_; }
    ConversionState state() const;
    // Columns and rows of the conversion area: 21, or 26 with the wider area.
    int areaCells() const;
    // The red cells of the area and of the carried block.
    int redCells() const;

    // "形をすっきり" of the popup: the area is drawn afresh from the chosen kept screen.
    void open();

    void mousePress(MouseButton button, double x, double y);
    void mouseMove(double x, double y);
    void mouseRelease(double x, double y);
    // Keyboard play on the grid, as the mouse on the cell of a cursor: the arrows move the cursor (and
    // stretch a selection, or carry a block by its top-left cell); Space or Enter starts a selection of
    // the red cell there, lifts it, and puts a carried block down; R turns the rectangle.
    void pressKey(Key key);
    // What a screen reader says of the cursor: its cell, whether it is red, and a block carried.
    Sentence cursorText() const;

    // "キャンセル" and the close box end the window (the popup beneath it closes next); the close box
    // also unloads Shape1's place.
    void cancel();
    void close();
    // "印刷": asks first, then prints the area's red cells; a message box says where the page went
    // once it is done with, when no printer took it.
    void askToPrint();
    void printAnswered(bool ok);
    void printFinished(const PrintOutcome& outcome);

    // The aids' buttons, which do nothing without them. "たしかめる" judges the red cells on the grid
    // (once the carried block is down), "ヒント" names the rectangles of their number that fit, and
    // "もどす" takes back the last lift or put-down.
    void check();
    void hint();
    void undo();

private:
    // A cell of shapegrid as it was before a lift or a put-down wrote it.
    struct WrittenCell {
        int column;
        int row;
        int code;
    };
    // What もどす brings back: the cells one lift or put-down wrote, and Shape1 as it was before (idle
    // before the selection that a lift ends, the carried block before a put-down); no selection is
    // dragged then.
    struct Step {
        std::vector<WrittenCell> cells;
        ConversionShape shape1;
    };

    double areaEnd() const;  // twips of the area's last grid line
    bool insideArea(int column, int row) const;
    void press(MouseButton button, double x, double y);
    void move(double x, double y);
    void startSelection(int column, int row);
    void stretchSelection(int column, int row);
    void putDown();
    void lift();
    void redraw();
    void drawGridIfChosen();
    void drawFrame();
    void end();
    Cell firstRedCell() const;
    void actOnKey(double x, double y);
    std::pair<double, double> keyPointer() const;
    // The whole area from shapegrid: grey, the grid lines when chosen, the red cells, the frame.
    void paintArea();
    // A cell inset on every side, as the opening draws red cells: the lines round it stay visible.
    void paintCellInset(int column, int row, int colour);
    // Writes a cell of shapegrid, kept for もどす with the aids.
    void writeCell(int column, int row, int code);
    void beginStep(const ConversionShape& shapeTakenBack);
    // After every event: the count, もどす and the carried block's cells.
    void showAids();

    ConversionGrid& grid_;
    const GameRecord& record_;
    const int& pickedscreen_;
    const Settings& settings_;
    QuestionBox& questions_;
    Shell& shell_;

    ConversionView view_;
    DisplayList canvas_;
    DisplayList carriedCells_;
    int anchorcol_ = 0;
    std::uint8_t anchorrow_ = 0;
    bool aids_ = false;  // 学習サポート as the window opened
    std::vector<Step> steps_;
    ConversionShape shapeBeforeSelection_;  // Shape1 while idle, for もどす of the lift that follows
};

}  // namespace porukano
