// Texts said as words: readings for their bases, numbers counted out, the equations' signs named.
#include "base/speech.h"

#include "base/ruby.h"

#include <array>
#include <optional>

namespace porukano {

namespace {

constexpr std::array<std::string_view, 10> kDigits{"ぜろ", "いち", "に", "さん", "よん", "ご", "ろく", "なな", "はち", "きゅう"};
// The places of a number below 万, with the sounds that change after some digits: さんびゃく, はっせん.
struct Place {
    int value;
    std::string_view word;
    std::array<std::string_view, 10> changed;  // the whole word for a digit whose sound changes; else empty
};
constexpr std::array<Place, 3> kPlaces{{
    {1000, "せん", {"", "せん", "", "さんぜん", "", "", "", "", "はっせん", ""}},
    {100, "ひゃく", {"", "ひゃく", "", "さんびゃく", "", "", "ろっぴゃく", "", "はっぴゃく", ""}},
    {10, "じゅう", {"", "じゅう", "", "", "", "", "", "", "", ""}},
}};
constexpr std::size_t kMostCountedDigits = 8;  // up to 9999万 9999

// 1..9999 in words.
std::string belowTenThousand(int n) {
    std::string words;
    for (const Place& place : kPlaces) {
        const int digit = n / place.value % 10;
        if (digit == 0) continue;
        const std::string_view changed = place.changed[static_cast<std::size_t>(digit)];
        words += changed.empty() ? std::string(kDigits[static_cast<std::size_t>(digit)]) + std::string(place.word)
                                 : std::string(changed);
    }
    if (n % 10 != 0) words += kDigits[static_cast<std::size_t>(n % 10)];
    return words;
}

// The value of a digit, ASCII or full width, at the start of `text`, and its length in bytes.
struct DigitAt {
    int value;
    std::size_t bytes;
};
std::optional<DigitAt> digitAt(std::string_view text) {
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') return DigitAt{text[0] - '0', 1};
    // U+FF10..U+FF19, "０".."９": EF BC 90..99
    if (text.size() >= 3 && text.starts_with("\xEF\xBC") && static_cast<unsigned char>(text[2]) >= 0x90 &&
        static_cast<unsigned char>(text[2]) <= 0x99) {
        return DigitAt{static_cast<unsigned char>(text[2]) - 0x90, 3};
    }
    return std::nullopt;
}

// The digits at the start of `text`, as ASCII, and the bytes they take.
std::pair<std::string, std::size_t> digitsAt(std::string_view text) {
    std::string digits;
    std::size_t bytes = 0;
    while (const auto digit = digitAt(text.substr(bytes))) {
        digits += static_cast<char>('0' + digit->value);
        bytes += digit->bytes;
    }
    return {digits, bytes};
}

std::string digitByDigit(std::string_view digits) {
    std::string words;
    for (const char d : digits) words += kDigits[static_cast<std::size_t>(d - '0')];
    return words;
}

// The signs of the texts that a speech engine would name wrongly or not at all, and what is said.
struct Sign {
    std::string_view sign;
    std::string_view said;
    bool apart;  // a word of its own, with a space on either side; otherwise a pause
};
constexpr std::array kSigns{
    Sign{"×", "かける", true}, Sign{"＝", "は", true}, Sign{"=", "は", true},
    Sign{"°", "ど", true},     Sign{"→", "、", false},
};

// Pauses and brackets, beside which no space is said.
constexpr std::array<std::string_view, 10> kPauses{"、", "。", "「", "」", "（", "）", "！", "？", "・", "\n"};

bool pauseAt(std::string_view text, bool atEnd) {
    for (const std::string_view pause : kPauses) {
        if (atEnd ? text.ends_with(pause) : text.starts_with(pause)) return true;
    }
    return false;
}

// The words said so far: a word that stands apart gets a space on either side, and at the end one
// space at most is left between words, none beside a pause or at either end.
class Speech {
public:
    void text(std::string_view text) {
        if (spaceDue_) said_ += ' ';
        spaceDue_ = false;
        said_ += text;
    }
    void word(std::string_view word) {
        said_ += ' ';
        said_ += word;
        spaceDue_ = true;
    }
    std::string take() const {
        std::string tidy;
        for (std::size_t i = 0; i < said_.size(); ++i) {
            if (said_[i] != ' ') {
                tidy += said_[i];
                continue;
            }
            const std::string_view rest = std::string_view(said_).substr(i + 1);
            if (tidy.empty() || tidy.back() == ' ' || pauseAt(tidy, true) || rest.empty() || rest.front() == ' ' ||
                pauseAt(rest, false)) {
                continue;
            }
            tidy += ' ';
        }
        return tidy;
    }

private:
    std::string said_;
    bool spaceDue_ = false;
};

// The sign at the start of `text`, if it is one.
const Sign* signAt(std::string_view text) {
    for (const Sign& sign : kSigns) {
        if (text.starts_with(sign.sign)) return &sign;
    }
    return nullptr;
}

// A piece of plain text, said: its numbers and signs as words, the rest as it is.
void say(Speech& speech, std::string_view text) {
    while (!text.empty()) {
        if (const auto [digits, bytes] = digitsAt(text); bytes > 0) {
            speech.word(numberWords(digits));
            text.remove_prefix(bytes);
            // A point between digits is a decimal point; after a number otherwise, as in "1. 赤", a pause.
            if (!text.starts_with('.')) continue;
            const auto [fraction, fractionBytes] = digitsAt(text.substr(1));
            if (fractionBytes == 0) {
                speech.text("、");
            } else {
                speech.word("てん" + digitByDigit(fraction));
            }
            text.remove_prefix(1 + fractionBytes);
            continue;
        }
        if (const Sign* sign = signAt(text)) {
            sign->apart ? speech.word(sign->said) : speech.text(sign->said);
            text.remove_prefix(sign->sign.size());
            continue;
        }
        // Up to the next digit or sign: neither starts inside a character of UTF-8.
        std::size_t plain = 1;
        while (plain < text.size() && !digitAt(text.substr(plain)) && !signAt(text.substr(plain))) ++plain;
        speech.text(text.substr(0, plain));
        text.remove_prefix(plain);
    }
}

}  // namespace

std::string numberWords(std::string_view digits) {
    if (digits.empty()) return {};
    if ((digits.size() > 1 && digits[0] == '0') || digits.size() > kMostCountedDigits) return digitByDigit(digits);
    const int n = std::stoi(std::string(digits));
    if (n == 0) return std::string(kDigits[0]);
    std::string words;
    if (n >= 10000) words = belowTenThousand(n / 10000) + "まん";
    if (n % 10000 != 0) words += belowTenThousand(n % 10000);
    return words;
}

std::string spokenText(std::string_view withReadings) {
    Speech speech;
    for (const RubySegment& segment : rubySegments(withReadings)) {
        if (segment.reading.empty()) {
            say(speech, segment.base);
        } else {
            speech.text(segment.reading);
        }
    }
    return speech.take();
}

}  // namespace porukano
