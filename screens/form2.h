// Form2, the popup of a kept screen: opened by a press on its caption next to the pointer, with the
// three entries "形をすっきり", "画面１に映す" and "キャンセル".
#pragma once

namespace porukano {

class Form1;
class Form3;
struct Module1;

// Where the popup stands, in screen twips, and whether it is shown (modally, without a title bar).
struct PopupView {
    bool visible = false;
    double left = 0;
    double top = 0;
};

class Form2 {
public:
    Form2(const Module1& module1, Form1& mainWindow, Form3& conversion)
        : m_(module1), mainWindow_(mainWindow), conversion_(conversion) {}

    const PopupView& view() const { return view_; }

    // Shown afresh at a new place by every caption press.
    void show(double left, double top);
    // Hidden, not destroyed; also when the conversion window closes.
    void hide() { view_.visible = false; }

    // "形をすっきり": the conversion window opens over the popup, which stays shown behind it.
    void label1Click();
    // "画面１に映す": the chosen kept screen is painted onto the main board.
    void label2Click();
    // "キャンセル".
    void label3Click() { hide(); }

private:
    const Module1& m_;
    Form1& mainWindow_;
    Form3& conversion_;
    PopupView view_;
};

}  // namespace porukano
