// The table of start words, and how a list of them is read and written.
#include "base/start_options.h"

#include "base/line_text.h"

#include <algorithm>
#include <array>

namespace porukano {

namespace {

constexpr std::array<StartWord, 2> kStartWords{{
    {"learning-aids", "学習サポートをオンにして始めます（設定の「学習サポート」）。", &StartOptions::learningAids},
    {"rectangles", "長方形サイコロをオンにして始めます（設定の「長方形サイコロ」）。", &StartOptions::rectangles},
}};

const StartWord* startWordNamed(std::string_view word) {
    const auto found = std::find_if(kStartWords.begin(), kStartWords.end(), [&](const StartWord& w) { return w.word == word; });
    return found == kStartWords.end() ? nullptr : &*found;
}

}  // namespace

std::span<const StartWord> startWords() { return kStartWords; }

StartReading readStartWords(const std::vector<std::string>& words) {
    StartReading reading;
    std::vector<const StartWord*> given;
    for (const std::string& word : words) {
        const StartWord* known = startWordNamed(word);
        if (!known) return {{}, "unknown start option " + quotedWord(word)};
        if (std::find(given.begin(), given.end(), known) != given.end()) return {{}, "unexpected argument " + quotedWord(word)};
        given.push_back(known);
        reading.options.*known->option = true;
    }
    return reading;
}

std::string startWordsOf(const StartOptions& options) {
    std::string text;
    for (const StartWord& w : kStartWords) {
        if (!(options.*w.option)) continue;
        if (!text.empty()) text += ' ';
        text += w.word;
    }
    return text;
}

}  // namespace porukano
