// Form3 "長方形に変換", the conversion window's core: the red territory of a kept screen on a larger
// grey area, where the pupil selects rectangles of red cells, lifts, carries, turns and puts them down.
// It ties the selection and carry, the drawing, もどす and the aids to the window's events.
#pragma once

#include "base/board_drawing.h"
#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/event.h"
#include "base/finger.h"
#include "base/module1.h"
#include "base/mouse_button.h"
#include "base/ruby.h"
#include "screens/conversion_carry.h"
#include "screens/conversion_drawing.h"
#include "screens/conversion_history.h"
#include "screens/kept_arrangements.h"
#include "screens/shape_judgement.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace porukano {

class QuestionBox;
class Shell;
struct Settings;

// What 学習サポート adds to the window, when it was on as the window opened.
struct ConversionAids {
    bool shown = false;
    std::string label2;  // the red cells, carried ones included: "赤のます 73"
    std::string label3;  // what たしかめる or ヒント said last, or why a block could not go down
    bool command5Enabled = false;  // もどす and はじめから: a lift or a put-down to take back
};

struct ConversionView {
    bool visible = false;
    ConversionShape shape1;
    // The cell cursor of keyboard play, shown once a key has been pressed in the window.
    std::optional<Cell> keyCursor;
    ConversionAids aids;
    // Why the carried block's last put-down was refused, until it goes down or carrying ends; and how
    // many put-downs were refused since the start, so that a shell shakes the block once for each.
    PutDownRefusal refusal = PutDownRefusal::None;
    int refusals = 0;
};

class Form3 {
public:
    // The window works on its own grid; it reads the kept screens and the one the popup picked.
    Form3(ConversionGrid& grid, const GameRecord& record, const int& pickedscreen, const Settings& settings,
          QuestionBox& questions, Shell& shell)
        : grid_(grid), record_(record), pickedscreen_(pickedscreen), settings_(settings), questions_(questions),
          shell_(shell) {}

    const ConversionView& view() const { return view_; }
    const DisplayList& canvas() const { return canvas_; }
    // With the aids, the cells of the carried block (the shells draw them inside Shape1's border);
    // empty otherwise.
    const DisplayList& carriedCells() const { return carriedCells_; }
    // How the shells draw Shape1.
    ShapeLook shape1Look() const { return porukano::shape1Look(view_.shape1, aids_); }
    const ConversionCarry& carry() const { return carry_; }
    int anchorcol() const { return carry_.anchorcol(); }
    std::uint8_t anchorrow() const { return carry_.anchorrow(); }
    ConversionState state() const { return carry_.state(); }
    int areaCells() const { return grid_.areaCells(); }
    // The red cells of the area and of the carried block.
    int redCells() const;

    // "形をすっきり" of the popup: the area is drawn afresh from the chosen kept screen, or with the aids
    // as they were left there the last time.
    void open();

    void mousePress(MouseButton button, double x, double y);
    void mouseMove(double x, double y);
    void mouseRelease(double x, double y);
    // A finger or a pen on the area (base/finger.h): the carried block shows where it would go and goes
    // down where the finger lifts; a tap puts it down round the tapped cell. Otherwise the finger is the
    // mouse, and a drag's far end is where it points, clear above its tip.
    void touch(const FingerEvent& event);
    // The carried block goes down with its top-left cell at (column, row), or stays carried there, or
    // where it shows when that lies outside the area.
    void putDownAt(int column, int row);
    // "90°回転": the carried block turns round its middle.
    void turnCarried();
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
    // (once the carried block is down), "ヒント" names the rectangles of their number that fit, "もどす"
    // takes back the last lift or put-down, and "はじめから" all of them at once.
    void check();
    void hint();
    // What the window left on the board of game `game` (the record's count of games kept): none before
    // it was opened on that board.
    std::optional<ConversionRecord> record(int game) const;
    void undo();
    void restart();

private:
    bool insideArea(double x, double y) const;
    AreaLook look() const;
    void press(MouseButton button, double x, double y);
    void turn();
    void turnRoundItsMiddle();
    // The carried block centred on (x, y), as the mouse carries it, or at a cell; where it shows, it
    // goes down, or is refused.
    void carryTo(double x, double y);
    void showBlockAt(int column, int row);
    void putDownWhereItShows();
    void startSelection(Cell cell);
    void putDown();
    void refuse(PutDownRefusal why);
    void move(double x, double y);
    void lift();
    void end();
    // With the aids, what the pupil made of the screen is kept for its next opening; a carried block
    // goes back where it was lifted.
    void keepArrangement();
    int screenGame() const;
    void takeBack();
    // もどす takes back one move, はじめから all of them.
    void takeBackMoves(bool all);
    Cell firstRedCell() const;
    void actOnKey(double x, double y);
    std::pair<double, double> keyPointer() const;
    // What たしかめる says now.
    Sentence checkText() const;
    // After every event: Shape1 for the shells and, with the aids, the count, もどす and the carried
    // block's cells.
    void show();

    ConversionGrid& grid_;
    const GameRecord& record_;
    const int& pickedscreen_;
    const Settings& settings_;
    QuestionBox& questions_;
    Shell& shell_;

    ConversionView view_;
    DisplayList canvas_;
    DisplayList carriedCells_;
    ConversionCarry carry_;
    bool aids_ = false;  // 学習サポート as the window opened
    int game_ = 0;       // the game of the kept screen it opened for
    ConversionHistory history_;
    KeptArrangements kept_;
    FingerTouch finger_;
    std::map<int, ConversionRecord> records_;  // by game, for the result card

    friend class AreaFinger;
};

}  // namespace porukano
