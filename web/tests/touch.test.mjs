// Fingers on a tablet: the rolled square shows above the fingertip, follows the drag and goes down where
// the finger lifts; a tap on a caption opens its popup next to the finger; in the conversion window a
// drag selects red cells, the lift carries them, and a carried block goes down where the finger lifts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  cell, conversionAt, conversionPixel, fingerUnder, keepOneGame, nextFrame, openGame, roll, start,
} from './harness.mjs';

let env;
// On a tablet's screen, two device pixels to the CSS pixel as its browser has them.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];
const GREY = [192, 192, 192, 255];
const NOTHING = [0, 0, 0, 0];

// The shakes so far that said a square or block cannot go where the finger lifted.
function refusals(page) {
  return page.evaluate(() => window.porukano.refusals.shown);
}

const cellOfBoard = (column, row) => [100 + 300 * (column - 1) + 150, 100 + 300 * (row - 1) + 150];

test('a finger shows the square above its tip, drags it and places it where it lifts', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page, finger } = game;
  await game.menu('ニューゲーム', 'レベル１');
  // Every roll is a 2: the first goes into the top-right corner, columns 15..16, rows 1..2.
  await game.queueRandom('0.2x5000');
  await roll(game);
  await roll(game);
  assert.equal(await game.text('#label1'), '正方形をおいてください');

  // Down: the square shows above the finger, at columns 13..14 of rows 1..2, a free place beside red.
  const first = await fingerUnder(game, 13, 1, 2);
  await finger.down(first.x, first.y);
  let preview = (await game.state()).main.shape1;
  assert.deepEqual([preview.left, preview.top, preview.width], [3700, 100, 600]);
  const lowerEdge = await game.at(0, preview.top + preview.height);
  assert.ok(lowerEdge.y < first.y - 20, `the square's lower edge ${lowerEdge.y} is clear of the finger at ${first.y}`);
  // The drag takes it to columns 15..16 of rows 3..4, another free place; the lift places it there.
  const second = await fingerUnder(game, 15, 3, 2);
  await finger.move((first.x + second.x) / 2, (first.y + second.y) / 2);
  await finger.move(second.x, second.y);
  await nextFrame(page);
  preview = (await game.state()).main.shape1;
  assert.deepEqual([preview.left, preview.top], [4300, 700]);
  await finger.up();
  assert.equal((await game.state()).main.shape1Visible, false);
  assert.deepEqual(await game.pixel(...cellOfBoard(16, 4)), RED);
  assert.deepEqual(await game.pixel(...cellOfBoard(13, 1)), NOTHING);
  assert.equal((await game.state()).main.label6, '8');

  // A lift where the square cannot go (touching no red) leaves it waiting there, with a shake.
  await roll(game);
  const nowhere = await fingerUnder(game, 5, 8, 2);
  await finger.tap(nowhere.x, nowhere.y);
  let state = await game.state();
  assert.equal(state.main.shape1Visible, true);
  assert.deepEqual([state.main.shape1.left, state.main.shape1.top], [1300, 2200]);
  assert.equal(state.main.label6, '8');
  assert.equal(await refusals(page), 1);
  // Down where it cannot go, slid to where it can: one lift places it.
  const beside = await fingerUnder(game, 13, 3, 2);
  await finger.drag(nowhere, beside);
  state = await game.state();
  assert.equal(state.main.shape1Visible, false);
  assert.equal(state.main.label6, '12');
  assert.deepEqual(await game.pixel(...cellOfBoard(13, 3)), RED);
  assert.equal(await refusals(page), 1);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a block selected, carried, turned and put down in the conversion window with a finger', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page, finger } = game;
  // A Level 1 game of one 6 in the corner, ended at once: 画面２ keeps it.
  await keepOneGame(game);
  assert.equal(await game.text('#label1'), '赤の勝ちです。');

  // The popup opens just below the finger on the caption, and takes the taps on its entries.
  const caption = await page.locator('.caption[data-caption="0"]').boundingBox();
  const tapAt = { x: caption.x + 10, y: caption.y + 5 };
  await finger.tap(tapAt.x, tapAt.y);
  const popup = await page.locator('#popup .client').boundingBox();
  const { scale } = await game.layout();
  assert.ok(Math.abs(popup.x - (tapAt.x - 60 * scale)) <= 1.5, `popup left ${popup.x}`);
  assert.ok(Math.abs(popup.y - (tapAt.y + 170 * scale)) <= 1.5, `popup top ${popup.y}`);
  const entry = await page.locator('#popup .entry[data-entry="convert"]').boundingBox();
  await finger.tap(entry.x + entry.width / 2, entry.y + entry.height / 2);
  assert.equal(await page.locator('#conversion .client').isVisible(), true);
  assert.deepEqual(await conversionPixel(page, ...cell(11, 1)), RED);

  // A drag from cell (11, 1) to (13, 2) selects 3 x 2 red cells; the lift carries them.
  await finger.drag(await conversionAt(page, ...cell(11, 1)), await conversionAt(page, ...cell(13, 2)));
  let shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 910, 610]);
  assert.deepEqual(await conversionPixel(page, ...cell(12, 2)), GREY);

  // The hint speaks of fingers, and 90°回転 turns the carried block where it stands, as the right
  // button does; it turns back the same way.
  assert.equal(await game.text('#conversion [data-control="Label1"]'), 'なぞって選択・長押しで９０度回転');
  const centre = (s) => [s.shape1.left + s.shape1.width / 2, s.shape1.top + s.shape1.height / 2];
  const carried = (await game.state()).conversion;
  await page.locator('#conv-turn').tap();
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 610, 910]);
  assert.deepEqual(centre(shape), centre(carried));
  await page.locator('#conv-turn').tap();
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1.width, shape.shape1.height, ...centre(shape)], [910, 610, ...centre(carried)]);

  // Held still, a finger turns the block by 90 degrees; the lift after it puts nothing down.
  const hold = await conversionAt(page, ...cell(5, 14));
  await finger.down(hold.x, hold.y);
  await page.waitForFunction(() => window.porukano.state().conversion.shape1.width === 610);
  await finger.up();
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Visible, shape.shape1.width, shape.shape1.height], [true, 610, 910]);

  // Down, the block shows above the fingertip; dragged onto red cells and lifted, it stays carried.
  const onRed = await conversionAt(page, ...cell(13, 6));
  const toRed = await conversionAt(page, ...cell(12, 9));
  await finger.down(onRed.x, onRed.y);
  shape = (await game.state()).conversion;
  const blockBottom = await conversionAt(page, 0, shape.shape1.top + shape.shape1.height);
  assert.ok(blockBottom.y < onRed.y - 20, `the block's lower edge ${blockBottom.y} is clear of the finger at ${onRed.y}`);
  await finger.move(toRed.x, toRed.y);
  await finger.up();
  shape = (await game.state()).conversion;
  assert.equal(shape.shape1Visible, true);
  assert.equal(await refusals(page), 1);

  // Dragged to a free place and lifted, it goes down there, snapped to the grid: columns 2..3 and
  // rows 7..9, the three rows above the finger at row 10 (the 32 pixels above the finger are 284
  // twips at this window's scale).
  const drop = await conversionAt(page, ...cell(3, 10));
  await finger.drag(toRed, drop);
  shape = (await game.state()).conversion;
  assert.equal(shape.shape1Visible, false);
  for (const [column, row] of [[2, 7], [3, 9]]) assert.deepEqual(await conversionPixel(page, ...cell(column, row)), RED);
  for (const [column, row] of [[1, 7], [4, 8], [2, 10], [3, 6]]) {
    assert.deepEqual(await conversionPixel(page, ...cell(column, row)), GREY, `cell ${column}, ${row}`);
  }
  assert.equal(await refusals(page), 1);

  // キャンセル closes the window and the popup behind it.
  await page.locator('#conv-cancel').tap();
  assert.equal(await page.locator('#conversion .client').isVisible(), false);
  assert.equal(await page.locator('#popup .client').isVisible(), false);
  assert.deepEqual(game.errors, []);
  await game.close();
});
