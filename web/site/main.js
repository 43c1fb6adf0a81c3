// ポルカノ in the browser: the splash, the main window over the core, the page's side of the shell
// (timers, message boxes, printing, the end), and a hook for tests.
import { loadCore, MAIN_CANVAS, mouseLines } from './core.js';
import { refusals, SurfaceCanvas } from './canvas.js';
import { aidsRequested, designName, MainAids } from './aids.js';
import { arrangeMain, fitScale, keptScreenTarget } from './arrangement.js';
import { fillPageTexts, fillTexts, placeControls, placeWindow, setHidden, setText, windowSize } from './layout.js';
import { isTouchPage, TOUCH_TARGET_PX, watchInput } from './input.js';
import { Keyboard } from './keys.js';
import { attachPointer, mouseButton } from './pointer.js';
import { paintFace } from './faces.js';
import { printPage, printWithBrowser } from './print.js';
import { Session } from './session.js';
import { announceNewBuilds } from './updates.js';
import { SITE_VERSION } from './version.js';
import { Dialogs } from './windows.js';

// The desktop window's frame at design size, in twips: a caption's popup is placed from the frame's
// outer corner, so that it lands just below the pointer as it does there.
const FRAME_LEFT_TWIPS = 60;
const FRAME_TOP_TWIPS = 630;

const pageStart = performance.now();
const figures = { splashShownMs: null, mainWindowShownMs: null };
const timers = new Map();  // the interval of each timer that ticks, by the line of its tick
let core = null;
let dialogs = null;
let keyboard = null;  // keyboard play and the names read out (keys.js)
let layout = null;  // where the main window's parts are on the page (arrangement.js)
let design = null;  // the main window's design at one pixel to the twip
let arrangedFor = '';  // the controls shown that the arrangement gave room to
let lastState = null;
let shownText = null;  // the core's state as the windows show it
let shownShapes = '';  // the shape controls' places as shown (core.shapes())
let elements = null;  // the main window's elements that show its state
let mainAids = null;  // the main window's teaching aids (aids.js)
let lastCaptionPress = null;  // {k, windowLeft, windowTop} of the press that opened the popup
// A session continues only in a page that starts as it started, with or without ?aids=1.
const session = new Session(aidsRequested() ? SITE_VERSION + '+aids' : SITE_VERSION);
let replaying = false;  // the session of this tab is being played into the core
let finalTicksOwed = 0;  // final ticks of the die that a played session asked for and does not hold
let finalTick = null;  // the line of the die's final tick, as the core gave it
let boardCanvas = null;
let shownFaces = [0, 0];
let panelPainted = false;  // the used-dice panel's faces, drawn once it is shown at this size
let ended = false;
let mainShown = false;

const $ = (id) => document.getElementById(id);

// --- the shell: what the core asks of the page

const shell = {
  setTimer(tick, ms) {
    clearInterval(timers.get(tick));
    timers.delete(tick);
    if (ms > 0) timers.set(tick, setInterval(() => send(tick), ms));
  },
  // The die's last tick after the stop click comes as an event of its own, right after this one; a
  // session played again holds it, unless the tab went before it came.
  postFinalDieTick(tick) {
    finalTick = tick;
    if (replaying) {
      finalTicksOwed++;
      return;
    }
    setTimeout(() => send(tick), 0);
  },
  // The state says that a question waits, and its text; the message box shows after the event.
  ask() {},
  // A session played again tells and prints nothing: that was done.
  tell(text) {
    if (!replaying) dialogs.tell(text);
  },
  print(title, width, height) {
    if (!replaying) printPage(core, title, width, height);
  },
  // A page cannot close itself: the timers stop and a closing screen offers to start again; a reload
  // starts afresh.
  endProgram() {
    ended = true;
    session.end();
    for (const interval of timers.values()) clearInterval(interval);
    for (const id of ['main', 'settings', 'popup', 'conversion', 'message-box']) $(id).hidden = true;
    for (const backdrop of document.querySelectorAll('.backdrop')) backdrop.hidden = true;
    $('closed').hidden = false;
  },
};

// The time of day in milliseconds since midnight, from which a roll of the die reseeds.
function millisecondsSinceMidnight() {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
}

// One event on the core, then every window shows what it changed.
function run(event) {
  if (ended) return;
  event();
  refresh();
}

// The event of a line (base/event_text.h) on the core, then every window shows what it changed.
function send(line) {
  run(() => core.send(line));
}

// --- layout

function layoutSplash() {
  const splash = $('splash');
  const scale = fitScale(window.innerWidth, window.innerHeight, design);
  const size = windowSize(splash, core, scale, false);
  placeWindow(splash, core, scale, Math.floor((window.innerWidth - size.width) / 2),
    Math.floor((window.innerHeight - size.height) / 2), false);
}

// What the main window's arrangement depends on: the controls shown, and touch or mouse.
function arrangementKey(view) {
  return [view.areaLabelsVisible, view.frame1Visible, view.aids.shown, isTouchPage()].join();
}

// The main window keeps its proportions in the browser's window, or is arranged for a screen taller
// than wide; what is left over is margin. With the teaching aids it takes their wider design.
function layoutMain(view) {
  const shown = (name) => {
    if (mainAids.controls.has(name)) return view.aids.shown;
    return /^Label[4-7]$/.test(name) ? view.areaLabelsVisible : name !== 'Frame1' || view.frame1Visible;
  };
  arrangedFor = arrangementKey(view);
  $('main').dataset.design = designName('Form1', view.aids.shown);
  design = core.layout($('main').dataset.design, 1);
  // On a touch page the menu bar is a finger's target high, so that its titles' targets stay off the board.
  const menuFloor = isTouchPage() ? TOUCH_TARGET_PX : 0;
  // The band of a new build, while it shows, stays free at the foot of the screen.
  const band = $('new-build').hidden ? 0 : $('new-build').offsetHeight;
  layout = arrangeMain(window.innerWidth, window.innerHeight - band, design, core.constants, shown, menuFloor);
  const place = (element, box) => Object.assign(element.style, {
    left: box.left + 'px', top: box.top + 'px', width: box.width + 'px', height: box.height + 'px',
  });
  place($('menubar'), layout.menu);
  place($('client'), layout.client);
  placeControls($('main'), core, layout.scale, layout.shift);
  for (const [name, height] of Object.entries(layout.heights)) {
    $('main').querySelector(`[data-control="${name}"]`).style.height = height + 'px';
  }
  for (const target of document.querySelectorAll('.kept-screen-target')) {
    const box = keptScreenTarget(layout, design, core.constants, Number(target.dataset.caption));
    place(target, { ...box, left: box.left - layout.client.left, top: box.top - layout.client.top });
  }
  boardCanvas.setViews(layout.drawing);
  keyboard.place(layout);
  shownFaces = [0, 0];
  panelPainted = false;
}

// --- the main window

function buildUsedDicePanel() {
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

function wireMenus() {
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
        send(`menu ${title.dataset.action}`);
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
        send(`menu ${item.dataset.action}`);
      });
    }
  }
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('.menu')) close();
  }, true);
}

// 全画面 of a touch page: the page takes the whole screen, or gives it back. It shows where the
// browser can do that.
function wireFullScreen() {
  const button = $('full-screen');
  button.parentElement.hidden = !document.fullscreenEnabled;
  const { fullScreen, leaveFullScreen } = core.constants.pageTexts;
  const label = () => { button.textContent = document.fullscreenElement ? leaveFullScreen : fullScreen; };
  label();
  button.addEventListener('click', () => {
    const done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    done.catch(() => {});
  });
  document.addEventListener('fullscreenchange', label);
}

function toTwips(clientX, clientY) {
  const { scale, originX, originY } = layout.board;
  return { x: (clientX - originX) / scale, y: (clientY - originY) / scale };
}

// While a rolled square waits, the pointer's place that shows it by a finger's point p: the square
// hangs from the cell under the pointer, so the pointer goes half a cell in from the corner that puts
// the square's middle over the finger and its bottom edge above it. A pen shows it at its tip.
function previewPointer(p, finger) {
  const v = lastState?.main;
  if (!v?.shape1Visible) return null;
  if (!finger) return p;
  const half = core.constants.cellTwips / 2;
  return { x: p.x - v.shape1.width / 2 + half, y: p.y - v.shape1.height + half };
}

function wireMainWindow() {
  const client = $('client');
  const lines = mouseLines('');
  attachPointer(client, {
    press: (button, x, y) => core.send(lines.press(button, x, y)),
    move: (x, y) => core.send(lines.move(x, y)),
    release: () => {},  // the main window has no handler for a release
    placing: (p, finger) => previewPointer(p, finger),
  }, {
    toTwips, accepts: (event) => event.target === client, after: refresh, afterMove: refreshAfterMove,
    refused: () => boardCanvas.refuse(),
  });

  // The die answers the moment it is pressed, which suits a pupil's quick clicks and taps.
  $('image1').addEventListener('pointerdown', (event) => {
    if (event.button === 0) send(`die ${millisecondsSinceMidnight()}`);
  });
  $('command1').addEventListener('click', () => send('quit-button'));

  // Any button opens the popup, on the caption, or by touch anywhere on the caption's thumbnail too.
  for (const target of document.querySelectorAll('.caption, .kept-screen-target')) {
    target.addEventListener('contextmenu', (event) => event.preventDefault());
    target.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      pressCaption(Number(target.dataset.caption), event);
    });
  }
}

// The main window's outer corner in page twips, from which the core places the popup beside the
// pointer on caption k: the corner of the window as designed around that caption where it stands.
function windowCorner(k) {
  const origin = layout.groupOrigin(k);
  return { left: origin.x / layout.scale - FRAME_LEFT_TWIPS, top: origin.y / layout.scale - FRAME_TOP_TWIPS };
}

// A press at the pointer of `event` on caption k, in twips inside the caption.
function pressCaption(k, event) {
  const box = document.querySelector(`.caption[data-caption="${k}"]`).getBoundingClientRect();
  const { scale } = layout;
  const corner = windowCorner(k);
  const x = (event.clientX - box.left) / scale;
  const y = (event.clientY - box.top) / scale;
  send(`caption ${k} ${x} ${y} ${mouseButton(event.button)} ${corner.left} ${corner.top}`);
}

// The popup's outer top-left in CSS pixels: where the core put it, beside the pointer on its caption,
// moved with the caption when that has moved since (the screen turned); and that caption.
function popupPlace(popup) {
  const pressed = lastCaptionPress;
  const now = pressed ? windowCorner(pressed.k) : null;
  const dx = now ? now.left - pressed.windowLeft : 0;
  const dy = now ? now.top - pressed.windowTop : 0;
  return { left: (popup.left + dx) * layout.scale, top: (popup.top + dy) * layout.scale, caption: pressed?.k };
}

// The main window's elements that show its state, found once.
function mainElements() {
  const all = (selector) => [...document.querySelectorAll(selector)];
  return {
    label1: $('label1'), label6: $('label6'), label7: $('label7'), areaLabels: all('.area-label'), frame1: $('frame1'),
    counts: all('.dice-count'), command1: $('command1'), faces: [$('image1'), $('image2')].map((e) => e.querySelector('canvas')),
  };
}

function renderMain(state) {
  const v = state.main;
  const e = elements;
  if (arrangementKey(v) !== arrangedFor) layoutMain(v);
  setText(e.label1, v.label1);
  setText(e.label6, v.label6);
  setText(e.label7, v.label7);
  for (const label of e.areaLabels) setHidden(label, !v.areaLabelsVisible);
  setHidden(e.frame1, !v.frame1Visible);
  if (v.frame1Visible && !panelPainted) {
    e.frame1.querySelectorAll('.picture canvas').forEach((canvas, n) => paintFace(canvas, n + 1, core.faces));
    panelPainted = true;
  }
  e.counts.forEach((count, n) => setText(count, v.label3[n]));
  if (e.command1.disabled === v.command1Enabled) e.command1.disabled = !v.command1Enabled;
  [v.image1Face, v.image2Face].forEach((face, i) => {
    if (shownFaces[i] === face) return;
    shownFaces[i] = face;
    paintFace(e.faces[i], face, core.faces);
  });
  boardCanvas.sync(v.canvas);
  boardCanvas.showShape(v.shape1Visible ? v.shape1 : null, core.constants.previewBorder, null);
  mainAids.render(v.aids, layout.board);
}

// Every window shows the core's state; a state as the windows show it already changes nothing, unless
// the page itself changed (`again`): its size, or touch for mouse.
function refresh(again = false) {
  if (!mainShown || ended) return;
  if (!again && core.stateText() === shownText) return;
  shownText = core.stateText();
  shownShapes = core.shapes();
  const state = core.state();
  renderMain(state);
  dialogs.render(state);
  keyboard.show(state);
  lastState = state;
}

// After a move of the pointer only the shape controls can have changed, and nothing but their places
// unless one showed or went: the pointer's hot path draws them there, and the rest stays.
function refreshAfterMove() {
  if (!mainShown || ended) return;
  const shapes = core.shapes();
  if (shapes === shownShapes) return;
  const [shown, left, top, width, height, conversionShown, opaque, ...place] = shapes.split(',').map(Number);
  const [wasShown, , , , , wasConversionShown, wasOpaque] = shownShapes.split(',').map(Number);
  if (shown !== wasShown || conversionShown !== wasConversionShown || opaque !== wasOpaque) {
    refresh();
    return;
  }
  shownShapes = shapes;
  if (shown) boardCanvas.showShape({ left, top, width, height }, core.constants.previewBorder, null);
  if (conversionShown) dialogs.showConversionShape(opaque, place);
}

// What the page notes of each line that the core took, as it comes or as a session plays it again:
// the caption and the window's corner of a press that opened the popup (pressCaption writes them
// last), and a final tick that a played session held.
function heard(line) {
  const [command, k, , , , windowLeft, windowTop] = line.split(' ');
  if (command === 'caption') lastCaptionPress = { k: Number(k), windowLeft: Number(windowLeft), windowTop: Number(windowTop) };
  if (line === finalTick) finalTicksOwed = Math.max(0, finalTicksOwed - 1);
}

// A reload of this tab continues where it was: its events are played again, without the splash.
function continueSession() {
  replaying = true;
  session.replay();
  replaying = false;
  if (finalTicksOwed > 0) shell.postFinalDieTick(finalTick);
}

// Leaving the page while a game or kept screens would be lost asks first.
function wireLeaving() {
  window.addEventListener('beforeunload', (event) => {
    const state = ended ? null : lastState;
    if (!state || !(state.main.gameUnderWay || state.keptScreens > 0)) return;
    event.preventDefault();
    event.returnValue = '';
  });
  // Stored before the tab goes or is put away.
  window.addEventListener('pagehide', () => session.save());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') session.save();
  });
}

function showMainWindow() {
  if (mainShown) return;
  core.mainWindowLoad();
  if (session.restoring) continueSession();
  const main = $('main');
  main.hidden = false;
  boardCanvas = new SurfaceCanvas(main, main.firstChild, core, MAIN_CANVAS);
  buildUsedDicePanel();
  elements = mainElements();
  fillTexts(main, core);
  mainAids = new MainAids(core);
  wireMenus();
  wireFullScreen();
  wireMainWindow();
  dialogs = new Dialogs(core, { after: refresh, afterMove: refreshAfterMove }, () => layout, popupPlace);
  keyboard = new Keyboard(core, {
    run, timeOfDay: millisecondsSinceMidnight, pressCaption,
    canvases: () => [boardCanvas, dialogs.conversionCanvas], conversionScale: () => dialogs.conversionScale,
  });
  mainShown = true;
  $('splash').hidden = true;
  refresh();
  requestAnimationFrame(() => {
    figures.mainWindowShownMs = performance.now();
    window.porukano.resolveReady();
  });
}

function relayout() {
  if (!core) return;
  if (!mainShown) {
    layoutSplash();
    return;
  }
  layoutMain(core.state().main);
  refresh(true);
}

// --- start-up: the splash shows as soon as the core, which holds its design, has loaded, and stands
// until 2000 ms after the page began

function showSplash() {
  const splash = $('splash');
  fillTexts(splash, core);
  layoutSplash();
  splash.hidden = false;
  requestAnimationFrame(() => { figures.splashShownMs = performance.now(); });
}

function start() {
  window.addEventListener('resize', relayout);
  watchInput(() => refresh(true));
  $('restart').addEventListener('click', () => location.reload());
  wireLeaving();
  loadCore(shell).then((loaded) => {
    core = loaded;
    fillPageTexts(core);
    session.record(core, heard);
    printWithBrowser(core);
    design = core.layout('Form1', 1);
    core.splashLoad(aidsRequested() ? 'learning-aids' : '');
    if (session.restoring) {
      showMainWindow();
      return;
    }
    showSplash();
    // A key shows the main window at once, as on the desktop.
    window.addEventListener('keydown', () => showMainWindow(), { once: true });
    setTimeout(() => showMainWindow(), Math.max(0, core.constants.splashMs - (performance.now() - pageStart)));
  });
}

// For tests: chance fixed as the scenario runner's `rand` fixes it ("0.5x30 0.99"), the state, figures.
let resolveReady;
window.porukano = {
  ready: new Promise((resolve) => { resolveReady = resolve; }),
  resolveReady: () => resolveReady(),
  queueRandom(values) {
    for (const word of String(values).trim().split(/\s+/)) {
      const [value, times = '1'] = word.split('x');
      for (let n = 0; n < Number(times); n++) core.queueRandom(Number(value));
    }
  },
  state: () => core.state(),
  // Where twips of the main board lie on the page: {scale, originX, originY}, and whether the window is
  // arranged for a screen taller than wide, its controls at `controlScale`.
  layout: () => ({ ...layout.board, upright: layout.upright, controlScale: layout.scale }),
  // Where twips of the conversion window's client lie on the page, as layout() has it for the board.
  conversionLayout: () => ({ scale: dialogs.conversionScale, originX: dialogs.conversionOrigin.x, originY: dialogs.conversionOrigin.y }),
  figures,
  refusals,
  // The pictures of the main and the conversion window without their shape controls.
  picture: (window) => (window === 'conversion' ? dialogs.conversionCanvas : boardCanvas).picture,
  pageStart,
  version: SITE_VERSION,
};

start();

if ('serviceWorker' in navigator && window.isSecureContext && !new URLSearchParams(location.search).has('nocache')) {
  navigator.serviceWorker.register('sw.js').then((registration) => announceNewBuilds(registration, relayout)).catch(() => {});
}
