// The main window's events that are not rules of the game itself: the quit question, 強制終了, the
// dispatch of ticks and "画面１に映す".
#include "game/form1.h"

#include "base/board_drawing.h"
#include "base/class_dice.h"
#include "base/controls.h"
#include "base/question_box.h"
#include "screens/kept_screens.h"

#include <string>

namespace porukano {

Form1::Form1(GameRecord& record, const Settings& settings, QuestionBox& questions, RandomSource& random,
             Shell& shell)
    : questions_(questions), game_{state_, record, view_, canvas_, settings, random, shell} {}

void Form1::askToQuit() { questions_.ask(Question::Quit); }

void Form1::mouseMove(double x, double y) { movePointer(game_, x, y); }

void Form1::clickQuitButton() {
    if (view_.command1Enabled) endGame(game_);
}

void Form1::tick(TimerId timer) {
    // A tick that was already on its way when its timer stopped finds the interval at 0 and is dropped.
    if (state_.interval(timer) == 0) return;
    switch (timer) {
        case TimerId::Timer1: dieTick(game_); break;
        case TimerId::Timer2: computersPauseTick(game_); break;
        case TimerId::Timer3:
        case TimerId::Timer4: countdownTick(game_, timer); break;
    }
}

void Form1::showMarks(bool marks) {
    if (!view_.keptScreensMarked || *view_.keptScreensMarked == marks) return;
    redrawKeptScreens(canvas_, game_.record.history, marks);
    view_.keptScreensMarked = marks;
}

void Form1::showClassCode(std::optional<int> code) {
    view_.classCodeLabel =
        code ? Sentence(std::string(classCodeLabel().textWording().withReadings()) + ' ' + classCodeText(*code)) : Sentence();
}

// The board of a running game stays as it is; only its drawing and the die counts change.
void Form1::showKeptScreen(int k) {
    if (k < 0 || k >= kKeptScreens) return;
    const auto screen = static_cast<std::size_t>(k);
    if (game_.settings.dankai3) {
        for (std::size_t f = 0; f < kDieFaces; ++f) view_.label3[f] = std::to_string(game_.record.usedcount[screen + 1][f]);
    }
    paintKeptScreen(canvas_, game_.record.history[screen], game_.settings.dankai2, game_.settings.marks);
}

}  // namespace porukano
