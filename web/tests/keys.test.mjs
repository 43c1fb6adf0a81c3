// Keyboard play in the page with real key events: the focus after every start, a Level 1 game to its
// end and a Level 2 placement by keys, おまけ's cursor and paint keys, the popup and the conversion
// window by keys; at two device pixels to the pixel too.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cell, cellCentre, conversionPixel, keepOneGame, openGame, roll, start } from './harness.mjs';

const RED = [255, 0, 0, 255];
const YELLOW = [255, 255, 0, 255];
const NOTHING = [0, 0, 0, 0];
const GREY = [192, 192, 192, 255];  // a cleared cell of おまけ
const CURSOR = [0, 102, 255, 255];
const PREVIEW = [255, 0, 255, 255];

const focused = (game) => game.page.evaluate(() => document.activeElement?.id || document.activeElement?.className);
const key = (game, name, times = 1) => (async () => {
  for (let n = 0; n < times; n++) await game.page.keyboard.press(name);
})();
const rollByKeys = (game) => roll(game, () => key(game, 'Space'));
const preview = async (game) => {
  const { shape1, shape1Visible } = (await game.state()).main;
  return shape1Visible ? [shape1.left, shape1.top, shape1.width] : null;
};
// The colour of the page's canvas (with the shapes over the picture) at main-window twips (x, y).
const shownPixel = (game, x, y) => game.pixel(x, y, '#main > canvas');

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

test('after each start the board has the focus, and Space and Enter only roll and stop the die or paint', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  assert.equal(await focused(game), 'board');
  for (const mode of ['レベル１', 'レベル２', 'おまけ']) {
    await game.menu('ニューゲーム', mode);
    assert.equal(await focused(game), 'board', mode);
    await game.queueRandom('0.5x200');
    if (mode === 'おまけ') {
      await key(game, 'Space');
      assert.deepEqual((await game.state()).main.keyCursor, [1, 1]);
      await key(game, 'Enter');
    } else {
      await rollByKeys(game);
    }
    const state = await game.state();
    assert.equal(state.keptScreens, 0, mode);
    assert.ok(state.main.gameUnderWay || mode === 'おまけ', mode);
    assert.equal(await game.page.locator('#message-box').isVisible(), false);
  }
  // おまけ's Enter painted the cursor's cell red; a click on 強制終了 leaves the focus on the board.
  assert.deepEqual(await game.pixel(...cellCentre(1, 1)), RED);
  await game.press('#command1');
  assert.equal(await focused(game), 'board');
  // A click on the die leaves it there too, and a click on the board gives it back from elsewhere:
  // the next Space rolls.
  await game.menu('ニューゲーム', 'レベル１');
  await game.press('#image1');
  assert.equal(await focused(game), 'board');
  await game.page.evaluate(() => document.activeElement.blur());
  await game.click(...cellCentre(8, 8));
  assert.equal(await focused(game), 'board');
  await rollByKeys(game);
  // Nothing of the keys reached the page: it did not scroll.
  assert.deepEqual(await game.page.evaluate(() => [scrollX, scrollY, document.scrollingElement.scrollTop]), [0, 0, 0]);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('Enter or Space in the quit box means キャンセル, which has the focus', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  for (const name of ['Enter', 'Space']) {
    await game.menu('終了');
    assert.equal(await game.page.locator('#message-box').isVisible(), true);
    assert.equal(await game.page.evaluate(() => document.activeElement.dataset.answer), 'cancel');
    await key(game, name);
    assert.equal(await game.page.locator('#message-box').isVisible(), false);
    assert.equal(await game.page.locator('#closed').isVisible(), false);
    assert.equal(await focused(game), 'board');
  }
  await game.close();
});

test('a Level 1 game of sixes by keys alone, to its end', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await rollByKeys(game);  // the opening's 6 in the top-right corner: columns 11..16, rows 1..6
  assert.equal(await game.text('#label1'), '正方形をおいてサイコロをふってください');
  await rollByKeys(game);
  // No mouse has been over the board: the first arrow brings the square to the first place beside red
  // in scan order, columns 5..10 of rows 1..6, drawn there in the preview's colour.
  await key(game, 'ArrowRight');
  assert.deepEqual(await preview(game), [1300, 100, 1800]);
  assert.deepEqual(await shownPixel(game, 1300 + 5, 1000), PREVIEW);
  await key(game, 'Enter');
  assert.equal((await game.state()).main.label6, '72');
  // The next first key shows it at columns 1..6, rows 7..12, where Enter places it.
  await rollByKeys(game);
  await key(game, 'ArrowDown');
  assert.deepEqual(await preview(game), [100, 1900, 1800]);
  await key(game, 'Enter');
  // Then at (7, 7); the arrows move it a cell and back.
  await rollByKeys(game);
  await key(game, 'ArrowLeft');
  await key(game, 'ArrowDown');
  assert.deepEqual(await preview(game), [1900, 2200, 1800]);
  await key(game, 'ArrowUp');
  assert.deepEqual(await preview(game), [1900, 1900, 1800]);
  await key(game, 'Enter');
  assert.equal((await game.state()).main.label6, '144');
  await rollByKeys(game);
  assert.equal(await game.text('#label1'), '置くところがありません。ゲーム終了です。');
  await game.status('赤の勝ちです。');
  assert.equal((await game.state()).keptScreens, 1);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a Level 2 square placed by keys: Enter where it cannot go leaves it waiting', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル２');
  await game.queueRandom('0.5 0.5 0.99x40');  // a 4 in the corner; the computer's sixes
  await rollByKeys(game);
  await game.status('プレイヤーの番です。サイコロをふってください。');
  // The mouse over cell (7, 7): the square that waits starts there. The player's die stops on a 2 once
  // it shows one: a stop before its first tick would start it again.
  await game.move(...cellCentre(7, 7));
  await game.queueRandom('0.3x300');
  await key(game, 'Space');
  await game.page.waitForFunction(() => window.porukano.state().main.image1Face === 2);
  await key(game, 'Space');
  await game.status('正方形をおいてください');
  await key(game, 'Enter');
  assert.deepEqual(await preview(game), [1900, 1900, 600]);
  await key(game, 'Enter');  // it touches no red
  assert.deepEqual(await preview(game), [1900, 1900, 600]);
  // The arrows keep it within the board: seven up from row 7 stop at row 1.
  await key(game, 'ArrowUp', 7);
  await key(game, 'ArrowRight', 4);
  assert.deepEqual(await preview(game), [3100, 100, 600]);
  await key(game, 'Enter');
  assert.equal((await game.state()).main.label6, '20');
  assert.deepEqual(await game.pixel(...cellCentre(11, 1)), RED);
  assert.deepEqual(await game.pixel(...cellCentre(12, 2)), RED);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a caption, the popup and the conversion window by keys: two cells turned and carried', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  const { page } = game;
  await keepOneGame(game);  // 画面２ keeps red columns 11..16, rows 1..6
  await game.status('赤の勝ちです。');
  assert.equal(await focused(game), 'board');
  await key(game, 'Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.caption), '0');
  await key(game, 'Enter');
  assert.equal(await page.locator('#popup').isVisible(), true);
  await key(game, 'ArrowDown');
  assert.equal(await page.locator('#popup .entry.reached').getAttribute('data-entry'), 'convert');
  await key(game, 'Enter');
  assert.equal(await page.locator('#conversion').isVisible(), true);
  assert.equal(await focused(game), 'conversion-grid');

  // The first key shows the cursor on the first red cell; Space selects, the arrow stretches the
  // selection, Space lifts it, R turns it into a column, the arrows carry it by its top-left cell and
  // Enter puts it down at (11, 7), (11, 8).
  await key(game, 'ArrowRight');
  assert.deepEqual((await game.state()).conversion.keyCursor, [11, 1]);
  assert.deepEqual(await conversionPixel(page, 300 * 11 - 200 + 20, 300 * 1 - 50, { shown: true }), CURSOR);
  for (const name of ['Space', 'ArrowRight', 'Space', 'r']) await key(game, name);
  let c = (await game.state()).conversion;
  assert.deepEqual([c.shape1Opaque, c.shape1.width, c.shape1.height], [true, 310, 610]);
  await key(game, 'ArrowDown', 6);
  await key(game, 'Enter');
  c = (await game.state()).conversion;
  assert.equal(c.shape1Visible && c.shape1Opaque, false);
  const colour = (at) => conversionPixel(page, ...cell(...at));
  for (const at of [[11, 7], [11, 8], [13, 1]]) assert.deepEqual(await colour(at), RED, String(at));
  for (const at of [[11, 1], [12, 1], [12, 7]]) assert.notDeepEqual(await colour(at), RED, String(at));

  // Tab reaches 印刷 and キャンセル; Enter there closes the window, and the board has the focus again.
  await key(game, 'Tab');
  assert.equal(await focused(game), 'command2');
  await key(game, 'Tab');
  assert.equal(await focused(game), 'conv-cancel');
  await key(game, 'Enter');
  assert.equal(await page.locator('#conversion').isVisible(), false);
  assert.equal(await focused(game), 'board');
  assert.deepEqual(game.errors, []);
  await game.close();
});

// おまけ by keys: the cursor shows in its colour where the keys move it, Space paints red, Y yellow,
// Delete clears, as the buttons do.
async function paintByKeys(game) {
  await game.menu('ニューゲーム', 'おまけ');
  await key(game, 'Space');
  assert.deepEqual(await game.pixel(...cellCentre(1, 1)), NOTHING);
  await key(game, 'Space');
  assert.deepEqual(await game.pixel(...cellCentre(1, 1)), RED);
  await key(game, 'ArrowRight');
  await key(game, 'y');
  assert.deepEqual(await game.pixel(...cellCentre(2, 1)), YELLOW);
  // The cursor's frame, 45 twips inside the cell's edges, and the cell's own colour inside it.
  assert.deepEqual(await shownPixel(game, 400 + 15, 250), CURSOR);
  assert.deepEqual(await shownPixel(game, 250, 250), RED);
  await key(game, 'Delete');
  assert.deepEqual(await game.pixel(...cellCentre(2, 1)), GREY);
  await key(game, 'ArrowLeft');
  assert.deepEqual(await shownPixel(game, 400 + 15, 250), GREY);
  assert.deepEqual(await shownPixel(game, 100 + 15, 250), CURSOR);
  assert.deepEqual(game.errors, []);
}

test('おまけ by keys', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await paintByKeys(game);
  await game.close();
});

describe('at two device pixels to the pixel', () => {
  let env2;
  before(async () => { env2 = await start({ deviceScale: 2 }); });
  after(async () => env2.stop?.());

  test('おまけ by keys', async (t) => {
    if (env2.skip) return t.skip(env2.skip);
    const game = await openGame(env2, { width: 1600, height: 1000 });
    await paintByKeys(game);
    await game.close();
  });
});
