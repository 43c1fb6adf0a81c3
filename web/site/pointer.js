// Mouse, pen and touch on a window's client area, as the core's press, move and release.
// A mouse is itself. A finger or pen touching down is a press, its drag moves, its lift a release;
// held still it stands for the right button. Until one of the three shows, the press waits.
import { LEFT, MIDDLE, RIGHT } from './core.js';

export const LONG_PRESS_MS = 500;
const SLOP_PX = 10;  // a finger that moves less is holding still

// The core's number for a DOM mouse button.
export function mouseButton(button) {
  if (button === 2) return RIGHT;
  if (button === 1) return MIDDLE;
  return LEFT;
}

// handlers: {press(button, x, y), move(x, y), release(button, x, y)} in twips; toTwips(clientX,
// clientY) gives {x, y}; accepts(event) tells whether the event is on the surface itself (not on a
// control). after() runs after every call on the core.
export function attachPointer(element, handlers, toTwips, accepts, after) {
  let touch = null;  // {id, x, y, p, timer, button}: a finger or pen down
  let mouseDown = false;  // a mouse button went down on the surface: its release belongs here

  const at = (event) => toTwips(event.clientX, event.clientY);
  const send = (f) => {
    f();
    after();
  };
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
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, p: at(event), button: null };
    touch.timer = setTimeout(() => {
      if (touch && touch.button === null) {
        commit(RIGHT);
        navigator.vibrate?.(15);
      }
    }, LONG_PRESS_MS);
  });
  element.addEventListener('pointermove', (event) => {
    if (touch && event.pointerId === touch.id) {
      if (touch.button === null) {
        if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) < SLOP_PX) return;
        commit(LEFT);
      }
    } else if (touch || (event.pointerType !== 'mouse' && event.pointerType !== 'pen') || !accepts(event)) {
      return;
    }
    const p = at(event);
    send(() => handlers.move(p.x, p.y));
  });
  const up = (event) => {
    if (touch && event.pointerId === touch.id) {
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
