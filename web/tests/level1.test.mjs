// A Level 1 game played to its end with the mouse, as a pupil plays it; then 終了.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cellCentre, openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];
const NOTHING = [0, 0, 0, 0];  // the page's grey shows through where nothing is drawn

test('a Level 1 game of sixes ends with red winning and the board kept as 画面２', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル１');
  assert.equal(await game.text('#label1'), 'ひとりでできる練習モードです');
  // Every roll shows a 6: the first goes into the top-right corner by itself.
  await game.queueRandom('0.99x5000');
  await roll(game);
  assert.equal(await game.text('#label1'), '正方形をおいてサイコロをふってください');
  // Three more sixes fill columns 5..16, rows 1..12; a fifth finds no room.
  for (const [column, row] of [[5, 1], [11, 7], [5, 7]]) {
    await roll(game);
    assert.equal(await game.text('#label1'), '正方形をおいてください');
    await game.move(...cellCentre(column, row));
    const preview = (await game.state()).main.shape1;
    assert.deepEqual([preview.left, preview.top, preview.width], [100 + 300 * (column - 1), 100 + 300 * (row - 1), 1800]);
    await game.click(...cellCentre(column, row));
    assert.equal((await game.state()).main.shape1Visible, false);
  }
  assert.equal((await game.state()).main.label6, '144');
  await roll(game);
  assert.equal(await game.text('#label1'), '置くところがありません。ゲーム終了です。');
  await game.status('赤の勝ちです。');

  // The board is cleared; its thumbnail 画面２ holds the red squares, 100 twips a cell.
  assert.deepEqual(await game.pixel(...cellCentre(8, 3)), NOTHING);
  const thumbnail = (column, row) => game.pixel(6800 + 100 * column + 50, 100 * row + 50);
  assert.deepEqual(await thumbnail(5, 1), RED);
  assert.deepEqual(await thumbnail(16, 12), RED);
  assert.deepEqual(await thumbnail(4, 1), NOTHING);
  assert.deepEqual(await thumbnail(5, 13), NOTHING);
  assert.deepEqual(game.errors, []);

  // 終了: the page cannot close itself, so a closing screen offers to start again.
  await game.menu('終了');
  assert.equal(await game.text('#message-box .message-text'), '終了します');
  await game.page.locator('#message-box [data-answer="cancel"]').click();
  assert.equal(await game.page.locator('#client').isVisible(), true);
  await game.menu('終了');
  await game.page.locator('#message-box [data-answer="ok"]').click();
  assert.equal(await game.page.locator('#closed').isVisible(), true);
  assert.equal(await game.page.locator('#client').isVisible(), false);
  await Promise.all([game.page.waitForEvent('load'), game.page.locator('#restart').click()]);
  await game.page.evaluate(() => window.porukano.ready);
  assert.equal(await game.text('#label1'), 'ニューゲームを押してゲームを始めましょう！');
  await game.close();
});
