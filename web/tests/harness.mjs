// What the browser tests share: the built site served on this machine, Debian's chromium through
// playwright-core, and the page's own measure of twips, so that a test presses where a pupil would.
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';
import { existsSync } from 'node:fs';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { filesOf, serve } from '../tools/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const SITE = resolve(process.env.PORUKANO_SITE ?? resolve(here, '../../build/web'));
export const CHROMIUM = process.env.PORUKANO_CHROMIUM ?? '/usr/bin/chromium';

// The browser and the server for one test file, or the reason why there is none. With a
// `deviceScale`, the browser's screen has that many device pixels to the CSS pixel
// (--force-device-scale-factor), as a tablet's has, rather than the emulated scale of a context,
// under which canvases keep their CSS size. `args` go to chromium besides.
export async function start({ deviceScale, args: extra = [] } = {}) {
  if (!existsSync(resolve(SITE, 'index.html'))) return { skip: `no site in ${SITE}: run bash tools/porukano.sh web` };
  const args = ['--no-sandbox', '--disable-gpu', ...extra];
  if (deviceScale) args.push(`--force-device-scale-factor=${deviceScale}`);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: CHROMIUM, args });
  } catch (error) {
    return { skip: `chromium cannot start (${CHROMIUM}): ${error.message.split('\n')[0]}` };
  }
  const { server, url, sent } = await serve(SITE);
  return {
    browser, url, sent, deviceScale,
    async stop() {
      await browser.close();
      server.close();
    },
  };
}

// A page of `width` × `height` CSS pixels: the emulated viewport, or on a browser with a real scale
// its own window, sized so that the page gets that much.
export async function openPage(env, { width = 1024, height = 768, scale = 1, touch = false } = {}) {
  if (!env.deviceScale) {
    const context = await env.browser.newContext({
      viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: false,
    });
    return { context, page: await context.newPage() };
  }
  const context = await env.browser.newContext({ viewport: null, hasTouch: touch });
  const page = await context.newPage();
  await resize(page, width, height);
  return { context, page };
}

// Turns or resizes the page's screen to `width` × `height` CSS pixels.
export async function resize(page, width, height) {
  if (page.viewportSize()) {
    await page.setViewportSize({ width, height });
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  // The window's frame around the page stays as it is. At a scale such as 1.5 a window lies on whole
  // device pixels, and the page may come out a pixel larger.
  const [frameWidth, frameHeight] = await page.evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { width: width + frameWidth, height: height + frameHeight } });
  await page.waitForFunction(([w, h]) => Math.abs(innerWidth - w) <= 1 && Math.abs(innerHeight - h) <= 1, [width, height]);
  await cdp.detach();
}

// A finger through the browser's own touch input: the page sees touch pointer events.
export async function fingerOn(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
  return {
    down: (x, y) => send('touchStart', x, y),
    move: (x, y) => send('touchMove', x, y),
    up: () => send('touchEnd'),
    async tap(x, y) {
      await send('touchStart', x, y);
      await send('touchEnd');
    },
    // Down at `from`, in `steps` moves along a straight line to `to`, and up there after a moment's
    // rest, as a finger that puts something down does: a finger lifted in full flight flings, and
    // the browser takes the next tap to stop the fling rather than as a click.
    async drag(from, to, steps = 5) {
      await send('touchStart', from.x, from.y);
      for (let step = 1; step <= steps; step++) {
        await send('touchMove', from.x + ((to.x - from.x) * step) / steps, from.y + ((to.y - from.y) * step) / steps);
      }
      await new Promise((done) => setTimeout(done, 150));
      await send('touchEnd');
    },
  };
}

// Resolves once the page has drawn a frame and handled what came before it: touch moves wait for
// the next frame, and animations start with one.
export function nextFrame(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
}

// Resolves once the page shows its main window; fails if it has not within 20 seconds (a page that
// stays on its splash).
export function mainWindowShown(page) {
  return page.evaluate(() => Promise.race([window.porukano.ready, new Promise((_, fail) => {
    setTimeout(() => fail(new Error('the main window did not show')), 20000);
  })]));
}

// A page of the game with its main window shown, and helpers in twips; with touch they tap with a
// finger where they would click; `initScript` runs in the page before its own scripts.
export async function openGame(env, options = {}) {
  const { context, page } = await openPage(env, options);
  // A script that runs before the page's own, to take away what a browser lacks.
  if (options.initScript) await context.addInitScript(options.initScript);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(env.url + (options.query ?? '?nocache'));
  await mainWindowShown(page);
  const finger = options.touch ? await fingerOn(page) : null;
  const game = {
    page, context, errors, finger,
    layout: () => page.evaluate(() => window.porukano.layout()),
    state: () => page.evaluate(() => window.porukano.state()),
    queueRandom: (values) => page.evaluate((v) => window.porukano.queueRandom(v), values),
    // The page point of main-window twips (x, y).
    async at(x, y) {
      const l = await game.layout();
      return { x: l.originX + x * l.scale, y: l.originY + y * l.scale };
    },
    async click(x, y, options) {
      const p = await game.at(x, y);
      if (finger) return finger.tap(p.x, p.y);
      await page.mouse.click(p.x, p.y, options);
    },
    async move(x, y) {
      const p = await game.at(x, y);
      await page.mouse.move(p.x, p.y);
    },
    // The colour [r, g, b] of the main window's picture at twips (x, y).
    pixel: (x, y, canvasSelector = '#main > canvas') => page.evaluate(({ x, y, canvasSelector }) => {
      const l = window.porukano.layout();
      const canvas = document.querySelector(canvasSelector);
      const ratio = canvas.width / canvas.clientWidth;
      const d = canvas.getContext('2d').getImageData(Math.floor((l.originX + x * l.scale) * ratio),
        Math.floor((l.originY + y * l.scale) * ratio), 1, 1).data;
      return [d[0], d[1], d[2], d[3]];
    }, { x, y, canvasSelector }),
    text: (selector) => page.locator(selector).innerText(),
    // A click, or a tap with touch, on what `selector` finds (or on the one with `text`).
    press: (selector, text) => {
      const target = page.locator(selector, text ? { hasText: text } : undefined);
      return finger ? target.tap() : target.click();
    },
    menu: async (title, item) => {
      await game.press('.menu-title', title);
      if (item) await game.press('.menu-items button', item);
    },
    // Resolves once fn(arg) holds in the page.
    waitFor: (fn, arg) => page.waitForFunction(fn, arg),
    // Waits until the status line reads `text`.
    status: (text, timeout = 10000) => page.waitForFunction((t) => window.porukano.state().main.label1 === t, text, { timeout }),
    close: () => context.close(),
  };
  return game;
}

const ROLLING = 'サイコロをとめてください。';

// One roll of the player's die: a press starts it, a second press once it has turned stops it (before
// its first tick a press starts it again), and the roll is over once the status line says what comes
// next. `press` clicks the die, or presses a key.
export async function roll(game, press = () => game.press('#image1')) {
  await press();
  await game.waitFor((t) => {
    const main = window.porukano.state().main;
    return main.label1 === t && main.rollvalue !== 0;
  }, ROLLING);
  await press();
  await game.waitFor((t) => window.porukano.state().main.label1 !== t, ROLLING);
}

// Once the game has ended, the result card that its end opened with a class code or the aids is
// closed, as a pupil closes it; without either there is none.
export async function closeResultCard(game) {
  await game.waitFor(() => !window.porukano.state().main.gameUnderWay);
  const evaluate = game.evaluate ?? ((fn) => game.page.evaluate(fn));
  if (await evaluate(() => !document.getElementById('result-card').hidden)) await game.press('#card-close');
}

// A レベル２ game of the class dice of 1234: red's 6 and yellow's 5 placed, then red's 1 rolled and
// waiting, when 強制終了 answers and ends the game: its result card opens.
export async function endClassGame(game) {
  await game.menu('ニューゲーム', 'レベル２');
  await roll(game);
  await game.status('プレイヤーの番です。サイコロをふってください。');
  await roll(game);
  await game.press('#command1');
  await game.page.locator('#result-card').waitFor({ state: 'visible' });
}

// A Level 1 game of sixes: its first 6 in the top-right corner, then ended at once, so that 画面２
// keeps it, its result card closed. Chance stays fixed at sixes.
export async function keepOneGame(game) {
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  await game.press('#command1');
  await closeResultCard(game);
}

// A Level 1 game of one 6 kept in 画面２ (keepOneGame), and its conversion window opened by finger
// from 画面２'s popup.
export async function openConversion(game) {
  await keepOneGame(game);
  const caption = await game.page.locator('.caption[data-caption="0"]').boundingBox();
  await game.finger.tap(caption.x + 10, caption.y + 5);
  await game.press('#popup .entry[data-entry="convert"]');
  await game.page.locator('#conversion .client').waitFor();
}

// Where a finger touches so that a square of `side` cells shows from cell (column, row) of the main
// board: centred above the fingertip, its lower edge where the finger points, above it.
export async function fingerUnder(game, column, row, side) {
  const left = 100 + 300 * (column - 1);
  const bottom = 100 + 300 * (row - 1 + side);
  const p = await game.at(left + (300 * side) / 2, bottom);
  return { x: p.x, y: p.y + CLEAR_OF_FINGER };
}

// A finger points this far above its tip, where what it drags shows (web/site/pointer.js).
export const CLEAR_OF_FINGER = 32;

// Where a finger's tip stands so that it points at twips (x, y) of the conversion window's client area.
export async function fingerPointingAt(page, x, y) {
  const p = await conversionAt(page, x, y);
  return { x: p.x, y: p.y + CLEAR_OF_FINGER };
}

// Where a finger's tip stands so that a carried block of `size` ({width, height} in twips) shows with
// its top-left corner on that of cell (column, row) of the conversion area: centred above the point
// the finger points at, its lower edge there.
export function fingerCarrying(page, column, row, size) {
  const left = 300 * column - 200;
  const top = 300 * row - 200;
  return fingerPointingAt(page, left + size.width / 2, top + size.height);
}

// The centre of cell (column, row) of the main board, in twips.
export function cellCentre(column, row) {
  return [100 + 300 * (column - 1) + 150, 100 + 300 * (row - 1) + 150];
}

// The twips that a finger taps so that a square of `side` goes down from cell (column, row): the cell
// that a tap puts in the square's middle (the left or upper one of two), where the board does not move
// the square in from its edge.
export function tapFor(column, row, side) {
  const middle = Math.floor((side - 1) / 2);
  return cellCentre(column + middle, row + middle);
}

// A finger's target: a square of SIDE CSS pixels.
export const SIDE = 44;

// For each control that `selector` finds and that shows: whether a square of SIDE pixels that lies
// on it takes a press on the control at every point (two pixels apart), and what took the press
// where one did not. The square is centred on the control, moved inwards as far as the control's
// target reaches on each side. `owner(element)` names the elements that count as the control: it
// and what it holds, unless said otherwise.
export function measureTargets(page, selector) {
  return page.evaluate(({ selector, side }) => {
    const results = [];
    for (const element of document.querySelectorAll(selector)) {
      const box = element.getBoundingClientRect();
      if (box.width === 0 || getComputedStyle(element).visibility === 'hidden') continue;
      // The frame of a combo box gives its text the focus.
      const combo = element.matches('.combo input') ? element.parentElement : null;
      const takes = (x, y) => {
        const hit = document.elementFromPoint(x, y);
        return !!hit && (element.contains(hit) || hit === combo);
      };
      const cx = box.left + box.width / 2;
      const cy = box.top + box.height / 2;
      const reach = (dx, dy) => {
        let n = 0;
        while (n < 200 && takes(cx + dx * (n + 1), cy + dy * (n + 1))) n++;
        return n;
      };
      const [left, right, up, down] = [reach(-1, 0), reach(1, 0), reach(0, -1), reach(0, 1)];
      const x0 = Math.max(cx - left, Math.min(cx - side / 2, cx + right - side));
      const y0 = Math.max(cy - up, Math.min(cy - side / 2, cy + down - side));
      let missed = null;
      for (let x = x0 + 0.5; x < x0 + side && !missed; x += 2) {
        for (let y = y0 + 0.5; y < y0 + side && !missed; y += 2) {
          if (!takes(x, y)) missed = { x, y, took: document.elementFromPoint(x, y)?.outerHTML.slice(0, 80) ?? 'nothing' };
        }
      }
      const name = element.id || element.dataset.control || element.dataset.caption || element.textContent.trim() || element.className;
      results.push({ name, width: left + right, height: up + down, missed, drawn: [box.width, box.height] });
    }
    return results;
  }, { selector, side: SIDE });
}

export async function assertTargets(page, selector, count) {
  const results = await measureTargets(page, selector);
  assert.equal(results.length, count, `${selector}: ${results.length} shown`);
  for (const r of results) {
    assert.equal(r.missed, null, `${selector} ${r.name}: ${JSON.stringify(r)}`);
  }
  return results;
}

// Twips of the conversion window's client area to page pixels, and its picture's colour there.
export async function conversionAt(page, x, y) {
  const l = await page.evaluate(() => window.porukano.conversionLayout());
  return { x: l.originX + x * l.scale, y: l.originY + y * l.scale };
}
// The picture's colour without the selection or block over it, or with them as the page shows it.
export function conversionPixel(page, x, y, { shown = false } = {}) {
  return page.evaluate(async ({ x, y, shown }) => {
    const l = window.porukano.conversionLayout();
    const canvas = shown ? document.querySelector('#conversion canvas.twips-canvas') : window.porukano.picture('conversion');
    const ratio = canvas.width / window.innerWidth;
    const d = canvas.getContext('2d').getImageData(Math.floor((l.originX + x * l.scale) * ratio),
      Math.floor((l.originY + y * l.scale) * ratio), 1, 1).data;
    return [d[0], d[1], d[2], d[3]];
  }, { x, y, shown });
}
// The centre of cell (column, row) of the conversion area.
export const cell = (column, row) => [300 * column - 50, 300 * row - 50];

// A server of a copy of the site in the folder "game/" of its own, whose answer the test sets:
// 'files', an error status, or 'never' (the connection is taken and nothing comes back). `root` is
// the copy, which a test may change as a new build would; close() ends the server and removes it.
export async function schoolServer() {
  const folder = await mkdtemp(resolve(tmpdir(), 'porukano-site-'));
  const root = resolve(folder, 'game');
  await cp(SITE, root, { recursive: true });
  const files = filesOf(folder);
  const held = [];
  const school = { answer: 'files', root };
  const { server, url } = await serve(folder, 0, '127.0.0.1', (request, response) => {
    if (school.answer === 'files') return files(request, response);
    if (school.answer === 'never') return held.push(response);
    response.writeHead(school.answer, { 'Content-Type': 'text/html' }).end(`<h1>${school.answer}</h1>`);
  });
  Object.assign(school, {
    url: `${url}game/`,
    async close() {
      for (const response of held) response.destroy();
      server.closeAllConnections();
      if (server.listening) server.close();
      await rm(folder, { recursive: true, force: true });
    },
  });
  return school;
}

// The texts of what `selector` finds that show and run out of their boxes, as "control: text": the
// boxes of the texts themselves, beyond their element's by more than a pixel.
export function clippedTexts(page, selector) {
  return page.evaluate((selector) => [...document.querySelectorAll(selector)].filter((e) => {
    if (e.getClientRects().length === 0 || !e.textContent.trim()) return false;
    const range = document.createRange();
    range.selectNodeContents(e);
    const text = range.getBoundingClientRect();
    const box = e.getBoundingClientRect();
    return text.left < box.left - 1 || text.right > box.right + 1 || text.top < box.top - 1 || text.bottom > box.bottom + 1;
  }).map((e) => `${e.dataset.control ?? e.id}: ${e.textContent}`), selector);
}
