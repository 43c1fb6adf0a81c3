// The text form of the events: each kind of event and each value of every enum read from its line and
// written back to it, the lines that leave something out, the refusals with their reasons, the
// numbers' text, and the start words.
#include "base/event_text.h"
#include "base/line_text.h"
#include "base/start_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace porukano {

// Failures show an event as its line.
void PrintTo(const Event& event, std::ostream* out) { *out << '"' << eventLine(event) << '"'; }

namespace {

using enum MouseButton;
using enum PointerWindow;

// A line and the event it stands for. The table of canonical lines holds in both directions; the
// table of shortened lines is read only, because the writer gives the full form: "die" read at
// 4321 would be written back with its time.
struct LineCase {
    std::string line;
    Event event;
};

// One line of every kind of event, as written; each reads as the event beside it and is written so.
const std::vector<LineCase>& canonicalLines() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In the combo row the blank right after "combo1" separates and the second one already
    // belongs to the text; the "#" and the trailing blank belong to it too, so neither may be
    // trimmed or taken for a comment.
    static const std::vector<LineCase> cases{
        {"menu l1", MenuChoice{MenuItem::L1}},
        {"die 1234", DieClick{1234}},
        {"move 99.5 -150", MouseEvent{Main, MouseAction::Move, Left, 99.5, -150}},
        {"press 4900 100 right", MouseEvent{Main, MouseAction::Press, Right, 4900, 100}},
        {"release 0.25 1e+21 middle", MouseEvent{Main, MouseAction::Release, Middle, 0.25, 1e21}},
        {"conv press 850 250 left", MouseEvent{Conversion, MouseAction::Press, Left, 850, 250}},
        {"finger down 850 250.5", FingerEvent{Main, FingerAction::Down, 850, 250.5}},
        {"conv finger move 850 -250 321.5", FingerEvent{Conversion, FingerAction::Move, 850, -250, 321.5}},
        {"finger lift", FingerEvent{Main, FingerAction::Lift}},
        {"put 3 16", PutDownAt{Main, 3, 16}},
        {"conv put -2 1000000", PutDownAt{Conversion, -2, 1000000}},
        {"quit-button", QuitButtonClick{}},
        {"turn-button", TurnButtonClick{}},
        {"check rectangles 1", CheckBoxClick{CheckBox::Rectangles, true}},
        {"caption 2 10 20 left", CaptionPress{2, 10, 20, Left}},
        {"caption 1 0.5 0 right", CaptionPress{1, 0.5, 0, Right}},
        {"popup convert", PopupClick{PopupEntry::Convert}},
        {"conv undo", ConversionButtonClick{ConversionButton::Undo}},
        {"close", CloseBoxClick{Main}},
        {"conv close", CloseBoxClick{Conversion}},
        {"option1 1", OptionClick{1}},
        {"combo1  ３ # not a comment ", ComboText{1, " ３ # not a comment "}},
        {"combo2", ComboText{2, ""}},
        {"check aids 1", CheckBoxClick{CheckBox::Aids, true}},
        {"classcode ０４２ ", ClassCodeText{"０４２ "}},
        {"classcode", ClassCodeText{""}},
        {"check dankai2 0", CheckBoxClick{CheckBox::Dankai2, false}},
        {"ok", SettingsOkClick{}},
        {"answer cancel", Answer{false}},
        {"tick timer3", TimerTick{TimerId::Timer3}},
        {"final-tick", FinalDieTick{}},
        {"key space 86399999", KeyPress{Key::Space, 86399999}},
        {"print-end main printed", PrintFinished{PrintingWindow::Main, {PrintOutcome::Kind::Printed, ""}}},
        {"card-saved saved /home/先生/Documents/ポルカノ_結果カード_2027-01-02_10-00-00.png",
         ResultCardSaved{true, "/home/先生/Documents/ポルカノ_結果カード_2027-01-02_10-00-00.png"}},
        {"card-saved not-saved", ResultCardSaved{false, ""}},
        {"print-end conv no-answer /home/先生/ポルカノ 画面２ #1.pdf",
         PrintFinished{PrintingWindow::Conversion, {PrintOutcome::Kind::NoAnswerSavedPdf, "/home/先生/ポルカノ 画面２ #1.pdf"}}},
    };
    return cases;
}

// The time handed to the reader is 0, while the lines that hold a time spell out another one, such
// as 1234 or 86399999. A reader that ignored the written time would therefore give 0 and fail.
TEST(EventText, ReadsAndWritesOneLineOfEveryKindOfEvent) {
    std::set<std::size_t> kinds;
    for (const LineCase& c : canonicalLines()) {
        SCOPED_TRACE(c.line);
        const EventReading reading = readEventLine(c.line, 0);
        // Fatal, because the event is dereferenced next: a refused line ends the whole test here,
        // and the rows after it are not tried.
        ASSERT_TRUE(reading.event) << reading.refusal;
        // Reading and writing are each held to the fixed table. A round trip alone would also pass
        // if reader and writer shared the same wrong spelling.
        EXPECT_EQ(*reading.event, c.event);
        EXPECT_EQ(eventLine(c.event), c.line);
        // The index is the event's alternative within the variant, so lines of one kind count
        // once: "move", "press" and "release" are all MouseEvent and add a single entry.
        kinds.insert(c.event.index());
    }
    // A kind of event added to Event needs its line here too.
    EXPECT_EQ(kinds.size(), std::variant_size_v<Event>);
}

// Every value of an enum with a name of its own, in the enum's order.
template <typename Enum>
void expectOneNameEach() {
    // Works on one enum's table of names and fails on a gap, a changed order, an empty name or a
    // name used twice.
    std::set<std::string_view> names;
    int order = 0;
    for (const auto& [value, name] : namesOf<Enum>()) {
        // The values must run 0, 1, 2 and so on in table order. A row missing in the middle shifts
        // the count and fails at the next row; one missing at the end shifts nothing, and for the
        // timers and print outcomes the comparison with their counts covers that.
        EXPECT_EQ(static_cast<int>(value), order++) << name;
        EXPECT_FALSE(name.empty());
        // The insertion reports false when the name is already there. Two values under one name
        // could not both be read back, since a name leads to one value.
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        EXPECT_EQ(valueNamed<Enum>(name), value);
    }
}

// Events that carry each value of every enum.
std::vector<Event> everyEnumValue() {
    // The events are built from the name tables, so a value added to one of these tables is tried
    // without a change here. What does need care is that each event holds just what its line can
    // carry, because the result is compared with the whole event after a round trip.
    std::vector<Event> events;
    for (const auto& [item, name] : namesOf<MenuItem>()) events.emplace_back(MenuChoice{item});
    // The time 7 differs from the 0 the reader is given as the present time, so it can come back
    // only from the line itself.
    for (const auto& [key, name] : namesOf<Key>()) events.emplace_back(KeyPress{key, 7});
    for (const auto& [window, windowName] : namesOf<PointerWindow>()) {
        events.emplace_back(CloseBoxClick{window});
        for (const auto& [action, actionName] : namesOf<MouseAction>()) {
            for (const auto& [button, buttonName] : namesOf<MouseButton>()) {
                // A move carries no button: the left one, whichever is held.
                if (action != MouseAction::Move || button == Left) events.emplace_back(MouseEvent{window, action, button, 1, 2});
            }
        }
    }
    for (const auto& [window, windowName] : namesOf<PointerWindow>()) {
        for (const auto& [action, name] : namesOf<FingerAction>()) {
            // Only a touch and a move say where the finger is; only a move how far it points above it.
            const bool placed = action == FingerAction::Down || action == FingerAction::Move;
            // Fields the line does not carry stay 0, the value reading gives them: a touch has
            // 1.5, -2 and 0, a move 1.5, -2 and 3, and the other actions three zeros. A distance
            // of 3 on a touch would be lost in writing, and the event read back would differ.
            events.emplace_back(FingerEvent{window, action, placed ? 1.5 : 0, placed ? -2.0 : 0, action == FingerAction::Move ? 3.0 : 0});
        }
    }
    for (const auto& [button, name] : namesOf<MouseButton>()) events.emplace_back(CaptionPress{0, 1, 2, button});
    for (const auto& [entry, name] : namesOf<PopupEntry>()) events.emplace_back(PopupClick{entry});
    for (const auto& [button, name] : namesOf<ConversionButton>()) events.emplace_back(ConversionButtonClick{button});
    for (const auto& [box, name] : namesOf<CheckBox>()) {
        events.emplace_back(CheckBoxClick{box, true});
        events.emplace_back(CheckBoxClick{box, false});
    }
    for (const auto& [timer, name] : namesOf<TimerId>()) events.emplace_back(TimerTick{timer});
    for (const auto& [window, windowName] : namesOf<PrintingWindow>()) {
        // The path has a blank inside because it is the rest of the line, not one word; reading it
        // as a word would return just "a". Each outcome gets a path, so none may drop it on the
        // way.
        for (const auto& [kind, name] : namesOf<PrintOutcome::Kind>()) events.emplace_back(PrintFinished{window, {kind, "a b.pdf"}});
    }
    return events;
}

// First the tables of names are checked by themselves, then whole events that use these names go
// out to text and back.
TEST(EventText, NamesEveryValueOfEveryEnumOnceAndReadsItBack) {
    expectOneNameEach<MenuItem>();
    expectOneNameEach<Key>();
    expectOneNameEach<MouseButton>();
    expectOneNameEach<MouseAction>();
    expectOneNameEach<FingerAction>();
    expectOneNameEach<PointerWindow>();
    expectOneNameEach<PopupEntry>();
    expectOneNameEach<ConversionButton>();
    expectOneNameEach<CheckBox>();
    expectOneNameEach<TimerId>();
    expectOneNameEach<PrintingWindow>();
    expectOneNameEach<PrintOutcome::Kind>();
    // These counts catch a value added at the end of the enum without a name, which the order
    // check cannot notice.
    EXPECT_EQ(namesOf<TimerId>().size(), static_cast<std::size_t>(kTimerCount));
    EXPECT_EQ(namesOf<PrintOutcome::Kind>().size(), static_cast<std::size_t>(kPrintOutcomeKinds));
    // Literal spellings, since the checks above compare the tables with themselves and would pass
    // after a renaming that broke lines already written.
    EXPECT_EQ(nameOf(MenuItem::Gamen3), "gamen3");
    EXPECT_EQ(nameOf(CheckBox::Marks), "marks");

    // The text itself is not compared here, only that it leads back to the same event; the
    // expected spellings stand in the table of canonical lines.
    for (const Event& event : everyEnumValue()) {
        const std::string line = eventLine(event);
        const EventReading reading = readEventLine(line, 0);
        ASSERT_TRUE(reading.event) << line << ": " << reading.refusal;
        EXPECT_EQ(*reading.event, event) << line;
    }
}

TEST(EventText, GivesWhatALineLeavesOut) {
    // A number that no row writes, so a field holding it can only have come from the reader's
    // second argument. The row "die 0" shows the other side: a written 0 is a time of its own and
    // must not be replaced by the present one.
    constexpr long long now = 4321;
    // Blanks between words may be repeated, but a text or path starts after exactly one: in the
    // "print-end" row the second blank before "x.pdf" is part of the path. The two numbers after a
    // caption's button must be well formed yet leave the event as it would be without them. "-0"
    // matches 0 because the two compare equal as doubles.
    const LineCase cases[] = {
        {"die", DieClick{now}},                                    // the time of day is now
        {"key r", KeyPress{Key::R, now}},
        {"press 1 2", MouseEvent{Main, MouseAction::Press, Left, 1, 2}},  // the left button
        {"conv release 3 4", MouseEvent{Conversion, MouseAction::Release, Left, 3, 4}},
        {"caption 1", CaptionPress{1, 0, 0, Left}},                // the caption's corner
        {"caption 2 right", CaptionPress{2, 0, 0, Right}},
        {"caption 0 5 6", CaptionPress{0, 5, 6, Left}},
        {"caption 0 5 6 left 0 0", CaptionPress{0, 5, 6, Left}},
        {"caption 1 0.5 0 right -60 630.5", CaptionPress{1, 0.5, 0, Right}},  // a window's corner, the shell's
        {"  menu   l2   # a comment", MenuChoice{MenuItem::L2}},
        {"move 1E2 .5", MouseEvent{Main, MouseAction::Move, Left, 100, 0.5}},
        {"move -0 5.", MouseEvent{Main, MouseAction::Move, Left, 0, 5}},
        {"combo1", ComboText{1, ""}},
        {"combo1 ", ComboText{1, ""}},
        {"\tcombo2\t6", ComboText{2, "6"}},                         // one blank of any kind before the text
        {"combo1#6", ComboText{1, ""}},                             // no combo's text: a comment after the name
        {"print-end  conv   not-saved  x.pdf", PrintFinished{PrintingWindow::Conversion, {PrintOutcome::Kind::NotSaved, " x.pdf"}}},
        {"option1 00", OptionClick{0}},
        {"die 0", DieClick{0}},
    };
    for (const LineCase& c : cases) {
        const EventReading reading = readEventLine(c.line, now);
        ASSERT_TRUE(reading.event) << c.line << ": " << reading.refusal;
        EXPECT_EQ(*reading.event, c.event) << c.line;
    }
}

// The reason is compared as a whole, so its wording and the quoted word are fixed here; changing a
// message in the reader means changing its rows.
struct RefusalCase {
    std::string line;
    std::string reason;
};

// A word that is no number is told apart from a number out of range: "caption one" is a bad
// number, while "caption 3" and "caption -1" are bad captions, the captions being 0 to 2. Cells
// reach from -1000000 to 1000000, and the rows one step beyond either end are refused.
TEST(EventText, RefusesAMalformedLineWithItsReason) {
    // The row with a zero byte gives its length, 9, because a plain literal would end at that byte
    // and become the valid "menu l1". A quoted word is cut at 40 bytes but not inside a character:
    // after 39 letters the three bytes of "あ" would pass the limit, so the cut falls at 39.
    const RefusalCase cases[] = {
        {"", "no event in the line"},
        {"   # a comment", "no event in the line"},
        {"jump 3", "unknown command 'jump'"},
        {"wait 10", "unknown command 'wait'"},  // the runner's own lines are no events
        {"menu", "missing argument to 'menu'"},
        {"menu l3", "unknown menu item 'l3'"},
        {"menu l1 l2", "unexpected argument 'l2'"},
        {"die -5", "bad number '-5'"},
        {"die 1.5", "bad number '1.5'"},
        {"die 1 2", "unexpected argument '2'"},
        {"key", "missing argument to 'key'"},
        {"key esc", "unknown key 'esc'"},
        {"key r soon", "bad number 'soon'"},
        {"key r 1 2", "unexpected argument '2'"},
        {"move 1", "missing argument to 'move'"},
        {"move 1 2 3", "unexpected argument '3'"},
        {"move 1OO 2", "bad number '1OO'"},
        {"move 1 +2", "bad number '+2'"},
        {"move 0x10 2", "bad number '0x10'"},
        {"move inf 2", "bad number 'inf'"},
        {"move 1e999 2", "bad number '1e999'"},   // beyond the doubles
        {"move 1e-999 2", "bad number '1e-999'"}, // so small that it reads as 0
        {"move 1.2.3 2", "bad number '1.2.3'"},
        {"move . 2", "bad number '.'"},
        {"move 1e 2", "bad number '1e'"},
        {"press 1 2 up", "bad button 'up'"},
        {"press 1 2 left 4", "unexpected argument '4'"},
        {"release x 2 up", "bad number 'x'"},     // the first word that does not fit
        {"caption", "missing argument to 'caption'"},
        {"caption 3", "bad caption '3'"},
        {"caption -1", "bad caption '-1'"},
        {"caption one", "bad number 'one'"},
        {"caption 1 up", "bad button 'up'"},
        {"caption 1 x 2 up", "bad button 'up'"},  // the button before the place
        {"caption 1 x 2", "bad number 'x'"},
        {"caption 0 1 2 left 3", "missing argument to 'caption'"},  // a corner needs both numbers
        {"caption 0 1 2 left 3 y", "bad number 'y'"},
        {"caption 0 1 2 left 3 4 5", "unexpected argument '5'"},
        {"finger", "missing argument to 'finger'"},
        {"conv finger", "missing argument to 'finger'"},
        {"finger tap 1 2", "unknown finger action 'tap'"},
        {"finger down 1", "missing argument to 'down'"},
        {"finger move 1 2", "missing argument to 'move'"},  // how far above its tip it points
        {"finger down 1 2 3", "unexpected argument '3'"},
        {"conv finger lift 1 2", "unexpected argument '1'"},
        {"finger move 1 2 x", "bad number 'x'"},
        {"put 3", "missing argument to 'put'"},
        {"put 3 4.5", "bad number '4.5'"},
        {"put 1000001 4", "bad cell '1000001'"},
        {"conv put 1 -1000001", "bad cell '-1000001'"},
        {"popup open", "unknown popup entry 'open'"},
        {"popup", "missing argument to 'popup'"},
        {"conv", "missing argument to 'conv'"},
        {"conv paint", "unknown conversion event 'paint'"},
        {"conv press 1", "missing argument to 'press'"},
        {"conv move 1 2 3", "unexpected argument '3'"},
        {"conv print now", "unexpected argument 'now'"},
        {"conv close now", "unexpected argument 'now'"},
        {"option1 2", "bad option '2'"},
        {"option1 -1", "bad option '-1'"},
        {"option1 a", "bad number 'a'"},
        {"check dankai6 1", "unknown check box 'dankai6'"},
        {"check aids yes", "bad check value 'yes'"},
        {"check aids", "missing argument to 'check'"},
        {"ok now", "unexpected argument 'now'"},
        {"quit-button 1", "unexpected argument '1'"},
        {"close 1", "unexpected argument '1'"},
        {"answer maybe", "bad answer 'maybe'"},
        {"tick timer5", "unknown timer 'timer5'"},
        {"tick", "missing argument to 'tick'"},
        {"final-tick now", "unexpected argument 'now'"},
        {"print-end main", "missing argument to 'print-end'"},
        {"print-end screen printed", "unknown printing window 'screen'"},
        {"print-end main lost x.pdf", "unknown print outcome 'lost'"},
        // Control bytes of a line are written escaped; a long word is cut.
        {std::string("menu l1\0x", 9), "unknown menu item 'l1\\x00x'"},
        {"key \x1b[A", "unknown key '\\x1B[A'"},
        {"menu " + std::string(41, 'a'), "unknown menu item '" + std::string(40, 'a') + "...'"},
        {"menu " + std::string(39, 'a') + "あ", "unknown menu item '" + std::string(39, 'a') + "...'"},
    };
    for (const RefusalCase& c : cases) {
        const EventReading reading = readEventLine(c.line, 0);
        // Neither check is fatal, as nothing is dereferenced, so one run reports each row that
        // fails. A line that starts well and goes wrong later must still give no event at all.
        EXPECT_FALSE(reading.event) << c.line;
        EXPECT_EQ(reading.refusal, c.reason) << c.line;
    }
}

struct NumberCase {
    double value;
    std::string text;
};

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
    // The plain form wins a tie: "0.001" and "1e-03" both take five characters, whereas "0.0001"
    // takes six against the five of "1e-04". The sum 0.1 + 0.2 needs 17 digits because it is a
    // different double from 0.3, and a shorter text would read back as another value.
    const NumberCase cases[] = {
        {0, "0"},          {4900, "4900"},           {-3, "-3"},
        {99.5, "99.5"},    {-0.25, "-0.25"},         {0.1, "0.1"},
        {0.001, "0.001"},  {0.0001, "1e-04"},        {1e-7, "1e-07"},  // the exponent where it is shorter
        {1e15, "1e+15"},   {123456789012345.5, "123456789012345.5"},
        {0.1 + 0.2, "0.30000000000000004"},         {1.5e300, "1.5e+300"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text);
        EXPECT_EQ(readNumberWord(c.text), c.value) << c.text;
    }
    // A value no line holds is written so that no line reads it.
    for (const double odd : {INFINITY, -INFINITY, NAN}) EXPECT_FALSE(readNumberWord(formatNumber(odd)));

    // The fixed seed makes a given build try the same values in each run, so a failure can be
    // repeated.
    std::mt19937_64 chance(7);
    // A power of two, not of ten: the values reach from about 2e90 in size down to the region of
    // 5e-97 and somewhat below, with either sign.
    std::uniform_int_distribution<int> power(-320, 300);
    for (int n = 0; n < 20000; ++n) {
        const double value = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(chance), power(chance));
        if (value != 0 && std::fabs(value) < 1e-300) continue;  // read as no number, see above
        // Exact equality without a tolerance, since the text has to bring back the very same
        // double.
        EXPECT_EQ(readNumberWord(formatNumber(value)), value) << formatNumber(value);
    }
}

TEST(StartWords, ReadEveryWordOfTheTableOnceInAnyOrder) {
    const std::size_t words = startWords().size();
    // The loop runs through 2 to the power of this count, so the limit keeps it to 32768 sets at
    // 15 words and keeps the shift within an unsigned int. It is fatal so that the loop never
    // starts with more.
    ASSERT_LT(words, 16u);
    // Every set of start words is written as words that read back as the same options.
    for (unsigned set = 0; set < (1u << words); ++set) {
        StartOptions options;
        for (std::size_t w = 0; w < words; ++w) {
            // Bit w of the set decides whether word w is given. The number varies with the set and
            // stays within the four digits of a class code: set 5 gives 6185, and set 9 gives
            // 11133, cut to 1133.
            if (set & (1u << w)) startWords()[w].giveTo(options, static_cast<int>(set * 1237 % 10000));
        }
        // Written in the table's order, read in the reverse: each word with the number it takes.
        std::vector<std::string> written;
        for (const StartWord& w : startWords()) {
            if (!w.givenIn(options)) continue;
            StartOptions alone;
            // Options with this single word make the writer return it alone, together with its
            // number if it takes one. The 0 stands in when the set holds no class code.
            w.giveTo(alone, options.classCode.value_or(0));
            const std::vector<std::string> itsWords = lineWords(startWordsOf(alone));
            // Inserting each group at the front reverses the words but keeps a number behind its
            // name: "learning-aids" followed by "class-code 0042" becomes class-code, 0042,
            // learning-aids. Reversing the finished list instead would put 0042 before its own
            // word.
            written.insert(written.begin(), itsWords.begin(), itsWords.end());
        }
        // Set 0 leaves the list empty, which must read as the default options without a refusal.
        const StartReading reading = readStartWords(written);
        EXPECT_EQ(reading.refusal, "");
        EXPECT_EQ(reading.options, options) << startWordsOf(options);
    }
    // Fixed spellings and order, which the loop above does not pin down because it reads what the
    // same table wrote.
    EXPECT_EQ(startWordsOf({}), "");
    EXPECT_EQ(startWordsOf({.learningAids = true}), "learning-aids");
    EXPECT_TRUE(readStartWords({"learning-aids"}).options.learningAids);
    // A code is written with its four digits and read back with fewer.
    EXPECT_EQ(startWordsOf({.learningAids = true, .classCode = 42}), "learning-aids class-code 0042");
    EXPECT_EQ(readStartWords({"class-code", "42", "learning-aids"}).options, (StartOptions{.learningAids = true, .classCode = 42}));
    EXPECT_EQ(startWordsOf({.rectangles = true, .classCode = 7}), "class-code 0007 rectangles");
    EXPECT_TRUE(readStartWords({"rectangles", "learning-aids"}).options.rectangles);
    // The code 0 is a given code, not an absent one: an empty optional would not equal 0. Together
    // with 9999 it marks the ends of the range, and the refused rows stand one step outside each.
    EXPECT_EQ(readStartWords({"class-code", "0"}).options.classCode, 0);
    EXPECT_EQ(readStartWords({"class-code", "9999"}).options.classCode, 9999);

    // "class-code" takes the next word as its number whatever it is, so "learning-aids" behind it
    // is a bad class code, and a missing argument is reported only at the end of the words. A
    // repeated word is refused at its name, even when a valid number follows.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"learning-aid"}, "unknown start option 'learning-aid'"},
        {{"--learning-aids"}, "unknown start option '--learning-aids'"},
        {{"learning-aids", "learning-aids"}, "unexpected argument 'learning-aids'"},
        {{"class-code"}, "missing argument to 'class-code'"},
        {{"learning-aids", "class-code"}, "missing argument to 'class-code'"},
        {{"class-code", "10000"}, "bad class code '10000'"},
        {{"class-code", "-1"}, "bad class code '-1'"},
        {{"class-code", "12a"}, "bad class code '12a'"},
        {{"class-code", "learning-aids"}, "bad class code 'learning-aids'"},
        {{"class-code", "1", "class-code", "2"}, "unexpected argument 'class-code'"},
    };
    // Only the reason is compared; what the options hold after a refusal is left open here.
    for (const auto& [given, reason] : refused) EXPECT_EQ(readStartWords(given).refusal, reason);
}

}  // namespace

}  // namespace porukano
