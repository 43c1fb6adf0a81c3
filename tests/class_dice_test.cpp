// The class's dice: rolls and lots worked out by hand from the formula of base/class_dice.cpp, the
// properties a class relies on (fair, one sequence per code and side), and the computer's lot.
#include "base/class_dice.h"

#include "base/board.h"
#include "opponent/strategies.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace porukano {
namespace {

struct RollCase {
    int code;
    DieOwner owner;
    int k;
    int limit;
    int value;
};

// key = (code x 4 + sequence) x 2^32 + k with sequence 1 red, 2 yellow; h = splitmix64's first value
// for the key; value = floor((h >> 32) x limit / 2^32) + 1. Worked out with a calculator:
TEST(ClassDice, RollsAsTheFormulaGives) {
    const std::vector<RollCase> rows = {
        {1234, DieOwner::Red, 1, 6, 6},     // key 0x1349'00000001, h >> 32 = 0xef49b390: r = 0.935
        {1234, DieOwner::Red, 2, 6, 1},     // 0x24510ea8: r = 0.142
        {1234, DieOwner::Red, 3, 6, 5},     // 0xcf76310d: r = 0.810
        {1234, DieOwner::Yellow, 1, 6, 5},  // key 0x134a'00000001, 0xccab6374: r = 0.800
        {1234, DieOwner::Yellow, 2, 6, 6},  // 0xf8c904cf: r = 0.972
        {1234, DieOwner::Red, 1, 3, 3},     // red's first r = 0.935 again, with a limit of 3
        {0, DieOwner::Red, 1, 6, 1},        // key 0x1'00000001, 0x204391a6: r = 0.126
        {9999, DieOwner::Yellow, 7, 4, 2},  // key 0x9c3e'00000007, 0x5351db85: r = 0.325
    };
    for (const RollCase& c : rows) {
        EXPECT_EQ(classRoll(c.code, c.owner, c.k, c.limit), c.value)
            << "code " << c.code << (c.owner == DieOwner::Red ? " red" : " yellow") << " roll " << c.k << " limit "
            << c.limit;
    }
}

// Sequence 3: key 0x134b'00000001 gives 0x21b8815b (r = 0.132), 0x134b'00000002 gives 0x5b7e8119
// (r = 0.357); key 0xab'00000005 gives 0x3220cd95 (r = 0.196, of 17 places the 4th).
TEST(ClassDice, LotsAsTheFormulaGives) {
    EXPECT_EQ(classPlaceLot(1234, 1, 4), 1);
    EXPECT_EQ(classPlaceLot(1234, 2, 4), 2);
    EXPECT_EQ(classPlaceLot(42, 5, 17), 4);
}

// A fair die over the rolls of a game: every value of 1..limit as often as the others, within what a
// fair die gives (chi-square with limit - 1 degrees of freedom, far beyond its one-in-a-million
// bound: 24 for 1, 28 for 2, 31 for 3, 33 for 4 and 36 for 5). Neighbouring rolls do not follow each
// other either: the 36 pairs of two rolls in a row are as even (bound 90 for 35 degrees).
double chiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (const int n : counts) total += n;
    const double expected = total / static_cast<double>(counts.size());
    double sum = 0;
    for (const int n : counts) sum += (n - expected) * (n - expected) / expected;
    return sum;
}

TEST(ClassDice, EveryValueEquallyLikely) {
    constexpr int kRolls = 60'000;
    const std::array<double, 7> bound = {0, 0, 24, 28, 31, 33, 36};
    for (const int code : {0, 1234, 9999}) {
        for (const DieOwner owner : {DieOwner::Red, DieOwner::Yellow}) {
            for (int limit = 1; limit <= 6; ++limit) {
                std::vector<int> counts(static_cast<std::size_t>(limit), 0);
                for (int k = 1; k <= kRolls; ++k) {
                    const int value = classRoll(code, owner, k, limit);
                    ASSERT_TRUE(value >= 1 && value <= limit) << value << " with limit " << limit;
                    ++counts[static_cast<std::size_t>(value - 1)];
                }
                if (limit > 1) {
                    EXPECT_LT(chiSquare(counts), bound[static_cast<std::size_t>(limit)]) << "code " << code;
                }
            }
            std::vector<int> pairs(36, 0);
            for (int k = 1; k <= kRolls; ++k) {
                ++pairs[static_cast<std::size_t>(6 * (classRoll(code, owner, k, 6) - 1) + classRoll(code, owner, k + 1, 6) - 1)];
            }
            EXPECT_LT(chiSquare(pairs), 90) << "pairs of code " << code;
        }
    }
}

TEST(ClassDice, LotsEquallyLikely) {
    for (const int count : {2, 4, 7, 40}) {
        std::vector<int> counts(static_cast<std::size_t>(count), 0);
        for (int move = 1; move <= 2000 * count; ++move) {
            const int pick = classPlaceLot(1234, move, count);
            ASSERT_TRUE(pick >= 1 && pick <= count) << pick << " of " << count;
            ++counts[static_cast<std::size_t>(pick - 1)];
        }
        // One in a million for 1, 3, 6 and 39 degrees of freedom: 24, 31, 38 and 96.
        const double bound = count == 2 ? 24 : count == 4 ? 31 : count == 7 ? 38 : 96;
        EXPECT_LT(chiSquare(counts), bound) << count << " places";
    }
}

// The first 16 rolls of a code, as a word of digits.
std::string firstRolls(int code, DieOwner owner) {
    std::string rolls;
    for (int k = 1; k <= 16; ++k) rolls += static_cast<char>('0' + classRoll(code, owner, k, 6));
    return rolls;
}

// Every code of four digits deals its class a game of its own, and red and yellow dice of their own.
TEST(ClassDice, EveryCodeItsOwnGame) {
    std::set<std::string> seen;
    for (int code = 0; code <= kLargestClassCode; ++code) {
        const std::string red = firstRolls(code, DieOwner::Red);
        EXPECT_NE(red, firstRolls(code, DieOwner::Yellow)) << "code " << code;
        EXPECT_TRUE(seen.insert(red).second) << "code " << code << " rolls as an earlier code: " << red;
    }
}

// The computer's lot decides among the places of the largest contact, asked once a move. The board:
// yellow's first square of 3 at the bottom left, red's of 2 at the top right, and a roll of 2: four
// places touch yellow along 2 cells, (1, 12), (2, 12), (4, 14) and (4, 15) in scan order.
TEST(ClassDice, TheComputersLotPicksAmongItsBestPlaces) {
    Board board{};
    resetField(board);
    fillCells(board, 1, 14, 3, kYellow);
    fillCells(board, 15, 1, 2, kRed);
    const Sides two = Sides::square(2);
    const std::array<RectanglePlace, 4> best = {RectanglePlace{{1, 12}, two}, RectanglePlace{{2, 12}, two},
                                                RectanglePlace{{4, 14}, two}, RectanglePlace{{4, 15}, two}};
    for (int pick = 1; pick <= 4; ++pick) {
        std::vector<int> asked;
        const auto place = randomStrategy(board, two, kYellow, [&](int count) {
            asked.push_back(count);
            return pick;
        });
        EXPECT_EQ(asked, std::vector<int>{4}) << "one lot among the four best places";
        EXPECT_EQ(place, best[static_cast<std::size_t>(pick - 1)]);
    }
    // Code 1234's first two lots among four: 1 and 2, as worked out above.
    const auto classLot = [](int move) { return [move](int count) { return classPlaceLot(1234, move, count); }; };
    EXPECT_EQ(randomStrategy(board, two, kYellow, classLot(1)), best[0]);
    EXPECT_EQ(randomStrategy(board, two, kYellow, classLot(2)), best[1]);
}

// The field and the start words read a code as a teacher types it, and refuse what is no code.
TEST(ClassDice, ReadsATypedCode) {
    const std::vector<std::pair<std::string, std::optional<int>>> rows = {
        {"1234", 1234},     {"0", 0},          {"42", 42},         {"0042", 42},      {"9999", 9999},
        {" 7\t", 7},        {"\xE3\x80\x80" "12", 12},            {"１２３４", 1234}, {"０", 0},
        {"", std::nullopt}, {" ", std::nullopt}, {"10000", std::nullopt}, {"00001", std::nullopt},
        {"-1", std::nullopt}, {"+1", std::nullopt}, {"12 34", std::nullopt}, {"1.0", std::nullopt},
        {"12a", std::nullopt}, {"\xEF\xBC", std::nullopt}, {"１２３４５", std::nullopt},
    };
    for (const auto& [typed, code] : rows) EXPECT_EQ(readClassCode(typed), code) << '"' << typed << '"';
    EXPECT_EQ(classCodeText(42), "0042");
    EXPECT_EQ(classCodeText(0), "0000");
    EXPECT_EQ(classCodeText(9999), "9999");
}

// The address a tablet joins by: the code with its four digits, aids=1 with the aids, after a query the
// address may already have; and the addresses that cannot be given.
TEST(ClassDice, AddressToJoinTheClass) {
    EXPECT_EQ(classAddress("https://school.example/porukano/", 42, false), "https://school.example/porukano/?code=0042");
    EXPECT_EQ(classAddress("https://school.example/porukano/", 1234, true), "https://school.example/porukano/?code=1234&aids=1");
    EXPECT_EQ(classAddress("http://10.0.0.5:8080/index.html?lang=ja", 0, false), "http://10.0.0.5:8080/index.html?lang=ja&code=0000");
    EXPECT_EQ(siteAddressRefusal("https://school.example/porukano/"), "");
    for (const char* refused : {"", "https://", "school.example/porukano", "ftp://school.example/", "javascript:alert(1)",
                                "https://school.example/a b", "https://school.example/\n", "https://school.example/#top"}) {
        EXPECT_NE(siteAddressRefusal(refused), "") << refused;
    }
}

}  // namespace
}  // namespace porukano
