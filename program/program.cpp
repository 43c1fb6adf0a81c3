// The one entry of every event: which window it reaches, and what one window's event does to another.
#include "program/program.h"

#include <algorithm>

namespace porukano {

// Only the options that are given act here; one that is off leaves its check box as it stands
// rather than clearing it.
void Program::splashLoad(const StartOptions& options) {
    form4_.writeDefaultLimits();
    if (options.learningAids) form4_.setCheck(CheckBox::Aids, true);
    if (options.furigana) form4_.setCheck(CheckBox::Furigana, true);
    if (options.rectangles) form4_.setCheck(CheckBox::Rectangles, true);
    if (options.classCode) form4_.startWithClassCode(*options.classCode);
}

// What is shown comes from form4_'s values, so splashLoad has to run first for the start options
// to appear.
void Program::mainWindowLoad() {
    form1_.load();
    form1_.showAids(form4_.values().aids);
    form1_.showClassCode(form4_.values().classCode);
}

namespace {

// Anything but Main counts as the conversion window, so a further PointerWindow value would go
// there without a compiler error.
TopWindow windowOf(PointerWindow window) {
    return window == PointerWindow::Main ? TopWindow::Main : TopWindow::Conversion;
}

// The window an event is aimed at; none for a tick, which reaches the main window whatever covers it.
struct AimedAt {
    // An overload for the exact event type is preferred to the generic one at the end. A new event
    // type without an overload of its own therefore still compiles and counts as aimed at the main
    // window.
    std::optional<TopWindow> operator()(const MouseEvent& e) const { return windowOf(e.window); }
    std::optional<TopWindow> operator()(const FingerEvent& e) const { return windowOf(e.window); }
    std::optional<TopWindow> operator()(const PutDownAt& e) const { return windowOf(e.window); }
    std::optional<TopWindow> operator()(const CloseBoxClick& e) const { return windowOf(e.window); }
    std::optional<TopWindow> operator()(const PopupClick&) const { return TopWindow::Popup; }
    std::optional<TopWindow> operator()(const ConversionButtonClick&) const { return TopWindow::Conversion; }
    std::optional<TopWindow> operator()(const OptionClick&) const { return TopWindow::Settings; }
    std::optional<TopWindow> operator()(const ComboText&) const { return TopWindow::Settings; }
    std::optional<TopWindow> operator()(const CheckBoxClick&) const { return TopWindow::Settings; }
    std::optional<TopWindow> operator()(const ClassCodeText&) const { return TopWindow::Settings; }
    std::optional<TopWindow> operator()(const SettingsOkClick&) const { return TopWindow::Settings; }
    std::optional<TopWindow> operator()(const Answer&) const { return TopWindow::MessageBox; }
    std::optional<TopWindow> operator()(const TimerTick&) const { return std::nullopt; }
    std::optional<TopWindow> operator()(const FinalDieTick&) const { return std::nullopt; }
    // A key goes to the window that has the focus, whichever it is.
    std::optional<TopWindow> operator()(const KeyPress&) const { return std::nullopt; }
    // What became of a page reaches the window that printed it whatever covers it, like a tick.
    std::optional<TopWindow> operator()(const PrintFinished&) const { return std::nullopt; }
    // The card's window stands beside the others: what became of its picture reaches the main window.
    std::optional<TopWindow> operator()(const ResultCardSaved&) const { return std::nullopt; }
    // The menus, the die, 強制終了 and the captions.
    std::optional<TopWindow> operator()(const auto&) const { return TopWindow::Main; }
};

}  // namespace

// Members are built in the order the class declares them, not in the order of this list. form4_
// isn't listed but is declared before form1_ and form3_, which need it built when form4_.values()
// is called for them; module1_, random_ and questions_ must come before their users too.
Program::Program(Shell& shell)
    : shell_(shell),
      questions_(shell),
      form1_(module1_.game, form4_.values(), questions_, random_, shell),
      form2_(module1_.pickedscreen),
      form3_(module1_.conversion, module1_.game, module1_.pickedscreen, form4_.values(), questions_, shell) {}

bool Program::reaches(const Event& event) const {
    if (ended_) return false;
    const std::optional<TopWindow> window = std::visit(AimedAt{}, event);
    // An event without a window passes whatever is on top. One with a window passes only on an
    // exact match: a CheckBoxClick is aimed at Settings, so it is dropped while a question waits
    // and the top is MessageBox.
    return !window || *window == topWindow();
}

void Program::handle(const Event& event) {
    if (!reaches(event)) return;
    std::visit([this](const auto& e) { on(e); }, event);
    // Comes after the handler because the handler may be what ends a game. Handlers that call
    // another on() directly don't pass through here again, so the check runs once for each event
    // handled.
    takeResultOfAnEndedGame();
}

void Program::takeResultOfAnEndedGame() {
    const GameRecord& record = module1_.game;
    if (record.gamesKept == gamesSeen_) return;
    // Marked as seen before the settings are looked at, so a game that ended without a class code
    // or aids gets no card later when one of them is switched on. With 2 seen and 3 kept, this
    // runs once and then waits for 4.
    gamesSeen_ = record.gamesKept;
    const Settings& s = form4_.values();
    if (!s.classCode && !s.aids) {
        // The card of an earlier game goes as well, so a card never outlasts the end of a newer
        // game.
        card_.reset();
        return;
    }
    const KeptScreen& board = record.history[0];
    const std::vector<PlacedSquare>& squares = form1_.state().squares;
    // Counts red pieces, while result.red counts red cells on the board: a 3 by 3 and a 2 by 2
    // square give squares 2 and red 13.
    const auto red = static_cast<int>(std::count_if(squares.begin(), squares.end(), [](const PlacedSquare& q) { return q.code == kRed; }));
    ClassResult result;
    result.classCode = s.classCode;
    result.red = countCells(form1_.state().board, kRed);
    result.yellow = countCells(form1_.state().board, kYellow);
    result.squares = red;
    // The conversion part of the result is left unset here; resultCard() fills it in, with the
    // game number stored in the card as its key.
    card_ = ResultCard{record.gamesKept, result, board, form1_.state().rectangles};
}

std::optional<ResultCard> Program::resultCard() const {
    if (!card_) return std::nullopt;
    // Works on a copy and asks form3_ anew at each call, so the stored card stays as it was at the
    // game's end while the caller sees the conversion's present state.
    ResultCard card = *card_;
    card.result.conversion = form3_.record(card.game);
    return card;
}

TopWindow Program::topWindow() const {
    // The order of the tests is the stacking order, top first. The popup stays visible under the
    // conversion window, so testing Popup before Conversion would send that window's events to
    // nowhere.
    if (questionWaiting()) return TopWindow::MessageBox;
    if (form3_.view().visible) return TopWindow::Conversion;
    if (form2_.view().visible) return TopWindow::Popup;
    if (form4_.visible()) return TopWindow::Settings;
    return TopWindow::Main;
}

void Program::on(const MenuChoice& e) {
    switch (e.item) {
        case MenuItem::Sinnki: break;  // opened and closed without a choice: nothing changes
        case MenuItem::L1: form1_.chooseNewGame(GameMode::Level1); break;
        case MenuItem::L2: form1_.chooseNewGame(GameMode::Level2); break;
        case MenuItem::Omake: form1_.chooseNewGame(GameMode::Bonus); break;
        case MenuItem::Settei: form4_.show(); break;
        case MenuItem::Gameend: form1_.askToQuit(); break;
        case MenuItem::Gamen1: form1_.askToPrint(1); break;
        case MenuItem::Gamen2: form1_.askToPrint(2); break;
        case MenuItem::Gamen3: form1_.askToPrint(3); break;
        case MenuItem::Gamen4: form1_.askToPrint(4); break;
        case MenuItem::Kiroku: form1_.askToPrintRecord(); break;
    }
}

void Program::on(const MouseEvent& e) {
    if (e.window == PointerWindow::Main) {
        // The main window has no handler for a release.
        if (e.action == MouseAction::Press) form1_.mousePress(e.button, e.x, e.y);
        if (e.action == MouseAction::Move) form1_.mouseMove(e.x, e.y);
        return;
    }
    switch (e.action) {
        case MouseAction::Press: form3_.mousePress(e.button, e.x, e.y); break;
        case MouseAction::Move: form3_.mouseMove(e.x, e.y); break;
        case MouseAction::Release: form3_.mouseRelease(e.x, e.y); break;
    }
}

void Program::on(const FingerEvent& e) {
    if (e.window == PointerWindow::Main) {
        form1_.touch(e);
    } else {
        form3_.touch(e);
    }
}

void Program::on(const PutDownAt& e) {
    if (e.window == PointerWindow::Main) {
        form1_.putDownAt(e.column, e.row);
    } else {
        form3_.putDownAt(e.column, e.row);
    }
}

void Program::on(const PopupClick& e) {
    switch (e.entry) {
        // The conversion window opens over the popup, which stays shown behind it.
        case PopupEntry::Convert: form3_.open(); break;
        case PopupEntry::ShowOnScreen1:
            form1_.showKeptScreen(module1_.pickedscreen);
            form2_.hide();
            break;
        case PopupEntry::Cancel: form2_.hide(); break;
    }
}

void Program::on(const ConversionButtonClick& e) {
    switch (e.button) {
        case ConversionButton::Print: form3_.askToPrint(); break;
        case ConversionButton::Cancel:
            form3_.cancel();
            endConversion();
            break;
        case ConversionButton::Check: form3_.check(); break;
        case ConversionButton::Hint: form3_.hint(); break;
        case ConversionButton::Undo: form3_.undo(); break;
        case ConversionButton::Restart: form3_.restart(); break;
        case ConversionButton::Turn: form3_.turnCarried(); break;
    }
}

void Program::on(const CloseBoxClick& e) {
    if (e.window == PointerWindow::Main) {
        // Only asks; the program ends when the answer arrives with ok. The conversion window below
        // closes at once.
        form1_.askToQuit();
        return;
    }
    form3_.close();
    endConversion();
}

// Shared by the Cancel button and the close box. If the popup stayed visible, topWindow() would
// report Popup once the conversion window is gone, and clicks aimed at the main window would be
// lost.
void Program::endConversion() { form2_.hide(); }

// The settings window and the message boxes take their keys themselves.
void Program::on(const KeyPress& e) {
    // reaches() lets a key through whatever is on top, so the choice of window is made here.
    switch (topWindow()) {
        case TopWindow::Main: form1_.pressKey(e.key, e.timeOfDay); break;
        case TopWindow::Conversion: form3_.pressKey(e.key); break;
        case TopWindow::Popup:
            // A key that picks an entry takes the same path as a click on it; a key that picks
            // none changes nothing here.
            if (const auto entry = form2_.pressKey(e.key)) on(PopupClick{*entry});
            break;
        case TopWindow::Settings:
        case TopWindow::MessageBox: break;
    }
}

void Program::on(const PrintFinished& e) {
    if (e.window == PrintingWindow::Main) {
        form1_.printFinished(e.outcome);
    } else {
        form3_.printFinished(e.outcome);
    }
}

// The main window follows the check boxes that OK confirms.
void Program::on(const SettingsOkClick&) {
    // The four switches are read before confirm() and the class code after it, so the code shown
    // is the one confirm() leaves. Keep that order when adding a setting.
    form1_.showAreaLabels(form4_.values().dankai5);
    form1_.showUsedDicePanel(form4_.values().dankai3);
    form1_.showAids(form4_.values().aids);
    form1_.showMarks(form4_.values().marks);
    form4_.confirm();
    form1_.showClassCode(form4_.values().classCode);
}

// The question's continuation reads the state of this moment: timers may have ticked since it was asked.
void Program::on(const Answer& e) {
    // The dereference relies on reaches(): an Answer gets this far only while topWindow() is
    // MessageBox, which means that a question waits.
    switch (*questions_.take()) {
        case Question::Quit:
            if (!e.ok) break;
            // Set before the shell is told, so that an event the shell still delivers while ending
            // is already dropped by reaches().
            ended_ = true;
            shell_.endProgram();
            break;
        // Unlike Quit, the printing questions pass on a refusal too, and the window that asked
        // decides what follows.
        case Question::PrintBoard: form1_.printAnswered(e.ok); break;
        case Question::PrintRecord: form1_.printRecordAnswered(e.ok); break;
        case Question::PrintConversion: form3_.printAnswered(e.ok); break;
    }
}

}  // namespace porukano
