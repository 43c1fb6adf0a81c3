// Keyboard play and what a screen reader reads: the board, the conversion window's grid and the popup
// hand their keys to the core as its key events, the keyboard's focus stays off what ends or resets a
// game, the cell cursor shows over the picture, and every control has a name.

// The browser's keys that the game uses, by the names the core gives them; others stay the browser's.
const GAME_KEYS = {
  ' ': 'space', Enter: 'enter', ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
  r: 'r', R: 'r', y: 'y', Y: 'y', Delete: 'delete', Backspace: 'delete',
};

// The core's name of the key of `event`, or null for a key that is not the game's; keys held with
// Ctrl, Alt or the system key are the browser's shortcuts.
function gameKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  return GAME_KEYS[event.key] ?? null;
}

// Keys of `element` as the core's: those the game uses go to send(name) and do nothing else.
function forwardKeys(element, send, name = gameKey) {
  element.addEventListener('keydown', (event) => {
    if (event.target !== element) return;
    const key = name(event);
    if (!key) return;
    event.preventDefault();
    send(key);
  });
}

// Shown, and not inside a hidden window; a WebKit before checkVisibility (Safari 17.4) asks for the
// element's boxes, which a hidden ancestor takes away.
const shown = (element) => !element.hidden &&
  (element.checkVisibility ? element.checkVisibility() : element.getClientRects().length > 0);

function focus(element) {
  element?.focus({ preventScroll: true });
}

// What can take the focus inside `root` now, in the order of the page.
function focusable(root) {
  return [...root.querySelectorAll('button, input, [tabindex]')]
    .filter((e) => e.tabIndex >= 0 && !e.disabled && shown(e));
}

// A focused region (the board, the grid) reads its cell under the cursor through the one of its two
// children that is its active descendant: each new text goes to the other, so that it is read as it
// changes.
class SpokenCursor {
  constructor(region) {
    this.region = region;
    this.parts = [0, 1].map((n) => {
      const part = document.createElement('div');
      part.id = `${region.id}-cursor-${n}`;
      region.append(part);
      return part;
    });
    this.text = '';
    this.next = 0;
  }

  say(text) {
    if (text === this.text) return;
    this.text = text;
    if (!text) {
      this.region.removeAttribute('aria-activedescendant');
      return;
    }
    const part = this.parts[this.next];
    this.next = 1 - this.next;
    part.setAttribute('role', 'img');
    part.setAttribute('aria-label', text);
    this.region.setAttribute('aria-activedescendant', part.id);
  }
}

export class Keyboard {
  // run(event): an event on the core, then every window shows it; timeOfDay(): milliseconds since
  // midnight, from which a roll reseeds; pressCaption(k, {clientX, clientY, button}): a press on
  // caption k; canvases(): the main and the conversion window's SurfaceCanvas; conversionScale():
  // the conversion window's CSS pixels per twip.
  constructor(core, { run, timeOfDay, pressCaption, canvases, conversionScale }) {
    this.core = core;
    this.canvases = canvases;
    this.conversionScale = conversionScale;
    const $ = (id) => document.getElementById(id);
    this.board = $('board');
    this.grid = $('conversion-grid');
    this.popup = document.querySelector('#popup .client');
    this.windows = {
      main: $('main'), settings: $('settings'), popup: $('popup'), conversion: $('conversion'), messageBox: $('message-box'),
    };
    this.dice = [$('image1'), $('image2')];
    this.boardCursor = new SpokenCursor(this.board);
    this.gridCursor = new SpokenCursor(this.grid);
    this.gameUnderWay = false;

    const send = (name) => run(() => core.send(`key ${name} ${timeOfDay()}`));
    forwardKeys(this.board, send);
    forwardKeys(this.grid, send);
    // The popup moves through its entries with Tab too, and back with Shift+Tab.
    forwardKeys(this.popup, send, (event) => {
      if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) return event.shiftKey ? 'up' : 'tab';
      return gameKey(event);
    });
    for (const caption of document.querySelectorAll('.caption')) this.wireCaption(caption, pressCaption);
    // A click on the board gives it the focus, as on the desktop; the browser's own focusing of what a
    // mouse presses would take it away again, to the page, since the window itself takes no focus.
    $('client').addEventListener('pointerdown', (event) => {
      if (event.target === event.currentTarget) focus(this.board);
    });
    $('client').addEventListener('mousedown', (event) => {
      if (event.target === event.currentTarget) event.preventDefault();
    });
    // No button that ends or resets anything takes the focus by a click, where a Space would press it
    // again, and the die leaves it where it was: the focus stays.
    for (const button of document.querySelectorAll('#menubar button, #command1, #turn, #image1, #conversion .client button')) {
      button.addEventListener('mousedown', (event) => event.preventDefault());
    }
    document.addEventListener('keydown', (event) => this.keepTabInside(event));
    // A message that only tells comes and goes without an event of the core.
    new MutationObserver(() => this.keepFocus(this.gameUnderWay))
      .observe(this.windows.messageBox, { attributes: true, attributeFilter: ['hidden'] });
    this.nameControls();
  }

  // A caption opens its popup by Enter or Space, as a press in its middle would.
  wireCaption(caption, pressCaption) {
    caption.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      const box = caption.getBoundingClientRect();
      pressCaption(Number(caption.dataset.caption),
        { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, button: 0 });
    });
  }

  // The names of the controls that have no text of their own, from the core's design.
  nameControls() {
    const main = this.core.layout('Form1', 1).controls;
    const conversion = this.core.layout('Form3', 1).controls;
    this.spoken = { Image1: main.Image1.spoken, Image2: main.Image2.spoken };
    this.board.setAttribute('aria-label', main.Board.spoken);
    this.board.setAttribute('aria-description', main.Image1.toolTip);
    this.grid.setAttribute('aria-label', conversion.Area.spoken);
    this.grid.setAttribute('aria-description', conversion.Label1.toolTip);
    for (const face of document.querySelectorAll('#frame1 .picture')) {
      face.setAttribute('role', 'img');
      face.setAttribute('aria-label', main[face.dataset.control].spoken);
    }
  }

  // The window on top keeps the keyboard in it: Tab from its last control goes to its first. In the
  // main window that is its menu bar, then the board, 画面２〜４ and 強制終了, round again.
  keepTabInside(event) {
    if (event.key !== 'Tab' || event.defaultPrevented || event.ctrlKey || event.altKey) return;
    const top = this.topWindow();
    const order = focusable(top);
    if (!order.length) return;
    const at = order.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? order.length - 1 : at - 1) : (at + 1) % order.length;
    event.preventDefault();
    focus(order[next]);
  }

  topWindow() {
    const w = this.windows;
    return [w.messageBox, w.conversion, w.popup, w.settings].find(shown) ?? w.main;
  }

  // The focus a window takes when it comes on top: a question's キャンセル, so that no key answers it
  // by accident, the conversion window's grid, the popup, the settings' first choice, the board.
  focusFor(top) {
    const w = this.windows;
    if (top === w.messageBox) {
      const cancel = top.querySelector('[data-answer="cancel"]');
      return cancel.hidden ? top.querySelector('[data-answer="ok"]') : cancel;
    }
    if (top === w.conversion) return this.grid;
    if (top === w.popup) return this.popup;
    if (top === w.settings) return top.querySelector('input:checked') ?? focusable(top)[0];
    return this.board;
  }

  // The main window was laid out: the board's focus frame where the board is, and the width of every
  // focus frame at the window's scale.
  place(layout) {
    const { scale, originX, originY } = layout.board;
    const { boardFocusFrame: frame, focusPenTwips } = this.core.constants;
    const left = Math.round(originX - layout.client.left + frame.left * scale);
    const top = Math.round(originY - layout.client.top + frame.top * scale);
    Object.assign(this.board.style, {
      left: left + 'px', top: top + 'px', width: Math.round(frame.width * scale) + 'px', height: Math.round(frame.height * scale) + 'px',
    });
    const pen = Math.max(2, Math.round(focusPenTwips * layout.scale));
    document.documentElement.style.setProperty('--focus-pen', pen + 'px');
  }

  // After every event: the cursors, the names that change, and the focus where it belongs.
  show(state) {
    const { main, conversion, popup } = state;
    const c = this.core.constants;
    const [mainCanvas, conversionCanvas] = this.canvases();
    mainCanvas.showCursor(main.keyCursorPlace, c.keyCursor, c.keyCursorPenTwips);
    this.boardCursor.say(main.cursorText);
    // A game of rectangles names both dice, as たて and よこ.
    [[main.image1Face, main.image1SecondFace], [main.image2Face, main.image2SecondFace]].forEach(([face, second], i) => {
      const value = second ? `たて ${face}、よこ ${second}` : `${face}`;
      const name = `${this.spoken[`Image${i + 1}`]} ${value}`;
      if (this.dice[i].getAttribute('aria-label') !== name) this.dice[i].setAttribute('aria-label', name);
    });
    if (conversion.visible) {
      this.placeGrid(conversion.focusFrame);
      conversionCanvas.showCursor(conversion.keyCursorPlace, c.keyCursor, c.keyCursorPenTwips);
      this.gridCursor.say(conversion.cursorText);
    }
    this.showPopupEntry(popup.visible ? popup.focusedEntry : '');
    this.keepFocus(main.gameUnderWay);
  }

  // The grid's focus frame, just outside the lines of this opening's area (`frame` in twips).
  placeGrid(frame) {
    const scale = this.conversionScale();
    const key = [frame.left, frame.width, scale].join();
    if (key === this.gridPlaced) return;
    this.gridPlaced = key;
    const start = Math.round(frame.left * scale);
    const size = Math.round((frame.left + frame.width) * scale) - start;
    Object.assign(this.grid.style, { left: start + 'px', top: start + 'px', width: size + 'px', height: size + 'px' });
  }

  // The popup's entry that the keys reached (its name, or '') shows a focus frame and is read as the
  // focus.
  showPopupEntry(reached) {
    for (const entry of this.popup.querySelectorAll('.entry')) {
      entry.classList.toggle('reached', entry.dataset.entry === reached);
    }
    if (reached) this.popup.setAttribute('aria-activedescendant', `popup-entry-${reached}`);
    else this.popup.removeAttribute('aria-activedescendant');
  }

  // A game that starts gives the board the focus; a window that comes on top takes it, and a window
  // that goes gives it back.
  keepFocus(gameUnderWay) {
    const started = gameUnderWay && !this.gameUnderWay;
    this.gameUnderWay = gameUnderWay;
    const top = this.topWindow();
    const active = document.activeElement;
    const inside = active && active !== document.body && top.contains(active) && shown(active);
    if (!inside || (started && top === this.windows.main)) focus(this.focusFor(top));
  }
}
