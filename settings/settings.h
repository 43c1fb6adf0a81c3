// The settings window's values and checks: the computer's strategy, both die limits and four switches.
#pragma once

#include "base/event.h"
#include "base/module1.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace porukano {

// The die limits that OK keeps: the die's faces, 1 to 6.
constexpr int kLowestLimit = 1;
constexpr int kHighestLimit = kDieFaces;

constexpr int kRandomStrategy = 0;       // Option1(0)
constexpr int kObstructingStrategy = 1;  // Option1(1)
static_assert(kObstructingStrategy + 1 == kOption1Buttons);

// The values of Form4's controls: read by every rule at the moment it acts, never copied.
struct Settings {
    int option1 = kRandomStrategy;
    std::string combo1;  // 自分の制限: the player's die limit
    std::string combo2;  // 相手の制限: the computer's die limit
    bool dankai2 = false;  // 直線を表示: grid lines
    bool dankai3 = false;  // サイコロの回数を表示: the used-dice panel and kept screens' die counts
    bool dankai4 = false;  // 形をすっきりの幅変更: a wider conversion area
    bool dankai5 = false;  // 広さの表示: the area labels
    bool aids = false;     // 学習サポート: the teaching aids
    bool marks = false;    // 色に模様をつける: a pattern on yellow beside its colour
    bool rectangles = false;  // 長方形サイコロ: two dice and rectangles, from the next new game on
    std::string text1;     // 授業コード as typed
    // The class code that OK kept, or the start gave: the dice and the computer's lots are the class's.
    // Nothing keeps it between runs.
    std::optional<int> classCode;

    // The splash window presets both limits.
    void writeDefaultLimits();
    // OK's check of both limits: anything that is not a number from 1 to 6 becomes "6".
    void checkLimits();
    // OK's check of the class code: a code typed with fewer digits shows its four, and a text that is
    // no code empties the field, so that the class's dice are never taken from a slip of the keys.
    void checkClassCode();
};

// Form4 "環境設定", the settings window's core: shown modally from the main window, left only by OK.
// Its controls change the values while it is shown; the rules read them at once, before OK.
class Form4 {
public:
    const Settings& values() const { return values_; }
    bool visible() const { return visible_; }

    // The splash window presets both limits.
    void writeDefaultLimits() { values_.writeDefaultLimits(); }
    void show() { visible_ = true; }

    // The controls while the window is shown: Option1(index), the text of Combo1 or Combo2 (combo 1
    // or 2) as typed, and a check box.
    void setOption1(int index);
    void setCombo(int combo, const std::string& text);
    void setCheck(CheckBox box, bool checked);
    // The class code's field, as typed; OK keeps the code.
    void setClassCodeText(const std::string& text) { values_.text1 = text; }
    // A start with a class code: as if typed, then confirmed.
    void startWithClassCode(int code);
    // OK: the limits are checked and the window hides; the main window then shows or hides what the
    // check boxes govern.
    void confirm();

private:
    Settings values_;
    bool visible_ = false;
};

// A number as a pupil may type it: blanks around it, half- or full-width digits, sign and point.
std::optional<double> readNumber(std::string_view text);

// The choices of both limits' lists, "1" to "6".
std::vector<std::string> limitChoices();

// The text kept by OK: as typed when it reads as a number from 1 to 6, else "6".
std::string checkedLimit(const std::string& text);

// The die's limit 1..6 from a limit text: rounded to the nearest, halves to the even neighbour;
// a text that OK would replace counts as 6.
int dieLimit(std::string_view text);

}  // namespace porukano
