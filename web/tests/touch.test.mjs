// Fingers on a tablet, through the browser's real touch events: a tap puts the rolled square down round
// the tapped cell, a drag shows it above the fingertip and puts it down where the finger lifts, a
// finger held still only rests; a tap on a caption opens its popup next to the finger; in the
// conversion window a drag selects red cells up to where the finger points, the lift carries them, and
// the carried block goes down round a tap or where a drag lifts, never turned by a finger held still.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  assertTargets, cell, cellCentre, conversionAt, conversionPixel, fingerCarrying, fingerPointingAt, fingerUnder, keepOneGame,
  nextFrame, openGame, roll, start,
} from './harness.mjs';

let env;
// On a tablet's screen, two device pixels to the CSS pixel as its browser has them.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];
const GREY = [192, 192, 192, 255];
const NOTHING = [0, 0, 0, 0];

// The shakes so far that said a square or block cannot go where the finger put it.
function refusals(page) {
  return page.evaluate(() => window.porukano.refusals.shown);
}

// Down at `p`, held until the page has told the core of the hold, and lifted.
async function holdAt(game, p) {
  const holds = await game.page.evaluate(() => window.porukano.gestures.holds);
  await game.finger.down(p.x, p.y);
  await game.page.waitForFunction((n) => window.porukano.gestures.holds > n, holds);
  await game.finger.up();
}

async function assertCells(game, cells, colour, pixel = (c, r) => game.pixel(...cellCentre(c, r))) {
  for (const [column, row] of cells) assert.deepEqual(await pixel(column, row), colour, `cell ${column}, ${row}`);
}

test('a tap puts the square down round the tapped cell, a drag where it lifts, a hold only rests', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page, finger } = game;
  await game.menu('ニューゲーム', 'レベル１');
  // Every roll is a 3: the first goes into the top-right corner, columns 14..16, rows 1..3.
  await game.queueRandom('0.4x5000');
  await roll(game);
  await roll(game);
  assert.equal(await game.text('#label1'), '正方形をおいてください');

  // A tap in cell (12, 2) puts the square down with that cell in its middle: columns 11..13, rows 1..3.
  const tapped = await game.at(...cellCentre(12, 2));
  await finger.tap(tapped.x, tapped.y);
  assert.equal((await game.state()).main.shape1Visible, false);
  await assertCells(game, [[11, 1], [12, 2], [13, 3]], RED);
  await assertCells(game, [[10, 2], [12, 4]], NOTHING);
  assert.equal((await game.state()).main.label6, '18');

  // A drag shows the square above the finger, and the lift puts it down where it shows: columns 11..13
  // of rows 4..6, while the finger lifts further down, from where nothing is placed.
  await roll(game);
  const from = await fingerUnder(game, 4, 11, 3);
  const to = await fingerUnder(game, 11, 4, 3);
  await finger.down(from.x, from.y);
  await finger.move((from.x + to.x) / 2, (from.y + to.y) / 2);
  await finger.move(to.x, to.y);
  await nextFrame(page);
  const preview = (await game.state()).main.shape1;
  assert.deepEqual([preview.left, preview.top], [3100, 1000]);
  const lowerEdge = await game.at(0, preview.top + preview.height);
  assert.ok(lowerEdge.y < to.y - 20, `the square's lower edge ${lowerEdge.y} is clear of the finger at ${to.y}`);
  await finger.up();
  await assertCells(game, [[11, 4], [13, 6]], RED);
  await assertCells(game, [[12, 7], [12, 8]], NOTHING);
  assert.equal((await game.state()).main.label6, '27');

  // Held still, the finger only rests: its lift puts the square down round the held cell (9, 5),
  // columns 8..10 of rows 4..6, touching red along column 11.
  await roll(game);
  await holdAt(game, await game.at(...cellCentre(9, 5)));
  await assertCells(game, [[8, 4], [10, 6]], RED);
  assert.equal((await game.state()).main.label6, '36');

  // A tap where the square cannot go (round (4, 12), touching no red) leaves it waiting there, with a
  // shake.
  await roll(game);
  const nowhere = await game.at(...cellCentre(4, 12));
  await finger.tap(nowhere.x, nowhere.y);
  const state = await game.state();
  assert.equal(state.main.shape1Visible, true);
  assert.deepEqual([state.main.shape1.left, state.main.shape1.top], [700, 3100]);
  assert.equal(state.main.label6, '36');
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
  const pixel = (c, r) => conversionPixel(page, ...cell(c, r));
  assert.deepEqual(await pixel(11, 1), RED);

  // A drag from cell (11, 1), the finger pointing at (13, 2) above its tip, selects 3 x 2 red cells;
  // the lift carries them.
  await finger.drag(await conversionAt(page, ...cell(11, 1)), await fingerPointingAt(page, ...cell(13, 2)));
  let shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 910, 610]);
  await assertCells(game, [[12, 2]], GREY, pixel);
  await assertCells(game, [[12, 3]], RED, pixel);

  // The hint speaks of fingers, and 90°回転 turns the carried block round its middle, and back.
  assert.equal(await game.text('#conversion [data-control="Label1"]'), 'なぞって選択・「90°回転」ボタンで回転');
  const centre = (s) => [s.shape1.left + s.shape1.width / 2, s.shape1.top + s.shape1.height / 2];
  const carried = (await game.state()).conversion;
  await page.locator('#conv-turn').tap();
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 610, 910]);
  assert.deepEqual(centre(shape), centre(carried));
  await page.locator('#conv-turn').tap();
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1.width, shape.shape1.height, ...centre(shape)], [910, 610, ...centre(carried)]);

  // Held still while carrying, a finger only rests: the block does not turn, and the lift puts it
  // down round the held cell (5, 14), columns 4..6 of rows 14..15.
  await holdAt(game, await conversionAt(page, ...cell(5, 14)));
  shape = (await game.state()).conversion;
  assert.equal(shape.shape1Visible, false);
  await assertCells(game, [[4, 14], [5, 14], [6, 15]], RED, pixel);
  await assertCells(game, [[3, 14], [7, 14], [5, 16]], GREY, pixel);

  // Two by two from (11, 3), pointing at (12, 4); a tap round red (14, 5) leaves it carried, with a
  // shake.
  await finger.drag(await conversionAt(page, ...cell(11, 3)), await fingerPointingAt(page, ...cell(12, 4)));
  shape = (await game.state()).conversion;
  assert.deepEqual([shape.shape1Opaque, shape.shape1.width, shape.shape1.height], [true, 610, 610]);
  const onRed = await conversionAt(page, ...cell(14, 5));
  await finger.tap(onRed.x, onRed.y);
  shape = (await game.state()).conversion;
  assert.equal(shape.shape1Visible, true);
  assert.equal(await refusals(page), 1);

  // A drag carries the block above the finger and puts it down where it lifts: columns 8..9 of rows
  // 16..17, the finger lifting below them.
  const lift = await fingerCarrying(page, 8, 16, shape.shape1);
  await finger.drag(await conversionAt(page, ...cell(2, 19)), lift);
  shape = (await game.state()).conversion;
  assert.equal(shape.shape1Visible, false);
  await assertCells(game, [[8, 16], [9, 17]], RED, pixel);
  await assertCells(game, [[10, 16], [8, 18], [7, 17]], GREY, pixel);
  assert.equal(await refusals(page), 1);

  // キャンセル closes the window and the popup behind it.
  await page.locator('#conv-cancel').tap();
  assert.equal(await page.locator('#conversion .client').isVisible(), false);
  assert.equal(await page.locator('#popup .client').isVisible(), false);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('with ?rect=1 a finger held still turns the waiting rectangle, and a tap puts it down round the tapped cell', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true, query: '?nocache&rect=1' });
  const { finger } = game;
  await game.menu('ニューゲーム', 'レベル１');
  // Every tick draws たて 3, then よこ 5: the opening goes as rolled into the top-right corner,
  // columns 12..16 of rows 1..3.
  await game.queueRandom(Array(2000).fill('0.4 0.7').join(' '));
  await roll(game);
  await assertCells(game, [[12, 1], [16, 3]], RED);
  await assertCells(game, [[11, 1], [12, 4]], NOTHING);
  assert.equal(await game.page.getAttribute('#image2', 'aria-label'), '最後に出た目 たて 3、よこ 5');
  await roll(game);
  assert.equal(await game.text('#label1'), 'たて 3、よこ 5 の長方形をおいてください');

  // Held still on (10, 3) the rectangle turns: five rows of three columns, still waiting after the lift.
  await holdAt(game, await game.at(...cellCentre(10, 3)));
  let main = (await game.state()).main;
  assert.deepEqual([main.shape1Visible, main.shape1.width, main.shape1.height], [true, 900, 1500]);
  assert.equal(main.label1, 'たて 5、よこ 3 の長方形をおいてください');
  // A tap on (10, 3) puts it down with that cell as near its middle as the board allows: columns 9..11
  // of rows 1..5, beside red's left edge.
  const tapped = await game.at(...cellCentre(10, 3));
  await finger.tap(tapped.x, tapped.y);
  await assertCells(game, [[9, 1], [11, 5]], RED);
  await assertCells(game, [[8, 3], [12, 4], [10, 6]], NOTHING);
  assert.equal((await game.state()).main.label6, '30');

  // 90°回転 by finger turns the next one; it takes a finger anywhere on it.
  await roll(game);
  await assertTargets(game.page, '#turn', 1);
  await game.press('#turn');
  main = (await game.state()).main;
  assert.deepEqual([main.shape1.width, main.shape1.height], [900, 1500]);
  assert.deepEqual(game.errors, []);
  await game.close();
});
