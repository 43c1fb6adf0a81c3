// The scenario runner: each line of a script is one event or set-up step played on the game's own code.
#include "tools/scenario.h"

#include "game/program.h"
#include "game/set_up.h"
#include "tools/virtual_clock.h"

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

// The world around the game: a virtual clock, queued message-box answers, a printer that records
// its last page, no windows.
class ScriptedShell : public Shell {
public:
    void setTimerInterval(TimerId timer, int ms) override { clock.setInterval(timer, ms); }
    void postFinalDieTick() override { finalTickPosted = true; }
    long long millisecondsSinceMidnight() override { return clock.now(); }
    void ask(const std::string& text) override { question = text; }
    void tell(const std::string&) override {}
    PrintOutcome print(const Page& page) override {
        lastPage = page;
        return {};
    }
    void endProgram() override {}

    VirtualClock clock;
    std::deque<bool> answers;
    std::string question;  // the text of the message box shown last
    std::optional<Page> lastPage;
    bool finalTickPosted = false;
};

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
    Runner(std::istream& script, std::ostream& out) : script_(script), out_(out), program_(shell_), setUp_(program_) {
        program_.splashLoad();
        program_.mainWindowLoad();
    }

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

    void play(const std::string& raw) {
        const auto [words, rest] = splitLine(raw);
        if (words.empty()) return;
        if (ended_) throw ScenarioError("the program has ended");
        dispatch(words, rest);
        answerQuestion();
        if (shell_.finalTickPosted) {
            shell_.finalTickPosted = false;
            program_.form1().deliverFinalDieTick();
        }
        if (program_.hasEnded() && !ended_) {
            ended_ = true;
            out_ << "ended\n";
        }
    }

    // A message box shown by the line gets the next queued answer.
    void answerQuestion() {
        if (!program_.questionWaiting()) return;
        if (shell_.answers.empty()) throw ScenarioError("message box \"" + shell_.question + "\" has no answer");
        const bool ok = shell_.answers.front();
        shell_.answers.pop_front();
        program_.answer(ok);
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

    void dispatch(const Words& w, const std::string& rest) {
        const std::string& command = w[0];
        if (command == "combo1" || command == "combo2") return comboText(command, rest);
        if (command == "board") {
            expectCount(w, 1);
            return readBoard();
        }
        static const std::map<std::string, void (Runner::*)(const Words&)> commands{
            {"wait", &Runner::wait},           {"rand", &Runner::rand},
            {"menu", &Runner::menu},           {"die", &Runner::die},
            {"move", &Runner::move},           {"press", &Runner::press},
            {"release", &Runner::release},     {"quit-button", &Runner::quitButton},
            {"close", &Runner::close},         {"answer", &Runner::answer},
            {"option1", &Runner::option1},     {"check", &Runner::check},
            {"ok", &Runner::ok},               {"set", &Runner::set},
            {"dump", &Runner::dump},           {"caption", &Runner::caption},
            {"popup", &Runner::popup},         {"conv", &Runner::conv},
        };
        const auto found = commands.find(command);
        if (found == commands.end()) throw ScenarioError("unknown command '" + command + "'");
        (this->*found->second)(w);
    }

    // --- reading arguments

    static void expectCount(const Words& w, std::size_t count) {
        if (w.size() < count) throw ScenarioError("missing argument to '" + w[0] + "'");
        if (w.size() > count) throw ScenarioError("unexpected argument '" + w[count] + "'");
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
            throw ScenarioError("bad number '" + word + "'");
        }
        return value;
    }

    static long long wholeNumber(const std::string& word) {
        long long value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size()) {
            throw ScenarioError("bad number '" + word + "'");
        }
        return value;
    }

    static MouseButton button(const Words& w, std::size_t at) {
        if (w.size() <= at || w[at] == "left") return MouseButton::Left;
        if (w[at] == "right") return MouseButton::Right;
        if (w[at] == "middle") return MouseButton::Middle;
        throw ScenarioError("bad button '" + w[at] + "'");
    }

    // Events meant for a window are lost while a modal window or message box covers it.
    bool takesInput(TopWindow window) const { return program_.topWindow() == window; }
    bool mainWindowTakesInput() const { return takesInput(TopWindow::Main); }

    // --- time and chance

    void wait(const Words& w) {
        expectCount(w, 2);
        const long long ms = wholeNumber(w[1]);
        if (ms < 0) throw ScenarioError("bad number '" + w[1] + "'");
        const long long until = shell_.clock.now() + ms;
        while (const auto timer = shell_.clock.nextTickBy(until)) program_.form1().tick(*timer);
        shell_.clock.moveTo(until);
    }

    void rand(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'rand'");
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::size_t times = w[i].find('x');
            const double r = number(w[i].substr(0, times));
            const long long count = times == std::string::npos ? 1 : wholeNumber(w[i].substr(times + 1));
            if (r < 0 || r >= 1 || count < 1) throw ScenarioError("bad random value '" + w[i] + "'");
            for (long long n = 0; n < count; ++n) program_.random().queueFixed(r);
        }
    }

    // --- the main window

    void menu(const Words& w) {
        expectCount(w, 2);
        static const std::map<std::string, std::function<void(Form1&)>> items{
            {"sinnki", [](Form1&) {}},  // opened and closed without a choice: nothing changes
            {"l1", [](Form1& f) { f.chooseNewGame(GameMode::Level1); }},
            {"l2", [](Form1& f) { f.chooseNewGame(GameMode::Level2); }},
            {"omake", [](Form1& f) { f.chooseNewGame(GameMode::Bonus); }},
            {"settei", [](Form1& f) { f.openSettings(); }},
            {"gameend", [](Form1& f) { f.quitMenu(); }},
            {"gamen1", [](Form1& f) { f.printMenu(1); }},
            {"gamen2", [](Form1& f) { f.printMenu(2); }},
            {"gamen3", [](Form1& f) { f.printMenu(3); }},
            {"gamen4", [](Form1& f) { f.printMenu(4); }},
        };
        const auto found = items.find(w[1]);
        if (found == items.end()) throw ScenarioError("unknown menu item '" + w[1] + "'");
        if (mainWindowTakesInput()) found->second(program_.form1());
    }

    void die(const Words& w) {
        expectCount(w, 1);
        if (mainWindowTakesInput()) program_.form1().clickDie();
    }

    void move(const Words& w) {
        expectCount(w, 3);
        const double x = number(w[1]);
        const double y = number(w[2]);
        if (mainWindowTakesInput()) program_.form1().mouseMove(x, y);
    }

    struct ButtonEvent {
        double x, y;
        MouseButton button;
    };

    // X Y [BUTTON] of a press or a release.
    static ButtonEvent buttonEvent(const Words& w) {
        if (w.size() < 3) throw ScenarioError("missing argument to '" + w[0] + "'");
        if (w.size() > 4) throw ScenarioError("unexpected argument '" + w[4] + "'");
        return {number(w[1]), number(w[2]), button(w, 3)};
    }

    void press(const Words& w) {
        const ButtonEvent event = buttonEvent(w);
        if (mainWindowTakesInput()) program_.form1().mousePress(event.button, event.x, event.y);
    }

    // The main window has no handler for a release; the line is still checked.
    void release(const Words& w) { buttonEvent(w); }

    void quitButton(const Words& w) {
        expectCount(w, 1);
        if (mainWindowTakesInput()) program_.form1().clickQuitButton();
    }

    void close(const Words& w) {
        expectCount(w, 1);
        if (mainWindowTakesInput()) program_.form1().closeBox();
    }

    void caption(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'caption'");
        if (w.size() > 5) throw ScenarioError("unexpected argument '" + w[5] + "'");
        const long long k = wholeNumber(w[1]);
        if (k < 0 || k >= kKeptScreens) throw ScenarioError("bad caption '" + w[1] + "'");
        // X Y may be left out, the button too: caption K, caption K BUTTON, caption K X Y [BUTTON].
        const bool placed = w.size() >= 4;
        if (w.size() == 5 || (!placed && w.size() == 3)) button(w, w.size() - 1);
        const double x = placed ? number(w[2]) : 0;
        const double y = placed ? number(w[3]) : 0;
        // The popup's place is not dumped; the runner's main window stands at the screen's origin.
        if (mainWindowTakesInput()) program_.form1().captionPress(static_cast<int>(k), x, y, 0, 0);
    }

    void popup(const Words& w) {
        expectCount(w, 2);
        static const std::map<std::string, void (Form2::*)()> entries{
            {"convert", &Form2::label1Click}, {"show", &Form2::label2Click}, {"cancel", &Form2::label3Click}};
        const auto found = entries.find(w[1]);
        if (found == entries.end()) throw ScenarioError("unknown popup entry '" + w[1] + "'");
        if (takesInput(TopWindow::Popup)) (program_.form2().*found->second)();
    }

    void conv(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'conv'");
        const Words event(w.begin() + 1, w.end());
        Form3& form3 = program_.form3();
        const bool shown = takesInput(TopWindow::Conversion);
        const std::string& what = event[0];
        if (what == "press" || what == "release") {
            const ButtonEvent e = buttonEvent(event);
            if (shown && what == "press") form3.mousePress(e.button, e.x, e.y);
            if (shown && what == "release") form3.mouseRelease(e.x, e.y);
        } else if (what == "move") {
            expectCount(event, 3);
            const double x = number(event[1]);
            const double y = number(event[2]);
            if (shown) form3.mouseMove(x, y);
        } else if (what == "print" || what == "cancel" || what == "close") {
            expectCount(event, 1);
            if (!shown) return;
            if (what == "print") form3.command2Click();
            if (what == "cancel") form3.command1Click();
            if (what == "close") form3.closeBox();
        } else {
            throw ScenarioError("unknown conversion event '" + what + "'");
        }
    }

    void answer(const Words& w) {
        expectCount(w, 2);
        if (w[1] != "ok" && w[1] != "cancel") throw ScenarioError("bad answer '" + w[1] + "'");
        shell_.answers.push_back(w[1] == "ok");
    }

    // --- the settings window, only while it is shown

    void comboText(const std::string& combo, const std::string& text) {
        if (!takesInput(TopWindow::Settings)) return;
        Form4& form4 = program_.form4();
        if (combo == "combo1") form4.setCombo1(text);
        if (combo == "combo2") form4.setCombo2(text);
    }

    void option1(const Words& w) {
        expectCount(w, 2);
        const long long choice = wholeNumber(w[1]);
        if (choice != kRandomStrategy && choice != kObstructingStrategy) throw ScenarioError("bad option '" + w[1] + "'");
        if (takesInput(TopWindow::Settings)) program_.form4().setOption1(static_cast<int>(choice));
    }

    void check(const Words& w) {
        expectCount(w, 3);
        static const std::map<std::string, int> boxes{{"dankai2", 2}, {"dankai3", 3}, {"dankai4", 4}, {"dankai5", 5}};
        const auto found = boxes.find(w[1]);
        if (found == boxes.end()) throw ScenarioError("unknown check box '" + w[1] + "'");
        if (w[2] != "0" && w[2] != "1") throw ScenarioError("bad check value '" + w[2] + "'");
        if (takesInput(TopWindow::Settings)) program_.form4().setCheck(found->second, w[2] == "1");
    }

    void ok(const Words& w) {
        expectCount(w, 1);
        if (takesInput(TopWindow::Settings)) program_.form4().clickOk();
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
        setUp_.board(cells);
    }

    void set(const Words& w) {
        expectCount(w, 3);
        static const std::set<std::string> names{"turn", "phase", "playmode", "side", "redarea", "yellowarea"};
        if (!names.count(w[1])) throw ScenarioError("unknown name '" + w[1] + "'");
        if (!setUp_.set(w[1], wholeNumber(w[2]))) throw ScenarioError("'" + w[1] + "' cannot be " + w[2]);
    }

    // --- dumps

    void dump(const Words& w) {
        if (w.size() > 2) throw ScenarioError("unexpected argument '" + w[2] + "'");
        const std::string what = w.size() == 2 ? w[1] : "";
        if (what.empty()) return dumpState();
        if (what == "history") return dumpHistory();
        if (what == "settings") return dumpSettings();
        if (what == "canvas") return printDrawing(out_, program_.form1().canvas());
        if (what == "conv") return dumpConversion();
        if (what == "page") return dumpPage();
        if (what == "panel") return dumpPanel();
        throw ScenarioError("unknown dump '" + what + "'");
    }

    void dumpState() {
        const Form1& g = program_.form1();
        const Module1& m = program_.module1();
        const MainView& v = g.view();
        out_ << (v.label1.empty() ? "status" : "status " + v.label1) << '\n';
        out_ << "turn " << int{g.turn()} << " phase " << g.phase() << " playmode " << g.playmode() << " rollvalue "
             << g.rollvalue() << " side " << g.side() << " countdown " << g.countdown() << '\n';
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
        for (const TimerId timer : kTimers) out_ << ' ' << g.timerInterval(timer);
        out_ << "\nboard\n";
        printCells(out_, g.board());
    }

    void dumpHistory() {
        for (int s = 0; s < kUsedCountScreens; ++s) {
            out_ << "used " << s;
            for (const int count : program_.module1().usedcount[static_cast<std::size_t>(s)]) out_ << ' ' << count;
            out_ << '\n';
        }
        for (int k = 0; k < kKeptScreens; ++k) {
            out_ << "screen " << k + 2 << '\n';
            printCells(out_, program_.module1().history[static_cast<std::size_t>(k)]);
        }
    }

    void dumpSettings() {
        const Settings& s = program_.form4().values();
        out_ << "settings option1 " << s.option1 << " combo1 \"" << s.combo1 << "\" combo2 \"" << s.combo2
             << "\" dankai2 " << int{s.dankai2} << " dankai3 " << int{s.dankai3} << " dankai4 " << int{s.dankai4}
             << " dankai5 " << int{s.dankai5} << '\n';
    }

    void dumpConversion() {
        const Form3& f = program_.form3();
        const ConversionView& v = f.view();
        const Rectangle& p = v.shape1.place;
        out_ << "conv " << (v.visible ? "shown" : "hidden") << " size " << f.areaCells() << " state "
             << stateName(f.state()) << " anchor " << f.anchorcol() << ' ' << int{f.anchorrow()} << " shape "
             << formatNumber(p.left) << ' ' << formatNumber(p.top) << ' ' << formatNumber(p.width) << ' '
             << formatNumber(p.height) << '\n';
        printCells(out_, program_.module1().shapegrid, f.areaCells());
    }

    void dumpPanel() { out_ << "panel " << (program_.form1().view().frame1Visible ? "shown" : "hidden") << '\n'; }

    void dumpPage() {
        if (shell_.lastPage) {
            printDrawing(out_, shell_.lastPage->drawing);
        } else {
            out_ << "no page\n";
        }
    }

    std::istream& script_;
    std::ostream& out_;
    ScriptedShell shell_;
    Program program_;
    SetUp setUp_;
    int lineNumber_ = 0;
    bool ended_ = false;
};

}  // namespace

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
