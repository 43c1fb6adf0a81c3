// The cutting of a sentence into phrases, from the kinds of its characters.
#include "base/phrases.h"

#include <cstddef>

namespace porukano {

namespace {

// Letters are kanji, katakana and the Latin alphabet; signs all else (×, ＝, →, a full stop of ASCII).
enum class Kind { Hiragana, Letter, Digit, Sign, Blank, Opening, Closing, Punctuation, LineBreak };

// The code point that starts at `at`, and how many bytes it takes; a stray byte counts alone.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    if (first < 0x80 || first < 0xC0 || at + length > text.size()) {
        length = 1;
        return first;
    }
    char32_t point = first & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) point = (point << 6) | (byte(at + i) & 0x3F);
    return point;
}

Kind kindOf(char32_t c) {
    switch (c) {
        case U'\n': return Kind::LineBreak;
        case U' ':
        case U'\u3000': return Kind::Blank;
        case U'「':
        case U'『':
        case U'（':
        case U'(':
        case U'【': return Kind::Opening;
        case U'」':
        case U'』':
        case U'）':
        case U')':
        case U'】': return Kind::Closing;
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'!':
        case U'?':
        case U'・':
        case U'…': return Kind::Punctuation;
        default: break;
    }
    if (c >= U'\u3041' && c <= U'\u309F') return Kind::Hiragana;
    if ((c >= U'0' && c <= U'9') || (c >= U'\uFF10' && c <= U'\uFF19')) return Kind::Digit;
    // The long vowel mark and the small kana belong to the word before them, as every kana does.
    const bool letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'\u30A0' && c <= U'\u30FF') ||
                        (c >= U'\u3400' && c <= U'\u9FFF') || c == U'\u3005' || (c >= U'\uFF21' && c <= U'\uFF5A');
    return letter ? Kind::Letter : Kind::Sign;
}

// Whether a line may break between two characters of the kinds `before` and `after`; `beforeBlank` is
// the kind of the character in front of `before` when that is a blank.
bool mayBreakBetween(Kind beforeBlank, Kind before, Kind after) {
    if (after == Kind::Closing || after == Kind::Punctuation || before == Kind::Opening) return false;
    switch (before) {
        // A number stays with its counter or particle (「8 ます」, 「6 の」), with the word it counts
        // (「よこ 12」, 「赤 55 ます」) and with the signs beside it (「3 × よこ」, 「＝ 72」).
        case Kind::Blank:
            if (after == Kind::Hiragana || after == Kind::Blank) return false;
            if (after == Kind::Digit) return beforeBlank == Kind::Closing || beforeBlank == Kind::Punctuation;
            return after != Kind::Sign || beforeBlank != Kind::Digit;
        case Kind::Punctuation: return true;
        case Kind::Hiragana: return after != Kind::Hiragana && after != Kind::Blank;
        default: return after == Kind::Opening;
    }
}

}  // namespace

std::vector<std::string> phrasesOf(std::string_view sentence) {
    std::vector<std::string> phrases;
    std::size_t start = 0;
    Kind beforeBlank = Kind::LineBreak;
    Kind before = Kind::LineBreak;
    for (std::size_t at = 0, length = 0; at < sentence.size(); at += length) {
        const Kind kind = kindOf(codePointAt(sentence, at, length));
        const bool cut = at > start && (kind == Kind::LineBreak || before == Kind::LineBreak ||
                                        mayBreakBetween(beforeBlank, before, kind));
        if (cut) {
            phrases.emplace_back(sentence.substr(start, at - start));
            start = at;
        }
        if (kind == Kind::Blank && before != Kind::Blank) beforeBlank = before;
        before = kind;
    }
    if (start < sentence.size()) phrases.emplace_back(sentence.substr(start));
    return phrases;
}

}  // namespace porukano
