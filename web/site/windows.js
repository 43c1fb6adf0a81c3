// The modal windows as overlays of the page: the settings, the popup, the conversion window and the
// message boxes. Each shows what the core's state says and forwards its events; a backdrop keeps the
// windows beneath from taking input, as a modal window does.
import { ConversionAids, designName } from './aids.js';
import { SurfaceCanvas } from './canvas.js';
import { isTouchPage, TOUCH_TARGET_PX } from './input.js';
import {
  applyChromeFonts, designOf, fillPageTexts, fillTexts, placeWindow, setHidden, setPhrases, setRubyText, setText, TITLE_BAR_TWIPS, windowSize,
} from './layout.js';
import { attachPointer } from './pointer.js';
import { arrangeForFingers } from './conversion_layout.js';

const FIT_SHARE = 0.96;  // of the browser's window that a dialog may take at most
// The conversion window's selection on a touch page: black, 45 twips wide (5 CSS pixels on a tablet).
const TOUCH_SELECTION = { border: '#000000', penTwips: 45 };

function backdropFor(element) {
  const backdrop = document.createElement('div');
  backdrop.className = 'backdrop';
  backdrop.hidden = true;
  backdrop.addEventListener('contextmenu', (event) => event.preventDefault());
  element.before(backdrop);
  return backdrop;
}

function show(element, backdrop, shown) {
  setHidden(element, !shown);
  if (backdrop) setHidden(backdrop, !shown);
}

function clamp(value, low, high) {
  return Math.max(low, Math.min(value, Math.max(low, high)));
}

// The least distance in twips between the tops of two controls of a window stacked at the same left
// edge of one parent: the rows of its choices.
function rowPitch(design) {
  const controls = Object.values(design.controls);
  let pitch = Infinity;
  for (const a of controls) {
    for (const b of controls) {
      if (a.parent === b.parent && a.x === b.x && b.y > a.y) pitch = Math.min(pitch, b.y - a.y);
    }
  }
  return pitch;
}

export class Dialogs {
  // refresh.after(): refresh everything after an event, refresh.afterMove() after a move of the
  // pointer; arrangement(): where the main window's parts are (arrangement.js); popupPlace(popup): the
  // popup's top-left in CSS pixels and the caption (0 to 2) it opened from.
  constructor(core, refresh, arrangement, popupPlace) {
    this.core = core;
    this.after = refresh.after;
    this.afterMove = refresh.afterMove;
    this.arrangement = arrangement;
    this.popupPlace = popupPlace;
    this.placed = new Map();  // each window's place as last laid out
    this.settings = document.getElementById('settings');
    this.popup = document.getElementById('popup');
    this.conversion = document.getElementById('conversion');
    this.messageBox = document.getElementById('message-box');
    this.main = document.getElementById('main');
    this.backdrops = new Map(
      [this.settings, this.popup, this.conversion, this.messageBox].map((w) => [w, backdropFor(w)]));
    this.tells = [];
    this.state = null;
    for (const window of [this.settings, this.popup, this.conversion]) fillTexts(window, core);
    const box = core.constants.messageBox;
    setText(document.getElementById('message-title'), box.caption);
    setText(this.messageBox.querySelector('[data-answer="ok"]'), box.ok);
    setText(this.messageBox.querySelector('[data-answer="cancel"]'), box.cancel);
    this.wireSettings();
    this.wirePopup();
    this.wireConversion();
    this.wireMessageBox();
  }

  // Runs an event on the core, then shows what it changed.
  forward(event) {
    event();
    this.after();
  }

  // The event of a line on the core, then what it changed.
  send(line) {
    this.forward(() => this.core.send(line));
  }

  // --- the settings window

  wireSettings() {
    const s = this.settings;
    for (const radio of s.querySelectorAll('input[name="option1"]')) {
      radio.addEventListener('change', () => {
        if (radio.checked) this.send(`option1 ${radio.value}`);
      });
    }
    // Each check box is named as the lines name it, which is also the name of its value in the state.
    for (const box of s.querySelectorAll('input[data-box]')) {
      box.addEventListener('change', () => this.send(`check ${box.dataset.box} ${box.checked ? 1 : 0}`));
    }
    for (const combo of s.querySelectorAll('.combo')) {
      const which = Number(combo.dataset.combo);
      const input = combo.querySelector('input');
      input.addEventListener('input', () => this.send(`combo${which} ${input.value}`));
      // On a touch page the box's frame belongs to the text's target.
      combo.addEventListener('pointerdown', (event) => {
        if (event.target !== combo || !isTouchPage()) return;
        event.preventDefault();
        input.focus();
      });
      combo.querySelector('button').addEventListener('click', () => this.openList(combo, input, which));
    }
    const text1 = document.getElementById('text1');
    text1.addEventListener('input', () => this.send(`classcode ${text1.value}`));
    document.getElementById('settings-ok').addEventListener('click', () => this.send('ok'));
  }

  // The drop-down list of a combo box: a choice becomes its text, as typed.
  openList(combo, input, which) {
    document.querySelector('.combo-list')?.remove();
    const list = document.createElement('div');
    list.className = 'combo-list';
    list.style.fontSize = getComputedStyle(combo).fontSize;
    const box = combo.getBoundingClientRect();
    Object.assign(list.style, { left: box.left + 'px', top: box.bottom + 'px', minWidth: box.width + 'px' });
    for (const value of this.core.constants.limitChoices) {
      const item = document.createElement('button');
      item.type = 'button';
      item.textContent = value;
      item.addEventListener('click', () => {
        list.remove();
        input.value = value;
        this.send(`combo${which} ${value}`);
      });
      list.append(item);
    }
    const away = (event) => {
      if (list.contains(event.target)) return;
      list.remove();
      document.removeEventListener('pointerdown', away, true);
    };
    document.addEventListener('pointerdown', away, true);
    document.body.append(list);
    // A list that would run off the bottom of the screen opens upwards.
    const height = list.getBoundingClientRect().height;
    if (box.bottom + height > window.innerHeight) list.style.top = Math.max(0, box.top - height) + 'px';
  }

  // The controls show the core's values when the window opens: the defaults, or what OK made of them.
  showSettingsValues(values) {
    const s = this.settings;
    for (const radio of s.querySelectorAll('input[name="option1"]')) radio.checked = Number(radio.value) === values.option1;
    s.querySelector('.combo[data-combo="1"] input').value = values.combo1;
    s.querySelector('.combo[data-combo="2"] input').value = values.combo2;
    for (const box of s.querySelectorAll('input[data-box]')) box.checked = values[box.dataset.box];
    document.getElementById('text1').value = values.text1;
  }

  // --- the popup

  wirePopup() {
    for (const entry of this.popup.querySelectorAll('.entry')) {
      entry.addEventListener('contextmenu', (event) => event.preventDefault());
      entry.addEventListener('click', () => this.send(`popup ${entry.dataset.entry}`));
    }
  }

  // --- the conversion window

  wireConversion() {
    const client = this.conversion.querySelector('.client');
    this.conversionCanvas = new SurfaceCanvas(client, client.firstChild, this.core, this.core.constants.surfaces.conversion);
    attachPointer(client, {
      window: 'conv ',
      toTwips: (clientX, clientY) => {
        const scale = this.conversionScale;
        return { x: (clientX - this.conversionOrigin.x) / scale, y: (clientY - this.conversionOrigin.y) / scale };
      },
      twipsPerPixel: () => 1 / this.conversionScale,
      accepts: (event) => event.target === client,
      send: (line) => this.send(line),
      sendMove: (line) => {
        this.core.send(line);
        this.afterMove();
      },
    });
    // A finger has no right button: "90°回転" turns the carried block round its middle.
    this.turnButton = document.getElementById('conv-turn');
    this.turnButton.addEventListener('click', () => this.send('conv turn'));
    this.aids = new ConversionAids(this.core, this.conversion, (line) => this.send(line));
    this.hint = this.conversion.querySelector('[data-control="Label1"]');
    document.getElementById('command2').addEventListener('click', () => this.send('conv print'));
    document.getElementById('conv-cancel').addEventListener('click', () => this.send('conv cancel'));
    this.conversion.querySelector('.close-box').addEventListener('click', () => this.send('conv close'));
  }

  // --- message boxes

  wireMessageBox() {
    for (const button of this.messageBox.querySelectorAll('[data-answer]')) {
      button.addEventListener('click', () => {
        if (this.messageBox.dataset.kind === 'tell') {
          this.tells.shift();
          this.render(this.state);
          return;
        }
        this.send(`answer ${button.dataset.answer}`);
      });
    }
  }

  // A box with OK alone, for what a teacher must know; nothing waits for it.
  tell(text, pieces = null) {
    this.tells.push({ text, pieces });
    if (this.state) this.render(this.state);
  }

  // --- showing the state

  // A dialog's scale: that of the main window (`base`), on a touch page at least the one at which its
  // rows of choices stand a finger's target apart, and never more than the browser's window holds.
  dialogScale(element, base, titleBar) {
    // Two pixels to spare, for the rounding of the rows to whole pixels.
    const touch = isTouchPage() ? (TOUCH_TARGET_PX + 2) / rowPitch(designOf(element, this.core, 1)) : 0;
    const wanted = Math.max(base, touch);
    const size = windowSize(element, this.core, wanted, titleBar);
    return wanted * Math.min(1, (window.innerWidth * FIT_SHARE) / size.width, (window.innerHeight * FIT_SHARE) / size.height);
  }

  // Lays a window out at `scale` with its outer top-left at (left, top), unless it stands so already;
  // returns its client's origin on the page. A finger's target round a row of choices reaches no
  // further than the next row (--row-pitch), where a small screen puts them closer than a finger.
  place(element, scale, left, top, titleBar) {
    const key = [scale, left, top, element.dataset.design].join();
    const placed = this.placed.get(element);
    if (placed?.key === key) return placed.origin;
    const pitch = rowPitch(designOf(element, this.core, 1));
    if (Number.isFinite(pitch)) element.style.setProperty('--row-pitch', pitch * scale + 'px');
    const origin = placeWindow(element, this.core, scale, left, top, titleBar);
    this.placed.set(element, { key, origin });
    return origin;
  }

  centred(element, scale, titleBar) {
    const size = windowSize(element, this.core, scale, titleBar);
    return this.place(element, scale, Math.max(0, Math.floor((window.innerWidth - size.width) / 2)),
      Math.max(0, Math.floor((window.innerHeight - size.height) / 2)), titleBar);
  }

  render(state) {
    this.state = state;
    // ふりがな switched: the texts take or leave their readings, the windows their designs with room for them.
    if (state.settings.furigana !== (this.furigana ?? false)) {
      this.furigana = state.settings.furigana;
      this.mouseHint = null;
      fillPageTexts(this.core, this.furigana);
      for (const window of [this.settings, this.popup, this.conversion]) {
        fillTexts(window, this.core);
        this.placed.delete(window);
      }
    }
    const { scale, dialogScale } = this.arrangement();
    const viewport = { width: window.innerWidth, height: window.innerHeight };

    const settingsShown = state.settings.visible && !state.ended;
    if (settingsShown && this.settings.hidden) this.showSettingsValues(state.settings);
    show(this.settings, this.backdrops.get(this.settings), settingsShown);
    if (settingsShown) this.centred(this.settings, this.dialogScale(this.settings, dialogScale, true), true);

    const popupShown = state.popup.visible && !state.ended;
    show(this.popup, this.backdrops.get(this.popup), popupShown);
    if (popupShown) {
      // Near the page's edge the popup moves inwards, so that all three entries can be reached.
      const popupScale = this.dialogScale(this.popup, scale, false);
      const size = windowSize(this.popup, this.core, popupScale, false);
      const at = this.popupPlace(state.popup);
      this.place(this.popup, popupScale, clamp(Math.round(at.left), 0, viewport.width - size.width),
        clamp(Math.round(at.top), 0, viewport.height - size.height), false);
      // Named after the caption it opened from.
      const name = document.querySelector(`.caption[data-caption="${at.caption}"]`)?.textContent ?? '';
      if (this.popup.getAttribute('aria-label') !== name) this.popup.setAttribute('aria-label', name);
    }

    const conversionShown = state.conversion.visible && !state.ended;
    show(this.conversion, this.backdrops.get(this.conversion), conversionShown);
    if (conversionShown) this.renderConversion(state.conversion, dialogScale);

    const question = state.questionWaiting && !state.ended;
    const tell = !question && this.tells.length > 0 && !state.ended;
    show(this.messageBox, this.backdrops.get(this.messageBox), question || tell);
    if (question || tell) {
      this.messageBox.dataset.kind = question ? 'ask' : 'tell';
      const shown = question ? { text: state.question, pieces: state.questionRuby } : this.tells[0];
      setRubyText(this.messageBox.querySelector('.message-text'), shown.text, shown.pieces);
      this.messageBox.querySelector('[data-answer="cancel"]').hidden = !question;
      this.placeMessageBox(scale);
    }
    this.keepBeneathInert();
  }

  // The window on top is modal to a screen reader and the keyboard as to the pointer: every window
  // beneath it, the main window too, is inert while it shows, out of the accessibility tree and the
  // focus.
  keepBeneathInert() {
    const stack = [this.main, this.settings, this.popup, this.conversion, this.messageBox];
    const top = stack.filter((window) => !window.hidden).at(-1);
    for (const window of stack) {
      const inert = window !== top;
      if (window.inert !== inert) window.inert = inert;
    }
  }

  // The conversion window's shape: opaque or not, at place [left, top, width, height], or none for
  // null. With the teaching aids a carried block shows its cells, so that every one can be counted. On
  // a touch page the selection is a wide black frame, which a pupil sees on red as on grey, where the
  // design's thin olive line is lost.
  showConversionShape(opaque, place) {
    const look = this.state.conversion.shape1Look;
    const [left, top, width, height] = place ?? [];
    const cells = opaque && this.state.conversion.aids.shown ? this.core.constants.surfaces.carriedCells : null;
    const { border, penTwips } = !opaque && isTouchPage() ? TOUCH_SELECTION : look;
    this.conversionCanvas.showShape(place && { left, top, width, height }, border, look.interior || null, cells, penTwips);
  }

  // On a small screen the window opens smaller, in its proportions, rather than running off it; on a
  // touch page it is made for fingers (conversion_layout.js).
  renderConversion(c, base) {
    this.conversion.dataset.design = designName('Form3', c.aids.shown);
    const touch = isTouchPage();
    this.showHint(touch);
    this.aids.render(c.aids);
    if (touch) {
      this.arrangeForFingers(c);
    } else {
      this.conversionScale = this.dialogScale(this.conversion, base, true);
      this.conversionOrigin = this.centred(this.conversion, this.conversionScale, true);
      const judgement = this.conversion.querySelector('.judgement');
      judgement.parentElement.style.setProperty('--judgement-room', judgement.style.height);
    }
    this.conversionCanvas.setLayout(this.conversionScale, this.conversionOrigin.x, this.conversionOrigin.y);
    this.conversionCanvas.sync(c.canvas);
    const { left, top, width, height } = c.shape1;
    this.showConversionShape(c.shape1Opaque, c.shape1Visible ? [left, top, width, height] : null);
    // Each put-down that the core refused shakes the block once.
    if (this.shownRefusals !== undefined && c.refusals !== this.shownRefusals) this.conversionCanvas.refuse();
    this.shownRefusals = c.refusals;
    const carrying = c.shape1Visible && c.shape1Opaque;
    if (this.turnButton.disabled === carrying) this.turnButton.disabled = !carrying;
  }

  // The line under the area names the mouse's gestures, or on a touch page the fingers', in phrases
  // that a narrow panel breaks between: after each "・".
  showHint(touch) {
    if (touch) {
      const { pageTexts, pageTextsRuby, pageTextsSaid } = this.core.constants;
      if (this.furigana) setRubyText(this.hint, pageTexts.touchHint, pageTextsRuby.touchHint, pageTextsSaid.touchHint);
      else setPhrases(this.hint, pageTexts.touchHint.split(/(?<=・)/));
      return;
    }
    this.hint.shownPhrases = undefined;
    this.mouseHint ??= designOf(this.conversion, this.core, 1).controls.Label1;
    setRubyText(this.hint, this.mouseHint.text, this.mouseHint.textRuby, this.mouseHint.textSaid);
  }

  // The window for fingers over the whole screen, laid out again when the screen, the area's size, the
  // window's design or the judgement's text changes, since the panel's rows follow the texts.
  arrangeForFingers(c) {
    const key = ['fingers', window.innerWidth, window.innerHeight, c.areaCells, this.conversion.dataset.design, c.aids.label3].join();
    if (this.placed.get(this.conversion)?.key === key) return;
    this.conversion.style.removeProperty('--row-pitch');
    const viewport = { width: window.innerWidth, height: window.innerHeight };
    const laid = arrangeForFingers(this.conversion, this.core, c.areaCells, viewport);
    this.conversionScale = laid.areaScale;
    this.conversionOrigin = laid.origin;
    this.placed.set(this.conversion, { key, origin: laid.origin });
  }

  placeMessageBox(scale) {
    const box = this.messageBox;
    const bar = Math.round(TITLE_BAR_TWIPS * scale);
    box.style.fontSize = this.core.fontPixels(9, scale) + 'px';
    applyChromeFonts(box, this.core, scale);
    box.querySelector('.title-bar').style.height = bar + 'px';
    box.querySelector('.client').style.marginTop = bar + 'px';
    const rect = box.getBoundingClientRect();
    box.style.left = Math.max(0, Math.floor((window.innerWidth - rect.width) / 2)) + 'px';
    box.style.top = Math.max(0, Math.floor((window.innerHeight - rect.height) / 2)) + 'px';
  }
}
