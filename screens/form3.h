// Form3 "長方形に変換", the conversion window's core: the red territory of a kept screen on a larger
// grey area, where the pupil selects rectangles of red cells, lifts, carries, turns and puts them down.
#pragma once

#include "game/display_list.h"
#include "game/main_view.h"
#include "game/mouse_button.h"

#include <cstdint>

namespace porukano {

class Form2;
class Form4;
class QuestionBox;
class Shell;
struct Module1;

// Shape1 of Form3: the selection frame and, once lifted, the carried block.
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
    Form3(Module1& module1, const Form4& settings, Form2& popup, QuestionBox& questions, Shell& shell)
        : m_(module1), settings_(settings), popup_(popup), questions_(questions), shell_(shell) {}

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

    // "キャンセル" and the close box end the window; the close box also unloads Shape1's place.
    void command1Click();
    void closeBox();
    // "印刷": asks first, then prints the area's red cells.
    void command2Click();
    void printAnswered(bool ok);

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

    Module1& m_;
    const Form4& settings_;
    Form2& popup_;
    QuestionBox& questions_;
    Shell& shell_;

    ConversionView view_;
    DisplayList canvas_;
    int anchorcol_ = 0;
    std::uint8_t anchorrow_ = 0;
};

}  // namespace porukano
