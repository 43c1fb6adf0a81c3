// The program played without a window, as the runner, the fuzzer and the tests play it: started as it
// stands once the splash has gone, its events handed in, and time passing only when told to.
#pragma once

#include "program/program.h"
#include "support/recording_shell.h"

#include <functional>

namespace porukano {

class PlayedProgram {
public:
    explicit PlayedProgram(const StartOptions& options = {}) {
        program.splashLoad(options);
        program.mainWindowLoad();
    }
    PlayedProgram(const PlayedProgram&) = delete;
    PlayedProgram& operator=(const PlayedProgram&) = delete;

    // The event, then the outcome of every page it printed, as a shell's print hands them back;
    // without printsComeAtOnce they wait in the shell for the driver.
    void play(const Event& event) {
        program.handle(event);
        while (printsComeAtOnce && !shell.finishedPrints.empty()) {
            const PrintFinished finished = shell.finishedPrints.front();
            shell.finishedPrints.pop_front();
            program.handle(finished);
        }
    }
    // A click on the die at the virtual time of day.
    void clickDie() { play(DieClick{shell.clock.now()}); }
    // The one further tick of a stop click, when one is on its way; true when it came.
    bool deliverFinalTick() {
        if (!shell.finalTickPosted) return false;
        shell.finalTickPosted = false;
        play(FinalDieTick{});
        return true;
    }
    // ms pass: a stop's further tick first, then every tick that falls due, in time order, each
    // followed by `afterEach`.
    void wait(long long ms, const std::function<void()>& afterEach = {}) {
        if (deliverFinalTick() && afterEach) afterEach();
        const long long until = shell.clock.now() + ms;
        while (!program.hasEnded()) {
            const auto timer = shell.clock.nextTickBy(until);
            if (!timer) break;
            play(TimerTick{*timer});
            if (afterEach) afterEach();
        }
        shell.clock.moveTo(until);
    }

    RecordingShell shell;
    Program program{shell};
    bool printsComeAtOnce = true;
};

}  // namespace porukano
