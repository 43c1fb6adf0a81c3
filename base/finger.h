// A finger or a pen on a window's client area, as the window's own press, move and release: what it
// carries shows where it would go and goes down where it lifts, a tap puts it down where it is tapped,
// and anything else is the mouse's gesture at the place the finger went down.
#pragma once

#include "base/event.h"

namespace porukano {

// The finger that touches a window now, if one does.
struct FingerTouch {
    bool down = false;
    double x = 0;  // where it went down, twips
    double y = 0;
    double pointedX = 0;  // where it points now: clear above its tip once it has moved
    double pointedY = 0;
    bool moved = false;    // it has moved further than a finger that holds still
    bool shown = false;    // it has shown what waits to be put down where it would go
    bool pressed = false;  // its gesture went to the window as a press of `button`
    bool turned = false;   // holding still, it turned what waits: a lift without a drag leaves it there
    MouseButton button = MouseButton::Left;

    bool operator==(const FingerTouch&) const = default;
};

// What a window does for a finger. Something waits to be put down (the rolled square, a carried
// block) or nothing does; the rest are the window's mouse handlers.
class FingerTarget {
public:
    virtual ~FingerTarget() = default;

    virtual bool carries() const = 0;
    // Shows what waits where a tap at (x, y) would put it: the tapped cell inside it, as near its
    // middle as the window allows; false where a tap puts nothing down (off the cells).
    virtual bool showForTap(double x, double y) = 0;
    // Shows what waits centred above (x, y), its lower edge there.
    virtual void showAbove(double x, double y) = 0;
    // Puts down what waits where it shows, or leaves it waiting there.
    virtual void putDownWhereShown() = 0;
    // Whether a finger held still stands for the right button while nothing waits.
    virtual bool holdIsRightButton() const = 0;
    // Turns what waits for a finger held still; false where holding still only rests.
    virtual bool turnWhatWaits() { return false; }

    virtual void press(MouseButton button, double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    virtual void release(MouseButton button, double x, double y) = 0;
};

// One step of the finger on the window. A finger that moves points `clear` twips above its tip, where
// it hides nothing: what it carries, or the far end of what it drags, shows there.
void handleFinger(FingerTouch& touch, FingerTarget& target, const FingerEvent& event);

}  // namespace porukano
