// The steps of a finger: a touch, a drag, a hold and a lift, as a window's own handlers.
#include "base/finger.h"

namespace porukano {

namespace {

// A mouse that has come to the finger's place presses there, as the finger's gesture.
void pressWhereDown(FingerTouch& touch, FingerTarget& target, MouseButton button) {
    target.move(touch.x, touch.y);
    target.press(button, touch.x, touch.y);
    touch.pressed = true;
    touch.button = button;
}

void down(FingerTouch& touch, FingerTarget& target, double x, double y) {
    touch = FingerTouch{.down = true, .x = x, .y = y, .pointedX = x, .pointedY = y};
    // What a lift would put down now shows under the finger; a drag takes it above.
    if (target.carries()) touch.shown = target.showForTap(x, y);
}

void move(FingerTouch& touch, FingerTarget& target, double x, double pointedY) {
    touch.moved = true;
    touch.pointedX = x;
    touch.pointedY = pointedY;
    if (target.carries()) {
        target.showAbove(x, pointedY);
        touch.shown = true;
        return;
    }
    if (!touch.pressed) pressWhereDown(touch, target, MouseButton::Left);
    target.move(x, pointedY);
}

// Holding still while something waits turns it where the window turns what waits, and shows it round
// the held cell again; elsewhere it only rests, and the lift puts it down where it shows.
void hold(FingerTouch& touch, FingerTarget& target) {
    if (touch.moved || touch.pressed) return;
    if (target.carries()) {
        if (!target.turnWhatWaits()) return;
        touch.turned = true;
        touch.shown = target.showForTap(touch.x, touch.y);
        return;
    }
    if (target.holdIsRightButton()) pressWhereDown(touch, target, MouseButton::Right);
}

// What was shown goes down where it shows. A lift without a drag is a tap: what waits goes down round
// the tapped cell, or else the mouse clicks where the finger went down.
void lift(FingerTouch& touch, FingerTarget& target) {
    FingerTouch was = touch;
    touch = FingerTouch{};
    // The hold that turned it was the gesture: lifted without a drag, it waits to be put down.
    if (was.turned && !was.moved) return;
    if (target.carries() && (was.shown || (!was.moved && target.showForTap(was.x, was.y)))) {
        target.putDownWhereShown();
        return;
    }
    if (!was.pressed) pressWhereDown(was, target, MouseButton::Left);
    target.release(was.button, was.pointedX, was.pointedY);
}

// Taken over by the device: a press that was made is let go, nothing else happens.
void cancel(FingerTouch& touch, FingerTarget& target) {
    const FingerTouch was = touch;
    touch = FingerTouch{};
    if (was.pressed) target.release(was.button, was.pointedX, was.pointedY);
}

}  // namespace

void handleFinger(FingerTouch& touch, FingerTarget& target, const FingerEvent& e) {
    if (e.action == FingerAction::Down) return down(touch, target, e.x, e.y);
    // A finger that never touched, as a device may report it, does nothing.
    if (!touch.down) return;
    switch (e.action) {
        case FingerAction::Move: move(touch, target, e.x, e.y - e.clear); break;
        case FingerAction::Hold: hold(touch, target); break;
        case FingerAction::Lift: lift(touch, target); break;
        case FingerAction::Cancel: cancel(touch, target); break;
        case FingerAction::Down: break;
    }
}

}  // namespace porukano
