// The popup's place beside the pointer on a caption.
#include "screens/form2.h"

#include "base/board.h"

#include <array>

namespace porukano {

namespace {

constexpr double kPopupDrop = 800;  // twips from the pointer's row down to the popup's top edge

// The captions Label2(0..2) of the kept screens on the main window, left and top in twips.
constexpr double kCaptionLeft = 6840;
constexpr std::array<double, kKeptScreens> kCaptionTops{0, 1920, 3960};

}  // namespace

void Form2::captionPress(int k, double x, double y, double windowLeft, double windowTop) {
    if (k < 0 || k >= kKeptScreens) return;
    view_.left = windowLeft + x + kCaptionLeft;
    view_.top = windowTop + y + kCaptionTops[static_cast<std::size_t>(k)] + kPopupDrop;
    view_.visible = true;
    pickedscreen_ = k;
}

}  // namespace porukano
