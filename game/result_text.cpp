// The result's text. Its frame, kept by every version: the first character names the version, the
// last two are check characters over all the others. Version 1 then holds 90 bits, in 18 characters
// of five bits each, most significant first:
//
//   class code + 1 (0 for none)  14 | days since 2024-01-01  14 | red's cells   9 | yellow's cells 9
//   red's squares                 9 | 出席番号                 6 | conversion    3 | rows           5
//   columns                       5 | remainder                5 | lifts        10 | always 0       1
//
// conversion: 0 the window was not used on the board, 1 used without たしかめる, 2 no red cell, 3 a
// rectangle, 4 a rectangle with a remainder, 5 not yet a rectangle. The code and the date come first,
// so the cards of one lesson all begin alike. Characters are Crockford's base 32 (digits and the
// capitals without I, L, O and U). The check characters make the text a word of a Reed-Solomon code
// over GF(32) (x^5 + x^2 + 1, generator (x - a)(x - a^2)): any slip in one or two characters, and so
// every swap of two, changes the check, and a made-up text passes it once in 1024 times.
//
// The board itself is not in the text: its 256 cells of three kinds would take 82 characters more,
// five times the text, too many for a pupil to type; the card shows it as a picture, and the
// teacher's table has no column for it.
#include "game/result_text.h"

#include "base/class_dice.h"
#include "base/module1.h"

#include <algorithm>
#include <array>
#include <vector>

namespace porukano {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr char kVersion = '1';
constexpr int kVersionSymbols = 21;  // the version, 18 of fields and 2 of the check
constexpr int kLongestWord = 31;     // the check holds for words of up to 31 characters
constexpr std::size_t kLongestText = 160;  // bytes: every spacing and full-width form of 21 characters fits
constexpr int kGroup = 3;            // characters between the dashes
constexpr int kLargestSide = kShapeGridCells - 2;  // rows or columns of the widest conversion area
constexpr int kFieldArea = kFieldCells * kFieldCells;  // cells of the playing area

// The widths of version 1's fields, in their order.
enum Field : int { Code, Date, Red, Yellow, Squares, Number, Conversion, Rows, Columns, Remainder, Lifts, Spare };
constexpr std::array<int, 12> kWidths = {14, 14, 9, 9, 9, 6, 3, 5, 5, 5, 10, 1};

// What the conversion field says: not used, used without たしかめる, or a judgement of kJudged.
enum ConversionState : int { NotUsed, NotJudged, FirstJudged };
constexpr std::array<ShapeKind, 4> kJudged = {ShapeKind::NoCells, ShapeKind::Rectangle, ShapeKind::RectangleWithRemainder,
                                              ShapeKind::NotRectangle};
constexpr int kLastState = FirstJudged + static_cast<int>(kJudged.size()) - 1;

constexpr const char* kTooLong = "長すぎます。結果は 21 文字です。";

// --- arithmetic of GF(32) and the check

int gfMultiply(int a, int b) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        if (a & 0x20) a ^= 0x25;
    }
    return product;
}

// The two check symbols of `symbols`: the remainder of symbols(x) x^2 divided by x^2 + 6x + 8, the
// generator (x - 2)(x - 4) with a = 2.
std::array<int, 2> checkSymbols(const std::vector<int>& symbols) {
    int high = 0, low = 0;
    for (const int s : symbols) {
        const int feedback = s ^ high;
        high = low ^ gfMultiply(feedback, 6);
        low = gfMultiply(feedback, 8);
    }
    return {high, low};
}

// Whether the whole word, check included, has the roots a and a^2.
bool checkHolds(const std::vector<int>& symbols) {
    for (const int root : {2, 4}) {
        int value = 0;
        for (const int s : symbols) value = gfMultiply(value, root) ^ s;
        if (value != 0) return false;
    }
    return true;
}

// --- the fields as bits

class BitWriter {
public:
    void put(int value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) bits_.push_back((value >> bit) & 1);
    }
    std::vector<int> symbols() const {
        std::vector<int> out;
        for (std::size_t at = 0; at < bits_.size(); at += 5) {
            int s = 0;
            for (std::size_t b = at; b < at + 5; ++b) s = s * 2 + (b < bits_.size() ? bits_[b] : 0);
            out.push_back(s);
        }
        return out;
    }

private:
    std::vector<int> bits_;
};

class BitReader {
public:
    explicit BitReader(const std::vector<int>& symbols) : symbols_(symbols) {}
    int take(int width) {
        int value = 0;
        for (int n = 0; n < width; ++n, ++at_) {
            const int s = symbols_[at_ / 5];
            value = value * 2 + ((s >> (4 - at_ % 5)) & 1);
        }
        return value;
    }

private:
    const std::vector<int>& symbols_;
    std::size_t at_ = 0;
};

int stateOf(const std::optional<ConversionRecord>& conversion) {
    if (!conversion) return NotUsed;
    if (!conversion->judged) return NotJudged;
    const auto kind = std::find(kJudged.begin(), kJudged.end(), conversion->judged->kind);
    return FirstJudged + static_cast<int>(kind - kJudged.begin());
}

std::optional<ConversionRecord> conversionOf(int state, int rows, int columns, int remainder, int lifts) {
    if (state == NotUsed) return std::nullopt;
    ConversionRecord record{std::nullopt, lifts};
    if (state >= FirstJudged) {
        record.judged = ShapeJudgement{kJudged[static_cast<std::size_t>(state - FirstJudged)], rows, columns, remainder};
    }
    return record;
}

// --- the ranges, the same for writing and reading

bool within(int value, int low, int high) { return value >= low && value <= high; }

// Why a judgement cannot be what たしかめる said, or nothing: a rectangle of the conversion area, with
// at most the board's cells, and zeros where the kind has no sides.
std::optional<std::string> judgementRefusal(const ShapeJudgement& j) {
    const bool sized = j.kind == ShapeKind::Rectangle || j.kind == ShapeKind::RectangleWithRemainder;
    const bool fits = sized ? within(j.rows, 1, kLargestSide) && within(j.columns, 1, kLargestSide) &&
                                  j.rows * j.columns + j.remainder <= kFieldArea
                            : j.rows == 0 && j.columns == 0;
    const bool remainderFits = j.kind == ShapeKind::RectangleWithRemainder
                                   ? j.remainder >= 1 && j.remainder < std::max(j.rows, j.columns)
                                   : j.remainder == 0;
    if (fits && remainderFits) return std::nullopt;
    return "たしかめた長方形の大きさがありえません。";
}

std::optional<std::string> refusalOf(const ClassResult& r) {
    if (r.classCode && !within(*r.classCode, 0, kLargestClassCode)) {
        return "授業コードが 0000〜9999 ではありません。";
    }
    if (!r.date.ok()) return "日付がありえません。";
    const auto day = (sys_days{r.date} - sys_days{kFirstResultDate}).count();
    if (day < 0 || day >= kResultDays) return "日付が 2024年1月1日〜2068年11月8日 ではありません。";
    if (!within(r.red, 0, kFieldArea) || !within(r.yellow, 0, kFieldArea) || r.red + r.yellow > kFieldArea) {
        return "赤と黄色の広さが盤の 256 ますをこえています。";
    }
    if (!within(r.squares, 0, r.red)) return "赤の正方形の数が赤の広さより多くなっています。";
    if (!within(r.number, 1, kLargestPupilNumber)) return "出席番号が 1〜45 ではありません。";
    if (r.conversion) {
        if (r.conversion->lifts < 0) return "持ち上げた回数がありえません。";
        if (r.conversion->judged) return judgementRefusal(*r.conversion->judged);
    }
    return std::nullopt;
}

// --- the typed text to symbols

// The code point at `at` of UTF-8 text, moving `at` past it; 0xFFFD for a broken sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char first = byte(at++);
    if (first < 0x80) return first;
    const int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    char32_t c = first & (0x3F >> extra);
    for (int n = 0; n < extra; ++n) {
        if ((byte(at) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(at++) & 0x3F);
    }
    return c;
}

bool isSpacing(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '-' || c == U'\u3000' || c == U'\u30FC' ||
           c == U'\uFF70' || c == U'\u2212' || (c >= U'\u2010' && c <= U'\u2015');
}

// A full-width form as its ASCII character.
char32_t narrowed(char32_t c) { return c >= U'\uFF01' && c <= U'\uFF5E' ? c - 0xFF01 + '!' : c; }

// The symbol of a typed character, or -1: small letters as capitals.
int symbolOf(char32_t c) {
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    if (c > 0x7F) return -1;
    const std::size_t at = kAlphabet.find(static_cast<char>(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

struct Symbols {
    std::vector<int> values;
    std::string refusal;
};

Symbols symbolsOf(std::string_view text) {
    if (text.size() > kLongestText) return {{}, kTooLong};
    Symbols out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        const char32_t c = narrowed(nextCodePoint(text, at));
        if (isSpacing(c)) continue;
        const int s = symbolOf(c);
        if (s < 0) {
            const bool shown = c >= 0x20 && c != 0x7F && c != 0xFFFD;
            return {{}, shown ? "「" + std::string(text.substr(from, at - from)) + "」は結果に使わない文字です。"
                              : "結果に使わない文字があります。"};
        }
        out.values.push_back(s);
    }
    return out;
}

std::string grouped(const std::vector<int>& symbols) {
    std::string text;
    for (std::size_t n = 0; n < symbols.size(); ++n) {
        if (n > 0 && n % kGroup == 0) text += '-';
        text += kAlphabet[static_cast<std::size_t>(symbols[n])];
    }
    return text;
}

// Why typed symbols are no checked word of version 1, or nothing: none at all, too few or too many,
// a slip, or a word of another version.
std::optional<std::string> frameRefusal(const std::vector<int>& symbols) {
    const int count = static_cast<int>(symbols.size());
    if (count == 0) return "文字がありません。";
    if (symbols[0] != static_cast<int>(kAlphabet.find(kVersion))) {
        if (count > kLongestWord) return kTooLong;
        if (count < 3 || !checkHolds(symbols)) return "ポルカノの結果ではありません。";
        const std::string version(1, kAlphabet[static_cast<std::size_t>(symbols[0])]);
        return "ほかの版（" + version + "）のポルカノの結果なので、読めません。";
    }
    if (count < kVersionSymbols) return "文字が足りません（21 文字のうち " + std::to_string(count) + " 文字）。";
    if (count > kVersionSymbols) return kTooLong;
    if (!checkHolds(symbols)) return "打ちまちがいがあります。もう一度たしかめてください。";
    return std::nullopt;
}

// The result that a checked word of version 1 holds, or why its fields hold none: each field in its
// range, and zeros where a field does not apply, so that one result has one text.
ResultReading fieldsOf(const std::vector<int>& symbols) {
    BitReader bits(symbols);
    bits.take(5);
    std::array<int, 12> v{};
    for (std::size_t f = 0; f < v.size(); ++f) v[f] = bits.take(kWidths[f]);
    if (v[Spare] != 0 || v[Code] > kLargestClassCode + 1 || v[Conversion] > kLastState) {
        return {std::nullopt, "この版の結果にない値があります。"};
    }
    if (v[Conversion] == NotUsed && v[Lifts] != 0) {
        return {std::nullopt, "長方形に変換を使っていないのに、持ち上げた回数があります。"};
    }
    if (v[Conversion] <= NotJudged && (v[Rows] != 0 || v[Columns] != 0 || v[Remainder] != 0)) {
        return {std::nullopt, "たしかめていないのに、長方形の大きさがあります。"};
    }
    ClassResult r;
    if (v[Code] > 0) r.classCode = v[Code] - 1;
    r.date = std::chrono::year_month_day{sys_days{kFirstResultDate} + days{v[Date]}};
    r.red = v[Red];
    r.yellow = v[Yellow];
    r.squares = v[Squares];
    r.number = v[Number];
    r.conversion = conversionOf(v[Conversion], v[Rows], v[Columns], v[Remainder], v[Lifts]);
    if (const auto refusal = refusalOf(r)) return {std::nullopt, *refusal};
    return {r, {}};
}

}  // namespace

ResultText encodeResult(const ClassResult& r) {
    if (const auto refusal = refusalOf(r)) return {{}, *refusal};
    const int state = stateOf(r.conversion);
    const ShapeJudgement judged = r.conversion && r.conversion->judged ? *r.conversion->judged : ShapeJudgement{};
    const int lifts = r.conversion ? std::min(r.conversion->lifts, kMostLifts) : 0;
    const std::array<int, 12> values = {r.classCode ? *r.classCode + 1 : 0,
                                        static_cast<int>((sys_days{r.date} - sys_days{kFirstResultDate}).count()),
                                        r.red, r.yellow, r.squares, r.number, state, judged.rows, judged.columns,
                                        judged.remainder, lifts, 0};
    BitWriter bits;
    bits.put(static_cast<int>(kAlphabet.find(kVersion)), 5);
    for (std::size_t f = 0; f < values.size(); ++f) bits.put(values[f], kWidths[f]);
    std::vector<int> symbols = bits.symbols();
    const auto check = checkSymbols(symbols);
    symbols.insert(symbols.end(), check.begin(), check.end());
    return {grouped(symbols), {}};
}

ResultReading decodeResult(std::string_view text) {
    const Symbols typed = symbolsOf(text);
    if (!typed.refusal.empty()) return {std::nullopt, typed.refusal};
    if (const auto refusal = frameRefusal(typed.values)) return {std::nullopt, *refusal};
    return fieldsOf(typed.values);
}

std::string winnerText(const ClassResult& r) {
    return r.yellow > r.red ? "黄色" : r.yellow == r.red ? "引き分け" : "赤";
}

std::string rectangleText(const std::optional<ConversionRecord>& conversion) {
    if (!conversion) return {};
    if (!conversion->judged) return "たしかめていない";
    const ShapeJudgement& j = *conversion->judged;
    const std::string sides = "たて " + std::to_string(j.rows) + " × よこ " + std::to_string(j.columns);
    switch (j.kind) {
        case ShapeKind::NoCells: return "赤のますがない";
        case ShapeKind::Rectangle: return sides;
        case ShapeKind::RectangleWithRemainder: return sides + "、のこり " + std::to_string(j.remainder);
        case ShapeKind::NotRectangle: return "まだ長方形でない";
    }
    return {};
}

}  // namespace porukano
