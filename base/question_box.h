// The one question that may wait for its answer: the core asks and returns, the answer comes later.
#pragma once

#include "base/shell.h"

#include <optional>
#include <string>

namespace porukano {

enum class Question { Quit, PrintBoard, PrintConversion, PrintRecord };

class QuestionBox {
public:
    explicit QuestionBox(Shell& shell) : shell_(shell) {}

    // Asks the shell to show the message box; the windows beneath it take no input meanwhile.
    void ask(Question question, const std::string& text) {
        waiting_ = question;
        text_ = text;
        shell_.ask();
    }
    std::optional<Question> waiting() const { return waiting_; }
    // What the box that waits says; empty while none does.
    const std::string& text() const {
        static const std::string kNone;
        return waiting_ ? text_ : kNone;
    }
    // The question that an answer belongs to, which no longer waits.
    std::optional<Question> take() {
        const auto question = waiting_;
        waiting_.reset();
        return question;
    }

private:
    Shell& shell_;
    std::optional<Question> waiting_;
    std::string text_;
};

}  // namespace porukano
