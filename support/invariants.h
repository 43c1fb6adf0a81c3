// What every state of the program keeps, whatever events led there: checked after every event by the
// event fuzzer, the monkey test of the windows and the guard tests.
#pragma once

#include "program/program.h"
#include "support/played_program.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace porukano {

// Reads the program after each event and reports what no sequence of events may break. Most of it
// is read from the state; the few events that leave no trace of their own in the state (a mode start,
// a stop click, a set-up line) are told to the checker by the driver just before it sends them.
class InvariantChecker {
public:
    explicit InvariantChecker(const Program& program);

    // The driver is about to play an event; the checker notes a mode start or a click on the die that
    // reaches the program.
    void before(const Event& event);
    // The same, for a driver of the real windows that is about to choose an item of ニューゲーム, or to
    // click the die.
    void beforeModeStart();
    void beforeDieClick();
    // A set-up line has written the board or a value past the events: the areas of this game no longer
    // follow from its squares.
    void afterSetUp(bool boardWritten);

    // What is broken now, one line each; empty when everything holds.
    std::vector<std::string> check();

    // "Never stuck": closes whatever modal window or message box is open by its own way out, starts
    // Level 1 and rolls the die once (a click, 200 ms, a click, the stop's further tick); red must then
    // hold its first square. Checks after every event and tick on the way; nothing to probe once the
    // program has ended. Returns what went wrong, with what check() found on the way.
    std::vector<std::string> probeNeverStuck(PlayedProgram& played);

    // Red's first square of a Level 1 game lies in the top-right corner and is all red has.
    static bool redHasItsFirstSquare(const Program& program);

private:
    // What one check remembers for the next: the transitions between two checks tell a post-roll step
    // and the opening of the conversion window.
    struct Snapshot {
        int turn = 0;
        int phase = 0;
        bool preview = false;
        double previewWidth = 0;
        double previewHeight = 0;
        int usedSquares = 0;  // red's squares on the main board, from usedcount
        bool conversionShown = false;
        std::array<int, kKeptScreens> keptRedCells{};
    };

    Snapshot snapshot() const;
    void checkCodesAndRing(std::vector<std::string>& broken) const;
    void checkAreas(std::vector<std::string>& broken) const;
    void checkDiceOfRectangles(std::vector<std::string>& broken) const;
    void checkRecord(std::vector<std::string>& broken) const;
    void checkConversion(const Snapshot& now, std::vector<std::string>& broken);
    void checkPreview(std::vector<std::string>& broken) const;
    void checkPostRollSteps(const Snapshot& now, std::vector<std::string>& broken);
    void checkRanges(std::vector<std::string>& broken) const;

    const Program& program_;
    bool ringSet_ = false;       // a mode start (or a board set-up) has put the border code on the ring
    bool setUpInGame_ = false;   // a set-up line since the last mode start
    bool stopWaiting_ = false;   // a stop click whose post-roll step has not come yet
    int conversionRedCells_ = -1;  // the red cells the open conversion window started with
    Snapshot last_;
};

}  // namespace porukano
