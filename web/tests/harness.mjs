// What the browser tests share: the built site served on this machine, Debian's chromium through
// playwright-core, and the page's own measure of twips, so that a test presses where a pupil would.
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from '../tools/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const SITE = resolve(process.env.PORUKANO_SITE ?? resolve(here, '../../build/web'));
const CHROMIUM = process.env.PORUKANO_CHROMIUM ?? '/usr/bin/chromium';

// The browser and the server for one test file, or the reason why there is none.
export async function start() {
  if (!existsSync(resolve(SITE, 'index.html'))) return { skip: `no site in ${SITE}: run bash tools/porukano.sh web` };
  let browser;
  try {
    browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'] });
  } catch (error) {
    return { skip: `chromium cannot start (${CHROMIUM}): ${error.message.split('\n')[0]}` };
  }
  const { server, url, sent } = await serve(SITE);
  return {
    browser, url, sent,
    async stop() {
      await browser.close();
      server.close();
    },
  };
}

// A page of the game at the given size, with its main window shown, and helpers in twips.
export async function openGame(env, { width = 1024, height = 768, scale = 1, touch = false } = {}) {
  const context = await env.browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: false,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(env.url + '?nocache');
  await page.evaluate(() => window.porukano.ready);
  const game = {
    page, context, errors,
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
    menu: async (title, item) => {
      await page.locator('.menu-title', { hasText: title }).click();
      if (item) await page.locator('.menu-items button', { hasText: item }).click();
    },
    // Waits until the status line reads `text`.
    status: (text, timeout = 10000) => page.waitForFunction((t) => window.porukano.state().main.label1 === t, text, { timeout }),
    close: () => context.close(),
  };
  return game;
}

// One roll of the player's die: a click starts it, a second click a little later stops it.
export async function roll(game) {
  await game.click(240 + 345, 5040 + 345);
  await game.page.waitForTimeout(120);
  await game.click(240 + 345, 5040 + 345);
  await game.page.waitForFunction(() => window.porukano.state().main.command1Enabled);
}

// The centre of cell (column, row) of the main board, in twips.
export function cellCentre(column, row) {
  return [100 + 300 * (column - 1) + 150, 100 + 300 * (row - 1) + 150];
}
