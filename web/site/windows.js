// The modal windows as overlays of the page: the settings, the popup, the conversion window and the
// message boxes. Each shows what the core's state says and forwards its events; a backdrop keeps the
// windows beneath from taking input, as a modal window does.
import { CANCEL_BUTTON, CONVERSION_CANVAS, CONVERSION_WINDOW, MOVE, PRESS, PRINT_BUTTON, RELEASE } from './core.js';
import { ShapeCanvas, SurfaceCanvas } from './canvas.js';
import { applyChromeFonts, fillTexts, placeWindow, TITLE_BAR_TWIPS, windowSize } from './layout.js';
import { attachPointer } from './pointer.js';

const LIMITS = ['1', '2', '3', '4', '5', '6'];

function backdropFor(element) {
  const backdrop = document.createElement('div');
  backdrop.className = 'backdrop';
  backdrop.hidden = true;
  backdrop.addEventListener('contextmenu', (event) => event.preventDefault());
  element.before(backdrop);
  return backdrop;
}

function show(element, backdrop, shown) {
  element.hidden = !shown;
  if (backdrop) backdrop.hidden = !shown;
}

function clamp(value, low, high) {
  return Math.max(low, Math.min(value, Math.max(low, high)));
}

export class Dialogs {
  // after(): refresh everything after an event; scale(): the main window's CSS pixels per twip.
  constructor(core, after, scale) {
    this.core = core;
    this.after = after;
    this.scale = scale;
    this.settings = document.getElementById('settings');
    this.popup = document.getElementById('popup');
    this.conversion = document.getElementById('conversion');
    this.messageBox = document.getElementById('message-box');
    this.backdrops = new Map(
      [this.settings, this.popup, this.conversion, this.messageBox].map((w) => [w, backdropFor(w)]));
    this.tells = [];
    this.state = null;
    for (const window of [this.settings, this.popup, this.conversion]) fillTexts(window, core);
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

  // --- the settings window

  wireSettings() {
    const s = this.settings;
    for (const radio of s.querySelectorAll('input[name="option1"]')) {
      radio.addEventListener('change', () => {
        if (radio.checked) this.forward(() => this.core.setOption1(Number(radio.value)));
      });
    }
    for (const box of s.querySelectorAll('input[data-dankai]')) {
      box.addEventListener('change', () => this.forward(() => this.core.setCheck(Number(box.dataset.dankai), box.checked)));
    }
    for (const combo of s.querySelectorAll('.combo')) {
      const which = Number(combo.dataset.combo);
      const input = combo.querySelector('input');
      input.addEventListener('input', () => this.forward(() => this.core.setCombo(which, input.value)));
      combo.querySelector('button').addEventListener('click', () => this.openList(combo, input, which));
    }
    document.getElementById('settings-ok').addEventListener('click', () => this.forward(() => this.core.settingsOk()));
  }

  // The drop-down list of a combo box: a choice becomes its text, as typed.
  openList(combo, input, which) {
    document.querySelector('.combo-list')?.remove();
    const list = document.createElement('div');
    list.className = 'combo-list';
    list.style.fontSize = getComputedStyle(combo).fontSize;
    const box = combo.getBoundingClientRect();
    Object.assign(list.style, { left: box.left + 'px', top: box.bottom + 'px', minWidth: box.width + 'px' });
    for (const value of LIMITS) {
      const item = document.createElement('button');
      item.type = 'button';
      item.textContent = value;
      item.addEventListener('click', () => {
        list.remove();
        input.value = value;
        this.forward(() => this.core.setCombo(which, value));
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
  }

  // The controls show the core's values when the window opens: the defaults, or what OK made of them.
  showSettingsValues(values) {
    const s = this.settings;
    for (const radio of s.querySelectorAll('input[name="option1"]')) radio.checked = Number(radio.value) === values.option1;
    s.querySelector('.combo[data-combo="1"] input').value = values.combo1;
    s.querySelector('.combo[data-combo="2"] input').value = values.combo2;
    for (const box of s.querySelectorAll('input[data-dankai]')) box.checked = values['dankai' + box.dataset.dankai];
  }

  // --- the popup

  wirePopup() {
    for (const entry of this.popup.querySelectorAll('.entry')) {
      entry.addEventListener('contextmenu', (event) => event.preventDefault());
      entry.addEventListener('click', () => this.forward(() => this.core.popup(Number(entry.dataset.entry))));
    }
  }

  // --- the conversion window

  wireConversion() {
    const client = this.conversion.querySelector('.client');
    this.conversionCanvas = new SurfaceCanvas(client, client.firstChild, this.core, CONVERSION_CANVAS);
    this.conversionShape = new ShapeCanvas(client, this.conversionCanvas.canvas.nextSibling, this.core);
    const toTwips = (clientX, clientY) => {
      const scale = this.conversionScale;
      return { x: (clientX - this.conversionOrigin.x) / scale, y: (clientY - this.conversionOrigin.y) / scale };
    };
    attachPointer(client, {
      press: (button, x, y) => this.core.mouse(CONVERSION_WINDOW, PRESS, button, x, y),
      move: (x, y) => this.core.mouse(CONVERSION_WINDOW, MOVE, 0, x, y),
      release: (button, x, y) => this.core.mouse(CONVERSION_WINDOW, RELEASE, button, x, y),
      // A carried block is centred on the pointer: for a finger, its lower edge stands above the tip.
      placing: (p, finger) => {
        const c = this.state?.conversion;
        if (!c?.shape1Visible || !c.shape1Opaque) return null;
        return finger ? { x: p.x, y: p.y - c.shape1.height / 2 } : p;
      },
    }, {
      toTwips, accepts: (event) => event.target === client, after: () => this.after(), turnWhileCarrying: true,
      refused: () => this.conversionShape.refuse(),
    });
    document.getElementById('command2').addEventListener('click', () => this.forward(() => this.core.convButton(PRINT_BUTTON)));
    document.getElementById('conv-cancel').addEventListener('click', () => this.forward(() => this.core.convButton(CANCEL_BUTTON)));
    this.conversion.querySelector('.close-box').addEventListener('click', () => this.forward(() => this.core.closeBox(CONVERSION_WINDOW)));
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
        this.forward(() => this.core.answer(button.dataset.answer === 'ok'));
      });
    }
  }

  // A box with OK alone, for what a teacher must know; nothing waits for it.
  tell(text) {
    this.tells.push(text);
    if (this.state) this.render(this.state);
  }

  // --- showing the state

  render(state) {
    this.state = state;
    const scale = this.scale();
    const viewport = { width: window.innerWidth, height: window.innerHeight };
    const centred = (element, windowScale, titleBar) => {
      const size = windowSize(element, this.core, windowScale, titleBar);
      return placeWindow(element, this.core, windowScale, Math.max(0, Math.floor((viewport.width - size.width) / 2)),
        Math.max(0, Math.floor((viewport.height - size.height) / 2)), titleBar);
    };

    const settingsShown = state.settings.visible && !state.ended;
    if (settingsShown && this.settings.hidden) this.showSettingsValues(state.settings);
    show(this.settings, this.backdrops.get(this.settings), settingsShown);
    if (settingsShown) centred(this.settings, scale, true);

    const popupShown = state.popup.visible && !state.ended;
    show(this.popup, this.backdrops.get(this.popup), popupShown);
    if (popupShown) {
      // Near the page's edge the popup moves inwards, so that all three entries can be reached.
      const size = windowSize(this.popup, this.core, scale, false);
      const left = clamp(Math.round(state.popup.left * scale), 0, viewport.width - size.width);
      const top = clamp(Math.round(state.popup.top * scale), 0, viewport.height - size.height);
      placeWindow(this.popup, this.core, scale, left, top, false);
    }

    const conversionShown = state.conversion.visible && !state.ended;
    show(this.conversion, this.backdrops.get(this.conversion), conversionShown);
    if (conversionShown) {
      // On a small screen the window opens smaller, in its proportions, rather than running off it.
      const size = windowSize(this.conversion, this.core, scale, true);
      const fit = Math.min(1, (viewport.width * 0.96) / size.width, (viewport.height * 0.96) / size.height);
      this.conversionScale = scale * fit;
      this.conversionOrigin = centred(this.conversion, this.conversionScale, true);
      for (const canvas of [this.conversionCanvas, this.conversionShape]) {
        canvas.setLayout(this.conversionScale, this.conversionOrigin.x, this.conversionOrigin.y);
      }
      this.conversionCanvas.sync(state.conversion.canvas);
      const c = state.conversion;
      const { shapeBorder, carriedBlock } = this.core.constants;
      this.conversionShape.show(c.shape1Visible ? c.shape1 : null, shapeBorder, c.shape1Opaque ? carriedBlock : null);
    }

    const question = state.questionWaiting && !state.ended;
    const tell = !question && this.tells.length > 0 && !state.ended;
    show(this.messageBox, this.backdrops.get(this.messageBox), question || tell);
    if (question || tell) {
      this.messageBox.dataset.kind = question ? 'ask' : 'tell';
      this.messageBox.querySelector('.message-text').textContent = question ? state.question : this.tells[0];
      this.messageBox.querySelector('[data-answer="cancel"]').hidden = !question;
      this.placeMessageBox(scale);
    }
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
