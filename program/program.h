// The whole program's core: one object for each window, the state they share, the random source and
// the question that may wait. Every event of every shell comes in through handle().
#pragma once

#include "base/event.h"
#include "base/module1.h"
#include "base/question_box.h"
#include "base/random_source.h"
#include "base/shell.h"
#include "base/start_options.h"
#include "game/form1.h"
#include "game/result_text.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "settings/settings.h"

namespace porukano {

// The result card of the last game that ended with a class code or with 学習サポート, to hand in to the
// teacher: all that it says but the date and the pupil's 出席番号, which its window adds, and the board
// that game ended with.
struct ResultCard {
    int game = 0;  // the record's count of games kept at its end
    ClassResult result;
    KeptScreen board{};
    bool rectangles = false;  // a game of rectangles: red placed rectangles, not squares

    bool operator==(const ResultCard&) const = default;
};

// The window that takes input now: a modal window or message box covers the ones beneath it.
enum class TopWindow { Main, Settings, Popup, Conversion, MessageBox };

class Program {
public:
    explicit Program(Shell& shell);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the splash window presets the settings; 2000 ms later the main window loads and shows
    // what they switch on.
    void splashLoad(const StartOptions& options = {});
    void mainWindowLoad();

    // An event aimed at a window beneath a modal window or message box is lost, as a window system
    // would lose it; so is everything once the program has ended.
    void handle(const Event& event);
    // Whether the event would reach its window now.
    bool reaches(const Event& event) const;

    const Form1& form1() const { return form1_; }
    const Form2& form2() const { return form2_; }
    const Form3& form3() const { return form3_; }
    const Form4& form4() const { return form4_; }
    const Module1& module1() const { return module1_; }
    // The outside world's chance: tests queue the values it hands out.
    RandomSource& random() { return random_; }

    bool questionWaiting() const { return questions_.waiting().has_value(); }
    // The text of the message box that waits, or empty.
    std::string_view questionText() const { return questions_.text(); }
    Wording questionWording() const { return questions_.wording(); }
    TopWindow topWindow() const;
    bool hasEnded() const { return ended_; }
    // With what the conversion window has since left on that board; none before such a game ended.
    std::optional<ResultCard> resultCard() const;

private:
    friend class SetUp;

    void on(const MenuChoice& e);
    void on(const DieClick& e) { form1_.clickDie(e.timeOfDay); }
    void on(const MouseEvent& e);
    void on(const FingerEvent& e);
    void on(const PutDownAt& e);
    void on(const QuitButtonClick&) { form1_.clickQuitButton(); }
    void on(const TurnButtonClick&) { form1_.clickTurnButton(); }
    void on(const CaptionPress& e) { form2_.showBesideCaption(e.k, e.x, e.y); }
    void on(const PopupClick& e);
    void on(const ConversionButtonClick& e);
    void on(const CloseBoxClick& e);
    void on(const OptionClick& e) { form4_.setOption1(e.index); }
    void on(const ComboText& e) { form4_.setCombo(e.combo, e.text); }
    void on(const CheckBoxClick& e) { form4_.setCheck(e.box, e.checked); }
    void on(const ClassCodeText& e) { form4_.setClassCodeText(e.text); }
    void on(const ResultCardSaved& e) { form1_.resultCardSaved(e.saved, e.file); }
    void on(const SettingsOkClick&);
    void on(const Answer& e);
    void on(const TimerTick& e) { form1_.tick(e.timer); }
    void on(const FinalDieTick&) { form1_.deliverFinalDieTick(); }
    void on(const KeyPress& e);
    void on(const PrintFinished& e);
    // The conversion window has ended: the popup beneath it closes too.
    void endConversion();
    // After every event: a game that has just ended with a class code or the aids gives its card.
    void takeResultOfAnEndedGame();

    Shell& shell_;
    Module1 module1_;
    RandomSource random_;
    QuestionBox questions_;
    Form4 form4_;
    Form1 form1_;
    Form2 form2_;
    Form3 form3_;
    bool ended_ = false;
    int gamesSeen_ = 0;  // the games kept when the last card was looked for
    std::optional<ResultCard> card_;
};

}  // namespace porukano
