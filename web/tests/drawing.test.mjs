// The board as a pupil counts it: every grid line one width at any window size and pixel density;
// and a print at true size, which changes nothing in the game, from the game's menu or the browser's.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

// Runs of black pixels on the main picture along row (or column) `at` of device pixels.
function blackRuns(page, horizontal, atTwips) {
  return page.evaluate(({ horizontal, atTwips }) => {
    const l = window.porukano.layout();
    const canvas = document.querySelector('#main > canvas');
    const ratio = canvas.width / canvas.clientWidth;
    const at = Math.floor(((horizontal ? l.originY : l.originX) + atTwips * l.scale) * ratio);
    const from = Math.floor(((horizontal ? l.originX : l.originY) + 50 * l.scale) * ratio);
    const to = Math.ceil(((horizontal ? l.originX : l.originY) + 4950 * l.scale) * ratio);
    const data = horizontal ? canvas.getContext('2d').getImageData(from, at, to - from, 1).data
      : canvas.getContext('2d').getImageData(at, from, 1, to - from).data;
    const runs = [];
    let run = 0;
    for (let i = 0; i < data.length; i += 4) {
      const black = data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0 && data[i + 3] === 255;
      if (black) run++;
      if ((!black || i + 4 === data.length) && run > 0) {
        runs.push(run);
        run = 0;
      }
    }
    return { runs, pen: Math.max(1, Math.round(15 * l.scale * ratio)) };
  }, { horizontal, atTwips });
}

// At 1.5 and 2 device pixels to the pixel, as a browser on such a screen has them (an emulated scale
// leaves the canvases at their CSS size), lying and upright.
for (const [width, height, scale] of [[800, 600, 1], [1180, 820, 1.5], [1920, 1080, 2], [768, 1024, 2]]) {
  test(`grid lines of one width at ${width} x ${height}, ${scale} device pixels to the pixel`, async (t) => {
    if (env.skip) return t.skip(env.skip);
    const screen = scale === 1 ? env : await start({ deviceScale: scale });
    if (screen !== env) t.after(() => screen.stop?.());
    const game = await openGame(screen, { width, height });
    // The picture has a device pixel for each of the screen's.
    const sizes = await game.page.evaluate(() => {
      const canvas = document.querySelector('#main > canvas');
      return { canvas: [canvas.width, canvas.height], device: [innerWidth, innerHeight].map((n) => Math.round(n * devicePixelRatio)), ratio: devicePixelRatio };
    });
    assert.deepEqual([sizes.canvas, sizes.ratio], [sizes.device, scale]);
    await game.menu('設定');
    await game.page.locator('#settings .choice', { hasText: '直線を表示' }).click();
    await game.page.locator('#settings-ok').click();
    await game.menu('ニューゲーム', 'レベル２');
    // Across the middle of a row of cells and down the middle of a column: 16 lines and the frame.
    for (const horizontal of [true, false]) {
      const { runs, pen } = await blackRuns(game.page, horizontal, 2450 + 150);
      assert.equal(runs.length, 17, `runs ${runs}`);
      assert.deepEqual(new Set(runs), new Set([pen]), `runs ${runs}`);
    }
    await game.close();
  });
}

test('印刷 画面１ prints the board at 565 twips to the cell and leaves the game as it was', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.page.evaluate(() => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; });
  await game.menu('ニューゲーム', 'レベル１');
  const before = await game.state();
  await game.menu('印刷', '画面１');
  assert.equal(await game.text('#message-box .message-text'), '印刷をしていいですか？');
  await game.page.locator('#message-box [data-answer="cancel"]').click();
  await game.page.waitForTimeout(50);
  assert.equal(await game.page.evaluate(() => window.printed), undefined);

  await game.menu('印刷', '画面１');
  await game.page.locator('#message-box [data-answer="ok"]').click();
  await game.page.waitForFunction(() => window.printed === 1);
  assert.deepEqual(await game.state(), before);
  // On paper: 16 cells of 565 twips inside a frame from 120 to 9160, in a page 9190 twips across.
  await game.page.emulateMedia({ media: 'print' });
  const page = await game.page.locator('#print-page svg').boundingBox();
  assert.ok(Math.abs(page.width - 9190 / 15) < 0.5, `page width ${page.width} CSS pixels`);
  // The frame's right line last: a pen of 15 twips on the line at 9160, its odd twip after the line.
  const frame = await game.page.evaluate(() => {
    const line = [...document.querySelectorAll('#print-page rect')].at(-1);
    return [Number(line.getAttribute('x')), Number(line.getAttribute('width'))];
  });
  assert.deepEqual(frame, [9160 - 7, 15]);
  assert.equal(await game.page.locator('#client').isVisible(), false);
  await game.page.emulateMedia({ media: 'screen' });
  assert.equal(await game.page.locator('#print-page').isVisible(), false);
  await game.close();
});

// A page of a PDF as pixels at `dpi`: {width, height, at(x, y) → [r, g, b]}, through poppler's pdftoppm.
function pdfPixels(pdf, dpi) {
  const ppm = execFileSync('pdftoppm', ['-r', String(dpi), '-f', '1', '-l', '1'], { input: pdf, maxBuffer: 1 << 26 });
  // "P6 width height 255" and one byte each of red, green and blue.
  const [magic, width, height, , ] = ppm.subarray(0, 40).toString('latin1').split(/\s+/);
  assert.equal(magic, 'P6');
  const start = ppm.length - width * height * 3;
  return {
    width: Number(width), height: Number(height),
    at: (x, y) => [...ppm.subarray(start + (y * width + x) * 3, start + (y * width + x) * 3 + 3)],
  };
}

test('the browser\'s own print puts the board of 画面１ on paper as 印刷 画面１ does', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  const before = await game.state();
  // What Ctrl+P saves as a PDF, at 72 dots to the inch: 20 twips to the dot.
  const page = pdfPixels(await game.page.pdf(), 72);
  assert.deepEqual(await game.state(), before);
  const black = (x, y) => page.at(x, y).every((c) => c < 60);
  const magenta = (x, y) => page.at(x, y).join() === '255,0,255';
  // The frame from 120 to 9160 twips, 452 dots across, after the margin; the first square, 6 cells of
  // 565 twips, in its top right corner.
  let left = 0;
  while (left < page.width && !black(left, 200)) left++;
  let right = page.width - 1;
  while (right > left && !black(right, 200)) right--;
  assert.ok(Math.abs(right - left - 9040 / 20) <= 2, `frame ${left}..${right}`);
  const cell = 565 / 20;
  assert.equal(magenta(Math.round(right - cell / 2), Math.round(left + cell / 2)), true);
  assert.equal(magenta(Math.round(right - 5.5 * cell), Math.round(left + 5.5 * cell)), true);
  assert.equal(magenta(Math.round(right - 6.5 * cell), Math.round(left + 0.5 * cell)), false);
  assert.equal(magenta(Math.round(right - 0.5 * cell), Math.round(left + 6.5 * cell)), false);
  await game.close();
});
