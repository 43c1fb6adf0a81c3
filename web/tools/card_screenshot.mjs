// The README's picture of the result card in the page: a game with ?code=1234 ended by 強制終了 after
// red's 6 and yellow's 5 of the class dice and red's 1, 出席番号 12, on a tablet lying. `node card_screenshot.mjs OUT_FOLDER`.
import { resolve } from 'node:path';
import { endClassGame, openGame, start } from '../tests/harness.mjs';

const out = resolve(process.argv[2] ?? '.');
const env = await start();
if (env.skip) {
  console.error(env.skip);
  process.exit(1);
}
const game = await openGame(env, { width: 1024, height: 768, query: '?nocache&code=1234' });
await endClassGame(game);
await game.page.locator('#card-number').selectOption('12');
// The picture is drawn once its QR code is: the card's text stands on it then.
await game.page.waitForFunction(() => {
  const card = document.getElementById('result-card');
  return card.dataset.text === document.getElementById('card-text').textContent && window.porukano.readResult(card.dataset.text).number === 12;
});
await game.page.screenshot({ path: resolve(out, 'web-class-card.png') });
console.log(`web-class-card.png: ${await game.text('#card-text')}`);
await game.close();
await env.stop();
