// Unit tests of the computer's search and strategies for rectangles and squares: how many places a
// rolled rectangle has and where each strategy puts it, on boards worked out by hand.
#include "opponent/strategies.h"
#include "tests/rule_tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace porukano {

// A place as a failure shows it: the top-left cell, then rows x columns.
void PrintTo(const RectanglePlace& p, std::ostream* os) {
    *os << "(" << p.at.x << ", " << p.at.y << ") " << p.sides.rows << "x" << p.sides.columns;
}

namespace {

constexpr Sides sq(int side) { return Sides::square(side); }

struct ChoiceCase {
    const char* what;
    Board board;
    Sides sides;  // as rolled: たて rows, よこ columns
    int places;   // valid places for yellow, both directions counted
    double r;     // the one random value the random strategy draws
    std::optional<RectanglePlace> random;
    std::optional<RectanglePlace> obstructing;
};

// A failing row is named by its reason, not by its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class Choice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, PlacesAndBothStrategies) {
    const ChoiceCase& c = GetParam();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(validPlaceCount(c.board, c.sides, kYellow), c.places);
    EXPECT_EQ(fitsSomewhere(c.board, c.sides, kYellow), c.places > 0);

    RandomSource random;
    random.queueFixed(c.r);
    random.queueFixed(0.999);  // left in the queue: a move draws once at most
    EXPECT_EQ(randomStrategy(c.board, c.sides, kYellow, random), c.random);
    EXPECT_EQ(random.queuedCount(), c.places > 0 ? 1U : 2U) << "random values drawn";
    EXPECT_EQ(obstructingPlace(c.board, c.sides, kYellow), c.obstructing);
}

RectanglePlace at(int x, int y, Sides sides) { return {{x, y}, sides}; }

// Yellow everywhere but a hole of 5 rows and 2 columns at (8, 3), or of 4 rows.
const Board kTallHole = fieldOf({{kYellow, 1, 1, {16, 16}}, {kEmpty, 8, 3, {5, 2}}});
const Board kShortHole = fieldOf({{kYellow, 1, 1, {16, 16}}, {kEmpty, 8, 3, {4, 2}}});
// One yellow cell at (8, 8); a yellow pair at (8, 8) and (8, 9).
const Board kOneYellow = fieldOf({{kYellow, 8, 8, {1, 1}}});
const Board kYellowPair = fieldOf({{kYellow, 8, 8, {2, 1}}});
// A red bar in column 10, rows 4..6, and yellow at (9, 7), diagonally below its foot.
const Board kRedBar = fieldOf({{kRed, 10, 4, {3, 1}}, {kYellow, 9, 7, {1, 1}}});
// Red and yellow one cell apart twice: across the gap (4, 3) on the left, down the gap (12, 4) on the right.
const Board kTwoGaps = fieldOf(
    {{kRed, 3, 3, {1, 1}}, {kYellow, 5, 3, {1, 1}}, {kRed, 12, 3, {1, 1}}, {kYellow, 12, 5, {1, 1}}});
// Yellow's first square of side 3 and red's of side 2.
const Board kFirstSquares = fieldOf({{kYellow, 1, 14, sq(3)}, {kRed, 15, 1, sq(2)}});
// Three squares each, red at the top right and yellow below them.
const Board kThreeEach = fieldOf({{kRed, 15, 1, sq(2)}, {kRed, 12, 1, sq(3)}, {kRed, 12, 4, sq(4)},
                                  {kYellow, 1, 13, sq(4)}, {kYellow, 5, 12, sq(5)}, {kYellow, 10, 11, sq(6)}});
// The two first squares of side 6.
const Board kFirstSixes = fieldOf({{kRed, 11, 1, sq(6)}, {kYellow, 1, 11, sq(6)}});

INSTANTIATE_TEST_SUITE_P(Strategies, Choice, testing::Values(
    ChoiceCase{"a 2x5 fits only turned into a hole 5 tall and 2 wide", kTallHole, {2, 5}, 1, 0.7,
               at(8, 3, {5, 2}), std::nullopt},
    ChoiceCase{"a 2x5 fits in neither direction into a hole 4 tall", kShortHole, {2, 5}, 0, 0.7,
               std::nullopt, std::nullopt},
    // 2x2 at (8, 3) and (8, 6) touch six yellow cells, (8, 4) and (8, 5) four; the second of two.
    ChoiceCase{"a square is not tried turned", kTallHole, sq(2), 4, 0.6, at(8, 6, sq(2)), std::nullopt},
    // Six places lying, then six standing, all with one yellow cell: the 7th is the first standing.
    ChoiceCase{"the rolled direction comes first in the draw", kOneYellow, {1, 2}, 12, 0.5,
               at(7, 7, {2, 1}), std::nullopt},
    ChoiceCase{"the last of the draw is the turned direction's last", kOneYellow, {1, 2}, 12, 0.99,
               at(9, 8, {2, 1}), std::nullopt},
    // Only a standing domino beside the pair touches both cells: (7, 8) and (9, 8).
    ChoiceCase{"the turned direction alone touches two yellow cells", kYellowPair, {1, 2}, 16, 0.75,
               at(9, 8, {2, 1}), std::nullopt},
    // Standing at (9, 4) the rectangle lies along the whole bar; lying, it touches one red cell at most.
    ChoiceCase{"obstructing takes the turned direction along red", kRedBar, {1, 3}, 12, 0, at(6, 7, {1, 3}),
               at(9, 4, {3, 1})},
    // Both gaps give one red cell of contact: lying at (11, 4) is first, though standing (4, 2) is further left.
    ChoiceCase{"obstructing keeps the rolled direction among equals", kTwoGaps, {1, 2}, 22, 0, at(4, 2, {1, 2}),
               at(11, 4, {1, 2})},
    // Of the six places, (1, 12), (2, 12), (4, 14) and (4, 15) touch two yellow cells.
    ChoiceCase{"squares: side 2 beside the first squares", kFirstSquares, sq(2), 6, 0.5, at(4, 14, sq(2)),
               std::nullopt},
    ChoiceCase{"squares: side 3 takes most red at (12, 8)", kThreeEach, sq(3), 14, 0.5, at(7, 9, sq(3)),
               at(12, 8, sq(3))},
    ChoiceCase{"squares: side 6 after two first sixes", kFirstSixes, sq(6), 10, 0.9, at(7, 11, sq(6)),
               at(5, 5, sq(6))}),
    [](const testing::TestParamInfo<ChoiceCase>& row) { return caseName(row.param.what); });

// The search of a square keeps its count with the sentinel for none.
TEST(Strategies, SquareSearchCountsOrSaysNone) {
    EXPECT_EQ(countValidPlaces(kFirstSquares, 2, kYellow), 6);
    EXPECT_EQ(countValidPlaces(kShortHole, 5, kYellow), kNoPlace);
}

}  // namespace
}  // namespace porukano
