// What the game needs from the program around it: timers, message boxes, the printer, the end.
#pragma once

#include "base/cell_geometry.h"
#include "base/display_list.h"
#include "base/event.h"
#include "base/ruby.h"

#include <string>
#include <vector>

namespace porukano {

// One line of text on a page, in black, from the left of its box (or centred in it, as the equations in
// the squares are) and centred from top to bottom.
struct PageText {
    Rectangle box;  // twips
    double points;
    std::string text;
    bool centred = false;
    std::string ruby = {};  // the text with the readings drawn over it (ふりがな), or empty for none
};

// One page for the printer: its drawing in twips from the top-left of the printable area.
struct Page {
    std::string title;  // what the page shows, for a file name: "画面２", "長方形に変換"
    PrintingWindow window = PrintingWindow::Main;  // which window's print it is
    DisplayList drawing;
    std::vector<PageText> texts;  // drawn over the drawing; only the record sheet has any
    double width = 0;   // twips the drawing and the texts reach to the right and downwards
    double height = 0;
};

// Implemented by the Qt windows, by the scenario runner and by tests; the game only calls it.
class Shell {
public:
    virtual ~Shell() = default;

    // A timer ticks every ms milliseconds from now on; 0 stops it.
    virtual void setTimerInterval(TimerId timer, int ms) = 0;
    // One more tick of Timer1 as an event of its own, right after the present one.
    virtual void postFinalDieTick() = 0;
    // Shows a modal message box with OK and Cancel under the program's title, saying what the program
    // says a question says (Program::questionText), and returns at once: the answer comes back later
    // as an event of its own.
    virtual void ask() = 0;
    // A message box with OK alone, for what a teacher must know; nothing waits for it.
    virtual void tell(const Sentence& text) = 0;
    // Sends one page to the default printer, or where it can go without one, and returns at once:
    // what became of it comes back later as a PrintFinished event (Program::handle).
    virtual void print(const Page& page) = 0;
    // The whole program ends: every window closes.
    virtual void endProgram() = 0;
};

}  // namespace porukano
