// The windows' objects wired to each other, and the answers to questions.
#include "game/program.h"

namespace porukano {

// Wires the windows to one another, routes a message box's answer to the form that handles it, and
// works out which window takes input. Some forms receive references to forms built after them, so
// a constructor here may keep such a reference but not use it.
Program::Program(Shell& shell)
    : questions_(shell),
      form1_(module1_, form2_, form4_, questions_, random_, shell),
      form2_(module1_, form1_, form3_),
      form3_(module1_, form4_, form2_, questions_, shell),
      form4_(form1_) {}

void Program::answer(bool ok) {
    const auto question = questions_.take();
    if (!question) return;
    switch (*question) {
        case Question::Quit: form1_.quitAnswered(ok); break;
        case Question::PrintBoard: form1_.printAnswered(ok); break;
        case Question::PrintConversion: form3_.printAnswered(ok); break;
    }
}

TopWindow Program::topWindow() const {
    // Tested from the front backwards: with popup and conversion window both visible, the result
    // is Conversion.
    if (questionWaiting()) return TopWindow::MessageBox;
    if (form3_.view().visible) return TopWindow::Conversion;
    if (form2_.view().visible) return TopWindow::Popup;
    if (form4_.visible()) return TopWindow::Settings;
    return TopWindow::Main;
}

}  // namespace porukano
