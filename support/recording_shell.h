// The world around the program for the tests, the scenario runner and the fuzzer: the timers on a
// virtual clock, the questions, messages and pages recorded, nothing shown.
#pragma once

#include "base/shell.h"
#include "support/virtual_clock.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace porukano {

class RecordingShell : public Shell {
public:
    void setTimerInterval(TimerId timer, int ms) override { clock.setInterval(timer, ms); }
    void postFinalDieTick() override {
        finalTickPosted = true;
        ++finalTicksPosted;
    }
    void ask() override { ++questionsAsked; }
    void tell(const Sentence& text) override {
        told.push_back(text.text());
        lastTold = text;
    }
    // A page is done with at once; the driver hands its outcome back to the program.
    void print(const Page& page) override {
        lastPage = page;
        ++pagesPrinted;
        finishedPrints.push_back({page.window, printer ? printer(page) : PrintOutcome{}});
    }
    void endProgram() override { ended = true; }

    VirtualClock clock;
    bool finalTickPosted = false;  // a final tick is on its way
    int finalTicksPosted = 0;
    int questionsAsked = 0;
    std::vector<std::string> told;   // the messages shown with OK alone
    Sentence lastTold;               // the last of them, with its readings
    std::optional<Page> lastPage;
    int pagesPrinted = 0;
    // What becomes of a page; none: every page is printed.
    std::function<PrintOutcome(const Page&)> printer;
    std::deque<PrintFinished> finishedPrints;  // the outcomes not yet handed back
    bool ended = false;
};

}  // namespace porukano
