// ポルカノ in the browser: the splash, the main window over the core, the page's side of the shell
// (timers, message boxes, printing, the end), and a hook for tests.
import { loadCore, MAIN_CANVAS, MAIN_WINDOW, MOVE, PRESS } from './core.js';
import { ShapeCanvas, SurfaceCanvas } from './canvas.js';
import { fillTexts, MENU_BAR_TWIPS, placeControls, placeWindow, windowSize } from './layout.js';
import { attachPointer, mouseButton } from './pointer.js';
import { paintFace } from './faces.js';
import { printPage } from './print.js';
import { SITE_VERSION } from './version.js';
import { Dialogs } from './windows.js';

// The desktop window's frame at design size, in twips: a caption's popup is placed from the frame's
// outer corner, so that it lands just below the pointer as it does there.
const FRAME_LEFT_TWIPS = 60;
const FRAME_TOP_TWIPS = 630;

const pageStart = performance.now();
const figures = { splashShownMs: null, mainWindowShownMs: null, pointerToFrameMs: [] };
const timers = [0, 0, 0, 0];
let core = null;
let dialogs = null;
let layout = { scale: 1 / 15, originX: 0, originY: 0 };
let client = null;  // the main window's client area in twips
let boardCanvas = null;
let previewCanvas = null;
let shownFaces = [0, 0];
let panelPainted = false;  // the used-dice panel's faces, drawn once it is shown at this size
let ended = false;
let mainShown = false;

const $ = (id) => document.getElementById(id);

// --- the shell: what the core asks of the page

const shell = {
  setTimer(timer, ms) {
    clearInterval(timers[timer]);
    timers[timer] = ms > 0 ? setInterval(() => run(() => core.tick(timer)), ms) : 0;
  },
  // The die's last tick after the stop click comes as an event of its own, right after this one.
  postFinalDieTick() {
    setTimeout(() => run(() => core.finalDieTick()), 0);
  },
  // The state says that a question waits, and its text; the message box shows after the event.
  ask() {},
  tell(text) {
    dialogs.tell(text);
  },
  print(title, width, height) {
    printPage(core, title, width, height);
  },
  // A page cannot close itself: the timers stop and a closing screen offers to start again.
  endProgram() {
    ended = true;
    for (let t = 0; t < timers.length; t++) clearInterval(timers[t]);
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

// --- layout

// The main window keeps its proportions in the browser's window; what is left over is margin.
function computeLayout() {
  const width = window.innerWidth;
  const height = window.innerHeight;
  const scale = Math.min(width / client.width, height / (client.height + MENU_BAR_TWIPS));
  const left = Math.floor((width - client.width * scale) / 2);
  const top = Math.floor((height - (client.height + MENU_BAR_TWIPS) * scale) / 2);
  const menuHeight = Math.round(MENU_BAR_TWIPS * scale);
  return { scale, left, top, menuHeight, originX: left, originY: top + menuHeight };
}

function layoutSplash() {
  const splash = $('splash');
  const scale = computeLayout().scale;
  const size = windowSize(splash, core, scale, false);
  placeWindow(splash, core, scale, Math.floor((window.innerWidth - size.width) / 2),
    Math.floor((window.innerHeight - size.height) / 2), false);
}

function layoutMain() {
  layout = computeLayout();
  const { scale, left, top, menuHeight, originX, originY } = layout;
  const menubar = $('menubar');
  const width = Math.round(client.width * scale);
  Object.assign(menubar.style, { left: left + 'px', top: top + 'px', width: width + 'px', height: menuHeight + 'px' });
  Object.assign($('client').style, {
    left: originX + 'px', top: originY + 'px', width: width + 'px', height: Math.round(client.height * scale) + 'px',
  });
  placeControls($('main'), core, scale);
  boardCanvas.setLayout(scale, originX, originY);
  previewCanvas.setLayout(scale, originX, originY);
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
        run(() => core.menu(title.dataset.action));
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
        run(() => core.menu(item.dataset.action));
      });
    }
  }
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('.menu')) close();
  }, true);
}

function toTwips(clientX, clientY) {
  return { x: (clientX - layout.originX) / layout.scale, y: (clientY - layout.originY) / layout.scale };
}

// While a rolled square waits, the pointer's place that shows it by a finger's point p: the square
// hangs from the cell under the pointer, so the pointer goes half a cell in from the corner that puts
// the square's middle over the finger and its bottom edge above it. A pen shows it at its tip.
function previewPointer(p, finger) {
  const v = window.porukano.lastState?.main;
  if (!v?.shape1Visible) return null;
  if (!finger) return p;
  const half = core.constants.cellTwips / 2;
  return { x: p.x - v.shape1.width / 2 + half, y: p.y - v.shape1.height + half };
}

function wireMainWindow() {
  const client = $('client');
  attachPointer(client, {
    press: (button, x, y) => core.mouse(MAIN_WINDOW, PRESS, button, x, y),
    move: (x, y) => core.mouse(MAIN_WINDOW, MOVE, 0, x, y),
    release: () => {},  // the main window has no handler for a release
    placing: (p, finger) => previewPointer(p, finger),
  }, { toTwips, accepts: (event) => event.target === client, after: refresh, refused: () => previewCanvas.refuse() });
  // How long a move of the pointer takes to reach the frame that shows the preview square there.
  client.addEventListener('pointermove', (event) => {
    const stamp = event.timeStamp;
    requestAnimationFrame(() => figures.pointerToFrameMs.push(performance.now() - stamp));
  });

  // The die answers the moment it is pressed, which suits a pupil's quick clicks and taps.
  $('image1').addEventListener('pointerdown', (event) => {
    if (event.button === 0) run(() => core.clickDie(millisecondsSinceMidnight()));
  });
  $('command1').addEventListener('click', () => run(() => core.clickQuitButton()));

  for (const caption of document.querySelectorAll('.caption')) {
    caption.addEventListener('contextmenu', (event) => event.preventDefault());
    // Any button opens the popup; its place is worked out from the window's corner in page twips.
    caption.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      const box = caption.getBoundingClientRect();
      const { scale, originX, originY } = layout;
      run(() => core.captionPress(Number(caption.dataset.caption), (event.clientX - box.left) / scale,
        (event.clientY - box.top) / scale, mouseButton(event.button), originX / scale - FRAME_LEFT_TWIPS,
        originY / scale - FRAME_TOP_TWIPS));
    });
  }
}

function renderMain(state) {
  const v = state.main;
  $('label1').textContent = v.label1;
  $('label6').textContent = v.label6;
  $('label7').textContent = v.label7;
  for (const label of document.querySelectorAll('.area-label')) label.hidden = !v.areaLabelsVisible;
  $('frame1').hidden = !v.frame1Visible;
  if (v.frame1Visible && !panelPainted) {
    $('frame1').querySelectorAll('.picture canvas').forEach((canvas, n) => paintFace(canvas, n + 1, core.faces));
    panelPainted = true;
  }
  document.querySelectorAll('.dice-count').forEach((count, n) => { count.textContent = v.label3[n]; });
  $('command1').disabled = !v.command1Enabled;
  const faces = [v.image1Face, v.image2Face];
  ['image1', 'image2'].forEach((id, i) => {
    if (shownFaces[i] === faces[i]) return;
    shownFaces[i] = faces[i];
    paintFace($(id).querySelector('canvas'), faces[i], core.faces);
  });
  boardCanvas.sync(v.canvas);
  previewCanvas.show(v.shape1Visible ? v.shape1 : null, core.constants.previewBorder, null);
}

function refresh() {
  if (!mainShown || ended) return;
  const state = core.state();
  renderMain(state);
  dialogs.render(state);
  window.porukano.lastState = state;
}

function showMainWindow() {
  if (mainShown) return;
  core.mainWindowLoad();
  const main = $('main');
  main.hidden = false;
  boardCanvas = new SurfaceCanvas(main, main.firstChild, core, MAIN_CANVAS);
  previewCanvas = new ShapeCanvas(main, boardCanvas.canvas.nextSibling, core);
  buildUsedDicePanel();
  fillTexts(main, core);
  wireMenus();
  wireMainWindow();
  dialogs = new Dialogs(core, refresh, () => layout.scale);
  mainShown = true;
  layoutMain();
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
  layoutMain();
  refresh();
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
  $('restart').addEventListener('click', () => location.reload());
  loadCore(shell).then((loaded) => {
    core = loaded;
    client = core.layout('Form1', 1);
    core.splashLoad();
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
  layout: () => ({ ...layout }),
  figures,
  pageStart,
  version: SITE_VERSION,
  lastState: null,
};

start();

if ('serviceWorker' in navigator && window.isSecureContext && !new URLSearchParams(location.search).has('nocache')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
