// The README's pictures of the browser version: a Level 2 game under way with the grid, the areas
// and the used dice shown, at a tablet's size and a phone's. `node screenshots.mjs OUT_FOLDER`.
import { resolve } from 'node:path';
import { cellCentre, openGame, roll, start } from '../tests/harness.mjs';

const out = resolve(process.argv[2] ?? '.');
const env = await start();
if (env.skip) {
  console.error(env.skip);
  process.exit(1);
}

async function settle(game) {
  await game.page.waitForFunction(() => window.porukano.state().main.label1 === 'プレイヤーの番です。サイコロをふってください。',
    null, { timeout: 20000 });
}

for (const [name, width, height, scale, touch] of [['web-tablet', 1024, 768, 1, true], ['web-phone', 390, 844, 3, true]]) {
  const game = await openGame(env, { width, height, scale, touch });
  await game.menu('設定');
  for (const caption of ['直線を表示', 'サイコロの回数を表示', '広さの表示']) {
    await game.page.locator('#settings .choice', { hasText: caption }).click();
  }
  await game.page.locator('#settings-ok').click();
  await game.menu('ニューゲーム', 'レベル２');
  // Every roll is a 4, the player's and the computer's, which places its squares by the random strategy.
  await game.queueRandom('0.6x5000');
  await roll(game);
  await settle(game);
  await roll(game);
  await game.click(...cellCentre(9, 1));
  await settle(game);
  await roll(game);
  await game.move(...cellCentre(13, 5));
  await game.page.waitForTimeout(100);
  await game.page.screenshot({ path: resolve(out, name + '.png') });
  console.log(`${name}.png: ${width} x ${height}, ${(await game.state()).main.label1}`);
  await game.close();
}
await env.stop();
