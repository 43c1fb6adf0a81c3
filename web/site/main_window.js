// The main window in the page: its arrangement on the screen, its menus, the board's pointer, the die,
// 強制終了 and the captions, and what it shows of the core's state.
import { designName, MainAids } from './aids.js';
import { arrangeMain, keptScreenTarget } from './arrangement.js';
import { SurfaceCanvas } from './canvas.js';
import { paintDice, paintFace } from './faces.js';
import { isTouchPage, TOUCH_TARGET_PX } from './input.js';
import { fillTexts, placeControls, setHidden, setRubyText, setText } from './layout.js';
import { attachPointer, mouseButton } from './pointer.js';

const $ = (id) => document.getElementById(id);

function placeBox(element, box) {
  Object.assign(element.style, { left: box.left + 'px', top: box.top + 'px', width: box.width + 'px', height: box.height + 'px' });
}

export class MainWindow {
  // send(line): an event's line on the core, then every window shows it; sendMove(line): a move, after
  // which only the shape controls can have changed; timeOfDay(): ms since midnight, for the die;
  // arranged(layout): the window has been laid out anew.
  constructor(core, { send, sendMove, timeOfDay, arranged }) {
    this.core = core;
    this.send = send;
    this.arranged = arranged;
    this.element = $('main');
    this.element.hidden = false;
    this.canvas = new SurfaceCanvas(this.element, this.element.firstChild, core, core.constants.surfaces.main);
    this.layout = null;  // where the window's parts are on the page (arrangement.js)
    this.arrangedFor = '';  // the controls shown that the arrangement gave room to
    this.buildUsedDicePanel();
    this.elements = this.findElements();
    fillTexts(this.element, core);
    this.aids = new MainAids(core);
    this.wireMenus();
    this.wireFullScreen();
    this.wireBoard(sendMove);
    $('image1').addEventListener('pointerdown', (event) => {
      // The die answers the moment it is pressed, which suits a pupil's quick clicks and taps.
      if (event.button === 0) send(`die ${timeOfDay()}`);
    });
    $('command1').addEventListener('click', () => send('quit-button'));
    $('turn').addEventListener('click', () => send('turn-button'));
    this.wireCaptions();
  }

  buildUsedDicePanel() {
    const frame = $('frame1');
    for (let n = 0; n < 6; n++) {
      const face = document.createElement('div');
      face.className = 'picture';
      face.dataset.control = `Picture1(${n})`;
      face.append(document.createElement('canvas'));
      const count = document.createElement('div');
      count.className = 'dice-count';
      count.dataset.control = `Label3(${n})`;
      frame.append(face, count);
    }
  }

  // The elements that show the window's state, found once.
  findElements() {
    const all = (selector) => [...document.querySelectorAll(selector)];
    return {
      label1: $('label1'), label6: $('label6'), label7: $('label7'), label9: $('label9'), areaLabels: all('.area-label'), frame1: $('frame1'),
      counts: all('.dice-count'), command1: $('command1'), turn: $('turn'),
      faces: [$('image1'), $('image2')].map((e) => e.querySelector('canvas')),
    };
  }

  wireMenus() {
    const close = () => {
      for (const menu of document.querySelectorAll('.menu.open')) {
        menu.classList.remove('open');
        menu.querySelector('.menu-items').hidden = true;
      }
    };
    for (const menu of document.querySelectorAll('.menu')) {
      const title = menu.querySelector('.menu-title');
      const items = menu.querySelector('.menu-items');
      title.addEventListener('click', () => {
        if (title.dataset.action) {
          close();
          this.send(`menu ${title.dataset.action}`);
          return;
        }
        const opening = !menu.classList.contains('open');
        close();
        menu.classList.toggle('open', opening);
        items.hidden = !opening;
      });
      for (const item of items?.querySelectorAll('button') ?? []) {
        item.addEventListener('click', () => {
          close();
          this.send(`menu ${item.dataset.action}`);
        });
      }
    }
    document.addEventListener('pointerdown', (event) => {
      if (!event.target.closest('.menu')) close();
    }, true);
  }

  // 全画面 of a touch page: the page takes the whole screen, or gives it back. It shows where the
  // browser can do that.
  wireFullScreen() {
    const button = $('full-screen');
    button.parentElement.hidden = !document.fullscreenEnabled;
    const { fullScreen, leaveFullScreen } = this.core.constants.pageTexts;
    const label = () => { button.textContent = document.fullscreenElement ? leaveFullScreen : fullScreen; };
    label();
    button.addEventListener('click', () => {
      const done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
      done.catch(() => {});
    });
    document.addEventListener('fullscreenchange', label);
  }

  // The board takes the pointer in the client area beside the controls.
  wireBoard(sendMove) {
    const client = $('client');
    attachPointer(client, {
      window: '',
      toTwips: (clientX, clientY) => {
        const { scale, originX, originY } = this.layout.board;
        return { x: (clientX - originX) / scale, y: (clientY - originY) / scale };
      },
      twipsPerPixel: () => 1 / this.layout.board.scale,
      accepts: (event) => event.target === client,
      send: this.send,
      sendMove,
    });
  }

  // Any button opens the popup, on the caption, or by touch anywhere on the caption's thumbnail too.
  wireCaptions() {
    for (const target of document.querySelectorAll('.caption, .kept-screen-target')) {
      target.addEventListener('contextmenu', (event) => event.preventDefault());
      target.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        this.pressCaption(Number(target.dataset.caption), event);
      });
    }
  }

  // A press at the pointer of `event` ({clientX, clientY, button}) on caption k, in twips inside it.
  pressCaption(k, event) {
    const box = document.querySelector(`.caption[data-caption="${k}"]`).getBoundingClientRect();
    const { scale } = this.layout;
    const x = (event.clientX - box.left) / scale;
    const y = (event.clientY - box.top) / scale;
    this.send(`caption ${k} ${x} ${y} ${mouseButton(event.button)}`);
  }

  // The popup's outer top-left in CSS pixels, and the caption it opened beside: the core places it in
  // twips of the main window's client area, which stands where the arrangement put that caption.
  popupPlace(popup) {
    const origin = this.layout.groupOrigin(popup.caption);
    return { left: origin.x + popup.left * this.layout.scale, top: origin.y + popup.top * this.layout.scale, caption: popup.caption };
  }

  // What the arrangement depends on: the controls shown, and touch or mouse.
  static arrangementKey(view) {
    return [view.areaLabelsVisible, view.frame1Visible, view.aids.shown, view.classCodeLabel !== '', isTouchPage(), view.rectangles, view.furigana].join();
  }

  // The window keeps its proportions in the browser's window, or is arranged for a screen taller than
  // wide; what is left over is margin. With the teaching aids it takes their wider design.
  arrange(view) {
    const shown = (name) => {
      if (this.aids.controls.has(name)) return view.aids.shown;
      if (name === 'Turn') return view.rectangles;
      if (name === 'Label9') return view.classCodeLabel !== '';
      return /^Label[4-7]$/.test(name) ? view.areaLabelsVisible : name !== 'Frame1' || view.frame1Visible;
    };
    this.arrangedFor = MainWindow.arrangementKey(view);
    this.element.dataset.design = designName('Form1', view.aids.shown);
    this.design = this.core.layout(this.element.dataset.design, 1);
    // The texts with their readings or without, as ふりがな is: the aids' controls' too.
    if (view.furigana !== this.furigana) {
      this.furigana = view.furigana;
      fillTexts(this.element, this.core, this.core.layout(designName('Form1', true), 1));
    }
    // On a touch page the menu bar is a finger's target high, so that its titles' targets stay off the board.
    const menuFloor = isTouchPage() ? TOUCH_TARGET_PX : 0;
    // The band of a new build, while it shows, stays free at the foot of the screen.
    const band = $('new-build').hidden ? 0 : $('new-build').offsetHeight;
    const layout = arrangeMain(window.innerWidth, window.innerHeight - band, this.design, this.core.constants, shown, menuFloor);
    this.layout = layout;
    placeBox($('menubar'), layout.menu);
    placeBox($('client'), layout.client);
    placeControls(this.element, this.core, layout.scale, layout.shift);
    for (const [name, height] of Object.entries(layout.heights)) {
      this.element.querySelector(`[data-control="${name}"]`).style.height = height + 'px';
    }
    for (const target of document.querySelectorAll('.kept-screen-target')) {
      const box = keptScreenTarget(layout, this.design, this.core.constants, Number(target.dataset.caption));
      placeBox(target, { ...box, left: box.left - layout.client.left, top: box.top - layout.client.top });
    }
    this.canvas.setViews(layout.drawing);
    this.shownFaces = ['', ''];
    this.panelPainted = false;  // the used-dice panel's faces, drawn once it is shown at this size
    this.arranged(layout);
  }

  // The window shows its part of the core's state; arranged anew when the controls shown change.
  render(state) {
    const v = state.main;
    const e = this.elements;
    if (MainWindow.arrangementKey(v) !== this.arrangedFor) this.arrange(v);
    setRubyText(e.label1, v.label1, v.label1Ruby, v.label1Said);
    setText(e.label6, v.label6);
    setText(e.label7, v.label7);
    for (const label of e.areaLabels) setHidden(label, !v.areaLabelsVisible);
    setRubyText(e.label9, v.classCodeLabel, v.classCodeLabelRuby);
    setHidden(e.label9, v.classCodeLabel === '');
    setHidden(e.frame1, !v.frame1Visible);
    if (v.frame1Visible && !this.panelPainted) {
      e.frame1.querySelectorAll('.picture canvas').forEach((canvas, n) => paintFace(canvas, n + 1, this.core.faces));
      this.panelPainted = true;
    }
    e.counts.forEach((count, n) => setText(count, v.label3[n]));
    if (e.command1.disabled === v.command1Enabled) e.command1.disabled = !v.command1Enabled;
    setHidden(e.turn, !v.rectangles);
    if (e.turn.disabled === v.shape1Visible) e.turn.disabled = !v.shape1Visible;
    [[v.image1Face, v.image1SecondFace], [v.image2Face, v.image2SecondFace]].forEach(([face, second], i) => {
      const shown = `${face} ${second}`;
      if (this.shownFaces[i] === shown) return;
      this.shownFaces[i] = shown;
      paintDice(e.faces[i], face, second, this.core.faces);
    });
    this.canvas.sync(v.canvas);
    this.showPreview(v.shape1Visible ? v.shape1 : null);
    // Each press that could not put the square down shakes it once.
    if (this.shownRefusals !== undefined && v.refusals !== this.shownRefusals) this.canvas.refuse();
    this.shownRefusals = v.refusals;
    this.aids.render(v.aids, this.layout.board);
  }

  // The preview square at its place in twips, or none for null.
  showPreview(place) {
    this.canvas.showShape(place, this.core.constants.previewBorder, null);
  }
}
