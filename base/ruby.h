// Texts with their readings (ふりがな) in the plain-text ruby notation ｜面積《めんせき》: the text as
// shown, and the pieces over which a drawing sets each reading.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace porukano {

// One piece of a text: a base with its reading in hiragana over it, or plain text with none.
struct RubySegment {
    std::string base;
    std::string reading;  // empty for plain text

    bool operator==(const RubySegment&) const = default;
};

// The notation: ｜ opens a base and 《…》 after it holds its reading, "｜面積《めんせき》の｜表示《ひょうじ》".
// A ｜ written before ｜, 《 or 》 leaves that character as plain text (rubyLiteral writes them so), and a
// ｜ that opens no base with a reading on the same line stands for itself. Plain pieces come whole:
// between two readings there is at most one.
std::vector<RubySegment> rubySegments(std::string_view withReadings);

// The text as shown without readings.
std::string plainText(std::string_view withReadings);

// A name from outside the program (a file, a folder) written into a text with readings: it keeps every
// character as it is, even a ｜ or a 《 that would otherwise open a reading.
std::string rubyLiteral(std::string_view outside);

// A fixed text of a table, and the same with its readings; `ruby` stays empty where the text holds no
// kanji that a pupil of the fourth school year needs a reading for.
struct Wording {
    std::string_view text;
    std::string_view ruby = {};

    constexpr std::string_view withReadings() const { return ruby.empty() ? text : ruby; }
};

// A text the program puts together (a sentence with numbers in it), written once with its readings:
// the text as shown is what remains without them.
class Sentence {
public:
    Sentence() = default;
    explicit Sentence(std::string withReadings) : ruby_(std::move(withReadings)), text_(plainText(ruby_)) {}
    // A fixed text is a sentence too.
    Sentence(const Wording& fixed) : ruby_(fixed.withReadings()), text_(fixed.text) {}  // NOLINT(google-explicit-constructor)

    const std::string& text() const { return text_; }
    const std::string& ruby() const { return ruby_; }

    bool operator==(const Sentence&) const = default;

private:
    std::string ruby_;
    std::string text_;
};

}  // namespace porukano
