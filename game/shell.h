// What the game needs from the program around it: timers, the clock, message boxes, modal windows.
#pragma once

#include <string>

namespace porukano {

enum class TimerId { Timer1, Timer2, Timer3, Timer4 };
constexpr int kTimerCount = 4;

enum class ModalWindow { Settings };

// Implemented by the Qt windows and by the scenario runner; the game only calls it.
class Shell {
public:
    virtual ~Shell() = default;

    // A timer ticks every ms milliseconds from now on; 0 stops it.
    virtual void setTimerInterval(TimerId timer, int ms) = 0;
    // One more tick of Timer1 as an event of its own, right after the present one.
    virtual void postFinalDieTick() = 0;
    // The time of day in milliseconds since midnight.
    virtual long long millisecondsSinceMidnight() = 0;
    // A modal message box with OK and Cancel under the program's title; true for OK.
    virtual bool askOkCancel(const std::string& text) = 0;
    // Shows a window modally; it may return at once or only once the window is hidden again.
    virtual void showModal(ModalWindow window) = 0;
    // The whole program ends: every window closes.
    virtual void endProgram() = 0;
};

}  // namespace porukano
