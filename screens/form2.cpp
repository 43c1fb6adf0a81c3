// The popup's place beside the pointer on a caption.
#include "screens/form2.h"

#include "base/board.h"
#include "base/controls.h"

namespace porukano {

namespace {

constexpr double kPopupDrop = 800;  // twips from the pointer's row down to the popup's top edge

}  // namespace

// The popup's corner lies from the main window's outer corner as far as the pointer lies from the
// frame's, and lower by the drop.
void Form2::showBesideCaption(int k, double x, double y) {
    if (k < 0 || k >= kKeptScreens) return;
    const Rectangle& caption = keptScreenCaption(k).place;
    view_.left = x + caption.left - kMainWindowFrame.left;
    view_.top = y + caption.top + kPopupDrop - kMainWindowFrame.top;
    view_.visible = true;
    view_.focusedEntry.reset();
    pickedscreen_ = k;
}

std::optional<PopupEntry> Form2::pressKey(Key key) {
    constexpr int kEntries = 3;
    std::optional<int>& focused = view_.focusedEntry;
    if (key == Key::Space || key == Key::Enter) {
        if (focused) return static_cast<PopupEntry>(*focused);
        return std::nullopt;
    }
    const bool back = key == Key::Up || key == Key::Left;
    const bool on = key == Key::Down || key == Key::Right || key == Key::Tab;
    if (back) focused = focused ? (*focused + kEntries - 1) % kEntries : kEntries - 1;
    if (on) focused = focused ? (*focused + 1) % kEntries : 0;
    return std::nullopt;
}

}  // namespace porukano
