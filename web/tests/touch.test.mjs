// Fingers on a tablet: a tap on a caption opens its popup next to the finger, and in the conversion
// window a drag selects red cells, the lift carries them, a long press turns them and a tap puts them down.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];
const GREY = [192, 192, 192, 255];

// A finger through the browser's own touch input: the page sees touch pointer events.
async function finger(page) {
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
  };
}

// Twips of the conversion window's client area to page pixels, and its picture's colour there.
async function conversionAt(page, x, y) {
  const box = await page.locator('#conversion .client').boundingBox();
  const scale = box.width / 8010;
  return { x: box.x + x * scale, y: box.y + y * scale };
}
function conversionPixel(page, x, y) {
  return page.evaluate(async ({ x, y }) => {
    const box = document.querySelector('#conversion .client').getBoundingClientRect();
    const canvas = document.querySelector('#conversion canvas');
    const ratio = canvas.width / canvas.clientWidth;
    const scale = box.width / 8010;
    const d = canvas.getContext('2d').getImageData(Math.floor((box.x + x * scale) * ratio),
      Math.floor((box.y + y * scale) * ratio), 1, 1).data;
    return [d[0], d[1], d[2], d[3]];
  }, { x, y });
}
// The centre of cell (column, row) of the conversion area.
const cell = (column, row) => [300 * column - 50, 300 * row - 50];

test('a block carried and turned in the conversion window with a finger', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const page = game.page;
  const touch = await finger(page);
  // A Level 1 game of one 6 in the corner, ended at once: 画面２ keeps it.
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  await page.locator('#command1').click();
  assert.equal(await game.text('#label1'), '赤の勝ちです。');

  // The popup opens just below the finger on the caption, and takes the taps on its entries.
  const caption = await page.locator('.caption[data-caption="0"]').boundingBox();
  const tapAt = { x: caption.x + 10, y: caption.y + 5 };
  await touch.tap(tapAt.x, tapAt.y);
  const popup = await page.locator('#popup .client').boundingBox();
  const { scale } = await game.layout();
  assert.ok(Math.abs(popup.x - (tapAt.x - 60 * scale)) <= 1.5, `popup left ${popup.x}`);
  assert.ok(Math.abs(popup.y - (tapAt.y + 170 * scale)) <= 1.5, `popup top ${popup.y}`);
  const entry = await page.locator('#popup .entry[data-entry="0"]').boundingBox();
  await touch.tap(entry.x + entry.width / 2, entry.y + entry.height / 2);
  assert.equal(await page.locator('#conversion .client').isVisible(), true);
  assert.deepEqual(await conversionPixel(page, ...cell(11, 1)), RED);

  // A drag from cell (11, 1) to (13, 2) selects 3 x 2 red cells; the lift carries them.
  const from = await conversionAt(page, ...cell(11, 1));
  const to = await conversionAt(page, ...cell(13, 2));
  await touch.down(from.x, from.y);
  for (let step = 1; step <= 5; step++) {
    await touch.move(from.x + ((to.x - from.x) * step) / 5, from.y + ((to.y - from.y) * step) / 5);
  }
  await touch.up();
  let shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 910, 610]);
  assert.deepEqual(await conversionPixel(page, ...cell(12, 2)), GREY);

  // A long press stands for the right button: the block turns by 90 degrees.
  const hold = await conversionAt(page, ...cell(5, 12));
  await touch.down(hold.x, hold.y);
  await page.waitForTimeout(700);
  await touch.up();
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 610, 910]);

  // A tap puts it down, centred on the finger and snapped to the grid: columns 2..3, rows 9..11.
  const drop = await conversionAt(page, ...cell(3, 10));
  await touch.tap(drop.x, drop.y);
  shape = (await game.state()).conversion;
  assert.equal(shape.shape1Visible, false);
  for (const [column, row] of [[2, 9], [3, 11]]) assert.deepEqual(await conversionPixel(page, ...cell(column, row)), RED);
  for (const [column, row] of [[1, 9], [4, 10], [2, 12]]) assert.deepEqual(await conversionPixel(page, ...cell(column, row)), GREY);

  // キャンセル closes the window and the popup behind it.
  await page.locator('#conv-cancel').tap();
  assert.equal(await page.locator('#conversion .client').isVisible(), false);
  assert.equal(await page.locator('#popup .client').isVisible(), false);
  assert.deepEqual(game.errors, []);
  await game.close();
});
