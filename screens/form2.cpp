// The popup's place beside the pointer on a caption.
#include "screens/form2.h"

#include "base/board.h"
#include "base/controls.h"

namespace porukano {

namespace {

constexpr double kPopupDrop = 800;  // twips from the pointer's row down to the popup's top edge

}  // namespace

void Form2::showBesideCaption(int k, double x, double y, double windowLeft, double windowTop) {
    if (k < 0 || k >= kKeptScreens) return;
    const Rectangle& caption = keptScreenCaption(k).place;
    view_.left = windowLeft + x + caption.left;
    view_.top = windowTop + y + caption.top + kPopupDrop;
    view_.visible = true;
    pickedscreen_ = k;
}

}  // namespace porukano
