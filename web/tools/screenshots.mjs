// The README's pictures of the browser version: a Level 2 game under way with the grid, the areas
// and the used dice shown, the next square held under a finger and a Level 1 game kept in 画面２, on a
// tablet lying and upright and on a phone upright, each at its screen's own device pixels; and a Level
// 1 game of rectangles (?rect=1) on the tablet lying, its next rectangle turned by a finger held still.
// `node screenshots.mjs OUT_FOLDER`.
import { resolve } from 'node:path';
import { fingerUnder, openGame, roll, start, tapFor } from '../tests/harness.mjs';

const out = resolve(process.argv[2] ?? '.');

async function settle(game) {
  await game.page.waitForFunction(() => window.porukano.state().main.label1 === 'プレイヤーの番です。サイコロをふってください。',
    null, { timeout: 20000 });
}

const SCREENS = [
  ['web-tablet', 1024, 768, undefined],
  ['web-tablet-upright', 768, 1024, undefined],
  ['web-phone', 390, 844, 2],
];

for (const [name, width, height, deviceScale] of SCREENS) {
  const env = await start({ deviceScale });
  if (env.skip) {
    console.error(env.skip);
    process.exit(1);
  }
  const game = await openGame(env, { width, height, touch: true });
  // 画面２ keeps a short Level 1 game: three squares of 4, the first in its corner.
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.6x5000');
  await roll(game);
  for (const [column, row] of [[9, 1], [13, 5]]) {
    await roll(game);
    const at = await game.at(...tapFor(column, row, 4));
    await game.finger.tap(at.x, at.y);
  }
  await game.press('#command1');
  await game.menu('設定');
  for (const caption of ['直線を表示', 'サイコロの回数を表示', '広さの表示']) await game.press('#settings .choice', caption);
  await game.press('#settings-ok');
  await game.menu('ニューゲーム', 'レベル２');
  // Every roll is a 4, the player's and the computer's, which places its squares by the random strategy.
  await game.queueRandom('0.6x5000');
  await roll(game);
  await settle(game);
  await roll(game);
  const first = await game.at(...tapFor(9, 1, 4));
  await game.finger.tap(first.x, first.y);
  await settle(game);
  await roll(game);
  // A finger dragged on the board holds the next square above its tip, beside red.
  const finger = await fingerUnder(game, 13, 5, 4);
  await game.finger.down(finger.x - 20, finger.y + 20);
  await game.finger.move(finger.x, finger.y);
  await game.page.waitForFunction(() => window.porukano.state().main.shape1.top === 1300);
  await game.page.screenshot({ path: resolve(out, name + '.png') });
  console.log(`${name}.png: ${width} x ${height} at ${deviceScale ?? 1}, ${(await game.state()).main.label1}`);
  await game.close();
  await env.stop();
}

// A game of rectangles, every roll たて 3 and よこ 5: one in the corner, one tapped beneath it, and
// the next turned by a finger held still beside them.
{
  const env = await start({});
  const game = await openGame(env, { width: 1024, height: 768, touch: true, query: '?nocache&rect=1' });
  await game.menu('設定');
  for (const caption of ['直線を表示', 'サイコロの回数を表示']) await game.press('#settings .choice', caption);
  await game.press('#settings-ok');
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom(Array(2000).fill('0.4 0.7').join(' '));
  await roll(game);
  await roll(game);
  const beneath = await game.at(...tapFor(14, 5, 1));
  await game.finger.tap(beneath.x, beneath.y);  // columns 12..16, rows 4..6
  await roll(game);
  const held = await game.at(...tapFor(10, 3, 1));
  await game.finger.down(held.x, held.y);
  await game.page.waitForFunction(() => window.porukano.state().main.shape1.width === 900);
  await game.finger.up();
  await game.page.screenshot({ path: resolve(out, 'web-rectangles.png') });
  console.log(`web-rectangles.png: 1024 x 768, ${(await game.state()).main.label1}`);
  await game.close();
  await env.stop();
}
