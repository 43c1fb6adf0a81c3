// The conversion window made for fingers on a touch page: on a 10-inch tablet lying and upright its
// cells are 32 CSS pixels or more, measured on its picture, the whole window on the screen with its
// controls apart, キャンセル 8 mm from every other button and every target a finger's size; no text of
// the aids clipped on the tablet either way or on a phone; the widened area whole on the screen; and a
// selection that shows on red. With a mouse the window stays as designed.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { assertTargets, cell, clippedTexts, conversionAt, keepOneGame, openConversion, openGame, start } from './harness.mjs';

let env;
// On a tablet's screen, two device pixels to the CSS pixel as its browser has them.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

// A 10-inch tablet with a 4:3 screen is 8 inches across 1024 CSS pixels: 128 to the inch.
const MM = 128 / 25.4;
const AIDS = '?nocache&aids=1';
const BLACK = [0, 0, 0, 255];

// The CSS pixels between the outer edges of the area's frame, measured on the conversion window's
// picture along the row through the middle of the area.
function frameWidth(page) {
  return page.evaluate(() => {
    const l = window.porukano.conversionLayout();
    const picture = window.porukano.picture('conversion');
    const ratio = picture.width / window.innerWidth;
    const y = Math.round((l.originY + 1000 * l.scale) * ratio);
    const { data } = picture.getContext('2d').getImageData(0, y, picture.width, 1);
    const black = [];
    for (let x = 0; x < picture.width; x++) {
      const i = 4 * x;
      if (data[i + 3] === 255 && data[i] + data[i + 1] + data[i + 2] === 0) black.push(x);
    }
    return (black.at(-1) + 1 - black[0]) / ratio;
  });
}

// The boxes of what shows in the conversion window: the area (its focus frame) and every control.
function shownBoxes(page) {
  return page.evaluate(() => {
    const boxes = {};
    const all = [document.getElementById('conversion-grid'), ...document.querySelectorAll('#conversion [data-control], #conv-turn')];
    for (const e of all) {
      if (e.getClientRects().length === 0) continue;
      const r = e.getBoundingClientRect();
      boxes[e.dataset.control ?? e.id] = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }
    return boxes;
  });
}

function gap(a, b) {
  return Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
}

const SCREENS = [
  { name: 'a tablet lying', width: 1024, height: 768, deviceScale: 2, leastCell: 32 },
  { name: 'a tablet upright', width: 768, height: 1024, deviceScale: 2, leastCell: 32 },
  { name: 'a phone upright', width: 390, height: 844, deviceScale: 3, leastCell: 17 },
];

for (const screen of SCREENS) {
  for (const query of ['?nocache', AIDS]) {
    test(`the conversion window on ${screen.name}${query === AIDS ? ' with the aids' : ''}: large cells, its controls apart`, async (t) => {
      if (env.skip) return t.skip(env.skip);
      const browser = screen.deviceScale === 2 ? env : await start({ deviceScale: screen.deviceScale });
      if (browser !== env) t.after(() => browser.stop());
      const game = await openGame(browser, { width: screen.width, height: screen.height, touch: true, query });
      const { page } = game;
      await openConversion(game);
      // The frame spans 6320 twips, 21 cells and the pen's width.
      const cellPixels = (await frameWidth(page)) * 300 / 6335;
      assert.ok(cellPixels >= screen.leastCell, `cells of ${cellPixels.toFixed(1)} CSS pixels`);

      const boxes = await shownBoxes(page);
      const names = Object.keys(boxes);
      for (const name of names) {
        const b = boxes[name];
        assert.ok(b.left >= 0 && b.top >= 0 && b.right <= screen.width && b.bottom <= screen.height, `${name} on the screen ${JSON.stringify(b)}`);
        for (const other of names.filter((n) => n !== name)) assert.ok(gap(b, boxes[other]) >= 0, `${name} clear of ${other}`);
      }
      // キャンセル stands 8 mm from every other button, もどす and はじめから among them.
      const buttons = names.filter((n) => /^(Command[2-6]|Turn)$/.test(n));
      assert.equal(buttons.length, query === AIDS ? 6 : 2, buttons.join());
      for (const name of buttons) {
        assert.ok(gap(boxes.Command1, boxes[name]) >= 8 * MM, `キャンセル ${gap(boxes.Command1, boxes[name]).toFixed(1)} pixels from ${name}`);
      }
      await assertTargets(page, '#conversion .button, #conversion .close-box', query === AIDS ? 8 : 4);

      if (query === AIDS) {
        // Every text of the window at 12 pixels or more, and none clipped: ヒント's long sentence for an
        // area of 36, then たしかめる's.
        const sizes = await page.evaluate(() => [...document.querySelectorAll('#conversion [data-control], #conversion button')]
          .filter((e) => e.getClientRects().length > 0 && e.textContent.trim())
          .map((e) => parseFloat(getComputedStyle(e).fontSize)));
        assert.ok(Math.min(...sizes) >= 12, `fonts ${sizes}`);
        for (const button of ['#command4', '#command3']) {
          await game.press(button);
          assert.ok((await game.text('#conv-judgement')).length > 20);
          assert.deepEqual(await clippedTexts(page, '#conversion [data-control]'), []);
        }
        assert.ok(gap(boxes.Command1, boxes.Label3) >= 0);
      }
      assert.deepEqual(game.errors, []);
      await game.close();
    });
  }
}

test('the widened area of 26 cells stands whole on a tablet lying, its cells as large as the height allows', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  await game.menu('設定');
  await game.press('#settings .choice', '形をすっきりの幅変更');
  await game.press('#settings-ok');
  await openConversion(game);
  assert.equal((await game.state()).conversion.areaCells, 26);
  // The frame spans 7820 twips: 26 cells and the pen's width, in the height of the screen.
  const width = await frameWidth(game.page);
  assert.ok(width <= 768 && width * 300 / 7835 >= 27, `frame ${width} CSS pixels`);
  const grid = await game.page.locator('#conversion-grid').boundingBox();
  assert.ok(grid.y + grid.height <= 768, JSON.stringify(grid));
  await game.close();
});

// The colour of the page's conversion canvas, with the selection over the picture, at twips (x, y).
function shownPixel(page, x, y) {
  return page.evaluate(({ x, y }) => {
    const l = window.porukano.conversionLayout();
    const canvas = document.querySelector('#conversion canvas.twips-canvas');
    const ratio = canvas.width / window.innerWidth;
    const d = canvas.getContext('2d').getImageData(Math.floor((l.originX + x * l.scale) * ratio),
      Math.floor((l.originY + y * l.scale) * ratio), 1, 1).data;
    return [d[0], d[1], d[2], d[3]];
  }, { x, y });
}

test('a selection on red: a wide black frame by finger, the design\'s olive line with a mouse', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const finger = await openGame(env, { touch: true });
  await openConversion(finger);
  // A finger drawn from cell (12, 2) to (14, 4) of the kept 6 x 6 and held there: the selection's
  // frame lies inside its rectangle, black for 3 CSS pixels in from its left edge, and the cell's red
  // beyond the frame, in the middle of row 3.
  const from = await conversionAt(finger.page, ...cell(12, 2));
  const to = await conversionAt(finger.page, ...cell(14, 4));
  await finger.finger.down(from.x, from.y);
  for (let step = 1; step <= 4; step++) await finger.finger.move(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
  await finger.page.waitForFunction(() => window.porukano.state().conversion.shape1.width === 910);
  const { scale } = await finger.page.evaluate(() => window.porukano.conversionLayout());
  const left = 3400;  // the left edge of column 12
  for (const px of [0.5, 2.5]) assert.deepEqual(await shownPixel(finger.page, left + px / scale, 850), BLACK, `${px} pixels in`);
  assert.deepEqual(await shownPixel(finger.page, left + 8 / scale, 850), [255, 0, 0, 255]);
  await finger.finger.up();
  await finger.close();

  const mouse = await openGame(env);
  await keepOneGame(mouse);
  await mouse.page.locator('.caption[data-caption="0"]').click();
  await mouse.page.locator('#popup .entry', { hasText: '形をすっきり' }).click();
  const a = await conversionAt(mouse.page, ...cell(12, 2));
  const b = await conversionAt(mouse.page, ...cell(14, 4));
  await mouse.page.mouse.move(a.x, a.y);
  await mouse.page.mouse.down();
  await mouse.page.mouse.move(b.x, b.y);
  const mouseScale = (await mouse.page.evaluate(() => window.porukano.conversionLayout())).scale;
  assert.deepEqual(await shownPixel(mouse.page, left + 0.5 / mouseScale, 850), [192, 192, 0, 255]);
  assert.deepEqual(await shownPixel(mouse.page, left + 2.5 / mouseScale, 850), [255, 0, 0, 255]);
  await mouse.page.mouse.up();
  await mouse.close();
});
