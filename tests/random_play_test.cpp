// Random play: long scripts of random events, mode starts, rolls, presses anywhere, settings and waits,
// never break what every state must keep: the border ring, the cell codes, areas that match the board.
#include "tools/scenario.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One random event of a pupil or a teacher, as a scenario line; rolls, waits and presses are the most
// common, so that games run long and reach their ends on their own.
std::string randomEvent(std::mt19937& chance) {
    auto pick = [&chance](int n) { return static_cast<int>(chance() % static_cast<unsigned>(n)); };
    auto twips = [&] { return std::to_string(pick(5400) - 200) + (pick(4) == 0 ? ".5" : ""); };
    static const std::vector<std::string> limits{"6", "1", "3", "2.5", "0", "7", "abc", "", "３", "-1"};
    static const std::vector<std::string> buttons{"left", "right", "middle"};
    const int kind = pick(100);
    if (kind < 2) return pick(3) == 0 ? "menu omake" : pick(2) == 0 ? "menu l1" : "menu l2";
    if (kind < 3) return "quit-button";
    if (kind < 5) {
        return "menu settei\ncombo1 " + limits[pick(10)] + "\ncombo2 " + limits[pick(10)] + "\noption1 " +
               std::to_string(pick(2)) + "\ncheck dankai2 " + std::to_string(pick(2)) + "\nok";
    }
    if (kind < 6) return "menu sinnki";
    if (kind < 8) return "rand " + std::to_string(pick(1000) / 1000.0) + "x" + std::to_string(1 + pick(40));
    if (kind < 30) return "die";
    if (kind < 50) return "wait " + std::to_string(10 * pick(150));
    if (kind < 60) return "move " + twips() + " " + twips();
    const std::string x = twips(), y = twips();
    return "move " + x + " " + y + "\npress " + x + " " + y + " " + buttons[pick(3)];
}

struct Dump {
    int turn = 0, rollvalue = 0, side = 0, playmode = 0;
    int red = 0, yellow = 0;  // the areas the game holds
    int redCells = 0, yellowCells = 0;
    std::set<char> letters;
};

// Reads the dump blocks of the runner's output.
std::vector<Dump> readDumps(const std::string& output) {
    std::vector<Dump> dumps;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "turn") {
            dumps.emplace_back();
            std::string skip;
            words >> dumps.back().turn >> skip >> skip >> skip >> dumps.back().playmode >> skip >>
                dumps.back().rollvalue >> skip >> dumps.back().side;
        } else if (word == "area" && !dumps.empty()) {
            std::string skip;
            words >> skip >> dumps.back().red >> skip >> dumps.back().yellow;
        } else if (word == "board" && !dumps.empty()) {
            for (int row = 0; row < 16 && std::getline(lines, line); ++row) {
                for (const char c : line) {
                    dumps.back().letters.insert(c);
                    dumps.back().redCells += c == 'R';
                    dumps.back().yellowCells += c == 'Y';
                }
            }
        }
    }
    return dumps;
}

TEST(RandomPlay, KeepsTheBoardAndTheAreasSound) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 chance(seed);
        std::ostringstream script;
        script << "menu l1\n";
        for (int event = 0; event < 400; ++event) script << randomEvent(chance) << "\ndump\n";
        std::istringstream in(script.str());
        std::ostringstream out, err;
        ASSERT_EQ(porukano::runScenario(in, out, err), 0) << "seed " << seed << ": " << err.str();

        for (const Dump& d : readDumps(out.str())) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            EXPECT_TRUE(d.turn == 0 || d.turn == 2 || d.turn == 3 || d.turn == 10) << d.turn;
            EXPECT_TRUE(d.rollvalue >= 0 && d.rollvalue <= 6) << d.rollvalue;
            EXPECT_TRUE(d.side >= 0 && d.side <= 6) << d.side;
            for (const char c : d.letters) EXPECT_NE(std::string(".RY").find(c), std::string::npos) << c;
            // Outside the Bonus mode every cell comes from a counted square.
            if (d.playmode != 254) {
                EXPECT_EQ(d.red, d.redCells);
                EXPECT_EQ(d.yellow, d.yellowCells);
            }
        }
    }
}

}  // namespace
