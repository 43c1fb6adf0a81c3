// How the program is started, and the words that say it: one table for the scenario runner's `start`
// line, the desktop's command line (each word with "--" before it), the page and the fuzzer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace porukano {

struct StartOptions {
    bool learningAids = false;      // 学習サポート is on from the start, as if checked in the settings
    bool rectangles = false;        // 長方形サイコロ is on from the start
    std::optional<int> classCode = std::nullopt;  // 授業コード 0..9999 from the start, as if typed in the settings

    bool operator==(const StartOptions&) const = default;
};

// A word that starts the program in a way of its own, what it means (for the desktop's --help), and
// what it sets: a switch, or a number that the word after it gives.
struct StartWord {
    std::string_view word;
    std::string_view meaning;
    bool StartOptions::*option = nullptr;
    std::optional<int> StartOptions::*number = nullptr;
    std::string_view numberName = {};  // how --help names the number: "N"

    bool givenIn(const StartOptions& options) const;
    // The word given, with `value` for a word that takes a number.
    void giveTo(StartOptions& options, int value = 0) const;
};

// Every start word, in the order the command line's help lists them.
std::span<const StartWord> startWords();

// The options that start words give, or why they give none.
struct StartReading {
    StartOptions options;
    std::string refusal;  // empty when every word was read
};

// Words of the start table in any order, each at most once, a word that takes a number followed by it;
// none is the plain start.
StartReading readStartWords(const std::vector<std::string>& words);

// The words that start the program with `options`, divided by blanks, in the table's order; empty
// for the plain start.
std::string startWordsOf(const StartOptions& options);

}  // namespace porukano
