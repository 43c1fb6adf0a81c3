// The scenario runner: each line of a script is one event or set-up step played on the game's own code.
#include "tools/scenario.h"

#include "support/played_program.h"
#include "support/set_up.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace porukano {

namespace {

// A line that cannot be played; the runner stops there.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a script may ask for at most: a wait of one hour of virtual time (72,000 ticks of a running
// die), a random value repeated 100,000 times in one word, and a million random values queued at once.
constexpr long long kLongestWaitMs = 3'600'000;
constexpr long long kMostRepeats = 100'000;
constexpr std::size_t kMostQueuedRandomValues = 1'000'000;
// An error line quotes at most this many bytes of a word, so that a runaway word does not fill it.
constexpr std::size_t kLongestQuotedWord = 40;

// A word of the script as an error line shows it: cut after kLongestQuotedWord bytes, at the start of
// a UTF-8 character.
std::string shortened(std::string_view word) {
    if (word.size() <= kLongestQuotedWord) return std::string(word);
    std::size_t cut = kLongestQuotedWord;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return std::string(word.substr(0, cut)) + "...";
}

std::string quoted(std::string_view word) { return "'" + shortened(word) + "'"; }

// The names a script gives to the buttons and the popup's entries, in the order of their enums.
constexpr std::array<std::string_view, 3> kButtonNames{"left", "right", "middle"};
constexpr std::array<std::string_view, 3> kPopupNames{"convert", "show", "cancel"};
constexpr std::array<std::string_view, 6> kCheckBoxNames{"dankai2", "dankai3", "dankai4", "dankai5", "aids", "marks"};
// The conversion window's buttons after "conv": 印刷, キャンセル, たしかめる, ヒント, もどす.
constexpr std::array<std::string_view, 5> kConversionButtonNames{"print", "cancel", "check", "hint", "undo"};

template <typename Enum, std::size_t N>
std::optional<Enum> named(const std::array<std::string_view, N>& names, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == word) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

template <typename Enum, std::size_t N>
std::string nameOf(const std::array<std::string_view, N>& names, Enum value) {
    return std::string(names[static_cast<std::size_t>(value)]);
}

// Significant digits of a positive number and the power of ten of the first: 0.0125 is {"125", -2}.
struct Digits {
    std::string digits;
    int exponent;
};

// The fewest digits that read back as the value; where rounding to that many digits does not read
// back, the neighbouring digit string that does (near a power of two the doubles lie closer below).
Digits shortestDigits(double value) {
    for (int count = 1;; ++count) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%.*e", count - 1, value);
        const char* e = std::strchr(text.data(), 'e');
        std::string digits(text.data(), static_cast<std::size_t>(e - text.data()));
        std::erase(digits, '.');
        const int exponent = std::atoi(e + 1);
        const auto readsBack = [&](const std::string& d) {
            return std::strtod((d + 'e' + std::to_string(exponent - count + 1)).c_str(), nullptr) == value;
        };
        if (count == 17 || readsBack(digits)) return {digits, exponent};
        for (const long long step : {1, -1}) {
            const std::string next = std::to_string(std::stoll(digits) + step);
            if (next.size() == digits.size() && readsBack(next)) return {next, exponent};
        }
    }
}

// Whole numbers as integers; any other number in the shortest text that reads back as the same
// double, with or without an exponent, whichever is shorter (without on a tie). The runner never
// leaves the "C" locale, so printf and strtod write and read a point.
std::string formatNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    const auto [digits, exponent] = shortestDigits(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    std::array<char, 16> power{};
    std::snprintf(power.data(), power.size(), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific = sign + digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + power.data();
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number written out in full, every digit as the double holds it.
        std::array<char, 320> whole{};
        std::snprintf(whole.data(), whole.size(), "%.0f", value);
        fixed = whole.data();
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent + 1);
        fixed = sign + digits.substr(0, point) + "." + digits.substr(point);
    } else {
        fixed = sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string formatRectangle(const Rectangle& r) {
    return formatNumber(r.left) + ' ' + formatNumber(r.top) + ' ' + formatNumber(r.width) + ' ' + formatNumber(r.height);
}

char cellLetter(int code) {
    switch (code) {
        case kEmpty: return '.';
        case kRed: return 'R';
        case kYellow: return 'Y';
        case kBorder: return '#';
        default: return '?';
    }
}

const char* drawKindName(DrawKind kind) {
    switch (kind) {
        case DrawKind::Line: return "line";
        case DrawKind::Rect: return "rect";
        case DrawKind::Fill: return "fill";
    }
    return "?";
}

template <typename Cells>
void printCells(std::ostream& out, const Cells& cells, int size = kFieldCells) {
    for (int y = 1; y <= size; ++y) {
        std::string row;
        for (int x = 1; x <= size; ++x) row += cellLetter(cells[x][y]);
        out << row << '\n';
    }
}

void printDrawing(std::ostream& out, const DisplayList& drawing) {
    drawing.forEachDrawn([&out](const DrawOp& op) {
        out << drawKindName(op.kind) << ' ' << formatNumber(op.x1) << ' ' << formatNumber(op.y1) << ' '
            << formatNumber(op.x2) << ' ' << formatNumber(op.y2) << ' ' << op.colour << '\n';
    });
}

const char* stateName(ConversionState state) {
    switch (state) {
        case ConversionState::Idle: return "idle";
        case ConversionState::Selecting: return "selecting";
        case ConversionState::Carrying: return "carrying";
    }
    return "?";
}

int cellCode(char letter) {
    switch (letter) {
        case '.': return kEmpty;
        case 'R': return kRed;
        case 'Y': return kYellow;
        default: throw ScenarioError(std::string("bad board cell '") + letter + "'");
    }
}

class Runner {
public:
    Runner(std::istream& script, std::ostream& out)
        : script_(script), out_(out), played_(std::make_unique<PlayedProgram>()) {}

    // Plays every line; a ScenarioError names the line it stopped at.
    void playAll() {
        std::string raw;
        while (std::getline(script_, raw)) {
            ++lineNumber_;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            play(raw);
        }
    }

    int lineNumber() const { return lineNumber_; }

private:
    using Words = std::vector<std::string>;

    const Program& program() const { return played_->program; }

    void play(const std::string& raw) {
        const auto [words, rest] = splitLine(raw);
        if (words.empty()) return;
        if (ended_) throw ScenarioError("the program has ended");
        const bool first = !playedALine_;
        playedALine_ = true;
        if (words[0] == "start") return start(words, first);
        if (auto event = eventOf(words, rest)) {
            // A click on the die, or a key that may start a roll, carries the time of day it happens at.
            if (auto* die = std::get_if<DieClick>(&*event)) die->timeOfDay = played_->shell.clock.now();
            if (auto* key = std::get_if<KeyPress>(&*event)) key->timeOfDay = played_->shell.clock.now();
            played_->play(*event);
        } else {
            command(words);
        }
        answerQuestion();
        played_->deliverFinalTick();
        if (program().hasEnded() && !ended_) {
            ended_ = true;
            out_ << "ended\n";
        }
    }

    // start learning-aids: the program starts as the command line's --learning-aids starts it; only
    // as the first line, before anything has happened.
    void start(const Words& w, bool first) {
        expectCount(w, 2);
        if (w[1] != "learning-aids") throw ScenarioError("unknown start option " + quoted(w[1]));
        if (!first) throw ScenarioError("'start' must be the first line");
        played_ = std::make_unique<PlayedProgram>(StartOptions{true});
    }

    // A message box shown by the line gets the next queued answer.
    void answerQuestion() {
        if (!program().questionWaiting()) return;
        if (answers_.empty()) throw ScenarioError("message box \"" + played_->shell.question + "\" has no answer");
        const bool ok = answers_.front();
        answers_.pop_front();
        played_->play(Answer{ok});
    }

    // The words of a line without its comment, and for combo1/combo2 the verbatim rest after one blank.
    static std::pair<Words, std::string> splitLine(const std::string& raw) {
        std::istringstream firstWord(raw);
        std::string command;
        firstWord >> command;
        if (command == "combo1" || command == "combo2") {
            const std::size_t after = raw.find(command) + command.size();
            std::string text = after < raw.size() ? raw.substr(after + 1) : std::string();
            return {{command}, text};
        }
        std::istringstream words(raw.substr(0, raw.find('#')));
        Words list;
        for (std::string word; words >> word;) list.push_back(word);
        return {list, {}};
    }

    // --- lines that are events of the program

    static std::optional<Event> eventOf(const Words& w, const std::string& rest) {
        const std::string& command = w[0];
        if (command == "combo1" || command == "combo2") return ComboText{command == "combo1" ? 1 : 2, rest};
        if (command == "menu") {
            expectCount(w, 2);
            const auto item = menuItemNamed(w[1]);
            if (!item) throw ScenarioError("unknown menu item " + quoted(w[1]));
            return MenuChoice{*item};
        }
        if (command == "die") return expectCount(w, 1), Event{DieClick{}};
        if (command == "key") return key(w);
        if (command == "move") return expectCount(w, 3), Event{mouseMove(PointerWindow::Main, w)};
        if (command == "press" || command == "release") return mouseButtonEvent(PointerWindow::Main, w);
        if (command == "quit-button") return expectCount(w, 1), Event{QuitButtonClick{}};
        if (command == "close") return expectCount(w, 1), Event{CloseBoxClick{PointerWindow::Main}};
        if (command == "caption") return caption(w);
        if (command == "popup") return popup(w);
        if (command == "conv") return conversion(w);
        if (command == "option1") return option1(w);
        if (command == "check") return check(w);
        if (command == "ok") return expectCount(w, 1), Event{SettingsOkClick{}};
        return std::nullopt;
    }

    static KeyPress key(const Words& w) {
        expectCount(w, 2);
        const auto pressed = keyNamed(w[1]);
        if (!pressed) throw ScenarioError("unknown key " + quoted(w[1]));
        return {*pressed};
    }

    static MouseEvent mouseMove(PointerWindow window, const Words& w) {
        const double x = number(w[1]);
        const double y = number(w[2]);
        return {window, MouseAction::Move, MouseButton::Left, x, y};
    }

    // press|release X Y [BUTTON]
    static MouseEvent mouseButtonEvent(PointerWindow window, const Words& w) {
        if (w.size() < 3) throw ScenarioError("missing argument to " + quoted(w[0]));
        if (w.size() > 4) throw ScenarioError("unexpected argument " + quoted(w[4]));
        const MouseAction action = w[0] == "press" ? MouseAction::Press : MouseAction::Release;
        const double x = number(w[1]);
        const double y = number(w[2]);
        return {window, action, button(w, 3), x, y};
    }

    // caption K, caption K BUTTON, caption K X Y [BUTTON]
    static CaptionPress caption(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'caption'");
        if (w.size() > 5) throw ScenarioError("unexpected argument " + quoted(w[5]));
        const long long k = wholeNumber(w[1]);
        if (k < 0 || k >= kKeptScreens) throw ScenarioError("bad caption " + quoted(w[1]));
        const bool placed = w.size() >= 4;
        const bool buttonGiven = w.size() == 5 || (!placed && w.size() == 3);
        const MouseButton pressed = buttonGiven ? button(w, w.size() - 1) : MouseButton::Left;
        // The popup's place is not dumped; the runner's main window stands at the screen's origin.
        return {static_cast<int>(k), placed ? number(w[2]) : 0, placed ? number(w[3]) : 0, pressed};
    }

    static PopupClick popup(const Words& w) {
        expectCount(w, 2);
        const auto entry = named<PopupEntry>(kPopupNames, w[1]);
        if (!entry) throw ScenarioError("unknown popup entry " + quoted(w[1]));
        return {*entry};
    }

    static Event conversion(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'conv'");
        const Words event(w.begin() + 1, w.end());
        const std::string& what = event[0];
        if (what == "press" || what == "release") return mouseButtonEvent(PointerWindow::Conversion, event);
        if (what == "move") return expectCount(event, 3), Event{mouseMove(PointerWindow::Conversion, event)};
        if (const auto button = named<ConversionButton>(kConversionButtonNames, what)) {
            return expectCount(event, 1), Event{ConversionButtonClick{*button}};
        }
        if (what == "close") return expectCount(event, 1), Event{CloseBoxClick{PointerWindow::Conversion}};
        throw ScenarioError("unknown conversion event " + quoted(what));
    }

    static OptionClick option1(const Words& w) {
        expectCount(w, 2);
        const long long choice = wholeNumber(w[1]);
        if (choice != kRandomStrategy && choice != kObstructingStrategy) throw ScenarioError("bad option " + quoted(w[1]));
        return {static_cast<int>(choice)};
    }

    static CheckBoxClick check(const Words& w) {
        expectCount(w, 3);
        const auto box = named<CheckBox>(kCheckBoxNames, w[1]);
        if (!box) throw ScenarioError("unknown check box " + quoted(w[1]));
        if (w[2] != "0" && w[2] != "1") throw ScenarioError("bad check value " + quoted(w[2]));
        return {*box, w[2] == "1"};
    }

    // --- lines of the script itself: time, chance, answers, set-up and dumps

    void command(const Words& w) {
        const std::string& command = w[0];
        if (command == "wait") return wait(w);
        if (command == "rand") return rand(w);
        if (command == "answer") return answer(w);
        if (command == "board") return expectCount(w, 1), readBoard();
        if (command == "set") return set(w);
        if (command == "dump") return dump(w);
        throw ScenarioError("unknown command " + quoted(command));
    }

    // --- reading arguments

    static void expectCount(const Words& w, std::size_t count) {
        if (w.size() < count) throw ScenarioError("missing argument to " + quoted(w[0]));
        if (w.size() > count) throw ScenarioError("unexpected argument " + quoted(w[count]));
    }

    // The numbers a script writes: an optional minus, digits with an optional point, an optional
    // exponent; no plus, no blanks, no hexadecimal, no infinity.
    static bool isDecimalNumber(std::string_view word) {
        std::size_t i = 0;
        const auto digits = [&] {
            const std::size_t from = i;
            while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
            return i - from;
        };
        if (i < word.size() && word[i] == '-') ++i;
        std::size_t mantissa = digits();
        if (i < word.size() && word[i] == '.') {
            ++i;
            mantissa += digits();
        }
        if (mantissa == 0) return false;
        if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
            ++i;
            if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
            if (digits() == 0) return false;
        }
        return i == word.size();
    }

    // strtod in the "C" locale, which the runner never leaves; a number beyond the doubles, or so small
    // that it reads as 0, is no number.
    static double number(const std::string& word) {
        errno = 0;
        const bool readable = isDecimalNumber(word);
        const double value = readable ? std::strtod(word.c_str(), nullptr) : 0;
        if (!readable || !std::isfinite(value) || (value == 0 && errno == ERANGE)) {
            throw ScenarioError("bad number " + quoted(word));
        }
        return value;
    }

    static long long wholeNumber(const std::string& word) {
        long long value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size()) {
            throw ScenarioError("bad number " + quoted(word));
        }
        return value;
    }

    static MouseButton button(const Words& w, std::size_t at) {
        if (w.size() <= at) return MouseButton::Left;
        const auto pressed = named<MouseButton>(kButtonNames, w[at]);
        if (!pressed) throw ScenarioError("bad button " + quoted(w[at]));
        return *pressed;
    }

    // --- time and chance

    void wait(const Words& w) {
        expectCount(w, 2);
        const long long ms = wholeNumber(w[1]);
        if (ms < 0) throw ScenarioError("bad number " + quoted(w[1]));
        if (ms > kLongestWaitMs) {
            throw ScenarioError("wait " + quoted(w[1]) + " is longer than " + std::to_string(kLongestWaitMs) + " ms");
        }
        played_->wait(ms);
    }

    void rand(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'rand'");
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::size_t times = w[i].find('x');
            const double r = number(w[i].substr(0, times));
            const long long count = times == std::string::npos ? 1 : wholeNumber(w[i].substr(times + 1));
            if (r < 0 || r >= 1 || count < 1) throw ScenarioError("bad random value " + quoted(w[i]));
            if (count > kMostRepeats) {
                throw ScenarioError(quoted(w[i]) + " repeats more than " + std::to_string(kMostRepeats) + " times");
            }
            RandomSource& random = played_->program.random();
            if (random.queuedCount() + static_cast<std::size_t>(count) > kMostQueuedRandomValues) {
                throw ScenarioError("more than " + std::to_string(kMostQueuedRandomValues) + " random values queued");
            }
            for (long long n = 0; n < count; ++n) random.queueFixed(r);
        }
    }

    void answer(const Words& w) {
        expectCount(w, 2);
        if (w[1] != "ok" && w[1] != "cancel") throw ScenarioError("bad answer " + quoted(w[1]));
        answers_.push_back(w[1] == "ok");
    }

    // --- test set-up

    void readBoard() {
        Board cells{};
        for (int y = 1; y <= kFieldCells; ++y) {
            std::string row;
            if (!std::getline(script_, row)) throw ScenarioError("the board needs 16 rows");
            ++lineNumber_;
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (row.size() != kFieldCells) throw ScenarioError("a board row needs 16 cells");
            for (int x = 1; x <= kFieldCells; ++x) cells[x][y] = cellCode(row[x - 1]);
        }
        SetUp(played_->program).board(cells);
    }

    void set(const Words& w) {
        expectCount(w, 3);
        static const std::set<std::string> names{"turn", "phase", "playmode", "side", "redarea", "yellowarea"};
        if (!names.count(w[1])) throw ScenarioError("unknown name " + quoted(w[1]));
        if (!SetUp(played_->program).set(w[1], wholeNumber(w[2]))) throw ScenarioError(quoted(w[1]) + " cannot be " + shortened(w[2]));
    }

    // --- dumps

    void dump(const Words& w) {
        if (w.size() > 2) throw ScenarioError("unexpected argument " + quoted(w[2]));
        const std::string what = w.size() == 2 ? w[1] : "";
        if (what.empty()) return dumpState();
        if (what == "history") return dumpHistory();
        if (what == "settings") return dumpSettings();
        if (what == "canvas") return printDrawing(out_, program().form1().canvas());
        if (what == "conv") return dumpConversion();
        if (what == "page") return dumpPage();
        if (what == "panel") return dumpPanel();
        if (what == "switches") return dumpSwitches();
        if (what == "cursor") return dumpCursor();
        if (what == "record") return dumpRecord();
        if (what == "equations") return dumpEquations();
        if (what == "conv-aids") return dumpConversionAids();
        throw ScenarioError("unknown dump " + quoted(what));
    }

    void dumpState() {
        const Form1& f = program().form1();
        const GameState& g = f.state();
        const GameRecord& m = program().module1().game;
        const MainView& v = f.view();
        out_ << (v.label1.empty() ? "status" : "status " + v.label1) << '\n';
        out_ << "turn " << int{g.turn} << " phase " << g.phase << " playmode " << g.playmode << " rollvalue "
             << g.rollvalue << " side " << g.side << " countdown " << g.countdown << '\n';
        out_ << "area red " << m.redarea << " yellow " << m.yellowarea << " labels " << v.label6 << ' ' << v.label7
             << (v.areaLabelsVisible ? " shown" : " hidden") << '\n';
        out_ << "dice";
        for (const std::string& count : v.label3) out_ << ' ' << count;
        out_ << "\ndie " << v.image1Face << " last " << v.image2Face << '\n';
        const Rectangle& p = v.shape1.place;
        if (v.shape1.visible) {
            out_ << "preview " << formatNumber(p.left) << ' ' << formatNumber(p.top) << ' ' << formatNumber(p.width)
                 << ' ' << formatNumber(p.height) << '\n';
        } else {
            out_ << "preview hidden\n";
        }
        out_ << "quit " << (v.command1Enabled ? "enabled" : "disabled") << "\ntimers";
        for (const TimerId timer : kTimers) out_ << ' ' << g.interval(timer);
        out_ << "\nboard\n";
        printCells(out_, g.board);
    }

    void dumpHistory() {
        const GameRecord& m = program().module1().game;
        for (int s = 0; s < kUsedCountScreens; ++s) {
            out_ << "used " << s;
            for (const int count : m.usedcount[static_cast<std::size_t>(s)]) out_ << ' ' << count;
            out_ << '\n';
        }
        for (int k = 0; k < kKeptScreens; ++k) {
            out_ << "screen " << k + 2 << '\n';
            printCells(out_, m.history[static_cast<std::size_t>(k)]);
        }
    }

    void dumpSettings() {
        const Settings& s = program().form4().values();
        out_ << "settings option1 " << s.option1 << " combo1 \"" << s.combo1 << "\" combo2 \"" << s.combo2
             << "\" dankai2 " << int{s.dankai2} << " dankai3 " << int{s.dankai3} << " dankai4 " << int{s.dankai4}
             << " dankai5 " << int{s.dankai5} << '\n';
    }

    void dumpConversion() {
        const Form3& f = program().form3();
        const ConversionView& v = f.view();
        const Rectangle& p = v.shape1.place;
        out_ << "conv " << (v.visible ? "shown" : "hidden") << " size " << f.areaCells() << " state "
             << stateName(f.state()) << " anchor " << f.anchorcol() << ' ' << int{f.anchorrow()} << " shape "
             << formatNumber(p.left) << ' ' << formatNumber(p.top) << ' ' << formatNumber(p.width) << ' '
             << formatNumber(p.height) << '\n';
        printCells(out_, program().module1().conversion.shapegrid, f.areaCells());
    }


    // The texts follow the drawing; only the record sheet has any.
    void dumpPage() {
        if (const auto& page = played_->shell.lastPage) {
            printDrawing(out_, page->drawing);
            for (const PageText& text : page->texts) {
                out_ << (text.centred ? "centred-text " : "text ") << formatRectangle(text.box) << ' ' << formatNumber(text.points) << ' ' << text.text
                     << '\n';
            }
        } else {
            out_ << "no page\n";
        }
    }

    // What 学習サポート shows of the game: the record beside the board and why the game ended.
    void dumpRecord() {
        const Form1& f = program().form1();
        const MainAids& aids = f.view().aids;
        const auto& squares = f.state().squares;
        out_ << "record " << (aids.shown ? "shown" : "hidden") << " squares " << squares.size() << '\n';
        for (std::size_t n = 0; n < squares.size() && n < aids.list1.size(); ++n) {
            out_ << "at " << squares[n].column << ' ' << squares[n].row << ' ' << aids.list1[n].text << '\n';
        }
        std::istringstream why(aids.label8);
        for (std::string line; std::getline(why, line);) out_ << "end " << line << '\n';
    }

    // The equations drawn inside the squares of the board: place and size in twips, points, text.
    void dumpEquations() {
        const auto& equations = program().form1().view().aids.equations;
        out_ << "equations " << equations.size() << '\n';
        for (const BoardText& e : equations) {
            out_ << "equation " << formatRectangle(e.place) << ' ' << formatNumber(e.points) << ' ' << e.text << '\n';
        }
    }

    // What 学習サポート shows in the conversion window: the count, もどす, what the buttons said, and how
    // many cells the carried block shows.
    void dumpConversionAids() {
        const Form3& f = program().form3();
        const ConversionAids& aids = f.view().aids;
        out_ << "conv-aids " << (aids.shown ? "shown" : "hidden") << " undo "
             << (aids.command5Enabled ? "enabled" : "disabled") << " carried " << f.carriedCells().ops().size() << '\n';
        out_ << (aids.label2.empty() ? "label2" : "label2 " + aids.label2) << '\n';
        out_ << (aids.label3.empty() ? "label3" : "label3 " + aids.label3) << '\n';
    }

    // The switches beside the other settings: the teaching aids and the marks beside the colours.
    void dumpSwitches() {
        const Settings& s = program().form4().values();
        out_ << "switches aids " << int{s.aids} << " marks " << int{s.marks} << '\n';
    }

    // The cursors of keyboard play: the Bonus mode's on the board, the conversion window's, and the
    // popup's entry.
    void dumpCursor() {
        const auto cell = [](const std::optional<Cell>& c) {
            return c ? std::to_string(c->column) + ' ' + std::to_string(c->row) : std::string("hidden");
        };
        const std::optional<int>& entry = program().form2().view().focusedEntry;
        out_ << "cursor main " << cell(program().form1().view().keyCursor) << " conv "
             << cell(program().form3().view().keyCursor) << " popup " << (entry ? std::to_string(*entry) : "none")
             << '\n';
    }

    void dumpPanel() { out_ << (program().form1().view().frame1Visible ? "panel shown\n" : "panel hidden\n"); }

    std::istream& script_;
    std::ostream& out_;
    std::unique_ptr<PlayedProgram> played_;
    std::deque<bool> answers_;
    int lineNumber_ = 0;
    bool ended_ = false;
    bool playedALine_ = false;  // a line other than a comment or a blank has been read
};

// The line of an event that has one: ticks and answers are written by whoever plays them; the end of a
// print is the shell's, which no script writes.
struct LineOf {
    std::string operator()(const MenuChoice& e) const { return "menu " + std::string(menuItemName(e.item)); }
    std::string operator()(const DieClick&) const { return "die"; }
    std::string operator()(const MouseEvent& e) const {
        static constexpr std::array<std::string_view, 3> actions{"press", "move", "release"};
        std::string line = e.window == PointerWindow::Conversion ? "conv " : "";
        line += nameOf(actions, e.action) + ' ' + formatNumber(e.x) + ' ' + formatNumber(e.y);
        return e.action == MouseAction::Move ? line : line + ' ' + nameOf(kButtonNames, e.button);
    }
    std::string operator()(const QuitButtonClick&) const { return "quit-button"; }
    std::string operator()(const CaptionPress& e) const {
        return "caption " + std::to_string(e.k) + ' ' + formatNumber(e.x) + ' ' + formatNumber(e.y) + ' ' +
               nameOf(kButtonNames, e.button);
    }
    std::string operator()(const PopupClick& e) const { return "popup " + nameOf(kPopupNames, e.entry); }
    std::string operator()(const ConversionButtonClick& e) const {
        return "conv " + nameOf(kConversionButtonNames, e.button);
    }
    std::string operator()(const CloseBoxClick& e) const {
        return e.window == PointerWindow::Main ? "close" : "conv close";
    }
    std::string operator()(const OptionClick& e) const { return "option1 " + std::to_string(e.index); }
    std::string operator()(const ComboText& e) const { return "combo" + std::to_string(e.combo) + ' ' + e.text; }
    std::string operator()(const CheckBoxClick& e) const {
        return "check " + nameOf(kCheckBoxNames, e.box) + (e.checked ? " 1" : " 0");
    }
    std::string operator()(const SettingsOkClick&) const { return "ok"; }
    std::string operator()(const Answer& e) const { return e.ok ? "answer ok" : "answer cancel"; }
    std::string operator()(const TimerTick&) const { return {}; }
    std::string operator()(const FinalDieTick&) const { return {}; }
    std::string operator()(const KeyPress& e) const { return "key " + std::string(keyName(e.key)); }
    std::string operator()(const PrintFinished&) const { return {}; }
};

}  // namespace

std::string scenarioLine(const Event& event) { return std::visit(LineOf{}, event); }

std::string scenarioNumber(double value) { return formatNumber(value); }

int runScenario(std::istream& script, std::ostream& out, std::ostream& err) {
    Runner runner(script, out);
    try {
        runner.playAll();
    } catch (const ScenarioError& error) {
        out.flush();
        err << "line " << runner.lineNumber() << ": " << error.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace porukano
