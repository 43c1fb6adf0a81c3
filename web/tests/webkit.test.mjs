// The page in WebKit, every iPad's browser, through WebKitGTK's WebDriver: the main window shows and
// draws the very pixels that chromium draws for the same state, at one and two device pixels to the
// pixel; a whole game by mouse and keys; the conversion window and 学習サポート; a reload that continues;
// and the site started offline from its service worker.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cell, cellCentre, keepOneGame, openGame, roll, schoolServer, start } from './harness.mjs';
import { openWebKitGame, startWebKit } from './webkit.mjs';

let wk;
before(async () => { wk = await startWebKit(); });
after(async () => wk.stop?.());

const RED = [255, 0, 0, 255];
const PLAYERS_TURN = 'プレイヤーの番です。サイコロをふってください。';

// One number for each row of device pixels of a canvas: the main window's picture without the shape
// controls ('main'), or the canvas on the page with them, of the main or the conversion window.
function canvasRows(game, which) {
  return game.evaluate((which) => {
    const canvas = which === 'main' ? window.porukano.picture('main')
      : document.querySelector(which === 'conversion' ? '#conversion canvas.twips-canvas' : '#main > canvas');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const rows = [];
    const width = canvas.width * 4;
    for (let y = 0; y < canvas.height; y++) {
      let hash = 2166136261;
      for (let i = y * width; i < (y + 1) * width; i++) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
      rows.push(hash);
    }
    return { width: canvas.width, height: canvas.height, rows };
  }, which);
}

// The boxes of the controls that show in a window, in CSS pixels.
function controlBoxes(game, window) {
  return game.evaluate((window) => [...document.querySelectorAll(`#${window} [data-control]`)]
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => {
      const r = e.getBoundingClientRect();
      return `${e.dataset.control} ${r.left} ${r.top} ${r.width} ${r.height}`;
    }), window);
}

// The conversion window's twips (x, y) as a point of the page, in whole CSS pixels as WebDriver has
// them, so that the block stands in the same place in either browser.
function conversionPoint(game, x, y) {
  return game.evaluate((x, y) => {
    const l = window.porukano.conversionLayout();
    return [Math.round(l.originX + x * l.scale), Math.round(l.originY + y * l.scale)];
  }, x, y);
}

// One state, reached by the same events in either browser: the grid and the areas shown, 画面２ holding
// a game of one 4, a Level 1 game of fours with two squares down and the next waiting under the
// pointer.
async function paintedState(game) {
  await game.menu('設定');
  for (const caption of ['直線を表示', '広さの表示']) await game.press('#settings .choice', caption);
  await game.press('#settings-ok');
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.6x5000');
  await roll(game);
  await game.press('#command1');
  await game.menu('ニューゲーム', 'レベル１');
  await roll(game);
  for (const [column, row] of [[9, 1], [13, 5]]) {
    await roll(game);
    await game.move(...cellCentre(column, row));
    await game.click(...cellCentre(column, row));
  }
  await roll(game);
  await game.move(...cellCentre(9, 5));
  await game.waitFor(() => window.porukano.state().main.shape1.top === 1300);
}

// The conversion window of 画面２ with a block of 3 x 2 lifted by a drag and carried to cell (3, 12).
async function carriedBlock(game, { down, moveTo, up }) {
  await game.press('.caption[data-caption="0"]');
  await game.press('#popup .entry', '形をすっきり');
  await down(...await conversionPoint(game, ...cell(13, 1)));
  await moveTo(...await conversionPoint(game, ...cell(15, 2)));
  await up(...await conversionPoint(game, ...cell(15, 2)));
  const [x, y] = cell(3, 12);
  await moveTo(...await conversionPoint(game, x, y));
  await game.waitFor((x) => {
    const { shape1, shape1Opaque } = window.porukano.state().conversion;
    return shape1Opaque && Math.abs(shape1.left + shape1.width / 2 - x) < 15;
  }, x);
}

// The same game in chromium, through Playwright's page.
function chromiumGame(game) {
  const { page } = game;
  return Object.assign(game, {
    evaluate: (fn, ...args) => page.evaluate(([source, args]) => new Function(`return (${source})(...arguments)`)(...args), [String(fn), args]),
    mouseOf: () => ({
      down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
      moveTo: (x, y) => page.mouse.move(x, y),
      up: async (x, y) => { await page.mouse.move(x, y); await page.mouse.up(); },
    }),
  });
}

function webkitMouse(game) {
  const s = game.session;
  return {
    down: (x, y) => s.mouse({ move: [x, y] }, { down: 0 }),
    moveTo: (x, y) => s.mouse({ move: [x, y] }),
    up: (x, y) => s.mouse({ move: [x, y] }, { up: 0 }),
  };
}

for (const deviceScale of [1, 2]) {
  test(`WebKit draws the main and the conversion window as chromium does, ${deviceScale} device pixels to the pixel`, async (t) => {
    if (wk.skip) return t.skip(wk.skip);
    const webkit = deviceScale === 1 ? wk : await startWebKit({ deviceScale });
    if (webkit !== wk) t.after(() => webkit.stop());
    const chromium = await start(deviceScale === 1 ? {} : { deviceScale });
    if (chromium.skip) return t.skip(chromium.skip);
    t.after(() => chromium.stop());
    const games = [chromiumGame(await openGame(chromium)), await openWebKitGame(webkit)];
    for (const game of games) await paintedState(game);
    for (const which of ['main', 'page']) {
      const [c, w] = await Promise.all(games.map((game) => canvasRows(game, which)));
      assert.deepEqual([w.width, w.height], [1024 * deviceScale, 768 * deviceScale], `${which}: the canvas in device pixels`);
      assert.deepEqual(w, c, `${which}: the rows of pixels that differ`);
    }
    const [c, w] = await Promise.all(games.map((game) => controlBoxes(game, 'main')));
    assert.deepEqual(w, c);
    await carriedBlock(games[0], games[0].mouseOf());
    await carriedBlock(games[1], webkitMouse(games[1]));
    const [cc, wc] = await Promise.all(games.map((game) => canvasRows(game, 'conversion')));
    assert.deepEqual(wc, cc, 'conversion: the rows of pixels that differ');
    await games[0].close();
  });
}

test('WebKit: a Level 1 game to its end by mouse and by keys, and 終了', async (t) => {
  if (wk.skip) return t.skip(wk.skip);
  const game = await openWebKitGame(wk);
  await game.menu('ニューゲーム', 'レベル１');
  assert.equal(await game.text('#label1'), 'ひとりでできる練習モードです');
  assert.equal(await game.evaluate(() => document.activeElement.id), 'board');
  // Sixes: the first in the top-right corner, rolled by Space; the next placed by the arrows and Enter
  // from the first place beside red, then by the mouse, until a fifth finds no room.
  await game.queueRandom('0.99x5000');
  const byKeys = () => roll(game, () => game.key('Space'));
  await byKeys();
  await byKeys();
  // The first arrow brings the square to the first place beside red, columns 5..10 of rows 1..6; the
  // arrows then move it a cell at a time, and Enter places it.
  const preview = async () => {
    const { left, top, width } = (await game.state()).main.shape1;
    return [left, top, width];
  };
  await game.key('ArrowRight');
  assert.deepEqual(await preview(), [1300, 100, 1800]);
  await game.key('ArrowDown');
  assert.deepEqual(await preview(), [1300, 400, 1800]);
  await game.key('ArrowUp', 'Enter');
  assert.equal((await game.state()).main.label6, '72');
  for (const [column, row] of [[11, 7], [5, 7]]) {
    await roll(game);
    await game.move(...cellCentre(column, row));
    await game.click(...cellCentre(column, row));
  }
  assert.equal((await game.state()).main.label6, '144');
  for (const [column, row] of [[5, 1], [16, 12]]) assert.deepEqual(await game.evaluate(pixelOf, ...cellCentre(column, row)), RED);
  await byKeys();
  await game.status('赤の勝ちです。');
  assert.equal((await game.state()).keptScreens, 1);

  await game.menu('終了');
  assert.equal(await game.text('#message-box .message-text'), '終了します');
  // The question's focus is on キャンセル: Enter keeps the game.
  await game.key('Enter');
  assert.equal(await game.evaluate(() => document.getElementById('main').hidden), false);
  await game.menu('終了');
  await game.press('#message-box [data-answer="ok"]');
  assert.equal(await game.evaluate(() => document.getElementById('closed').hidden), false);
});

// The colour of the main window's picture at twips (x, y), in the page.
function pixelOf(x, y) {
  const l = window.porukano.layout();
  const canvas = window.porukano.picture('main');
  const ratio = canvas.width / window.innerWidth;
  const d = canvas.getContext('2d').getImageData(Math.floor((l.originX + x * l.scale) * ratio),
    Math.floor((l.originY + y * l.scale) * ratio), 1, 1).data;
  return [d[0], d[1], d[2], d[3]];
}

test('WebKit with ?aids=1: the record, the conversion window by mouse, たしかめる and もどす', async (t) => {
  if (wk.skip) return t.skip(wk.skip);
  const game = await openWebKitGame(wk, { query: '?nocache&aids=1' });
  await keepOneGame(game);
  assert.deepEqual(await game.evaluate(() => [...document.querySelectorAll('#list1 .record-line')].map((l) => l.textContent)),
    ['1. 赤 6 × 6 ＝ 36 → あわせて 36']);
  await game.press('.caption[data-caption="0"]');
  await game.press('#popup .entry', '形をすっきり');
  assert.equal(await game.text('#conv-count'), '赤のます 36');
  await game.press('#command3');
  assert.equal(await game.text('#conv-judgement'), 'たて 6 ます × よこ 6 ます ＝ 36 ます の長方形です');
  // A block of 3 x 2 dragged out of the corner and clicked down at (3, 12): no longer a rectangle.
  const s = game.session;
  const from = await conversionPoint(game, ...cell(11, 1));
  const to = await conversionPoint(game, ...cell(13, 2));
  await s.mouse({ move: from }, { down: 0 }, { move: to }, { up: 0 });
  assert.deepEqual(await game.evaluate(() => { const c = window.porukano.state().conversion; return [c.shape1Opaque, c.shape1.width, c.shape1.height]; }),
    [true, 910, 610]);
  const down = await conversionPoint(game, ...cell(3, 12));
  await s.mouse({ move: down }, { down: 0 }, { up: 0 });
  assert.equal((await game.state()).conversion.shape1Visible, false);
  await game.press('#command3');
  assert.equal(await game.text('#conv-judgement'), 'まだ長方形になっていません');
  // もどす twice: the block back in the air, then back in its corner.
  await game.press('#command5');
  await game.press('#command5');
  await game.press('#command3');
  assert.equal(await game.text('#conv-judgement'), 'たて 6 ます × よこ 6 ます ＝ 36 ます の長方形です');
  await game.press('#conv-cancel');
  assert.equal(await game.evaluate(() => document.getElementById('conversion').hidden), true);
});

test('WebKit: a reload of the tab continues a Level 2 game where it was', async (t) => {
  if (wk.skip) return t.skip(wk.skip);
  const game = await openWebKitGame(wk);
  await game.menu('ニューゲーム', 'レベル２');
  await game.queueRandom('0.99x300');
  await roll(game);
  await game.status(PLAYERS_TURN);
  await roll(game);
  await game.move(...cellCentre(5, 1));
  const shown = async () => ({ state: await game.state(), rows: await canvasRows(game, 'page') });
  const before = await shown();
  assert.equal(before.state.main.shape1Visible, true);
  await game.session.reload();
  await game.evaluate(() => window.porukano.ready);
  assert.deepEqual(await shown(), before);
  await game.click(...cellCentre(5, 1));
  assert.equal((await game.state()).main.label6, '72');
});

test('WebKit: once loaded, the site starts from its service worker\'s copy with the server gone', async (t) => {
  if (wk.skip) return t.skip(wk.skip);
  const school = await schoolServer();
  t.after(() => school.close());
  const s = wk.session;
  await s.newTab();
  await s.goto(school.url);
  await s.evaluate(async () => {
    await window.porukano.ready;
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
  });
  await school.close();
  const game = await openWebKitGame({ session: s, url: school.url }, { query: '' });
  assert.equal(await game.text('#label1'), 'ニューゲームを押してゲームを始めましょう！');
  await game.menu('ニューゲーム', 'レベル２');
  assert.equal(await game.text('#label1'), 'ゲームスタートです。サイコロをふってください。');
});

// What a WebKit before Safari 17.4 lacks, taken away from chromium before the page loads: the page
// shows, draws its die and its board, and plays by keys and mouse.
const OLDER_WEBKIT = () => {
  delete Element.prototype.checkVisibility;
  delete CanvasRenderingContext2D.prototype.roundRect;
  const observe = ResizeObserver.prototype.observe;
  ResizeObserver.prototype.observe = function (target, options) {
    if (options?.box === 'device-pixel-content-box') throw new RangeError('no such box');
    return observe.call(this, target, options);
  };
};

test('without what an older WebKit lacks, the page shows, draws and plays', async (t) => {
  const chromium = await start();
  if (chromium.skip) return t.skip(chromium.skip);
  t.after(() => chromium.stop());
  const game = await openGame(chromium, { initScript: OLDER_WEBKIT });
  const { page } = game;
  assert.equal(await page.evaluate(() => Element.prototype.checkVisibility), undefined);
  // The die's frame is drawn: its rim's colour at the middle of its left edge.
  const rim = await page.evaluate(() => {
    const canvas = document.querySelector('#image1 canvas');
    const d = canvas.getContext('2d').getImageData(2, Math.floor(canvas.height / 2), 1, 1).data;
    return d[0] < 128 && d[3] === 255;
  });
  assert.equal(rim, true);
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game, () => page.keyboard.press('Space'));
  assert.deepEqual(await game.pixel(...cellCentre(16, 1)), RED);
  assert.deepEqual(game.errors, []);
  await game.close();
});
