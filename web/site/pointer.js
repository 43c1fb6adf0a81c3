// Mouse, pen and touch on a window's client area, as the core's press, move and release.
// A mouse is itself. While something waits to be put down (the preview square, a carried block), a
// finger or pen that touches shows it where it would go, a finger's above its tip so that the finger
// does not hide it; the drag moves it and the lift puts it down there, as a click would. Otherwise a
// finger or pen touching down is a press where it went down, its drag moves, its lift releases; held
// still it stands for the right button. Until one of these shows, the press waits.
export const LONG_PRESS_MS = 500;
const SLOP_PX = 10;  // a finger that moves less is holding still
const ABOVE_FINGER_PX = 32;  // what a finger carries shows this far above its tip, clear of the finger
// The buttons by the names that the lines of the core's mouse events give them.
const LEFT = 'left';
const RIGHT = 'right';
const MIDDLE = 'middle';

// The core's name for a DOM mouse button.
export function mouseButton(button) {
  if (button === 2) return RIGHT;
  if (button === 1) return MIDDLE;
  return LEFT;
}

// handlers: {press(button, x, y), move(x, y), release(button, x, y)} in twips, buttons by name; and placing(p, finger):
// null while nothing waits to be put down, else the pointer's place in twips that shows it by the
// finger's point p (already lifted above the tip), or by a pen's p itself. options: toTwips(clientX,
// clientY) gives {x, y}; accepts(event) tells whether the event is on the surface itself (not on a
// control); after() runs after every call on the core, or afterMove() after a move alone;
// turnWhileCarrying: a finger held still turns what it carries (the conversion window); refused(): a
// lift could not put it down.
export function attachPointer(element, handlers, options) {
  const { toTwips, accepts, after } = options;
  let touch = null;  // {id, x, y, p, timer, button, finger, shown}: a finger or pen down
  let mouseDown = false;  // a mouse button went down on the surface: its release belongs here

  const at = (event) => toTwips(event.clientX, event.clientY);
  const send = (f) => {
    f();
    after();
  };
  // A move alone, after which only the shape controls can have changed.
  const moveTo = (p) => {
    handlers.move(p.x, p.y);
    (options.afterMove ?? after)();
  };
  // The pointer's place for the shape carried by the finger or pen of `event`.
  const placeFor = (event) => handlers.placing(
    touch.finger ? toTwips(event.clientX, event.clientY - ABOVE_FINGER_PX) : at(event), touch.finger);
  // The waiting press becomes a press of `button` where the finger went down, which the pointer
  // reaches first, as a mouse would have.
  const commit = (button) => {
    clearTimeout(touch.timer);
    touch.button = button;
    send(() => {
      handlers.move(touch.p.x, touch.p.y);
      handlers.press(button, touch.p.x, touch.p.y);
    });
  };
  // Held still while carrying: the right button turns what is carried, and it follows the finger again.
  const turn = () => {
    touch.button = RIGHT;
    const q = touch.shown;
    send(() => {
      handlers.press(RIGHT, q.x, q.y);
      handlers.release(RIGHT, q.x, q.y);
      handlers.move(q.x, q.y);
    });
    navigator.vibrate?.(15);
  };
  const holdStill = (onHold) => {
    touch.timer = setTimeout(() => {
      if (touch && touch.button === null) onHold();
    }, LONG_PRESS_MS);
  };

  element.addEventListener('contextmenu', (event) => event.preventDefault());
  element.addEventListener('pointerdown', (event) => {
    if (!accepts(event) || touch) return;
    element.setPointerCapture?.(event.pointerId);
    if (event.pointerType === 'mouse' || (event.pointerType === 'pen' && event.button !== 0)) {
      mouseDown = true;
      const p = at(event);
      send(() => handlers.press(mouseButton(event.button), p.x, p.y));
      return;
    }
    event.preventDefault();
    touch = {
      id: event.pointerId, x: event.clientX, y: event.clientY, p: at(event), button: null,
      finger: event.pointerType !== 'pen', shown: null,
    };
    touch.shown = placeFor(event);
    if (touch.shown) {
      moveTo(touch.shown);
      if (options.turnWhileCarrying && touch.finger) holdStill(turn);
      return;
    }
    holdStill(() => {
      commit(RIGHT);
      navigator.vibrate?.(15);
    });
  });
  element.addEventListener('pointermove', (event) => {
    if (touch && event.pointerId === touch.id) {
      const moved = Math.hypot(event.clientX - touch.x, event.clientY - touch.y) >= SLOP_PX;
      if (touch.shown) {
        if (moved) clearTimeout(touch.timer);
        const q = placeFor(event);
        if (!q) return;
        touch.shown = q;
        moveTo(q);
        return;
      }
      if (touch.button === null) {
        if (!moved) return;
        commit(LEFT);
      }
    } else if (touch || (event.pointerType !== 'mouse' && event.pointerType !== 'pen') || !accepts(event)) {
      return;
    }
    moveTo(at(event));
  });
  // The lift puts down what was shown, unless holding still turned it; where it cannot go it waits.
  const putDown = () => {
    const q = touch.shown;
    touch = null;
    send(() => {
      handlers.press(LEFT, q.x, q.y);
      handlers.release(LEFT, q.x, q.y);
    });
    // Still something to put down: it could not go there.
    if (handlers.placing(q, false)) options.refused?.();
  };
  const up = (event) => {
    if (touch && event.pointerId === touch.id) {
      clearTimeout(touch.timer);
      if (touch.shown) {
        if (touch.button === null && event.type === 'pointerup') {
          putDown();
        } else {
          touch = null;
        }
        return;
      }
      // A gesture taken over by the browser (a pinch) before it began sends nothing.
      if (touch.button === null && event.type === 'pointercancel') {
        touch = null;
        return;
      }
      if (touch.button === null) commit(LEFT);
      const button = touch.button;
      touch = null;
      const p = at(event);
      send(() => handlers.release(button, p.x, p.y));
      return;
    }
    if (mouseDown) {
      mouseDown = false;
      const p = at(event);
      send(() => handlers.release(mouseButton(event.button), p.x, p.y));
    }
  };
  element.addEventListener('pointerup', up);
  element.addEventListener('pointercancel', up);
}
