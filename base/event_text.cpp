// The lines of the events: the names of the enums' values, and how each kind of event is read and
// written.
#include "base/event_text.h"

#include "base/board.h"
#include "base/cell_geometry.h"
#include "base/line_text.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace porukano {

namespace {

template <typename Enum, std::size_t N>
using Names = std::array<std::pair<Enum, std::string_view>, N>;

constexpr Names<MenuItem, 11> kMenuItems{{
    {MenuItem::Sinnki, "sinnki"}, {MenuItem::L1, "l1"},         {MenuItem::L2, "l2"},
    {MenuItem::Omake, "omake"},   {MenuItem::Settei, "settei"}, {MenuItem::Gameend, "gameend"},
    {MenuItem::Gamen1, "gamen1"}, {MenuItem::Gamen2, "gamen2"}, {MenuItem::Gamen3, "gamen3"},
    {MenuItem::Gamen4, "gamen4"}, {MenuItem::Kiroku, "kiroku"},
}};
constexpr Names<Key, 10> kKeys{{
    {Key::Space, "space"}, {Key::Enter, "enter"}, {Key::Left, "left"}, {Key::Right, "right"}, {Key::Up, "up"},
    {Key::Down, "down"},   {Key::Tab, "tab"},     {Key::R, "r"},       {Key::Y, "y"},         {Key::Delete, "delete"},
}};
constexpr Names<MouseButton, 3> kButtons{{
    {MouseButton::Left, "left"}, {MouseButton::Right, "right"}, {MouseButton::Middle, "middle"},
}};
constexpr Names<MouseAction, 3> kActions{{
    {MouseAction::Press, "press"}, {MouseAction::Move, "move"}, {MouseAction::Release, "release"},
}};
constexpr Names<FingerAction, 5> kFingerActions{{
    {FingerAction::Down, "down"}, {FingerAction::Move, "move"},     {FingerAction::Hold, "hold"},
    {FingerAction::Lift, "lift"}, {FingerAction::Cancel, "cancel"},
}};
constexpr Names<PointerWindow, 2> kPointerWindows{{{PointerWindow::Main, "main"}, {PointerWindow::Conversion, "conv"}}};
constexpr Names<PopupEntry, 3> kPopupEntries{{
    {PopupEntry::Convert, "convert"}, {PopupEntry::ShowOnScreen1, "show"}, {PopupEntry::Cancel, "cancel"},
}};
constexpr Names<ConversionButton, 7> kConversionButtons{{
    {ConversionButton::Print, "print"}, {ConversionButton::Cancel, "cancel"}, {ConversionButton::Check, "check"},
    {ConversionButton::Hint, "hint"},   {ConversionButton::Undo, "undo"},     {ConversionButton::Restart, "restart"},
    {ConversionButton::Turn, "turn"},
}};
constexpr Names<CheckBox, 7> kCheckBoxes{{
    {CheckBox::Dankai2, "dankai2"}, {CheckBox::Dankai3, "dankai3"}, {CheckBox::Dankai4, "dankai4"},
    {CheckBox::Dankai5, "dankai5"}, {CheckBox::Aids, "aids"},       {CheckBox::Marks, "marks"},
    {CheckBox::Rectangles, "rectangles"},
}};
constexpr Names<TimerId, kTimerCount> kTimerNames{{
    {TimerId::Timer1, "timer1"}, {TimerId::Timer2, "timer2"}, {TimerId::Timer3, "timer3"}, {TimerId::Timer4, "timer4"},
}};
constexpr Names<PrintingWindow, 2> kPrintingWindows{{{PrintingWindow::Main, "main"}, {PrintingWindow::Conversion, "conv"}}};
constexpr Names<PrintOutcome::Kind, kPrintOutcomeKinds> kOutcomes{{
    {PrintOutcome::Kind::Printed, "printed"},
    {PrintOutcome::Kind::NoPrinterSavedPdf, "no-printer"},
    {PrintOutcome::Kind::NoAnswerSavedPdf, "no-answer"},
    {PrintOutcome::Kind::JobFailedSavedPdf, "job-failed"},
    {PrintOutcome::Kind::NotSaved, "not-saved"},
}};

// The words of one line, read in order. The first word that does not fit gives the refusal; after it
// every read hands back a default, so a reader reads on as if nothing had happened and only its
// result says no.
class LineReader {
public:
    LineReader(std::vector<std::string> words, std::string text, long long now)
        : words_(std::move(words)), text_(std::move(text)), now_(now) {}

    const std::string& command() const { return words_[0]; }
    std::size_t count() const { return words_.size(); }
    // Word i as the line writes it; empty past the line's end.
    const std::string& word(std::size_t i) const {
        static const std::string kNone;
        return i < count() ? words_[i] : kNone;
    }
    // What follows the words of a command that ends in a text of its own: verbatim, blanks and all.
    const std::string& text() const { return text_; }
    // The same line without its first word: what follows "conv".
    LineReader afterFirstWord() const { return {{words_.begin() + 1, words_.end()}, {}, now_}; }

    // From `least` to `most` words, the command's own included.
    void expectWords(std::size_t least, std::size_t most) {
        if (count() < least) refuse("missing argument to " + quotedWord(command()));
        if (count() > most) refuse("unexpected argument " + quotedWord(words_[most]));
    }
    void expectWords(std::size_t exactly) { expectWords(exactly, exactly); }

    // The value named by word i; `unknown` opens the refusal of any other word ("unknown key").
    template <typename Enum>
    Enum name(std::size_t i, const std::string& unknown) {
        if (!readable(i)) return {};
        const auto value = valueNamed<Enum>(words_[i]);
        if (!value) refuse(unknown + ' ' + quotedWord(words_[i]));
        return value.value_or(Enum{});
    }
    // The button of word i, the left one when the line ends before it.
    MouseButton button(std::size_t i) { return i < count() ? name<MouseButton>(i, "bad button") : MouseButton::Left; }

    double number(std::size_t i) {
        if (!readable(i)) return 0;
        const auto value = readNumberWord(words_[i]);
        if (!value) refuse("bad number " + quotedWord(words_[i]));
        return value.value_or(0);
    }
    long long wholeNumber(std::size_t i) {
        if (!readable(i)) return 0;
        const auto value = readWholeNumberWord(words_[i]);
        if (!value) refuse("bad number " + quotedWord(words_[i]));
        return value.value_or(0);
    }
    // The time of day in ms that word i gives, or now when the line ends before it.
    long long timeOfDay(std::size_t i) {
        if (i >= count()) return now_;
        const long long ms = wholeNumber(i);
        if (ms < 0) refuse("bad number " + quotedWord(words_[i]));
        return ms;
    }
    // Word i, which must be `yes` or `no`: whether it is `yes`.
    bool either(std::size_t i, std::string_view yes, std::string_view no, const std::string& otherwise) {
        if (!readable(i)) return false;
        if (words_[i] != yes && words_[i] != no) refuse(otherwise + ' ' + quotedWord(words_[i]));
        return words_[i] == yes;
    }

    void refuse(const std::string& reason) {
        if (refusal_.empty()) refusal_ = reason;
    }
    EventReading result(Event event) const {
        if (!refusal_.empty()) return {std::nullopt, refusal_};
        return {std::move(event), {}};
    }

private:
    bool readable(std::size_t i) const { return refusal_.empty() && i < count(); }

    std::vector<std::string> words_;
    std::string text_;
    long long now_;
    std::string refusal_;
};

// --- the readers of the commands, each as the line's grammar has it

EventReading refused(const std::string& reason) { return {std::nullopt, reason}; }

// menu NAME
EventReading menuChoice(LineReader& r) {
    r.expectWords(2);
    return r.result(MenuChoice{r.name<MenuItem>(1, "unknown menu item")});
}

// die [MS]
EventReading dieClick(LineReader& r) {
    r.expectWords(1, 2);
    return r.result(DieClick{r.timeOfDay(1)});
}

// key NAME [MS]
EventReading keyPress(LineReader& r) {
    r.expectWords(2, 3);
    const Key pressed = r.name<Key>(1, "unknown key");
    return r.result(KeyPress{pressed, r.timeOfDay(2)});
}

// [conv] move X Y
EventReading mouseMove(LineReader& r, PointerWindow window) {
    r.expectWords(3);
    const double x = r.number(1);
    const double y = r.number(2);
    return r.result(MouseEvent{window, MouseAction::Move, MouseButton::Left, x, y});
}

// [conv] press|release X Y [BUTTON]
EventReading mouseButtonEvent(LineReader& r, PointerWindow window) {
    r.expectWords(3, 4);
    const MouseAction action = r.command() == "press" ? MouseAction::Press : MouseAction::Release;
    const double x = r.number(1);
    const double y = r.number(2);
    return r.result(MouseEvent{window, action, r.button(3), x, y});
}

// [conv] finger down X Y, [conv] finger move X Y CLEAR, [conv] finger hold|lift|cancel
EventReading fingerEvent(LineReader& line, PointerWindow window) {
    if (line.count() < 2) return refused("missing argument to " + quotedWord(line.command()));
    LineReader r = line.afterFirstWord();
    const FingerAction action = r.name<FingerAction>(0, "unknown finger action");
    const std::size_t numbers = action == FingerAction::Down ? 2 : action == FingerAction::Move ? 3 : 0;
    r.expectWords(1 + numbers);
    FingerEvent event{window, action};
    if (numbers >= 2) {
        event.x = r.number(1);
        event.y = r.number(2);
    }
    if (numbers == 3) event.clear = r.number(3);
    return r.result(event);
}

// [conv] put COLUMN ROW
EventReading putDownAt(LineReader& r, PointerWindow window) {
    r.expectWords(3);
    const long long column = r.wholeNumber(1);
    const long long row = r.wholeNumber(2);
    // A million cells away is as far as any window counts.
    for (const std::size_t i : {1, 2}) {
        if (std::llabs(i == 1 ? column : row) > static_cast<long long>(CellGeometry::kFarCells)) {
            r.refuse("bad cell " + quotedWord(r.word(i)));
        }
    }
    return r.result(PutDownAt{window, static_cast<int>(column), static_cast<int>(row)});
}

// [conv] close
EventReading closeBox(LineReader& r, PointerWindow window) {
    r.expectWords(1);
    return r.result(CloseBoxClick{window});
}

// caption K, caption K BUTTON, caption K X Y [BUTTON], caption K X Y BUTTON LEFT TOP. Scripts written
// while the popup's place was kept in screen twips give the main window's outer corner last; where the
// window stands is the shell's, so the corner is read and left aside.
EventReading captionPress(LineReader& r) {
    r.expectWords(2, 7);
    if (r.count() == 6) r.expectWords(7);
    const long long k = r.wholeNumber(1);
    if (k < 0 || k >= kKeptScreens) r.refuse("bad caption " + quotedWord(r.word(1)));
    const bool placed = r.count() >= 4;
    const bool buttonGiven = r.count() >= 5 || r.count() == 3;
    const MouseButton pressed = buttonGiven ? r.button(placed ? 4 : 2) : MouseButton::Left;
    const double x = placed ? r.number(2) : 0;
    const double y = placed ? r.number(3) : 0;
    if (r.count() == 7) {
        r.number(5);
        r.number(6);
    }
    return r.result(CaptionPress{static_cast<int>(k), x, y, pressed});
}

// popup NAME
EventReading popupClick(LineReader& r) {
    r.expectWords(2);
    return r.result(PopupClick{r.name<PopupEntry>(1, "unknown popup entry")});
}

// conv press|move|release ..., conv finger ..., conv put ..., conv close, conv print|cancel|check|...
EventReading conversionEvent(LineReader& line) {
    if (line.count() < 2) return refused("missing argument to " + quotedWord(line.command()));
    LineReader r = line.afterFirstWord();
    const std::string& what = r.command();
    if (what == "press" || what == "release") return mouseButtonEvent(r, PointerWindow::Conversion);
    if (what == "move") return mouseMove(r, PointerWindow::Conversion);
    if (what == "close") return closeBox(r, PointerWindow::Conversion);
    if (what == "finger") return fingerEvent(r, PointerWindow::Conversion);
    if (what == "put") return putDownAt(r, PointerWindow::Conversion);
    const auto button = valueNamed<ConversionButton>(what);
    if (!button) return refused("unknown conversion event " + quotedWord(what));
    r.expectWords(1);
    return r.result(ConversionButtonClick{*button});
}

// option1 0|1
EventReading optionClick(LineReader& r) {
    r.expectWords(2);
    const long long choice = r.wholeNumber(1);
    if (choice < 0 || choice >= kOption1Buttons) r.refuse("bad option " + quotedWord(r.word(1)));
    return r.result(OptionClick{static_cast<int>(choice)});
}

// combo1 TEXT, combo2 TEXT: the text is the rest of the line after one blank, verbatim.
template <int Combo>
EventReading comboText(LineReader& r) {
    return r.result(ComboText{Combo, r.text()});
}

// classcode TEXT: the rest of the line after one blank, verbatim, as combo1's.
EventReading classCodeText(LineReader& r) { return r.result(ClassCodeText{r.text()}); }

// check NAME 0|1
EventReading checkBoxClick(LineReader& r) {
    r.expectWords(3);
    const CheckBox box = r.name<CheckBox>(1, "unknown check box");
    return r.result(CheckBoxClick{box, r.either(2, "1", "0", "bad check value")});
}

// answer ok|cancel
EventReading answer(LineReader& r) {
    r.expectWords(2);
    return r.result(Answer{r.either(1, "ok", "cancel", "bad answer")});
}

// tick NAME
EventReading timerTick(LineReader& r) {
    r.expectWords(2);
    return r.result(TimerTick{r.name<TimerId>(1, "unknown timer")});
}

// print-end WINDOW OUTCOME [FILE]: the file is the rest of the line after one blank, verbatim.
EventReading printFinished(LineReader& r) {
    r.expectWords(3);
    const PrintingWindow window = r.name<PrintingWindow>(1, "unknown printing window");
    const PrintOutcome::Kind kind = r.name<PrintOutcome::Kind>(2, "unknown print outcome");
    return r.result(PrintFinished{window, {kind, r.text()}});
}

// card-saved saved|not-saved FILE: the file is the rest of the line after one blank, verbatim.
EventReading resultCardSaved(LineReader& r) {
    r.expectWords(2);
    return r.result(ResultCardSaved{r.either(1, "saved", "not-saved", "bad card outcome"), r.text()});
}

// A command of one word.
template <typename E>
EventReading bare(LineReader& r) {
    r.expectWords(1);
    return r.result(E{});
}

struct Command {
    std::string_view word;
    std::size_t wordsBeforeText;  // for a command that ends in a text of its own: the words before it
    EventReading (*read)(LineReader&);
};

constexpr std::array<Command, 25> kCommands{{
    {"menu", 0, menuChoice},
    {"die", 0, dieClick},
    {"key", 0, keyPress},
    {"move", 0, [](LineReader& r) { return mouseMove(r, PointerWindow::Main); }},
    {"press", 0, [](LineReader& r) { return mouseButtonEvent(r, PointerWindow::Main); }},
    {"release", 0, [](LineReader& r) { return mouseButtonEvent(r, PointerWindow::Main); }},
    {"quit-button", 0, bare<QuitButtonClick>},
    {"turn-button", 0, bare<TurnButtonClick>},
    {"close", 0, [](LineReader& r) { return closeBox(r, PointerWindow::Main); }},
    {"finger", 0, [](LineReader& r) { return fingerEvent(r, PointerWindow::Main); }},
    {"put", 0, [](LineReader& r) { return putDownAt(r, PointerWindow::Main); }},
    {"caption", 0, captionPress},
    {"popup", 0, popupClick},
    {kPointerWindows[1].second, 0, conversionEvent},
    {"option1", 0, optionClick},
    {"combo1", 1, comboText<1>},
    {"combo2", 1, comboText<2>},
    {"check", 0, checkBoxClick},
    {"classcode", 1, classCodeText},
    {"ok", 0, bare<SettingsOkClick>},
    {"answer", 0, answer},
    {"tick", 0, timerTick},
    {"final-tick", 0, bare<FinalDieTick>},
    {"print-end", 3, printFinished},
    {"card-saved", 2, resultCardSaved},
}};

const Command* commandNamed(std::string_view word) {
    for (const Command& c : kCommands) {
        if (c.word == word) return &c;
    }
    return nullptr;
}

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The first `count` words of a line, and what follows them after one more character: the text of a
// command that ends in one.
std::pair<std::vector<std::string>, std::string> wordsAndText(std::string_view line, std::size_t count) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < count) {
        while (at < line.size() && isBlank(line[at])) ++at;
        if (at == line.size()) return {words, {}};
        const std::size_t from = at;
        while (at < line.size() && !isBlank(line[at])) ++at;
        words.emplace_back(line.substr(from, at - from));
    }
    return {words, at < line.size() ? std::string(line.substr(at + 1)) : std::string()};
}

// --- the lines of the events

std::string number(double value) { return ' ' + formatNumber(value); }

std::string prefixOf(PointerWindow window) {
    return window == PointerWindow::Main ? std::string() : std::string(nameOf(window)) + ' ';
}

struct LineOf {
    std::string operator()(const MenuChoice& e) const { return "menu " + std::string(nameOf(e.item)); }
    std::string operator()(const DieClick& e) const { return "die " + std::to_string(e.timeOfDay); }
    std::string operator()(const MouseEvent& e) const {
        const std::string line = prefixOf(e.window) + std::string(nameOf(e.action)) + number(e.x) + number(e.y);
        return e.action == MouseAction::Move ? line : line + ' ' + std::string(nameOf(e.button));
    }
    std::string operator()(const FingerEvent& e) const {
        std::string line = prefixOf(e.window) + "finger " + std::string(nameOf(e.action));
        if (e.action == FingerAction::Down || e.action == FingerAction::Move) line += number(e.x) + number(e.y);
        if (e.action == FingerAction::Move) line += number(e.clear);
        return line;
    }
    std::string operator()(const PutDownAt& e) const {
        return prefixOf(e.window) + "put " + std::to_string(e.column) + ' ' + std::to_string(e.row);
    }
    std::string operator()(const QuitButtonClick&) const { return "quit-button"; }
    std::string operator()(const TurnButtonClick&) const { return "turn-button"; }
    std::string operator()(const CaptionPress& e) const {
        return "caption " + std::to_string(e.k) + number(e.x) + number(e.y) + ' ' + std::string(nameOf(e.button));
    }
    std::string operator()(const PopupClick& e) const { return "popup " + std::string(nameOf(e.entry)); }
    std::string operator()(const ConversionButtonClick& e) const {
        return prefixOf(PointerWindow::Conversion) + std::string(nameOf(e.button));
    }
    std::string operator()(const CloseBoxClick& e) const { return prefixOf(e.window) + "close"; }
    std::string operator()(const OptionClick& e) const { return "option1 " + std::to_string(e.index); }
    std::string operator()(const ComboText& e) const {
        const std::string command = "combo" + std::to_string(e.combo);
        return e.text.empty() ? command : command + ' ' + e.text;
    }
    std::string operator()(const ClassCodeText& e) const {
        return e.text.empty() ? "classcode" : "classcode " + e.text;
    }
    std::string operator()(const CheckBoxClick& e) const {
        return "check " + std::string(nameOf(e.box)) + (e.checked ? " 1" : " 0");
    }
    std::string operator()(const SettingsOkClick&) const { return "ok"; }
    std::string operator()(const Answer& e) const { return e.ok ? "answer ok" : "answer cancel"; }
    std::string operator()(const TimerTick& e) const { return "tick " + std::string(nameOf(e.timer)); }
    std::string operator()(const FinalDieTick&) const { return "final-tick"; }
    std::string operator()(const KeyPress& e) const {
        return "key " + std::string(nameOf(e.key)) + ' ' + std::to_string(e.timeOfDay);
    }
    std::string operator()(const ResultCardSaved& e) const {
        const std::string line = e.saved ? "card-saved saved" : "card-saved not-saved";
        return e.file.empty() ? line : line + ' ' + e.file;
    }
    std::string operator()(const PrintFinished& e) const {
        const std::string line = "print-end " + std::string(nameOf(e.window)) + ' ' + std::string(nameOf(e.outcome.kind));
        return e.outcome.file.empty() ? line : line + ' ' + e.outcome.file;
    }
};

}  // namespace

template <> NameTable<MenuItem> namesOf<MenuItem>() { return kMenuItems; }
template <> NameTable<Key> namesOf<Key>() { return kKeys; }
template <> NameTable<MouseButton> namesOf<MouseButton>() { return kButtons; }
template <> NameTable<MouseAction> namesOf<MouseAction>() { return kActions; }
template <> NameTable<FingerAction> namesOf<FingerAction>() { return kFingerActions; }
template <> NameTable<PointerWindow> namesOf<PointerWindow>() { return kPointerWindows; }
template <> NameTable<PopupEntry> namesOf<PopupEntry>() { return kPopupEntries; }
template <> NameTable<ConversionButton> namesOf<ConversionButton>() { return kConversionButtons; }
template <> NameTable<CheckBox> namesOf<CheckBox>() { return kCheckBoxes; }
template <> NameTable<TimerId> namesOf<TimerId>() { return kTimerNames; }
template <> NameTable<PrintingWindow> namesOf<PrintingWindow>() { return kPrintingWindows; }
template <> NameTable<PrintOutcome::Kind> namesOf<PrintOutcome::Kind>() { return kOutcomes; }

EventReading readEventLine(std::string_view line, long long now) {
    const auto [first, unused] = wordsAndText(line, 1);
    const Command* command = first.empty() ? nullptr : commandNamed(first[0]);
    // A command that ends in a text takes it only when its name stands alone as the first word:
    // "combo1#" is no text of a combo box but a comment after "combo1".
    auto [words, text] = command && command->wordsBeforeText > 0 ? wordsAndText(line, command->wordsBeforeText)
                                                                 : std::pair{lineWords(line), std::string()};
    if (words.empty()) return {std::nullopt, "no event in the line"};
    command = commandNamed(words[0]);
    if (!command) return {std::nullopt, "unknown command " + quotedWord(words[0])};
    LineReader reader(std::move(words), std::move(text), now);
    return command->read(reader);
}

std::string eventLine(const Event& event) { return std::visit(LineOf{}, event); }

}  // namespace porukano
