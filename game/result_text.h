// The result of a game handed in to the teacher, and its short text for a QR code and for typing:
// versioned, in an alphabet without letters that look alike, with two check characters.
#pragma once

#include "screens/shape_judgement.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace porukano {

constexpr int kLargestPupilNumber = 45;  // 出席番号 1..45
constexpr int kMostLifts = 1023;         // more lifts are written as this many
// Dates from the first day of 2024 for 16384 days, to 2068-11-08.
constexpr std::chrono::year_month_day kFirstResultDate{std::chrono::year{2024}, std::chrono::January, std::chrono::day{1}};
constexpr int kResultDays = 16384;

struct ClassResult {
    std::optional<int> classCode;  // 0..9999; none for a game with 学習サポート alone
    std::chrono::year_month_day date = kFirstResultDate;
    int red = 0;      // the cells of each colour as the end of the game counted them
    int yellow = 0;
    int squares = 0;  // the squares red placed
    std::optional<ConversionRecord> conversion;  // once the conversion window was used on that board
    int number = 1;   // 出席番号

    bool operator==(const ClassResult&) const = default;
};

// The text of a result, or why it has none (a field out of range).
struct ResultText {
    std::string text;  // 21 characters in groups of three: "1AB-CDE-..."
    std::string refusal;
};
ResultText encodeResult(const ClassResult& result);

// A result read back from its text, or why the text is no result: a character that is not in the
// alphabet, too short, too long, a typing slip that the check characters catch, another version, or a
// field out of range. Small letters, full-width characters, spaces and dashes are read as typed on a
// tablet; I and L are read as 1, O as 0.
struct ResultReading {
    std::optional<ClassResult> result;
    std::string refusal;
};
ResultReading decodeResult(std::string_view text);

// For the teacher's table: who won ("赤", "黄色" or "引き分け", as the end of the game judged it) and
// what たしかめる found ("たて 8 × よこ 9", ...; nothing before the conversion window was used).
std::string winnerText(const ClassResult& result);
std::string rectangleText(const std::optional<ConversionRecord>& conversion);

}  // namespace porukano
