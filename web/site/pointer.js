// Mouse, pen and touch on a window's client area, as the core's lines. A mouse is itself: its press,
// move and release. A finger or a pen is the core's finger (`finger down`, `move`, `hold`, `lift`,
// `cancel`), and the core decides what it means there: what waits to be put down shows round a tap or
// above a drag and goes down where the finger lifts; otherwise the finger is the mouse. The page only
// tells a drag from a finger that holds still, a hold by its time, and how far above its tip a finger
// hides nothing.
const LONG_PRESS_MS = 500;
const SLOP_PX = 10;  // a finger that moves less is holding still
const CLEAR_OF_FINGER_PX = 32;  // what a finger drags shows this far above its tip
// The buttons by the names that the lines of the core's mouse events give them.
const LEFT = 'left';
const RIGHT = 'right';
const MIDDLE = 'middle';

// For tests: the holds sent so far, so that a test waits for one rather than for a time.
export const gestures = { holds: 0 };

// The core's name for a DOM mouse button.
export function mouseButton(button) {
  if (button === 2) return RIGHT;
  if (button === 1) return MIDDLE;
  return LEFT;
}

// The lines of the pointer's events on a window's client area, with the window's own word before them
// ('' for the main window, 'conv ' for the conversion window).
function linesOf(window) {
  return {
    press: (button, { x, y }) => `${window}press ${x} ${y} ${button}`,
    move: ({ x, y }) => `${window}move ${x} ${y}`,
    release: (button, { x, y }) => `${window}release ${x} ${y} ${button}`,
    finger: (action, p, clear) => `${window}finger ${action}${p ? ` ${p.x} ${p.y}` : ''}${clear === undefined ? '' : ` ${clear}`}`,
  };
}

// options: window, the word of its lines; toTwips(clientX, clientY) gives {x, y} and twipsPerPixel()
// the scale; accepts(event) tells whether the event is on the surface itself (not on a control);
// send(line) runs a line on the core and shows what it changed, sendMove(line) a move after which only
// the shape controls and the pointer's cell can have changed.
export function attachPointer(element, options) {
  const { toTwips, accepts, send, sendMove } = options;
  const lines = linesOf(options.window);
  let touch = null;  // {id, x, y, moved, timer, clear}: the finger or pen down
  let mouseDown = false;  // a mouse button went down on the surface: its release belongs here

  const at = (event) => toTwips(event.clientX, event.clientY);

  element.addEventListener('contextmenu', (event) => event.preventDefault());
  element.addEventListener('pointerdown', (event) => {
    if (!accepts(event) || touch) return;
    element.setPointerCapture?.(event.pointerId);
    if (event.pointerType === 'mouse' || (event.pointerType === 'pen' && event.button !== 0)) {
      mouseDown = true;
      send(lines.press(mouseButton(event.button), at(event)));
      return;
    }
    event.preventDefault();
    // A pen points at its tip; a finger hides what lies under it.
    const clear = event.pointerType === 'pen' ? 0 : CLEAR_OF_FINGER_PX * options.twipsPerPixel();
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false, clear };
    touch.timer = setTimeout(() => {
      if (!touch || touch.moved) return;
      gestures.holds++;
      send(lines.finger('hold'));
    }, LONG_PRESS_MS);
    send(lines.finger('down', at(event)));
  });
  element.addEventListener('pointermove', (event) => {
    if (touch && event.pointerId === touch.id) {
      if (!touch.moved && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) < SLOP_PX) return;
      // The first move may press where the finger went down: the rest can only move the shapes.
      const line = lines.finger('move', at(event), touch.clear);
      if (touch.moved) {
        sendMove(line);
      } else {
        touch.moved = true;
        clearTimeout(touch.timer);
        send(line);
      }
      return;
    }
    if (touch || (event.pointerType !== 'mouse' && event.pointerType !== 'pen') || !accepts(event)) return;
    sendMove(lines.move(at(event)));
  });
  // A gesture that the browser takes over (a pinch) is the finger's cancel.
  const up = (event) => {
    if (touch && event.pointerId === touch.id) {
      clearTimeout(touch.timer);
      touch = null;
      send(lines.finger(event.type === 'pointerup' ? 'lift' : 'cancel'));
      return;
    }
    if (mouseDown) {
      mouseDown = false;
      send(lines.release(mouseButton(event.button), at(event)));
    }
  };
  element.addEventListener('pointerup', up);
  element.addEventListener('pointercancel', up);
}
