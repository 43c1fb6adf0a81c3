// Form4 "環境設定": the settings window, shown modally from the main window's 設定 menu.
#pragma once

#include "base/event.h"
#include "settings/settings.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace porukano {

class TwipsSurface;

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // `send` hands every change of a control and OK to the program, which then shows what it changed
    // and hides this window after OK.
    SettingsWindow(const Form4& form4, std::function<void(const Event&)> send, QWidget* parent = nullptr);

    // Shows the window modally at the scale of the main window, or at the legible scale where that is
    // smaller; returns once the game has hidden it.
    void runModally(double pixelsPerTwip);
    // The next time it shows, the class code's field has the keyboard's focus.
    void focusClassCodeWhenShown() { focusClassCode_ = true; }
    // Hides the window once the game has: its controls show what OK made of the values.
    void refresh();

    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }
    QPushButton* okButton() const { return command1_; }
    QCheckBox* checkBox(CheckBox box) const { return checks_[static_cast<std::size_t>(box)]; }
    QRadioButton* option1(int index) const { return options_[static_cast<std::size_t>(index)]; }
    QLineEdit* classCodeField() const { return text1_; }

public slots:
    // OK is the only way back: Escape, and the window manager's close, press it.
    void reject() override;

private:
    void buildControls();
    void showValues();

    const Form4& form4_;
    std::function<void(const Event&)> send_;
    TwipsSurface* surface_;
    std::array<QRadioButton*, 2> options_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    std::array<QCheckBox*, 7> checks_{};  // in the order of CheckBox
    QLineEdit* text1_ = nullptr;  // 授業コード
    bool focusClassCode_ = false;
    QPushButton* command1_ = nullptr;
};

}  // namespace porukano
