// The scenario runner: each line of a script is one event or set-up step played on the game's own code.
#include "tools/scenario.h"

#include "base/controls.h"
#include "base/class_dice.h"
#include "base/event_text.h"
#include "base/line_text.h"
#include "game/result_card.h"
#include "support/played_program.h"
#include "support/set_up.h"

#include <cstddef>
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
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
// The names of the runner's own lines, which are no events: time, chance, set-up and dumps.
const std::set<std::string, std::less<>> kRunnerCommands{"wait", "rand", "board", "set", "dump"};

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
        default: throw ScenarioError("bad board cell " + quotedWord(std::string(1, letter)));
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
        const Words words = lineWords(raw);
        if (words.empty()) return;
        if (ended_) throw ScenarioError("the program has ended");
        const bool first = !playedALine_;
        playedALine_ = true;
        if (words[0] == "start") return start(words, first);
        if (kRunnerCommands.count(words[0])) {
            command(words);
        } else {
            playEvent(raw);
        }
        answerQuestion();
        played_->deliverFinalTick();
        if (program().hasEnded() && !ended_) {
            ended_ = true;
            out_ << "ended\n";
        }
    }

    // start WORD...: the program starts as the command line's options with those names start it;
    // only as the first line, before anything has happened.
    void start(const Words& w, bool first) {
        if (w.size() < 2) throw ScenarioError("missing argument to " + quotedWord(w[0]));
        const StartReading reading = readStartWords({w.begin() + 1, w.end()});
        if (!reading.refusal.empty()) throw ScenarioError(reading.refusal);
        if (!first) throw ScenarioError("'start' must be the first line");
        played_ = std::make_unique<PlayedProgram>(reading.options);
    }

    // Any other line is an event's: a click on the die or a key without a time of day happens at the
    // virtual time of day. An answer waits in the queue for its message box.
    void playEvent(const std::string& raw) {
        const EventReading reading = readEventLine(raw, played_->shell.clock.now());
        if (!reading.event) throw ScenarioError(reading.refusal);
        if (const auto* answer = std::get_if<Answer>(&*reading.event)) {
            answers_.push_back(answer->ok);
        } else {
            played_->play(*reading.event);
        }
    }

    // A message box shown by the line gets the next queued answer.
    void answerQuestion() {
        noteToldBox();
        if (!program().questionWaiting()) return;
        lastBox_ = {Sentence(program().questionWording()), true};
        if (answers_.empty()) throw ScenarioError("message box \"" + std::string(program().questionText()) + "\" has no answer");
        const bool ok = answers_.front();
        answers_.pop_front();
        played_->play(Answer{ok});
    }

    // --- lines of the script itself: time, chance, set-up and dumps

    void command(const Words& w) {
        const std::string& command = w[0];
        if (command == "wait") return wait(w);
        if (command == "rand") return rand(w);
        if (command == "board") return expectCount(w, 1), readBoard();
        if (command == "set") return set(w);
        dump(w);
    }

    // --- reading arguments

    static void expectCount(const Words& w, std::size_t count) {
        if (w.size() < count) throw ScenarioError("missing argument to " + quotedWord(w[0]));
        if (w.size() > count) throw ScenarioError("unexpected argument " + quotedWord(w[count]));
    }

    static double number(const std::string& word) {
        const auto value = readNumberWord(word);
        if (!value) throw ScenarioError("bad number " + quotedWord(word));
        return *value;
    }

    static long long wholeNumber(const std::string& word) {
        const auto value = readWholeNumberWord(word);
        if (!value) throw ScenarioError("bad number " + quotedWord(word));
        return *value;
    }

    // --- time and chance

    void wait(const Words& w) {
        expectCount(w, 2);
        const long long ms = wholeNumber(w[1]);
        if (ms < 0) throw ScenarioError("bad number " + quotedWord(w[1]));
        if (ms > kLongestWaitMs) {
            throw ScenarioError("wait " + quotedWord(w[1]) + " is longer than " + std::to_string(kLongestWaitMs) + " ms");
        }
        played_->wait(ms);
    }

    void rand(const Words& w) {
        if (w.size() < 2) throw ScenarioError("missing argument to 'rand'");
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::size_t times = w[i].find('x');
            const double r = number(w[i].substr(0, times));
            const long long count = times == std::string::npos ? 1 : wholeNumber(w[i].substr(times + 1));
            if (r < 0 || r >= 1 || count < 1) throw ScenarioError("bad random value " + quotedWord(w[i]));
            if (count > kMostRepeats) {
                throw ScenarioError(quotedWord(w[i]) + " repeats more than " + std::to_string(kMostRepeats) + " times");
            }
            RandomSource& random = played_->program.random();
            if (random.queuedCount() + static_cast<std::size_t>(count) > kMostQueuedRandomValues) {
                throw ScenarioError("more than " + std::to_string(kMostQueuedRandomValues) + " random values queued");
            }
            for (long long n = 0; n < count; ++n) random.queueFixed(r);
        }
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
        if (!names.count(w[1])) throw ScenarioError("unknown name " + quotedWord(w[1]));
        if (!SetUp(played_->program).set(w[1], wholeNumber(w[2]))) throw ScenarioError(quotedWord(w[1]) + " cannot be " + shortenedWord(w[2]));
    }

    // --- dumps

    void dump(const Words& w) {
        if (w.size() > 2) throw ScenarioError("unexpected argument " + quotedWord(w[2]));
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
        if (what == "conv-refusal") return dumpConversionRefusal();
        if (what == "pointer") return dumpPointer();
        if (what == "ruby") return dumpRuby();
        if (what == "roll") return dumpRoll();
        if (what == "class") return dumpClass();
        if (what == "card") return dumpCard();
        if (what == "card-lines") return dumpCardLines();
        throw ScenarioError("unknown dump " + quotedWord(what));
    }

    void dumpState() {
        const Form1& f = program().form1();
        const GameState& g = f.state();
        const GameRecord& m = program().module1().game;
        const MainView& v = f.view();
        out_ << (v.label1.text().empty() ? "status" : "status " + v.label1.text()) << '\n';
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
        std::istringstream why(aids.label8.text());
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

    // Why the carried block stayed carried at its last put-down, and how many were refused so far.
    void dumpConversionRefusal() {
        const ConversionView& v = program().form3().view();
        const char* why = v.refusal == PutDownRefusal::OutsideArea ? "outside"
                          : v.refusal == PutDownRefusal::OnRed     ? "on-red"
                                                                   : "none";
        out_ << "conv-refusal " << why << " refusals " << v.refusals << '\n';
    }

    // Where keyboard play on the board starts: the cell a pointer was over last; and how many presses
    // could not put the rolled square down (each shakes it on the page).
    void dumpPointer() {
        const Form1& f = program().form1();
        const std::optional<Cell>& cell = f.state().pointer;
        out_ << "pointer " << (cell ? std::to_string(cell->column) + ' ' + std::to_string(cell->row) : "none")
             << " refusals " << f.view().shape1.refusals << '\n';
    }

    // The class code that the dice are drawn from, the field's text, what the main window shows, and
    // how many rolls of each side have stopped in this game.
    void dumpClass() {
        const Settings& s = program().form4().values();
        const Form1& f = program().form1();
        out_ << "class code " << (s.classCode ? classCodeText(*s.classCode) : "none") << " field \"" << s.text1
             << "\" shown \"" << f.view().classCodeLabel.text() << "\" rolls red " << f.state().redRolls << " yellow "
             << f.state().yellowRolls << '\n';
    }

    // The result card of the last game that ended with a class code or the aids: what it says but the
    // date and the pupil's number, and what the conversion window has left on that board.
    void dumpCard() {
        const std::optional<ResultCard> card = program().resultCard();
        if (!card) {
            out_ << "card none\n";
            return;
        }
        const ClassResult& r = card->result;
        out_ << "card game " << card->game << " code " << (r.classCode ? classCodeText(*r.classCode) : "none") << " red "
             << r.red << " yellow " << r.yellow << " squares " << r.squares;
        if (!r.conversion) {
            out_ << " conversion none\n";
            return;
        }
        out_ << " conversion lifts " << r.conversion->lifts << " judged ";
        const std::optional<ShapeJudgement>& j = r.conversion->judged;
        if (!j) {
            out_ << "none\n";
            return;
        }
        const char* kinds[] = {"no-cells", "rectangle", "remainder", "not-rectangle"};
        out_ << kinds[static_cast<int>(j->kind)] << ' ' << j->rows << ' ' << j->columns << ' ' << j->remainder << '\n';
    }

    // The card's lines beside its board as the pupil reads them, with their readings while ふりがな is on;
    // dated the first day a card can hold, since the windows date it on the day it is shown.
    void dumpCardLines() {
        const std::optional<ResultCard> card = program().resultCard();
        if (!card) {
            out_ << "card-lines none\n";
            return;
        }
        for (const Sentence& line : resultCardLines(card->result, card->rectangles)) rubyLine("card", "line", line);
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

    // --- the texts of the shown windows, with their readings while ふりがな is on

    // One line for a text; a text of two lines gives two.
    void rubyLine(std::string_view window, std::string_view control, const Sentence& text) {
        std::istringstream lines(program().form4().values().furigana ? text.ruby() : text.text());
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) out_ << "ruby " << window << ' ' << control << ' ' << line << '\n';
        }
    }

    // The caption and the menu bar, then each control in the design's order with the text it shows now:
    // `shownText` gives it for the controls whose text the game writes, and leaves the rest to the table.
    template <typename ShownText>
    void rubyLines(std::string_view window, const WindowDesign& design, ShownText shownText) {
        rubyLine(window, "caption", Sentence(design.caption));
        for (const MenuEntry& menu : design.menus) {
            if (menu.name != "kiroku" || program().form1().view().aids.shown) rubyLine(window, menu.name, Sentence(menu.text));
        }
        for (const Control& c : design.controls) {
            if (const std::optional<std::vector<Sentence>> texts = shownText(c)) {
                for (const Sentence& text : *texts) rubyLine(window, c.name, text);
            } else {
                rubyLine(window, c.name, Sentence(c.textWording()));
            }
        }
    }

    void dumpRuby() {
        using Texts = std::optional<std::vector<Sentence>>;
        const auto plain = [](const std::string& text) { return Texts{{Sentence(rubyLiteral(text))}}; };
        const auto none = Texts{std::vector<Sentence>{}};
        const MainView& v = program().form1().view();
        rubyLines("Form1", v.aids.shown ? mainDesignWithAids() : mainDesign(), [&](const Control& c) -> Texts {
            const std::string_view name = c.name;
            if (name == "Label1") return Texts{{v.label1}};
            if (name == "Label4" || name == "Label5") return v.areaLabelsVisible ? Texts{} : none;
            if (name == "Label6") return v.areaLabelsVisible ? plain(v.label6) : none;
            if (name == "Label7") return v.areaLabelsVisible ? plain(v.label7) : none;
            if (name == "Frame1") return v.frame1Visible ? Texts{} : none;
            if (name.starts_with("Label3(")) {
                return v.frame1Visible ? plain(v.label3[static_cast<std::size_t>(name[7] - '0')]) : none;
            }
            if (name == "List1") {
                Texts lines{std::vector<Sentence>{}};
                for (const RecordLine& line : v.aids.list1) lines->push_back(Sentence(rubyLiteral(line.text)));
                return lines;
            }
            if (name == "Label8") return Texts{{v.aids.label8}};
            return {};
        });
        // The class code's label stands beside the design's controls, shown only with a code.
        rubyLine("Form1", classCodeLabel().name, v.classCodeLabel);
        if (program().form2().view().visible) rubyLines("Form2", popupDesign(), [](const Control&) { return Texts{}; });
        const Form3& conversion = program().form3();
        if (conversion.view().visible) {
            const ConversionAids& aids = conversion.view().aids;
            rubyLines("Form3", aids.shown ? conversionDesignWithAids() : conversionDesign(), [&](const Control& c) -> Texts {
                if (c.name == "Label2") return plain(aids.label2);
                if (c.name == "Label3") return plain(aids.label3);
                return {};
            });
        }
        const Form4& settings = program().form4();
        if (settings.visible()) {
            rubyLines("Form4", settingsDesign(), [&](const Control& c) -> Texts {
                if (c.name == "Combo1") return plain(settings.values().combo1);
                if (c.name == "Combo2") return plain(settings.values().combo2);
                return {};
            });
        }
        if (!lastBox_) return;
        const MessageBoxDesign& box = messageBoxDesign();
        rubyLine("msgbox", "caption", Sentence(box.caption));
        rubyLine("msgbox", "text", lastBox_->text);
        rubyLine("msgbox", "ok", Sentence(box.ok));
        if (lastBox_->asks) rubyLine("msgbox", "cancel", Sentence(box.cancel));
    }

    // A message box with OK alone that the line showed is the last one shown.
    void noteToldBox() {
        const RecordingShell& shell = played_->shell;
        if (shell.told.size() == toldBoxes_) return;
        toldBoxes_ = shell.told.size();
        lastBox_ = {shell.lastTold, false};
    }

    // The last roll as the dice gave it: たて and よこ in a game of rectangles, else the one number.
    void dumpRoll() {
        const GameState& g = program().form1().state();
        out_ << "roll " << g.side;
        if (g.rectangles) out_ << ' ' << g.secondSide;
        out_ << '\n';
    }

    void dumpPanel() { out_ << (program().form1().view().frame1Visible ? "panel shown\n" : "panel hidden\n"); }

    std::istream& script_;
    std::ostream& out_;
    std::unique_ptr<PlayedProgram> played_;
    std::deque<bool> answers_;
    int lineNumber_ = 0;
    bool ended_ = false;
    bool playedALine_ = false;  // a line other than a comment or a blank has been read
    // The last message box shown: what it said, and whether it asked (OK and Cancel) or told (OK).
    struct MessageBox {
        Sentence text;
        bool asks = false;
    };
    std::optional<MessageBox> lastBox_;
    std::size_t toldBoxes_ = 0;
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
