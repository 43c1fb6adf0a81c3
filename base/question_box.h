// The one question that may wait for its answer: the core asks and returns, the answer comes later.
#pragma once

#include "base/ruby.h"
#include "base/shell.h"

#include <array>
#include <optional>
#include <string_view>

namespace porukano {

enum class Question { Quit, PrintBoard, PrintConversion, PrintRecord };
constexpr int kQuestions = 4;

// What the message box of a question says.
inline const Wording& questionText(Question question) {
    static constexpr Wording kPrint{"印刷をしていいですか？", "｜印刷《いんさつ》をしていいですか？"};
    static constexpr std::array<Wording, kQuestions> kTexts{
        Wording{"終了します", "｜終了《しゅうりょう》します"}, kPrint, kPrint, kPrint};
    return kTexts[static_cast<std::size_t>(question)];
}

class QuestionBox {
public:
    explicit QuestionBox(Shell& shell) : shell_(shell) {}

    // Asks the shell to show the message box; the windows beneath it take no input meanwhile.
    void ask(Question question) {
        waiting_ = question;
        shell_.ask();
    }
    std::optional<Question> waiting() const { return waiting_; }
    // What the box that waits says; empty while none does.
    std::string_view text() const { return wording().text; }
    // The same with its readings.
    Wording wording() const { return waiting_ ? questionText(*waiting_) : Wording{}; }
    // The question that an answer belongs to, which no longer waits.
    std::optional<Question> take() {
        const auto question = waiting_;
        waiting_.reset();
        return question;
    }

private:
    Shell& shell_;
    std::optional<Question> waiting_;
};

}  // namespace porukano
