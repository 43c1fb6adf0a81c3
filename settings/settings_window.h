// Form4 "環境設定": the settings window, shown modally from the main window's 設定 menu.
#pragma once

#include "game/game.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace porukano {

class TwipsSurface;

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // `confirmed` runs after OK, so that the main window shows what OK changed.
    SettingsWindow(Game& game, std::function<void()> confirmed, QWidget* parent = nullptr);

    // Shows the window modally at the scale of the main window; returns once OK has hidden it.
    void showModally(double pixelsPerTwip);

    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }
    QPushButton* okButton() const { return command1_; }
    QCheckBox* checkBox(int dankai) const { return checks_[static_cast<std::size_t>(dankai - 2)]; }
    QRadioButton* option1(int index) const { return options_[static_cast<std::size_t>(index)]; }

public slots:
    // OK is the only way back: Esc and the window manager's close do nothing.
    void reject() override {}

private:
    void buildControls();
    void showSettings();
    void confirm();

    Game& game_;
    std::function<void()> confirmed_;
    TwipsSurface* surface_;
    std::array<QRadioButton*, 2> options_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    std::array<QCheckBox*, 4> checks_{};  // dankai2 .. dankai5
    QPushButton* command1_ = nullptr;
};

}  // namespace porukano
