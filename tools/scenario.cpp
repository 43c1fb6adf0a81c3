// The scenario runner: each line of a script is one event or set-up step played on the game's own code.
#include "tools/scenario.h"

#include "game/game.h"

#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace porukano {

namespace {

// A line that cannot be played; the runner stops there.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr std::array<TimerId, kTimerCount> kTimers{TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                                   TimerId::Timer4};

// The world around the game: a virtual clock, queued message-box answers, no windows.
class ScriptedShell : public Shell {
public:
    void setTimerInterval(TimerId timer, int ms) override {
        const auto i = static_cast<std::size_t>(timer);
        intervals[i] = ms;
        dueAt[i] = now + ms;
    }
    void postFinalDieTick() override { finalTickPosted = true; }
    long long millisecondsSinceMidnight() override { return now; }
    bool askOkCancel(const std::string& text) override {
        if (answers.empty()) throw ScenarioError("message box \"" + text + "\" has no answer");
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
    void showModal(ModalWindow) override {}
    void endProgram() override {}

    long long now = 0;
    std::array<int, kTimerCount> intervals{};
    std::array<long long, kTimerCount> dueAt{};
    std::deque<bool> answers;
    bool finalTickPosted = false;
};

std::string formatNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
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

template <typename Cells>
void printCells(std::ostream& out, const Cells& cells) {
    for (int y = 1; y <= kFieldCells; ++y) {
        std::string row;
        for (int x = 1; x <= kFieldCells; ++x) row += cellLetter(cells[x][y]);
        out << row << '\n';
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
    Runner(std::istream& script, std::ostream& out) : script_(script), out_(out), game_(shell_) {
        game_.splashLoad();
        game_.mainWindowLoad();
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
        if (shell_.finalTickPosted) {
            shell_.finalTickPosted = false;
            game_.deliverFinalDieTick();
        }
        if (game_.hasEnded() && !ended_) {
            ended_ = true;
            out_ << "ended\n";
        }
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
            {"dump", &Runner::dump},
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

    static double number(const std::string& word) {
        double value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || !std::isfinite(value)) {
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

    // Events meant for the main window are lost while a modal window covers it.
    bool mainWindowTakesInput() const { return !game_.settings.visible; }

    // --- time and chance

    void wait(const Words& w) {
        expectCount(w, 2);
        const long long ms = wholeNumber(w[1]);
        if (ms < 0) throw ScenarioError("bad number '" + w[1] + "'");
        const long long until = shell_.now + ms;
        while (const auto timer = nextDueTimer(until)) {
            const auto i = static_cast<std::size_t>(*timer);
            shell_.now = shell_.dueAt[i];
            shell_.dueAt[i] += shell_.intervals[i];
            game_.tick(*timer);
        }
        shell_.now = until;
    }

    // The timer that ticks next, no later than the given time; equal times go Timer1 to Timer4.
    std::optional<TimerId> nextDueTimer(long long until) const {
        std::optional<TimerId> next;
        for (const TimerId timer : kTimers) {
            const auto i = static_cast<std::size_t>(timer);
            if (shell_.intervals[i] <= 0 || shell_.dueAt[i] > until) continue;
            if (!next || shell_.dueAt[i] < shell_.dueAt[static_cast<std::size_t>(*next)]) next = timer;
        }
        return next;
    }

    void rand(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'rand'");
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::size_t times = w[i].find('x');
            const double r = number(w[i].substr(0, times));
            const long long count = times == std::string::npos ? 1 : wholeNumber(w[i].substr(times + 1));
            if (r < 0 || r >= 1 || count < 1) throw ScenarioError("bad random value '" + w[i] + "'");
            for (long long n = 0; n < count; ++n) game_.random.queueFixed(r);
        }
    }

    // --- the main window

    void menu(const Words& w) {
        expectCount(w, 2);
        static const std::map<std::string, std::function<void(Game&)>> items{
            {"sinnki", [](Game&) {}},  // opened and closed without a choice: nothing changes
            {"l1", [](Game& g) { g.chooseNewGame(GameMode::Level1); }},
            {"l2", [](Game& g) { g.chooseNewGame(GameMode::Level2); }},
            {"omake", [](Game& g) { g.chooseNewGame(GameMode::Bonus); }},
            {"settei", [](Game& g) { g.openSettings(); }},
            {"gameend", [](Game& g) { g.quitMenu(); }},
        };
        const auto found = items.find(w[1]);
        if (found == items.end()) throw ScenarioError("unknown menu item '" + w[1] + "'");
        if (mainWindowTakesInput()) found->second(game_);
    }

    void die(const Words& w) {
        expectCount(w, 1);
        if (mainWindowTakesInput()) game_.clickDie();
    }

    void move(const Words& w) {
        expectCount(w, 3);
        const double x = number(w[1]);
        const double y = number(w[2]);
        if (mainWindowTakesInput()) game_.mouseMove(x, y);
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
        if (mainWindowTakesInput()) game_.mousePress(event.button, event.x, event.y);
    }

    // The main window has no handler for a release; the line is still checked.
    void release(const Words& w) { buttonEvent(w); }

    void quitButton(const Words& w) {
        expectCount(w, 1);
        if (mainWindowTakesInput()) game_.clickQuitButton();
    }

    void close(const Words& w) {
        expectCount(w, 1);
        if (mainWindowTakesInput()) game_.closeBox();
    }

    void answer(const Words& w) {
        expectCount(w, 2);
        if (w[1] != "ok" && w[1] != "cancel") throw ScenarioError("bad answer '" + w[1] + "'");
        shell_.answers.push_back(w[1] == "ok");
    }

    // --- the settings window, only while it is shown

    void comboText(const std::string& combo, const std::string& text) {
        if (!game_.settings.visible) return;
        (combo == "combo1" ? game_.settings.combo1 : game_.settings.combo2) = text;
    }

    void option1(const Words& w) {
        expectCount(w, 2);
        const long long choice = wholeNumber(w[1]);
        if (choice != kRandomStrategy && choice != kObstructingStrategy) throw ScenarioError("bad option '" + w[1] + "'");
        if (game_.settings.visible) game_.settings.option1 = static_cast<int>(choice);
    }

    void check(const Words& w) {
        expectCount(w, 3);
        const std::map<std::string, bool*> boxes{
            {"dankai2", &game_.settings.dankai2},
            {"dankai3", &game_.settings.dankai3},
            {"dankai4", &game_.settings.dankai4},
            {"dankai5", &game_.settings.dankai5},
        };
        const auto found = boxes.find(w[1]);
        if (found == boxes.end()) throw ScenarioError("unknown check box '" + w[1] + "'");
        if (w[2] != "0" && w[2] != "1") throw ScenarioError("bad check value '" + w[2] + "'");
        if (game_.settings.visible) *found->second = w[2] == "1";
    }

    void ok(const Words& w) {
        expectCount(w, 1);
        game_.confirmSettings();
    }

    // --- test set-up

    void readBoard() {
        resetField(game_.board);
        for (int y = 1; y <= kFieldCells; ++y) {
            std::string row;
            if (!std::getline(script_, row)) throw ScenarioError("the board needs 16 rows");
            ++lineNumber_;
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (row.size() != kFieldCells) throw ScenarioError("a board row needs 16 cells");
            for (int x = 1; x <= kFieldCells; ++x) game_.board[x][y] = cellCode(row[x - 1]);
        }
    }

    void set(const Words& w) {
        expectCount(w, 3);
        const long long value = wholeNumber(w[2]);
        // The game never holds a side outside 1..6 or a turn outside a byte; set-up keeps to that too.
        if ((w[1] == "side" && (value < 1 || value > kDieFaces)) || (w[1] == "turn" && (value < 0 || value > 255))) {
            throw ScenarioError("'" + w[1] + "' cannot be " + w[2]);
        }
        const std::map<std::string, std::function<void()>> names{
            {"turn", [&] { game_.turn = static_cast<std::uint8_t>(value); }},
            {"phase", [&] { game_.phase = static_cast<int>(value); }},
            {"playmode", [&] { game_.playmode = static_cast<int>(value); }},
            {"side", [&] { game_.side = static_cast<int>(value); }},
            {"redarea", [&] { game_.redarea = static_cast<int>(value); }},
            {"yellowarea", [&] { game_.yellowarea = static_cast<std::int16_t>(value); }},
        };
        const auto found = names.find(w[1]);
        if (found == names.end()) throw ScenarioError("unknown name '" + w[1] + "'");
        found->second();
    }

    // --- dumps

    void dump(const Words& w) {
        if (w.size() > 2) throw ScenarioError("unexpected argument '" + w[2] + "'");
        const std::string what = w.size() == 2 ? w[1] : "";
        if (what.empty()) return dumpState();
        if (what == "history") return dumpHistory();
        if (what == "settings") return dumpSettings();
        if (what == "canvas") return dumpCanvas();
        throw ScenarioError("unknown dump '" + what + "'");
    }

    void dumpState() {
        const Game& g = game_;
        const MainView& v = g.view;
        out_ << (v.label1.empty() ? "status" : "status " + v.label1) << '\n';
        out_ << "turn " << int{g.turn} << " phase " << g.phase << " playmode " << g.playmode << " rollvalue "
             << g.rollvalue << " side " << g.side << " countdown " << g.countdown << '\n';
        out_ << "area red " << g.redarea << " yellow " << g.yellowarea << " labels " << v.label6 << ' ' << v.label7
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
        printCells(out_, g.board);
    }

    void dumpHistory() {
        for (int s = 0; s < kUsedCountScreens; ++s) {
            out_ << "used " << s;
            for (const int count : game_.usedcount[s]) out_ << ' ' << count;
            out_ << '\n';
        }
        for (int k = 0; k < kKeptScreens; ++k) {
            out_ << "screen " << k + 2 << '\n';
            printCells(out_, game_.history[k]);
        }
    }

    void dumpSettings() {
        const Settings& s = game_.settings;
        out_ << "settings option1 " << s.option1 << " combo1 \"" << s.combo1 << "\" combo2 \"" << s.combo2
             << "\" dankai2 " << int{s.dankai2} << " dankai3 " << int{s.dankai3} << " dankai4 " << int{s.dankai4}
             << " dankai5 " << int{s.dankai5} << '\n';
    }

    void dumpCanvas() {
        for (const DrawOp& op : game_.canvas.ops()) {
            out_ << drawKindName(op.kind) << ' ' << formatNumber(op.x1) << ' ' << formatNumber(op.y1) << ' '
                 << formatNumber(op.x2) << ' ' << formatNumber(op.y2) << ' ' << op.colour << '\n';
        }
    }

    std::istream& script_;
    std::ostream& out_;
    ScriptedShell shell_;
    Game game_;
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
