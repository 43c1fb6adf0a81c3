// Nothing is lost by accident: a reload of the tab continues exactly where it was, a new tab starts
// afresh, and leaving the page while a game or kept screens would be lost asks first.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cellCentre, openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];

// The state and the main window's picture as the page shows them.
async function shown(game) {
  return {
    state: await game.state(),
    picture: await game.page.evaluate(() => document.querySelector('#main > canvas').toDataURL()),
    status: await game.text('#label1'),
  };
}

test('a reload of the tab continues where it was, and a new tab starts afresh', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  // 画面２ keeps a Level 1 game of one 6; the grid and the areas are shown.
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  await game.page.locator('#command1').click();
  await game.menu('設定');
  for (const caption of ['直線を表示', '広さの表示']) await game.page.locator('#settings .choice', { hasText: caption }).click();
  await game.page.locator('#settings-ok').click();
  // A Level 2 game of sixes under way: both corners taken, the player's next 6 waiting under the pointer.
  await game.menu('ニューゲーム', 'レベル２');
  await roll(game);
  await game.status('プレイヤーの番です。サイコロをふってください。');
  await roll(game);
  await game.move(...cellCentre(5, 1));
  const before = await shown(game);
  assert.equal(before.state.main.shape1Visible, true);
  assert.equal(before.state.keptScreens, 1);

  await game.page.reload();
  await game.page.evaluate(() => window.porukano.ready);
  assert.deepEqual(await shown(game), before);
  // The game goes on from there: the waiting 6 goes down beside red.
  await game.click(...cellCentre(5, 1));
  assert.deepEqual(await game.pixel(...cellCentre(5, 1)), RED);
  assert.equal((await game.state()).main.label6, String(36 + 36));

  // A new tab is a new run of the program.
  const other = await game.context.newPage();
  await other.goto(env.url + '?nocache');
  await other.evaluate(() => window.porukano.ready);
  const fresh = await other.evaluate(() => window.porukano.state());
  assert.deepEqual([fresh.keptScreens, fresh.main.gameUnderWay, fresh.settings.dankai2], [0, false, false]);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a stored line that this core refuses is passed over, and the rest played', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  const before = await shown(game);
  // As the next page starts, before it reads its session: lines that no core takes among the stored.
  await game.page.addInitScript(() => {
    const head = JSON.parse(sessionStorage.getItem('porukano.session'));
    const lines = JSON.parse(sessionStorage.getItem('porukano.session.0'));
    lines.splice(1, 0, 'menu l3', 'caption 9 0 0 left', '', 'tick timer5');
    lines.push('conv paint 1 2', 'die -1');
    sessionStorage.setItem('porukano.session.0', JSON.stringify(lines));
    sessionStorage.setItem('porukano.session', JSON.stringify({ ...head, lines: head.lines + 6 }));
  });
  await game.page.reload();
  await game.page.evaluate(() => window.porukano.ready);
  assert.deepEqual(await shown(game), before);
  assert.deepEqual(game.errors, []);
  await game.close();
});

// Whether closing the page asks first; a question is answered "stay".
async function asksBeforeLeaving(page) {
  let asked = false;
  const stay = (dialog) => {
    asked = dialog.type() === 'beforeunload';
    dialog.dismiss();
  };
  page.once('dialog', stay);
  await page.close({ runBeforeUnload: true });
  // A page that asks stays open until the question is answered, which the handler does at once.
  await page.waitForEvent('close', { timeout: 1000 }).catch(() => {});
  page.off('dialog', stay);
  return asked && !page.isClosed();
}

test('leaving the page asks first while a game or kept screens would be lost, not otherwise', async (t) => {
  if (env.skip) return t.skip(env.skip);
  let game = await openGame(env);
  await game.menu('設定');
  await game.page.locator('#settings-ok').click();
  assert.equal(await asksBeforeLeaving(game.page), false);

  game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル１');
  assert.equal(await asksBeforeLeaving(game.page), true);
  // The game ended, its square kept in 画面２: still something to lose.
  await roll(game);
  await game.page.locator('#command1').click();
  assert.equal((await game.state()).main.gameUnderWay, false);
  assert.equal(await asksBeforeLeaving(game.page), true);
  // After 終了 nothing is left to lose.
  await game.menu('終了');
  await game.page.locator('#message-box [data-answer="ok"]').click();
  assert.equal(await asksBeforeLeaving(game.page), false);
});
