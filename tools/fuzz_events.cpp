// The event fuzzer: input bytes become a stream of events, played on the core as the windows would
// send them, with every invariant checked after every event and tick; then the same stream, written as
// the events' lines, as a scenario script through the runner. Built for libFuzzer (PORUKANO_FUZZ), or
// with PORUKANO_FUZZ_REPLAY as a program that replays files and prints their scripts.
#include "base/event_text.h"
#include "base/line_text.h"
#include "base/question_box.h"
#include "support/invariants.h"
#include "screens/printed_pages.h"
#include "support/played_program.h"
#include "tools/scenario.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef PORUKANO_FUZZ_REPLAY
#include <filesystem>
#include <fstream>
#include <iterator>
#endif

namespace porukano {

namespace {


// The bytes of one input, read from the front; past the end every read gives 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The input's last byte, which is also read in its turn; 0 for no input.
    std::uint8_t last() const { return size_ > 0 ? data_[size_ - 1] : 0; }
    // 0 .. n - 1 from one byte, or from two when n is larger than a byte holds.
    int below(int n) { return (n <= 256 ? byte() : word()) % n; }
    std::uint16_t word() {
        const int low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Coordinates in twips that reach every edge of the windows: on and beside the grid lines, the board's
// frame, the conversion area's ends and its put-down reach, the windows' client areas and beyond, and
// numbers that no window gives but a script may.
double coordinate(Bytes& in) {
    static const std::array<double, 24> edges{0,    -0.5, 99.5, 100,  100.5, 4899.5, 4900, 4900.5,
                                              5000, 6400, 6550, 7900, 8050,  8010,   8550, 8685,
                                              6375, 1e6,  -1e6, 1e12, -1e12, 1e300,  -1e300, 3e9};
    static const std::array<double, 7> nearLine{0, -0.5, 0.5, -10, 10, 150, 149.5};
    const int kind = in.below(8);
    if (kind < 3) return 100 + 300 * in.below(30) + nearLine[static_cast<std::size_t>(in.below(7))];
    if (kind < 5) return in.below(9000) + in.below(2) * 0.5;
    if (kind < 7) return static_cast<std::int16_t>(in.word()) + in.below(4) * 0.25;
    return edges[static_cast<std::size_t>(in.below(static_cast<int>(edges.size())))];
}

// A value of an enum from the one table of its names, so that a new value is played too.
template <typename Enum>
Enum any(Bytes& in) {
    const NameTable<Enum> values = namesOf<Enum>();
    return values[static_cast<std::size_t>(in.below(static_cast<int>(values.size())))].first;
}

MouseButton button(Bytes& in) { return any<MouseButton>(in); }

// The start: each start word of the table or not, from the bits of the input's last byte, so that the
// events of an input stay what they were.
StartOptions startOf(const Bytes& in) {
    StartOptions options;
    for (std::size_t w = 0; w < startWords().size(); ++w) {
        // A class code from the byte itself: the same input starts the same way.
        if (in.last() & (1u << w)) startWords()[w].giveTo(options, in.last() * 37);
    }
    return options;
}

// Texts typed into a combo box: limits, numbers a pupil may type, and odd bytes.
std::string comboText(Bytes& in) {
    static const std::array<const char*, 20> typed{
        "6",  "1",   "3.5", "2.5", "0",  "7",      "",        " 4 ",         "\xEF\xBC\x93", "\xE3\x80\x80\x35",
        "-1", "+6",  ".5",  "6.",  "1e1", "\xEF\xBC", "\xE3\x80", "99999999999999999999999999", "0.9999", "abc"};
    if (in.below(2) == 0) return typed[static_cast<std::size_t>(in.below(static_cast<int>(typed.size())))];
    std::string text;
    for (int n = in.below(24); n > 0; --n) {
        const char c = static_cast<char>(in.byte());
        // One line of a script; the runner keeps the rest verbatim.
        text += c == '\n' || c == '\r' ? ' ' : c;
    }
    return text;
}

// What the windows make of a print: every kind of outcome comes back in turn, so that each message is
// shown some time.
PrintOutcome everyOutcomeInTurn(const Page& page, int& pages) {
    const NameTable<PrintOutcome::Kind> kinds = namesOf<PrintOutcome::Kind>();
    return {kinds[static_cast<std::size_t>(pages++) % kinds.size()].first, page.title + ".pdf"};
}

// When what became of a page comes back, and after how many further events and ticks when later.
enum class Arrival { AtOnce, Later, AfterItsWindow };
constexpr int kArrivals = 3;
constexpr long long kLaterBy = 3;

struct WaitingPrint {
    PrintFinished finished;
    Arrival arrival;
    long long dueAt;  // the count of events and ticks from which it may come later
};

class EventPlayer {
public:
    explicit EventPlayer(const StartOptions& start) : played_(start), checker_(played_.program) {
        played_.shell.printer = [this](const Page& page) { return everyOutcomeInTurn(page, pages_); };
        // What became of a page is handed back here, at once or later (printsArrive).
        played_.printsComeAtOnce = false;
        line("# from the event fuzzer");
        if (const std::string words = startWordsOf(start); !words.empty()) line("start " + words);
        checkNow("the start");
    }

    void playAll(Bytes& in) {
        while (!in.empty() && events_ < kMostEvents) play(in);
        deliverFinalTick();
        // The pages still on their way come at the end.
        while (!waiting_.empty() && !program().hasEnded()) firstArrives();
        checkNow("the end of the events");
        const bool ended = program().hasEnded();
        played_.printsComeAtOnce = true;
        report(checker_.probeNeverStuck(played_), "the never-stuck probe");
        if (ended) return;
        answerInScript(false);
        for (const char* probe : {"# never stuck: whatever is open closes, then レベル１ and a roll", "conv cancel",
                                  "popup cancel", "ok", "menu l1", "die", "wait 200", "die", "dump"}) {
            line(probe);
        }
    }

    std::string script() const {
        std::string text;
        for (const std::string& l : lines_) text += l + '\n';
        return text;
    }
    long long events() const { return events_; }
    long long ticks() const { return ticks_; }

private:
    static constexpr int kMostEvents = 4000;

    const Program& program() const { return played_.program; }
    const GameState& game() const { return program().form1().state(); }

    void play(Bytes& in) {
        switch (in.below(38)) {
            case 0: menu(MenuItem::Sinnki); break;
            case 1: menu(MenuItem::L1); break;
            case 2: menu(MenuItem::L2); break;
            case 3: menu(MenuItem::Omake); break;
            case 4: menu(MenuItem::Settei); break;
            case 5: menu(MenuItem::Gameend); break;
            case 6: menu(static_cast<MenuItem>(static_cast<int>(MenuItem::Gamen1) + in.below(5))); break;
            case 7:
            case 8: die(in); break;
            case 9: key(in); break;
            case 10:
            case 11: mouse(in, PointerWindow::Main, MouseAction::Move); break;
            case 12:
            case 13: mouse(in, PointerWindow::Main, MouseAction::Press); break;
            case 14: mouse(in, PointerWindow::Main, MouseAction::Release); break;
            case 15: send(QuitButtonClick{}); break;
            case 16: caption(in); break;
            case 17: send(CloseBoxClick{PointerWindow::Main}); break;
            case 18: send(PopupClick{any<PopupEntry>(in)}); break;
            case 19:
            case 20: mouse(in, PointerWindow::Conversion, any<MouseAction>(in)); break;
            case 21: conversionButton(in); break;
            case 22: answer(in); break;
            case 23: combo(in); break;
            case 24: settingsChoice(in); break;
            case 25: send(SettingsOkClick{}); break;
            case 26:
            case 27: wait(waitTime(in), true); break;
            case 28: rand(in); break;
            case 29: dump(in); break;
            case 30: lateTick(in); break;
            case 31: deliverFinalTick(); break;
            case 32: roll(); break;
            case 33: placeRolledSquare(in); break;
            case 34:
            case 35: finger(in); break;
            case 36: send(PutDownAt{any<PointerWindow>(in), cell(in), cell(in)}); break;
            default: playOn(in); break;
        }
    }

    // --- a pupil who plays: a few bytes take a game far enough to fill the board and end it

    void roll() {
        clickDie();
        wait(100, true);
        clickDie();
        deliverFinalTick();
    }

    // In a game of rectangles the one that waits may turn first, each way a pupil turns it.
    void turnMaybe(Bytes& in) {
        if (!game().rectangles || !program().form1().view().shape1.visible) return;
        const Rectangle& at = program().form1().view().shape1.place;
        switch (in.below(5)) {
            case 0: send(TurnButtonClick{}); break;
            case 1: send(KeyPress{Key::R, 0}); break;
            case 2: send(MouseEvent{PointerWindow::Main, MouseAction::Press, MouseButton::Right, at.left + 150, at.top + 150}); break;
            case 3:
                send(FingerEvent{PointerWindow::Main, FingerAction::Down, at.left + 150, at.top + 150});
                send(FingerEvent{PointerWindow::Main, FingerAction::Hold});
                send(FingerEvent{PointerWindow::Main, FingerAction::Lift});
                break;
            default: break;
        }
    }

    // A press on one of the valid places of the rolled square or rectangle, when one waits; else anywhere.
    void placeRolledSquare(Bytes& in) {
        turnMaybe(in);
        std::vector<std::pair<int, int>> places;
        const Sides sides = game().waiting();
        if (program().form1().view().shape1.visible) {
            for (int x = 1; x <= kFieldCells; ++x) {
                for (int y = 1; y <= kFieldCells; ++y) {
                    if (isValidPlacement(game().board, x, y, sides, kRed)) places.emplace_back(x, y);
                }
            }
        }
        if (places.empty()) return mouse(in, PointerWindow::Main, MouseAction::Press);
        const auto [x, y] = places[static_cast<std::size_t>(in.below(static_cast<int>(places.size())))];
        const double px = 100 + 300 * (x - 1) + 150;
        const double py = 100 + 300 * (y - 1) + 150;
        switch (in.below(3)) {
            case 0:
                send(MouseEvent{PointerWindow::Main, MouseAction::Move, MouseButton::Left, px, py});
                send(MouseEvent{PointerWindow::Main, MouseAction::Press, MouseButton::Left, px, py});
                break;
            case 1: {
                // A tap in the square's middle.
                send(FingerEvent{PointerWindow::Main, FingerAction::Down, px + 150 * (sides.columns - 1),
                                 py + 150 * (sides.rows - 1)});
                send(FingerEvent{PointerWindow::Main, FingerAction::Lift});
                break;
            }
            default: send(PutDownAt{PointerWindow::Main, x, y}); break;
        }
    }

    // Rolls, the computer's whole turn, and a placement, again and again.
    void playOn(Bytes& in) {
        for (int turns = 1 + in.below(40); turns > 0 && !in.empty(); --turns) {
            roll();
            wait(3000, true);
            placeRolledSquare(in);
        }
    }

    // --- events and their lines

    void line(const std::string& text) { lines_.push_back(text); }

    // The event's line goes into the script whether or not the event reaches its window.
    void send(const Event& event) {
        const std::string text = eventLine(event);
        line(text);
        if (!program().reaches(event)) return;
        const bool asked = program().questionWaiting();
        checker_.before(event);
        played_.play(event);
        if (!asked && program().questionWaiting()) askedAt_ = lines_.size() - 1;
        ++events_;
        checkNow(text);
        printsArrive();
    }

    // The runner answers a message box at once from the answers queued before the line that shows it.
    void answerInScript(bool ok) {
        if (!askedAt_) return;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*askedAt_), eventLine(Answer{ok}));
        askedAt_.reset();
    }

    void menu(MenuItem item) { send(MenuChoice{item}); }

    void clickDie() { send(DieClick{played_.shell.clock.now()}); }

    // A click on the die; a stop's final tick comes at once (as the runner has it) or after later events.
    void die(Bytes& in) {
        const bool finalTickAtOnce = in.below(2) == 0;
        clickDie();
        if (finalTickAtOnce) deliverFinalTick();
    }

    void mouse(Bytes& in, PointerWindow window, MouseAction action) {
        const double x = coordinate(in);
        const double y = coordinate(in);
        send(MouseEvent{window, action, button(in), x, y});
    }

    // A finger's step on either window, pointing some way above its tip or at it, as a pen does.
    void finger(Bytes& in) {
        static const std::array<double, 5> clears{0, 300, 320.5, 1e6, -300};
        const PointerWindow window = any<PointerWindow>(in);
        const FingerAction action = any<FingerAction>(in);
        FingerEvent event{window, action};
        // Only a touch and a move say where the finger is, as their lines do; only a move how far above.
        if (action == FingerAction::Down || action == FingerAction::Move) {
            event.x = coordinate(in);
            event.y = coordinate(in);
        }
        if (action == FingerAction::Move) event.clear = clears[static_cast<std::size_t>(in.below(static_cast<int>(clears.size())))];
        send(event);
    }

    // A cell of either window, on it, at its edges or far off.
    static int cell(Bytes& in) { return in.below(2) == 0 ? in.below(30) - 2 : static_cast<std::int16_t>(in.word()); }

    // A key on the window that has the focus.
    void key(Bytes& in) { send(KeyPress{any<Key>(in), played_.shell.clock.now()}); }

    void caption(Bytes& in) {
        const int k = in.below(kKeptScreens);
        const double x = coordinate(in);
        const double y = coordinate(in);
        send(CaptionPress{k, x, y, button(in)});
    }

    // Every button of the conversion window from the one table of their names, or its close box.
    void conversionButton(Bytes& in) {
        const NameTable<ConversionButton> buttons = namesOf<ConversionButton>();
        const auto which = static_cast<std::size_t>(in.below(static_cast<int>(buttons.size()) + 1));
        if (which == buttons.size()) return send(CloseBoxClick{PointerWindow::Conversion});
        send(ConversionButtonClick{buttons[which].first});
    }

    // The message box that waits is answered; timers may have ticked since it was asked.
    void answer(Bytes& in) {
        const bool ok = in.below(4) != 0;
        if (!program().reaches(Answer{ok})) return;
        const std::string_view asked = program().questionText();
        answerInScript(ok);
        played_.play(Answer{ok});
        ++events_;
        checkNow("the answer");
        // A print that a pupil cancelled sends no page; the end of a print may come all the same.
        if (!ok && asked == questionText(Question::PrintBoard).text) strayPrintEnd();
        printsArrive();
    }

    // A limit typed into either combo box, or a class code (the same odd texts) into its field.
    void combo(Bytes& in) {
        const int which = in.below(3);
        if (which == 2) return send(ClassCodeText{comboText(in)});
        send(ComboText{which + 1, comboText(in)});
    }

    void settingsChoice(Bytes& in) {
        const NameTable<CheckBox> boxes = namesOf<CheckBox>();
        const int what = in.below(1 + static_cast<int>(boxes.size()));
        const bool on = in.below(2) == 1;
        if (what == 0) {
            send(OptionClick{on ? kObstructingStrategy : kRandomStrategy});
        } else {
            send(CheckBoxClick{boxes[static_cast<std::size_t>(what - 1)].first, on});
        }
    }

    // Mostly the short waits of a pupil's clicks, sometimes long enough for a whole computer turn.
    static int waitTime(Bytes& in) {
        const int kind = in.below(4);
        if (kind == 0) return in.below(60);
        if (kind == 1) return 50 * in.below(8);
        if (kind == 2) return in.below(1000);
        return in.word() % 6000;
    }

    void rand(Bytes& in) {
        const double r = in.byte() / 256.0;
        const int times = 1 + in.below(40);
        line("rand " + formatNumber(r) + "x" + std::to_string(times));
        for (int n = 0; n < times; ++n) played_.program.random().queueFixed(r);
    }

    // Dumps change nothing; the runner's second play of the script prints them.
    void dump(Bytes& in) {
        static const std::array<const char*, 12> kinds{
            "dump",       "dump history",  "dump settings", "dump canvas",    "dump conv",      "dump page",
            "dump panel", "dump switches", "dump cursor",   "dump record",    "dump equations", "dump conv-aids"};
        line(kinds[static_cast<std::size_t>(in.below(static_cast<int>(kinds.size())))]);
    }

    // A tick that was already on its way when its timer stopped, or that comes early.
    void lateTick(Bytes& in) { send(TimerTick{any<TimerId>(in)}); }

    // --- time

    void deliverFinalTick() {
        if (program().hasEnded() || !played_.deliverFinalTick()) return;
        ++ticks_;
        checkNow("the final tick of a stop");
    }

    // The posted final tick comes first, then every tick that falls due, in time order.
    void wait(int ms, bool written = false) {
        if (written) line("wait " + std::to_string(ms));
        played_.wait(ms, [this] {
            ++ticks_;
            checkNow("a tick");
            printsArrive();
        });
    }

    // --- what became of the pages: each comes back after the event that sent it, after later
    // events and ticks, or once the window that printed it has closed, the pages taking these in turn;
    // since pages finish in the order they were sent, one that may come waits for those before it

    void printsArrive() {
        for (PrintFinished& sent : played_.shell.finishedPrints) {
            const auto arrival = static_cast<Arrival>(printsSent_++ % kArrivals);
            waiting_.push_back({std::move(sent), arrival, events_ + ticks_ + kLaterBy});
        }
        played_.shell.finishedPrints.clear();
        while (!waiting_.empty() && !program().hasEnded() && mayArrive(waiting_.front())) firstArrives();
    }

    void firstArrives() {
        const PrintFinished finished = waiting_.front().finished;
        waiting_.pop_front();
        send(finished);
    }

    bool mayArrive(const WaitingPrint& w) const {
        const bool later = events_ + ticks_ >= w.dueAt;
        switch (w.arrival) {
            case Arrival::AtOnce: return true;
            case Arrival::Later: return later;
            case Arrival::AfterItsWindow:
                // The main window closes only with the program: its page comes later.
                return w.finished.window == PrintingWindow::Conversion ? !program().form3().view().visible : later;
        }
        return true;
    }

    // The end of a print that no window sent: every outcome for both windows in turn, with file names
    // that hold blanks.
    void strayPrintEnd() {
        static const std::array<const char*, 3> files{"", "/home/先生/ドキュメント/ポルカノ 長方形に変換.pdf", " "};
        const auto n = static_cast<std::size_t>(strayPrints_++);
        const NameTable<PrintingWindow> windows = namesOf<PrintingWindow>();
        const NameTable<PrintOutcome::Kind> kinds = namesOf<PrintOutcome::Kind>();
        send(PrintFinished{windows[n % windows.size()].first, {kinds[n / windows.size() % kinds.size()].first, files[n % files.size()]}});
    }

    // --- checks

    void checkNow(const std::string& after) { report(checker_.check(), after); }

    void report(const std::vector<std::string>& broken, const std::string& after) {
        if (broken.empty()) return;
        std::cerr << "invariant broken after " << after << " (event " << events_ << "):\n";
        for (const std::string& line : broken) std::cerr << "  " << line << '\n';
        std::cerr << "the events as a scenario script:\n" << script() << std::flush;
        std::abort();
    }

    PlayedProgram played_;
    InvariantChecker checker_;
    std::vector<std::string> lines_;
    std::optional<std::size_t> askedAt_;  // the line that showed the message box that waits
    int pages_ = 0;
    std::deque<WaitingPrint> waiting_;  // pages sent whose end has not come, in the order sent
    int printsSent_ = 0;
    int strayPrints_ = 0;
    long long events_ = 0;  // events that reached the program
    long long ticks_ = 0;
};

// The same events as a scenario: the runner must play or refuse them, never crash. A message box there
// needs its answer queued beforehand, so most scripts stop at their first box with exit code 2.
void runAsScenario(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int code = runScenario(in, out, err);
    if (code != 0 && code != 2) {
        std::cerr << "the runner exited " << code << ": " << err.str();
        std::abort();
    }
}

struct Played {
    std::string script;
    long long events = 0;
    long long ticks = 0;
};

Played playInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    EventPlayer player(startOf(in));
    player.playAll(in);
    runAsScenario(player.script());
    return {player.script(), player.events(), player.ticks()};
}

}  // namespace

}  // namespace porukano

#ifndef PORUKANO_FUZZ_REPLAY
namespace {

// What all the inputs of one fuzzing run played, told when libFuzzer ends.
struct Totals {
    long long inputs = 0;
    long long events = 0;
    long long ticks = 0;

    ~Totals() {
        if (inputs > 0) std::fprintf(stderr, "porukano: %lld inputs played %lld events and %lld ticks\n", inputs, events, ticks);
    }
};

Totals totals;

}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto played = porukano::playInput(data, size);
#ifndef PORUKANO_FUZZ_REPLAY
    ++totals.inputs;
    totals.events += played.events;
    totals.ticks += played.ticks;
#else
    (void)played;
#endif
    return 0;
}

#ifdef PORUKANO_FUZZ_REPLAY
// Replays every file given, and every file in every folder given: the seed corpus and the inputs of
// faults once found. With --script, prints the scenario script of each input instead of nothing.
int main(int argc, char** argv) {
    bool printScripts = false;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script") {
            printScripts = true;
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (inputs.empty()) {
        std::cerr << "usage: porukano-fuzz-replay [--script] FILE|FOLDER...\n";
        return 2;
    }
    long long events = 0;
    long long ticks = 0;
    for (const auto& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto played = porukano::playInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        if (printScripts) std::cout << played.script;
        events += played.events;
        ticks += played.ticks;
    }
    std::cerr << "replayed " << inputs.size() << " inputs: " << events << " events and " << ticks << " ticks\n";
    return 0;
}
#endif
