// The main window's start, the menus that are not game modes, the captions, and the dispatch of ticks.
#include "game/form1.h"

#include "game/board_drawing.h"
#include "game/question_box.h"
#include "screens/form2.h"
#include "settings/settings.h"

namespace porukano {

namespace {

const std::string kQuitQuestion = "終了します";
constexpr double kPopupDrop = 800;  // twips from the pointer's row down to the popup's top edge

// The captions Label2(0..2) of the kept screens, left and top in twips.
constexpr double kCaptionLeft = 6840;
constexpr std::array<double, kKeptScreens> kCaptionTops{0, 1920, 3960};

}  // namespace

Form1::Form1(Module1& module1, Form2& popup, Form4& settings, QuestionBox& questions, RandomSource& random,
             Shell& shell)
    : m_(module1), popup_(popup), settings_(settings), questions_(questions), random_(random), shell_(shell) {}

void Form1::load() { turn_ = kNoGame; }

void Form1::openSettings() { settings_.show(); }

void Form1::quitMenu() { questions_.ask(Question::Quit, kQuitQuestion); }

void Form1::closeBox() { quitMenu(); }

void Form1::quitAnswered(bool ok) {
    if (!ok) return;
    ended_ = true;
    shell_.endProgram();
}

void Form1::captionPress(int k, double x, double y, double windowLeft, double windowTop) {
    if (k < 0 || k >= kKeptScreens) return;
    const auto index = static_cast<std::size_t>(k);
    popup_.show(windowLeft + x + kCaptionLeft, windowTop + y + kCaptionTops[index] + kPopupDrop);
    m_.pickedscreen = k;
}

void Form1::showAreaLabels(bool shown) { view_.areaLabelsVisible = shown; }

void Form1::showUsedDicePanel(bool shown) { view_.frame1Visible = shown; }

void Form1::tick(TimerId timer) {
    // A tick that was already on its way when its timer stopped finds the interval at 0 and is dropped.
    if (timerInterval(timer) == 0) return;
    switch (timer) {
        case TimerId::Timer1: dieTick(); break;
        case TimerId::Timer2: timer2Tick(); break;
        case TimerId::Timer3:
        case TimerId::Timer4: countdownTick(timer); break;
    }
}

void Form1::setTimer(TimerId timer, int ms) {
    intervals_[static_cast<int>(timer)] = ms;
    shell_.setTimerInterval(timer, ms);
}

void Form1::drawGridIfChosen() {
    if (settings_.values().dankai2) drawGridLines(canvas_);
}

}  // namespace porukano
