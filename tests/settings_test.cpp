// Unit tests of the typed die limits: reading a number, the check made by OK and the die's limit.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace porukano {
namespace {

struct NumberCase {
    std::string text;
    std::optional<double> value;
};

TEST(ReadNumber, ReadsWhatAPupilTypesAndRefusesTheRest) {
    const NumberCase cases[] = {
        {"3", 3},
        {" 3 ", 3},                // blanks around the number
        {"\t4", 4},
        {"３", 3},                 // full-width digit from a Japanese input method
        {"６", 6},
        {"１．５", 1.5},           // full-width digits and point
        {"\u3000２\u3000", 2},     // ideographic blanks around a full-width digit
        {"1.5", 1.5},
        {".5", 0.5},
        {"6.", 6},
        {"+2", 2},
        {"-1", -1},
        {"－１", -1},              // full-width minus
        {"0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"3a", std::nullopt},
        {"1 2", std::nullopt},     // a blank inside the number
        {"1e3", std::nullopt},     // exponents are not something a pupil types
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readNumber(c.text), c.value) << "text \"" << c.text << '"';
    }
}

struct TextCase {
    std::string text;
    std::string kept;
};

TEST(CheckedLimit, KeepsANumberFromOneToSixAsTypedAndElseGivesSix) {
    const TextCase cases[] = {
        {"1", "1"},
        {"6", "6"},
        {"1.5", "1.5"},  // a fraction stays as typed
        {"３", "３"},     // full-width stays full-width
        {"１．５", "１．５"},
        {" 2 ", " 2 "},
        {"0", "6"},       // below 1 also becomes 6, not 1
        {"0.5", "6"},
        {"-3", "6"},
        {"7", "6"},
        {"6.4", "6"},
        {"", "6"},
        {"abc", "6"},
        {"1e3", "6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkedLimit(c.text), c.kept) << "text \"" << c.text << '"';
    }
}

struct LimitCase {
    std::string text;
    int limit;
};

TEST(DieLimit, RoundsToTheNearestWithHalvesToTheEvenFace) {
    const LimitCase cases[] = {
        {"1", 1},
        {"6", 6},
        {"３", 3},
        {"1.4", 1},
        {"1.6", 2},
        {"1.5", 2},  // halves go to the even neighbour: up here ...
        {"2.5", 2},  // ... and down here
        {"3.5", 4},
        {"4.5", 4},
        {"5.5", 6},
        {"１．５", 2},
        {"0.5", 6},  // texts that OK would replace count as 6
        {"6.4", 6},
        {"0", 6},
        {"7", 6},
        {"", 6},
        {"abc", 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dieLimit(c.text), c.limit) << "text \"" << c.text << '"';
    }
}

TEST(Settings, StartsAtTheDefaultsAndOkChecksBothLimits) {
    Settings settings;
    settings.writeDefaultLimits();
    EXPECT_EQ(settings.option1, kRandomStrategy);
    EXPECT_EQ(settings.combo1, "6");
    EXPECT_EQ(settings.combo2, "6");
    EXPECT_FALSE(settings.dankai2 || settings.dankai3 || settings.dankai4 || settings.dankai5);

    settings.combo1 = "7";
    settings.combo2 = "1.5";
    settings.checkLimits();
    EXPECT_EQ(settings.combo1, "6");
    EXPECT_EQ(settings.combo2, "1.5");

    settings.combo1 = "１";
    settings.combo2 = "";
    settings.checkLimits();
    EXPECT_EQ(settings.combo1, "１");
    EXPECT_EQ(settings.combo2, "6");
}

}  // namespace
}  // namespace porukano
