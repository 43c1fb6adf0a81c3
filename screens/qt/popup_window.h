// Form2 on the screen: the popup of a kept screen, without a title bar, beside the pointer.
#pragma once

#include "base/event.h"
#include "screens/form2.h"

#include <QDialog>

#include <array>
#include <functional>

namespace porukano {

class LabelButton;
class TwipsSurface;

class PopupWindow : public QDialog {
    Q_OBJECT

public:
    // `send` hands every click on an entry to the program.
    PopupWindow(const Form2& form2, std::function<void(const Event&)> send, QWidget* parent = nullptr);

    // Shows the popup of kept screen k at the game's place for it, at the main window's scale, modally,
    // the twips of the main window's client area starting at `clientOrigin` on the screen; returns once
    // the game has hidden it.
    void runModally(double pixelsPerTwip, int k, QPointF clientOrigin);
    void refresh();

    // 0 "形をすっきり", 1 "画面１に映す", 2 "キャンセル".
    LabelButton* entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

public slots:
    // Escape leaves the popup as its キャンセル does.
    void reject() override;

protected:
    // The arrows, Tab, Space and Enter are the game's keys of the popup, which keeps the entry reached.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    const Form2& form2_;
    std::function<void(const Event&)> send_;
    TwipsSurface* surface_;
    std::array<LabelButton*, 3> entries_{};
};

}  // namespace porukano
