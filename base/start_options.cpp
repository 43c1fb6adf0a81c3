// The table of start words, and how a list of them is read and written.
#include "base/start_options.h"

#include "base/class_dice.h"
#include "base/line_text.h"

#include <algorithm>
#include <array>

namespace porukano {

namespace {

// Reads start words into StartOptions and writes them back, both driven by one table. Each row
// points at the StartOptions member it sets, so givenIn and giveTo work for any row without
// knowing its word. A row needs either a switch or a number member, and the number is looked at
// first. Reading stops at the first word it can't accept and then returns default options with the
// reason.
constexpr std::array<StartWord, 3> kStartWords{{
    {"learning-aids", "学習サポートをオンにして始めます（設定の「学習サポート」）。", &StartOptions::learningAids},
    {"class-code", "N（0〜9999）の授業コードで始めます。同じコードのゲームは、だれでも同じサイコロの目になります（設定の「授業コード」）。",
     nullptr, &StartOptions::classCode, "N"},
    {"rectangles", "長方形サイコロをオンにして始めます（設定の「長方形サイコロ」）。", &StartOptions::rectangles},
}};

const StartWord* startWordNamed(std::string_view word) {
    const auto found = std::find_if(kStartWords.begin(), kStartWords.end(), [&](const StartWord& w) { return w.word == word; });
    return found == kStartWords.end() ? nullptr : &*found;
}

}  // namespace

bool StartWord::givenIn(const StartOptions& options) const {
    return number ? (options.*number).has_value() : options.*option;
}

void StartWord::giveTo(StartOptions& options, int value) const {
    if (number) {
        options.*number = value;
    } else {
        options.*option = true;
    }
}

std::span<const StartWord> startWords() { return kStartWords; }

StartReading readStartWords(const std::vector<std::string>& words) {
    StartReading reading;
    std::vector<const StartWord*> given;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const StartWord* known = startWordNamed(words[i]);
        if (!known) return {{}, "unknown start option " + quotedWord(words[i])};
        // Rows are compared by address, which works because startWordNamed points into the one
        // static table. A repeated class-code is refused even with a different number.
        if (std::find(given.begin(), given.end(), known) != given.end()) return {{}, "unexpected argument " + quotedWord(words[i])};
        given.push_back(known);
        int value = 0;
        if (known->number) {
            // Steps on to the number, so the loop doesn't take it for a start word: in "class-code
            // 42 rectangles" the next round begins at rectangles.
            if (++i == words.size()) return {{}, "missing argument to " + quotedWord(known->word)};
            const std::optional<int> code = readClassCode(words[i]);
            if (!code) return {{}, "bad class code " + quotedWord(words[i])};
            value = *code;
        }
        // For a switch the value is still 0 and giveTo ignores it.
        known->giveTo(reading.options, value);
    }
    return reading;
}

std::string startWordsOf(const StartOptions& options) {
    std::string text;
    for (const StartWord& w : kStartWords) {
        if (!w.givenIn(options)) continue;
        if (!text.empty()) text += ' ';
        text += w.word;
        // givenIn has already made sure that the number is there to be read.
        if (w.number) text += ' ' + classCodeText(*(options.*w.number));
    }
    return text;
}

}  // namespace porukano
