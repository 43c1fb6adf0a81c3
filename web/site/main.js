// ポルカノ in the browser: the start (the splash, then the main window over the core, or a session
// played again), every window showing the core's state after each event, leaving the page, and a hook
// for tests.
import { loadCore } from './core.js';
import { refusals } from './canvas.js';
import { startWordsRequested } from './aids.js';
import { fitScale } from './arrangement.js';
import { fillPageTexts, fillTexts, placeWindow, windowSize } from './layout.js';
import { watchInput } from './input.js';
import { Keyboard } from './keys.js';
import { MainWindow } from './main_window.js';
import { PageShell } from './page_shell.js';
import { Projector } from './projector.js';
import { gestures } from './pointer.js';
import { printWithBrowser } from './print.js';
import { ResultCard } from './result_card.js';
import { Session } from './session.js';
import { announceNewBuilds } from './updates.js';
import { SITE_VERSION } from './version.js';
import { Dialogs } from './windows.js';

const pageStart = performance.now();
const figures = { splashShownMs: null, mainWindowShownMs: null };
// A session continues only in a page that starts as it started: with or without ?aids=1 ("+aids") and
// ?furigana=1, with the same ?code= or none.
const startWords = startWordsRequested();
const sessionMarks = startWords.replace('learning-aids', 'aids').split(' ').filter(Boolean);
const session = new Session([SITE_VERSION, ...sessionMarks].join('+'));
let core = null;
let mainWindow = null;
let dialogs = null;
let keyboard = null;  // keyboard play and the names read out (keys.js)
let resultCard = null;
let lastState = null;
let shownText = null;  // the core's state as the windows show it
let shownShapes = '';  // the shape controls' places as shown (core.shapes())

const $ = (id) => document.getElementById(id);

const shell = new PageShell({
  send,
  tell: (text, pieces) => dialogs.tell(text, pieces),
  // Nothing is kept after 終了: a reload starts afresh.
  ended: () => {
    session.end();
    for (const id of ['main', 'settings', 'popup', 'conversion', 'message-box', 'result-card']) $(id).hidden = true;
    for (const backdrop of document.querySelectorAll('.backdrop')) backdrop.hidden = true;
    $('closed').hidden = false;
  },
});

// The time of day in milliseconds since midnight, from which a roll of the die reseeds.
function millisecondsSinceMidnight() {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
}

// One event on the core, then every window shows what it changed.
function run(event) {
  if (shell.ended) return;
  event();
  refresh();
}

// The event of a line (base/event_text.h) on the core, then every window shows what it changed.
function send(line) {
  run(() => core.send(line));
}

// A move of the pointer: only the shape controls, and the cell the pointer is over, can change.
function sendMove(line) {
  if (shell.ended) return;
  core.send(line);
  refreshAfterMove();
}

// Every window shows the core's state; a state as the windows show it already changes nothing, unless
// the page itself changed (`again`): its size, or touch for mouse.
function refresh(again = false) {
  if (!mainWindow || shell.ended) return;
  if (!again && core.stateText() === shownText) return;
  shownText = core.stateText();
  shownShapes = core.shapes();
  const state = core.state();
  mainWindow.render(state);
  dialogs.render(state);
  keyboard.show(state);
  resultCard.render(state);
  lastState = state;
}

// After a move of the pointer only the shape controls can have changed, and nothing but their places
// unless one showed or went: the pointer's hot path draws them there, and the rest stays.
function refreshAfterMove() {
  if (!mainWindow || shell.ended) return;
  const shapes = core.shapes();
  if (shapes === shownShapes) return;
  const [shown, left, top, width, height, conversionShown, opaque, ...place] = shapes.split(',').map(Number);
  const [wasShown, , , , , wasConversionShown, wasOpaque] = shownShapes.split(',').map(Number);
  if (shown !== wasShown || conversionShown !== wasConversionShown || opaque !== wasOpaque) {
    refresh();
    return;
  }
  shownShapes = shapes;
  if (shown) mainWindow.showPreview({ left, top, width, height });
  if (conversionShown) dialogs.showConversionShape(opaque, place.slice(0, 4));
}

// --- start-up: the splash shows as soon as the core, which holds its design, has loaded, and stands
// until 2000 ms after the page began; a reload of the tab plays its session instead

function layoutSplash() {
  const splash = $('splash');
  const scale = fitScale(window.innerWidth, window.innerHeight, core.layout('Form1', 1));
  const size = windowSize(splash, core, scale, false);
  placeWindow(splash, core, scale, Math.floor((window.innerWidth - size.width) / 2),
    Math.floor((window.innerHeight - size.height) / 2), false);
}

function showSplash() {
  const splash = $('splash');
  fillTexts(splash, core);
  layoutSplash();
  splash.hidden = false;
  requestAnimationFrame(() => { figures.splashShownMs = performance.now(); });
}

// A reload of this tab continues where it was: its events are played again, without the splash. Should
// the core fail on the way, the page starts again afresh and says so.
function continueSession() {
  try {
    shell.replay((heard) => session.replay(heard));
  } catch {
    location.reload();
  }
}

function showMainWindow() {
  if (mainWindow) return;
  core.mainWindowLoad();
  if (session.restoring) continueSession();
  mainWindow = new MainWindow(core, {
    send, sendMove, timeOfDay: millisecondsSinceMidnight, arranged: (layout) => keyboard.place(layout),
  });
  dialogs = new Dialogs(core, { after: refresh, afterMove: refreshAfterMove }, () => mainWindow.layout,
    (popup) => mainWindow.popupPlace(popup));
  new Projector(core);
  resultCard = new ResultCard(core, { send });
  keyboard = new Keyboard(core, {
    run, timeOfDay: millisecondsSinceMidnight, pressCaption: (k, event) => mainWindow.pressCaption(k, event),
    canvases: () => [mainWindow.canvas, dialogs.conversionCanvas], conversionScale: () => dialogs.conversionScale,
  });
  $('splash').hidden = true;
  refresh();
  // Said once, when a session could not be continued.
  if (session.lost) dialogs.tell(core.constants.pageTexts.sessionLost);
  requestAnimationFrame(() => {
    figures.mainWindowShownMs = performance.now();
    window.porukano.resolveReady();
  });
}

function relayout() {
  if (!core) return;
  if (!mainWindow) {
    layoutSplash();
    return;
  }
  mainWindow.arrange(core.state().main);
  refresh(true);
}

// Leaving the page while a game or kept screens would be lost asks first.
function wireLeaving() {
  window.addEventListener('beforeunload', (event) => {
    const state = shell.ended ? null : lastState;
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

function start() {
  window.addEventListener('resize', relayout);
  watchInput(() => refresh(true));
  $('restart').addEventListener('click', () => location.reload());
  wireLeaving();
  loadCore(shell).then((loaded) => {
    core = loaded;
    shell.core = core;
    fillPageTexts(core);
    session.check(core);
    session.record(core);
    printWithBrowser(core);
    core.splashLoad(startWords);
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
  // The result card of the last ended game (出席番号 1, dated today), or null; and what a card's text holds.
  resultCard: () => {
    const now = new Date();
    return core.resultCard(1, now.getFullYear(), now.getMonth() + 1, now.getDate());
  },
  readResult: (text) => core.readResult(text),
  // Where twips of the main board lie on the page: {scale, originX, originY}, and whether the window is
  // arranged for a screen taller than wide, its controls at `controlScale`.
  layout: () => ({ ...mainWindow.layout.board, upright: mainWindow.layout.upright, controlScale: mainWindow.layout.scale }),
  // Where twips of the conversion window's client lie on the page, as layout() has it for the board.
  conversionLayout: () => ({ scale: dialogs.conversionScale, originX: dialogs.conversionOrigin.x, originY: dialogs.conversionOrigin.y }),
  figures,
  refusals,
  gestures,
  // The pictures of the main and the conversion window without their shape controls.
  picture: (window) => (window === 'conversion' ? dialogs.conversionCanvas : mainWindow.canvas).picture,
  pageStart,
  version: SITE_VERSION,
};

start();

if ('serviceWorker' in navigator && window.isSecureContext && !new URLSearchParams(location.search).has('nocache')) {
  navigator.serviceWorker.register('sw.js').then((registration) => announceNewBuilds(registration, relayout)).catch(() => {});
}
