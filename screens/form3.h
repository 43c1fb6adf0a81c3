// Form3 "長方形に変換", the conversion window's core: the red territory of a kept screen on a larger
// grey area, where the pupil selects rectangles of red cells, lifts, carries, turns and puts them down.
#pragma once

#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/event.h"
#include "base/module1.h"
#include "base/mouse_button.h"

#include <cstdint>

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

struct ConversionView {
    bool visible = false;
    ConversionShape shape1;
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
    int anchorcol() const { return anchorcol_; }
    std::uint8_t anchorrow() const { return anchorrow_; }
    ConversionState state() const;
    // Columns and rows of the conversion area: 21, or 26 with the wider area.
    int areaCells() const;

    // "形をすっきり" of the popup: the area is drawn afresh from the chosen kept screen.
    void open();

    void mousePress(MouseButton button, double x, double y);
    void mouseMove(double x, double y);
    void mouseRelease(double x, double y);

    // "キャンセル" and the close box end the window (the popup beneath it closes next); the close box
    // also unloads Shape1's place.
    void cancel();
    void close();
    // "印刷": asks first, then prints the area's red cells; a message box says where the page went
    // once it is done with, when no printer took it.
    void askToPrint();
    void printAnswered(bool ok);
    void printFinished(const PrintOutcome& outcome);

private:
    double areaEnd() const;  // twips of the area's last grid line
    bool insideArea(int column, int row) const;
    void startSelection(int column, int row);
    void stretchSelection(int column, int row);
    void putDown();
    void lift();
    void redraw();
    void drawGridIfChosen();
    void drawFrame();
    void end();

    ConversionGrid& grid_;
    const GameRecord& record_;
    const int& pickedscreen_;
    const Settings& settings_;
    QuestionBox& questions_;
    Shell& shell_;

    ConversionView view_;
    DisplayList canvas_;
    int anchorcol_ = 0;
    std::uint8_t anchorrow_ = 0;
};

}  // namespace porukano
