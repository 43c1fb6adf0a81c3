// The popup's entries.
#include "screens/form2.h"

#include "game/form1.h"
#include "game/module1.h"
#include "screens/form3.h"

namespace porukano {

void Form2::show(double left, double top) {
    view_.left = left;
    view_.top = top;
    view_.visible = true;
}

void Form2::label1Click() {
    if (view_.visible) conversion_.open();
}

void Form2::label2Click() {
    if (!view_.visible) return;
    mainWindow_.showKeptScreen(m_.pickedscreen);
    hide();
}

}  // namespace porukano
