// The README's pictures of 学習サポート in the browser, on a tablet lying (1024 x 768, two device pixels to
// the CSS pixel) and a phone upright (390 x 844, three): a Level 2 game with its record and equations,
// and on the tablet the conversion window of a kept game with a block carried and たしかめる pressed.
// `node aids_screenshots.mjs OUT_FOLDER`; `node aids_screenshots.mjs OUT_FOLDER furigana` takes the same
// with ふりがな (web-furigana-*.png), and the settings window too.
import { resolve } from 'node:path';
import { cell, conversionAt, fingerPointingAt, openGame, roll, start, tapFor } from '../tests/harness.mjs';

const out = resolve(process.argv[2] ?? '.');
const furigana = process.argv[3] === 'furigana';
const named = (picture) => (furigana ? picture.replace('web-aids', 'web-furigana') : picture);
const PLAYERS_TURN = 'プレイヤーの番です。サイコロをふってください。';

// Each screen: its name, its size in CSS pixels, its device pixels to the pixel, and whether the
// conversion window is shown on it too.
const SCREENS = [
  ['tablet', 1024, 768, 2, true],
  ['phone', 390, 844, 3, false],
];

for (const [name, width, height, deviceScale, conversion] of SCREENS) {
  const env = await start({ deviceScale });
  if (env.skip) {
    console.error(env.skip);
    process.exit(1);
  }
  const game = await openGame(env, { width, height, touch: true, query: furigana ? '?nocache&aids=1&furigana=1' : '?nocache&aids=1' });
  const { page, finger } = game;
  const settle = () => page.waitForFunction((t) => window.porukano.state().main.label1 === t, PLAYERS_TURN, { timeout: 20000 });

  // Level 2, every roll a 4: the player's squares beside its corner, the computer's by its strategy.
  await game.menu('ニューゲーム', 'レベル２');
  await game.queueRandom('0.6x5000');
  await roll(game);
  await settle();
  for (const [column, row] of [[9, 1], [13, 5], [9, 5]]) {
    await roll(game);
    const at = await game.at(...tapFor(column, row, 4));
    await finger.tap(at.x, at.y);
    await settle();
  }
  await page.screenshot({ path: resolve(out, named(`web-aids-${name}.png`)) });
  console.log(`${named(`web-aids-${name}.png`)}: ${width} x ${height} at ${deviceScale}`);
  if (furigana) {
    await game.menu('設定');
    await page.screenshot({ path: resolve(out, `web-furigana-settings-${name}.png`) });
    await game.press('#settings-ok');
  }

  if (conversion) {
    // The game ended and kept in 画面２, in the conversion window: a block carried, and たしかめる.
    await game.press('#command1');
    const caption = await page.locator('.caption[data-caption="0"]').boundingBox();
    await finger.tap(caption.x + 10, caption.y + 5);
    await game.press('#popup .entry[data-entry="convert"]');
    await finger.drag(await conversionAt(page, ...cell(9, 5)), await fingerPointingAt(page, ...cell(12, 8)));
    await game.press('#command3');
    // A finger dragged in the free part holds the block above its tip, its cells showing.
    const free = await conversionAt(page, ...cell(5, 15));
    await finger.down(free.x, free.y + 20);
    await finger.move(free.x, free.y);
    await page.screenshot({ path: resolve(out, named('web-aids-conversion.png')) });
    console.log(`${named('web-aids-conversion.png')}: ${(await game.state()).conversion.aids.label3}`);
  }
  await game.close();
  await env.stop();
}
