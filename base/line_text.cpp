// The words of a line, the shortest text of a number that reads back as it, the grammar of the
// numbers of a line, and the quoting of a word.
#include "base/line_text.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace porukano {

namespace {

// An error line quotes at most this many bytes of a word.
constexpr std::size_t kLongestQuotedWord = 40;

// Significant digits of a positive number and the power of ten of the first: 0.0125 is {"125", -2}.
struct Digits {
    std::string digits;
    int exponent;
};

// The fewest digits that read back as the value; where rounding to that many digits does not read
// back, the neighbouring digit string that does (near a power of two the doubles lie closer below).
Digits shortestDigits(double value) {
    for (int count = 1;; ++count) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%.*e", count - 1, value);
        const char* e = std::strchr(text.data(), 'e');
        std::string digits(text.data(), static_cast<std::size_t>(e - text.data()));
        std::erase(digits, '.');
        const int exponent = std::atoi(e + 1);
        const auto readsBack = [&](const std::string& d) {
            return std::strtod((d + 'e' + std::to_string(exponent - count + 1)).c_str(), nullptr) == value;
        };
        if (count == 17 || readsBack(digits)) return {digits, exponent};
        for (const long long step : {1, -1}) {
            const std::string next = std::to_string(std::stoll(digits) + step);
            if (next.size() == digits.size() && readsBack(next)) return {next, exponent};
        }
    }
}

// The numbers a line writes: an optional minus, digits with an optional point, an optional exponent.
bool isDecimalNumber(std::string_view word) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
        return i - from;
    };
    if (i < word.size() && word[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == word.size();
}

// The bytes of a word with each control byte as \xNN.
std::string withControlBytesEscaped(std::string_view word) {
    std::string text;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            text += c;
            continue;
        }
        std::array<char, 8> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
        text += escaped.data();
    }
    return text;
}

}  // namespace

std::vector<std::string> lineWords(std::string_view line) {
    std::istringstream words(std::string(line.substr(0, line.find('#'))));
    std::vector<std::string> list;
    for (std::string word; words >> word;) list.push_back(word);
    return list;
}

std::string shortenedWord(std::string_view word) {
    if (word.size() <= kLongestQuotedWord) return withControlBytesEscaped(word);
    std::size_t cut = kLongestQuotedWord;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return withControlBytesEscaped(word.substr(0, cut)) + "...";
}

std::string quotedWord(std::string_view word) { return "'" + shortenedWord(word) + "'"; }

// With or without an exponent, whichever is shorter (without on a tie). Nothing here leaves the "C"
// locale, so printf and strtod write and read a point. A value no line can hold (an infinity, not a
// number) is written as printf writes it, which no line reads back.
std::string formatNumber(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    const auto [digits, exponent] = shortestDigits(std::fabs(value));
    const std::string sign = value < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    std::array<char, 16> power{};
    std::snprintf(power.data(), power.size(), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific = sign + digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + power.data();
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number written out in full, every digit as the double holds it.
        std::array<char, 320> whole{};
        std::snprintf(whole.data(), whole.size(), "%.0f", value);
        fixed = whole.data();
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent + 1);
        fixed = sign + digits.substr(0, point) + "." + digits.substr(point);
    } else {
        fixed = sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::optional<double> readNumberWord(std::string_view word) {
    if (!isDecimalNumber(word)) return std::nullopt;
    errno = 0;
    const double value = std::strtod(std::string(word).c_str(), nullptr);
    if (!std::isfinite(value) || (value == 0 && errno == ERANGE)) return std::nullopt;
    return value;
}

std::optional<long long> readWholeNumberWord(std::string_view word) {
    long long value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace porukano
