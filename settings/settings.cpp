// Reading the typed die limits and the check that the OK button makes.
#include "settings/settings.h"

#include "base/class_dice.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace porukano {

namespace {

const std::string kDefaultLimit = std::to_string(kHighestLimit);

// Full-width forms U+FF01..U+FF5E are their ASCII letter plus 0xFEE0; in UTF-8 they are EF BC xx / EF BD xx.
std::string toHalfWidth(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // substr stops at the end of the text, so a cut-off sequence simply fails to match; the
        // loop's own ++i steps over the third byte.
        if (c == 0xE3 && text.substr(i, 3) == "\xE3\x80\x80") {  // ideographic space
            out += ' ';
            i += 2;
        } else if (c == 0xEF && i + 2 < text.size()) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            const auto c2 = static_cast<unsigned char>(text[i + 2]);
            // Rebuilds the code point from its three bytes: "１" is EF BC 91, giving 0xF000 + 0xF00
            // + 0x11 = 0xFF11, and less 0xFEE0 that is 0x31, "1".
            const unsigned code = ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu) | 0xF000u;
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFEE0);
                i += 2;
            } else {
                // Other characters go through unchanged: their remaining bytes match neither lead
                // byte and are copied one by one.
                out += text[i];
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

// The result is a view into `text`, so the string behind it must outlive it; readNumber keeps
// halfWidth for that reason.
std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Stricter than strtod, which would also take exponents, hexadecimal, "inf" and "nan". "5." and
// ".5" pass; an empty text, a lone point or a second point does not.
bool isDecimal(std::string_view digits) {
    bool seenDigit = false;
    bool seenPoint = false;
    for (const char c : digits) {
        if (c >= '0' && c <= '9') {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    return seenDigit;
}

bool inLimitRange(double value) { return value >= kLowestLimit && value <= kHighestLimit; }

double roundHalfToEven(double value) {
    const double nearest = std::round(value);
    // std::round takes halves away from zero, so they are rounded at half size and doubled: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2 * std::round(value / 2);
    return nearest;
}

}  // namespace

void Settings::writeDefaultLimits() {
    combo1 = kDefaultLimit;
    combo2 = kDefaultLimit;
}

void Settings::checkLimits() {
    combo1 = checkedLimit(combo1);
    combo2 = checkedLimit(combo2);
}

void Settings::checkClassCode() {
    classCode = readClassCode(text1);
    text1 = classCode ? classCodeText(*classCode) : std::string();
}

void Form4::startWithClassCode(int code) {
    values_.text1 = classCodeText(code);
    values_.checkClassCode();
}

void Form4::setOption1(int index) {
    if (index == kRandomStrategy || index == kObstructingStrategy) values_.option1 = index;
}

// Stored unchecked, since the text may be half typed; until OK, dieLimit reads an unusable one as
// the highest limit.
void Form4::setCombo(int combo, const std::string& text) {
    if (combo == 1) values_.combo1 = text;
    if (combo == 2) values_.combo2 = text;
}

void Form4::setCheck(CheckBox box, bool checked) {
    switch (box) {
        case CheckBox::Dankai2: values_.dankai2 = checked; break;
        case CheckBox::Dankai3: values_.dankai3 = checked; break;
        case CheckBox::Dankai4: values_.dankai4 = checked; break;
        case CheckBox::Dankai5: values_.dankai5 = checked; break;
        case CheckBox::Aids: values_.aids = checked; break;
        case CheckBox::Marks: values_.marks = checked; break;
        case CheckBox::Rectangles: values_.rectangles = checked; break;
    }
}

// SettingsWindow::refresh closes the dialog once visible_ is false and shows these values, so they
// are already checked by then.
void Form4::confirm() {
    values_.checkLimits();
    values_.checkClassCode();
    visible_ = false;
}

std::optional<double> readNumber(std::string_view text) {
    const std::string halfWidth = toHalfWidth(text);
    std::string_view number = trimBlanks(halfWidth);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // The sign is gone by now, so a second sign or a blank after the first is refused here.
    if (!isDecimal(number)) return std::nullopt;
    // strtod reads the point of the program's locale, which the windows take from the desktop.
    std::string digits(number);
    if (const auto point = digits.find('.'); point != std::string::npos) {
        // With a decimal comma in the locale, strtod would stop at the point and read "2.5" as 2.
        digits.replace(point, 1, std::localeconv()->decimal_point);
    }
    // strtod leaves errno alone on success; an old ERANGE would make a typed "0" look like an
    // underflow.
    errno = 0;
    const double value = std::strtod(digits.c_str(), nullptr);
    // Digits beyond the largest double, or so far behind the point that they read as 0, are no number.
    if (std::isinf(value) || (value == 0 && errno == ERANGE)) return std::nullopt;
    return negative ? -value : value;
}

std::vector<std::string> limitChoices() {
    std::vector<std::string> choices;
    for (int limit = kLowestLimit; limit <= kHighestLimit; ++limit) choices.push_back(std::to_string(limit));
    return choices;
}

std::string checkedLimit(const std::string& text) {
    const auto value = readNumber(text);
    // The range is tested before any rounding, so 0.9 and 6.2 are both replaced, while "2.5" stays
    // as typed and becomes 2 only in dieLimit.
    return value && inLimitRange(*value) ? text : kDefaultLimit;
}

int dieLimit(std::string_view text) {
    const auto value = readNumber(text);
    if (!value || !inLimitRange(*value)) return kHighestLimit;
    return static_cast<int>(roundHalfToEven(*value));
}

}  // namespace porukano
