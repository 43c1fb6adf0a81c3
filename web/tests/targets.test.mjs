// Targets a finger can hit: on a tablet's screen (1024 x 768) every control of every window that a
// finger presses takes a press anywhere in a square of 44 CSS pixels, without being drawn larger, and
// a tap on a thumbnail opens its popup; with a mouse the page stays as designed.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { assertTargets, cell, conversionAt, keepOneGame, measureTargets, openGame, SIDE, start } from './harness.mjs';

let env;
// On a tablet's screen, two device pixels to the CSS pixel as its browser has them.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

test('every target of every window takes a finger in a square of 44 CSS pixels at 1024 x 768', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page } = game;
  const drawn = await page.locator('#command1').boundingBox();
  // A kept screen, so that 画面２ holds a game.
  await keepOneGame(game);

  await assertTargets(page, '.menu-title', 5);
  await assertTargets(page, '#image1, #command1', 2);
  // The whole thumbnail takes the finger for its caption.
  const thumbnails = await assertTargets(page, '.kept-screen-target', 3);
  for (const r of thumbnails) assert.ok(r.drawn[0] > 150 && r.drawn[1] > 150, JSON.stringify(r));
  // Drawn as designed: the button keeps its size.
  assert.deepEqual(await page.locator('#command1').boundingBox(), drawn);

  await game.press('.menu-title', 'ニューゲーム');
  await assertTargets(page, '.menu-items:not([hidden]) button', 3);
  await game.press('.menu-title', '印刷');
  await assertTargets(page, '.menu-items:not([hidden]) button', 4);
  await game.press('.menu-title', '印刷');

  await game.press('.menu-title', '設定');
  await assertTargets(page, '#settings .choice', 9);
  await assertTargets(page, '#settings .combo input, #settings .combo button', 4);
  await assertTargets(page, '#settings-ok', 1);
  await game.press('.combo[data-combo="1"] button');
  await assertTargets(page, '.combo-list button', 6);
  await game.press('.combo-list button', '6');
  await game.press('#settings-ok');

  // A tap in the middle of the thumbnail of 画面２ opens its popup there.
  const thumbnail = await page.locator('.kept-screen-target[data-caption="0"]').boundingBox();
  await game.finger.tap(thumbnail.x + thumbnail.width / 2, thumbnail.y + thumbnail.height / 2);
  assert.equal(await page.locator('#popup').isVisible(), true);
  const popup = await page.locator('#popup').boundingBox();
  assert.ok(popup.y > thumbnail.y + thumbnail.height / 2, `popup at ${popup.y}, below the finger`);
  await assertTargets(page, '#popup .entry', 3);

  await game.press('#popup .entry', '形をすっきり');
  await assertTargets(page, '#conversion .button, #conversion .close-box', 4);
  await game.press('#command2');
  await assertTargets(page, '#message-box .button', 2);
  await game.press('#message-box .button', 'キャンセル');
  await game.press('#conversion .close-box');
  assert.equal(await page.locator('#conversion').isVisible(), false);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('with a mouse the page keeps its targets as drawn, the conversion window its wording, and a refused block shakes', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  const { page } = game;
  const [command1] = await measureTargets(page, '#command1');
  assert.ok(command1.height < SIDE, JSON.stringify(command1));
  assert.equal(await page.locator('.kept-screen-target').first().isVisible(), false);
  await keepOneGame(game);
  await page.locator('.caption[data-caption="0"]').click();
  await page.locator('#popup .entry', { hasText: '形をすっきり' }).click();
  assert.equal(await game.text('#conversion [data-control="Label1"]'), 'ドラッグで選択・右クリックで９０度回転します。');
  assert.equal(await page.locator('#conv-turn').isVisible(), false);
  // A block put down where it cannot go, over red cells, stays carried and shakes, as on the desktop.
  const at = async (column, row) => Object.values(await conversionAt(page, ...cell(column, row)));
  await page.mouse.move(...await at(11, 1));
  await page.mouse.down();
  await page.mouse.move(...await at(12, 1));
  await page.mouse.up();
  await page.mouse.move(...await at(13, 4));
  await page.mouse.click(...await at(13, 4));
  assert.equal((await game.state()).conversion.shape1Visible, true);
  assert.equal(await page.evaluate(() => window.porukano.refusals.shown), 1);
  await game.close();
});

test('on a phone, where rows of choices stand closer than a finger, each takes the taps on itself', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { width: 390, height: 844, touch: true });
  await game.menu('設定');
  // Each check box in turn, tapped in the middle of its text, and nothing else.
  const boxes = ['dankai2', 'dankai3', 'dankai4', 'dankai5'];
  const tapText = async (name) => {
    const text = await game.page.locator(`#settings [data-control="${name}"] [data-text]`).boundingBox();
    await game.finger.tap(text.x + text.width / 2, text.y + text.height / 2);
  };
  for (const name of boxes) {
    await tapText(name);
    const checked = await game.page.evaluate(() => [...document.querySelectorAll('#settings [data-control^="dankai"] input')].map((box) => box.checked));
    assert.deepEqual(checked, boxes.map((other) => other === name), `after ${name}`);
    await tapText(name);
  }
  await game.close();
});
