// Form2, the popup of a kept screen: opened by a press on its caption next to the pointer, with the
// three entries "形をすっきり", "画面１に映す" and "キャンセル".
#pragma once

#include "base/event.h"

#include <optional>

namespace porukano {

// Where the popup's outer top-left stands, in twips of the main window's client area (a shell adds where
// that area stands), whether it is shown (modally, without a title bar), and the entry that keyboard
// play has reached (0..2), if any.
struct PopupView {
    bool visible = false;
    double left = 0;
    double top = 0;
    std::optional<int> focusedEntry;
};

class Form2 {
public:
    // The popup chooses the kept screen that the popup's entries and the conversion window work on.
    explicit Form2(int& pickedscreen) : pickedscreen_(pickedscreen) {}

    const PopupView& view() const { return view_; }

    // A press on the caption of kept screen k at (x, y) inside it: the popup shows afresh just below
    // the pointer.
    void showBesideCaption(int k, double x, double y);
    // Hidden, not destroyed; also when the conversion window closes.
    void hide() { view_.visible = false; }
    // The arrows and Tab move through the entries; Space or Enter chooses the one reached.
    std::optional<PopupEntry> pressKey(Key key);

private:
    int& pickedscreen_;
    PopupView view_;
};

}  // namespace porukano
