// The guards that ordinary play never trips: a tick that comes after its timer stopped, a final tick
// of a stop that comes twice, late or unasked, the reseed of the die from the clock, and the generator's
// own numbers. A shell holds every tick back, so the test delivers them late and out of order.
#include "support/invariants.h"
#include "support/played_program.h"
#include "support/set_up.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <cstdint>
#include <string>
#include <vector>

namespace porukano {
namespace {

// A row's reason as a test name: "the die stopping" becomes TheDieStopping.
template <typename Case>
std::string rowName(const testing::TestParamInfo<Case>& row) {
    std::string name;
    bool wordStart = true;
    for (const char* c = row.param.what; *c; ++c) {
        if (*c == '\'') continue;
        const bool letter = std::isalnum(static_cast<unsigned char>(*c));
        if (letter) name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = !letter;
    }
    return name;
}

// Everything a tick could change, to tell that a tick changed nothing.
struct Fingerprint {
    GameState state;
    MainView view;
    GameRecord record;

    bool operator==(const Fingerprint&) const = default;
};

// The program whose ticks come only when the test sends them, late and out of order as it likes; the
// clock shows what the test sets.
class Game {
public:
    void start(GameMode mode) {
        static constexpr std::array<MenuItem, 3> items{MenuItem::L1, MenuItem::L2, MenuItem::Omake};
        play(MenuChoice{items[static_cast<std::size_t>(mode)]});
    }
    void clickDie() { play(DieClick{clock}); }
    void tick(TimerId timer) { play(TimerTick{timer}); }
    // Ticks a running timer until it stops, as its timer would.
    void tickUntilStopped(TimerId timer) {
        for (int n = 0; n < 100 && state().interval(timer) != 0; ++n) tick(timer);
    }
    void finalTick() { play(FinalDieTick{}); }
    void queue(std::vector<double> values) {
        for (const double r : values) played.program.random().queueFixed(r);
    }
    // Red's corner square of the opening, of the side that the second value gives.
    void openingRoll(double first, double last) {
        queue({first, last});
        clickDie();
        tick(TimerId::Timer1);
        clickDie();
        finalTick();
    }

    const GameState& state() const { return played.program.form1().state(); }

    Fingerprint fingerprint() const {
        const Form1& f = played.program.form1();
        return {f.state(), f.view(), played.program.module1().game};
    }

    PlayedProgram played;
    InvariantChecker checker{played.program};
    long long clock = 0;

private:
    void play(const Event& event) {
        checker.before(event);
        played.play(event);
        for (const std::string& broken : checker.check()) ADD_FAILURE() << broken;
    }
};

// --- a tick that comes after its timer stopped changes nothing

struct StoppedTimersCase {
    const char* what;
    void (*reach)(Game&);
};
void PrintTo(const StoppedTimersCase& row, std::ostream* out) { *out << row.what; }

class LateTick : public testing::TestWithParam<StoppedTimersCase> {};

TEST_P(LateTick, OfAStoppedTimerChangesNothing) {
    Game game;
    GetParam().reach(game);
    // Whatever a tick rolls differs from what the die shows now.
    game.queue({0.99, 0.01, 0.99, 0.01});
    for (const TimerId timer : kTimers) {
        if (game.state().interval(timer) != 0) continue;
        SCOPED_TRACE("Timer" + std::to_string(static_cast<int>(timer) + 1));
        const Fingerprint before = game.fingerprint();
        game.tick(timer);
        EXPECT_TRUE(game.fingerprint() == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Guards, LateTick, testing::Values(
    // The stop click has set Timer1 to 0; its final tick has not come yet.
    StoppedTimersCase{"the player's die stopping", [](Game& g) {
        g.start(GameMode::Level1);
        g.queue({0.3});
        g.clickDie();
        g.tick(TimerId::Timer1);
        g.clickDie();
    }},
    // Timer1 and then Timer2 have stopped themselves; the turn is back with the player.
    StoppedTimersCase{"the computer's first square placed", [](Game& g) {
        g.start(GameMode::Level2);
        g.openingRoll(0.3, 0.25);
        g.queue(std::vector<double>(30, 0.5));
        g.tickUntilStopped(TimerId::Timer1);
        g.tickUntilStopped(TimerId::Timer2);
    }},
    // A full board: the roll finds no place and Timer4 counts down alone.
    StoppedTimersCase{"the player's no-place countdown", [](Game& g) {
        g.start(GameMode::Level1);
        Board full{};
        for (int x = 1; x <= kFieldCells; ++x) {
            for (int y = 1; y <= kFieldCells; ++y) full[x][y] = kRed;
        }
        SetUp setUp(g.played.program);
        setUp.board(full);
        setUp.set("phase", kNormalPlay);
        g.checker.afterSetUp(true);
        g.openingRoll(0.5, 0.5);
        g.tick(TimerId::Timer4);
    }},
    StoppedTimersCase{"a game ended by the quit button", [](Game& g) {
        g.start(GameMode::Level1);
        g.openingRoll(0.3, 0.25);
        g.played.play(QuitButtonClick{});
    }}),
    rowName<StoppedTimersCase>);

// --- the final tick of a stop: once, and only for a stop of the game that is running

struct FinalTickCase {
    const char* what;
    void (*reach)(Game&);  // ends where one more final tick arrives
};
void PrintTo(const FinalTickCase& row, std::ostream* out) { *out << row.what; }

class FinalTick : public testing::TestWithParam<FinalTickCase> {};

TEST_P(FinalTick, ThatNoStopAwaitsChangesNothing) {
    Game game;
    GetParam().reach(game);
    game.queue({0.99, 0.01});
    const Fingerprint before = game.fingerprint();
    game.finalTick();
    EXPECT_TRUE(game.fingerprint() == before);
}

INSTANTIATE_TEST_SUITE_P(Guards, FinalTick, testing::Values(
    FinalTickCase{"after the one of its stop", [](Game& g) {
        g.start(GameMode::Level1);
        g.openingRoll(0.3, 0.25);
        EXPECT_EQ(g.played.shell.finalTicksPosted, 1);
    }},
    // Two stop clicks before the tick came post two ticks; the first one has done the post-roll step.
    FinalTickCase{"after two stop clicks", [](Game& g) {
        g.start(GameMode::Level1);
        g.queue({0.3, 0.25});
        g.clickDie();
        g.tick(TimerId::Timer1);
        g.clickDie();
        g.clickDie();
        g.finalTick();
        EXPECT_EQ(g.played.shell.finalTicksPosted, 2);
    }},
    // The new game drops the stop of the old one: its tick must not give the new game a square.
    FinalTickCase{"after a new game started between the stop and its tick", [](Game& g) {
        g.start(GameMode::Level1);
        g.queue({0.3});
        g.clickDie();
        g.tick(TimerId::Timer1);
        g.clickDie();
        g.start(GameMode::Level1);
    }},
    FinalTickCase{"while the die rolls", [](Game& g) {
        g.start(GameMode::Level1);
        g.queue({0.3});
        g.clickDie();
        g.tick(TimerId::Timer1);
    }},
    FinalTickCase{"with no roll at all", [](Game& g) { g.start(GameMode::Level2); }}),
    rowName<FinalTickCase>);

// --- the die is reseeded from the clock at the start of every roll

struct ReseedCase {
    const char* what;
    long long clock;                   // milliseconds since midnight at the start click
    void (*before)(RandomSource&);     // where the generator stood before the roll
    std::array<int, 4> rolls;          // three ticks and the final tick: floor(r * 6 + 1) of splitmix64(clock)
};
void PrintTo(const ReseedCase& row, std::ostream* out) { *out << row.what; }

class Reseed : public testing::TestWithParam<ReseedCase> {};

TEST_P(Reseed, MakesTheRollThatOfTheClock) {
    const ReseedCase& c = GetParam();
    Game game;
    c.before(game.played.program.random());
    game.start(GameMode::Level1);
    game.clock = c.clock;
    game.clickDie();
    std::array<int, 4> rolled{};
    for (std::size_t n = 0; n < 3; ++n) {
        game.tick(TimerId::Timer1);
        rolled[n] = game.state().rollvalue;
    }
    game.clickDie();
    game.finalTick();
    rolled[3] = game.state().side;
    EXPECT_EQ(rolled, c.rolls) << c.what;
}

// The rolls were worked out apart from the program, from splitmix64's definition.
INSTANTIATE_TEST_SUITE_P(Guards, Reseed, testing::Values(
    ReseedCase{"noon, the generator fresh", 43'200'000, [](RandomSource&) {}, {2, 5, 6, 6}},
    ReseedCase{"noon, the generator moved on", 43'200'000, [](RandomSource& r) { for (int n = 0; n < 3; ++n) r.next(); },
               {2, 5, 6, 6}},
    ReseedCase{"noon, the generator reseeded elsewhere", 43'200'000, [](RandomSource& r) { r.reseed(12345); },
               {2, 5, 6, 6}},
    ReseedCase{"one millisecond later", 43'200'001, [](RandomSource&) {}, {3, 4, 2, 6}}),
    rowName<ReseedCase>);

// --- the generator's numbers: splitmix64's outputs, top 53 bits, worked out apart from the program

struct GeneratorCase {
    std::uint64_t seed;
    std::array<std::uint64_t, 4> top53;  // each r is top53 / 2^53
};
void PrintTo(const GeneratorCase& row, std::ostream* out) { *out << "seed " << row.seed; }

class Generator : public testing::TestWithParam<GeneratorCase> {};

TEST_P(Generator, GivesSplitmix64sNumbers) {
    RandomSource random(GetParam().seed);
    for (const std::uint64_t top : GetParam().top53) EXPECT_EQ(random.next(), static_cast<double>(top) * 0x1.0p-53);
}

INSTANTIATE_TEST_SUITE_P(Guards, Generator, testing::Values(
    // 0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4, 0x06c45d188009454f, 0xf88bb8a8724c81ec
    GeneratorCase{0, {7956156453446585, 3886858653415212, 238094247788840, 8744927430068624}},
    GeneratorCase{1, {5103132997656651, 6717404888216029, 8746015278458442, 4002432008702041}},
    GeneratorCase{12345, {1198675092388386, 1844824227373695, 1076743864589518, 1586328182163432}},
    GeneratorCase{~std::uint64_t{0}, {8051922005355685, 8219944852094672, 1976917772619344, 3839178615387440}}));

// Fixed values come first, in order, and the generator goes on where it was.
TEST(Generator, HandsOutQueuedValuesFirst) {
    RandomSource random(0);
    random.queueFixed(0.25);
    random.queueFixed(0.5);
    EXPECT_EQ(random.next(), 0.25);
    EXPECT_EQ(random.next(), 0.5);
    EXPECT_EQ(random.next(), 7956156453446585 * 0x1.0p-53);
}

}  // namespace
}  // namespace porukano
