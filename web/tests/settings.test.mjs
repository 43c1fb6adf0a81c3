// The settings window as an overlay: the limits typed there reach the core and come back checked, and
// a limit of 1 gives a Level 2 opening of a single red cell against the computer's corner square.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cellCentre, openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];
const YELLOW = [255, 255, 0, 255];

async function setLimit(game, text) {
  await game.menu('設定');
  assert.equal(await game.page.locator('#settings').isVisible(), true);
  await game.page.locator('.combo[data-combo="1"] input').fill(text);
  await game.page.locator('#settings-ok').click();
  assert.equal(await game.page.locator('#settings').isVisible(), false);
}

test('a limit typed in the settings overlay reaches the die, and OK puts "6" for one out of range', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  // While the window is up the main window takes no input: its menus are covered.
  await game.menu('設定');
  await game.page.locator('.menu-title', { hasText: 'ニューゲーム' }).click({ trial: true, timeout: 500 })
    .then(() => assert.fail('the menu bar took a click under the settings window'), () => {});
  await game.page.locator('#settings-ok').click();

  await setLimit(game, '7');
  await game.menu('設定');
  assert.equal(await game.page.locator('.combo[data-combo="1"] input').inputValue(), '6');
  await game.page.locator('#settings-ok').click();

  // The list of the combo box sets the limit as a choice would; the computer's stays 6.
  await game.menu('設定');
  await game.page.locator('.combo[data-combo="1"] button').click();
  await game.page.locator('.combo-list button', { hasText: '1' }).click();
  await game.page.locator('#settings-ok').click();
  assert.equal((await game.state()).settings.combo1, '1');

  await game.menu('ニューゲーム', 'レベル２');
  assert.equal(await game.text('#label1'), 'ゲームスタートです。サイコロをふってください。');
  await game.queueRandom('0.99x5000');
  await roll(game);
  // The player's 1 goes into the top-right corner, and the computer rolls for its own corner.
  assert.deepEqual(await game.pixel(...cellCentre(16, 1)), RED);
  assert.notDeepEqual(await game.pixel(...cellCentre(15, 1)), RED);
  await game.status('プレイヤーの番です。サイコロをふってください。');
  assert.deepEqual(await game.pixel(...cellCentre(1, 16)), YELLOW);
  assert.deepEqual(await game.pixel(...cellCentre(6, 11)), YELLOW);
  assert.notDeepEqual(await game.pixel(...cellCentre(7, 11)), YELLOW);
  const state = await game.state();
  assert.deepEqual([state.main.image2Face, state.main.label6, state.main.label7], [6, '1', '36']);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test("check boxes, radio buttons and the combo box's arrow grow with their labels", async (t) => {
  if (env.skip) return t.skip(env.skip);
  for (const [width, height] of [[800, 600], [1920, 1080]]) {
    const game = await openGame(env, { width, height });
    await game.menu('設定');
    const sizes = await game.page.evaluate(() => {
      const font = (element) => parseFloat(getComputedStyle(element).fontSize);
      const share = (element, of) => element.getBoundingClientRect().width / font(of);
      const combo = document.querySelector('.combo[data-combo="1"]');
      return {
        checkBox: share(document.querySelector('input[data-box="dankai2"]'), document.querySelector('[data-control="dankai2"]')),
        radio: share(document.querySelector('input[name="option1"]'), document.querySelector('[data-control="Option1(0)"]')),
        arrow: share(combo.querySelector('button'), combo),
        labelPixels: font(document.querySelector('[data-control="dankai2"]')),
      };
    });
    // The boxes are nearly as wide as a character of their label, the arrow wider, at every size.
    assert.ok(sizes.labelPixels > 15, `label font ${sizes.labelPixels}`);
    for (const name of ['checkBox', 'radio']) assert.ok(Math.abs(sizes[name] - 0.95) < 0.1, `${name} ${sizes[name]} of the font`);
    assert.ok(Math.abs(sizes.arrow - 1.4) < 0.1, `arrow ${sizes.arrow} of the font`);
    await game.close();
  }
});
