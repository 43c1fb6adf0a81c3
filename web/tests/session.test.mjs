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

// A reload while the rolled square waits for the keys: the pointer's last cell, left by a move while
// nothing showed, is where the keys take the square first, after the reload as before it.
test('a reload in the middle of keyboard play goes on from the same cell', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.2x5000');
  await roll(game);
  // The die at rest, no square shown: the move changes only the cell where keyboard play starts.
  await game.move(...cellCentre(5, 10));
  await roll(game);
  await game.page.reload();
  await game.page.evaluate(() => window.porukano.ready);
  await game.page.keyboard.press('ArrowRight');
  const { shape1 } = (await game.state()).main;
  assert.deepEqual([shape1.left, shape1.top], [100 + 300 * 4, 100 + 300 * 9]);
  await game.page.keyboard.press('ArrowRight');
  assert.equal((await game.state()).main.shape1.left, 100 + 300 * 5);
  assert.deepEqual(game.errors, []);
  await game.close();
});

// What a tab may hold that cannot be continued exactly, written over its stored session as the next
// page starts, once, before the page reads it: {head, lines} of the session stored (its head and its
// first chunk) become what each kind gives; `text` is a chunk's text as stored, `lost` marks a play of
// the session that failed on the way.
function spoilStore(kind) {
  const key = 'porukano.session';
  if (sessionStorage.getItem('spoiled')) return;
  sessionStorage.setItem('spoiled', kind);
  const head = JSON.parse(sessionStorage.getItem(key));
  const lines = JSON.parse(sessionStorage.getItem(`${key}.0`));
  const spoiled = {
    'an unknown event': { head: { ...head, lines: head.lines + 1 }, lines: [...lines, 'menu l3'] },
    'a line the core refuses': { head, lines: ['die -1', ...lines.slice(1)] },
    'a value for chance outside 0..1': { head, lines: ['rand 2', ...lines.slice(1)] },
    'lines of the wrong type': { head, lines: [null, 42, ...lines.slice(2)] },
    'a chunk that is no list': { head, lines: { menu: 'l1' } },
    'a head that is no object': { head: 42 },
    'a session of another build': { head: { ...head, version: 'an older build' } },
    'a session of another form': { head: { ...head, format: 1 } },
    'a store cut short: fewer lines than its head says': { head, lines: lines.slice(0, -1) },
    'a store cut short: a chunk missing': { head: { ...head, chunks: head.chunks + 1 } },
    'a store cut short: a chunk cut in the middle': { text: '["menu l1", "die 1' },
    'a play that failed on the way': { lost: true },
  }[kind];
  if (spoiled.lost) sessionStorage.setItem(`${key}.lost`, '');
  if ('head' in spoiled) sessionStorage.setItem(key, JSON.stringify(spoiled.head));
  if ('lines' in spoiled) sessionStorage.setItem(`${key}.0`, JSON.stringify(spoiled.lines));
  if ('text' in spoiled) sessionStorage.setItem(`${key}.0`, spoiled.text);
}
const BAD_STORES = [
  'an unknown event', 'a line the core refuses', 'a value for chance outside 0..1', 'lines of the wrong type',
  'a chunk that is no list', 'a head that is no object', 'a session of another build', 'a session of another form',
  'a store cut short: fewer lines than its head says', 'a store cut short: a chunk missing',
  'a store cut short: a chunk cut in the middle', 'a play that failed on the way',
];

test('whatever the tab holds that cannot be continued, the page starts afresh and says so once', async (t) => {
  if (env.skip) return t.skip(env.skip);
  for (const kind of BAD_STORES) {
    const game = await openGame(env);
    // Something to lose: a Level 1 game with its first square.
    await game.menu('ニューゲーム', 'レベル１');
    await game.queueRandom('0.99x5000');
    await roll(game);
    await game.page.addInitScript(spoilStore, kind);
    await game.page.reload();
    await game.page.evaluate(() => window.porukano.ready);
    const state = await game.state();
    assert.deepEqual([state.main.gameUnderWay, state.keptScreens, state.main.label1],
      [false, 0, 'ニューゲームを押してゲームを始めましょう！'], kind);
    assert.equal(await game.text('#message-box .message-text'), '前のつづきを読みこめなかったので、はじめから始めます。', kind);
    await game.page.locator('#message-box [data-answer="ok"]').click();
    assert.equal(await game.page.locator('#message-box').isVisible(), false, kind);
    // The page plays on, and what it stores from now on continues at the next reload, silently.
    await game.menu('ニューゲーム', 'レベル１');
    await game.page.reload();
    await game.page.evaluate(() => window.porukano.ready);
    assert.equal((await game.state()).main.label1, 'ひとりでできる練習モードです', kind);
    assert.equal(await game.page.locator('#message-box').isVisible(), false, kind);
    assert.deepEqual(game.errors, [], kind);
    await game.close();
  }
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
