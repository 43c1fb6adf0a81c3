// Figures of the site in headless chromium on this machine: bytes transferred before the first paint
// and before the main window, the time to the splash and to the main window, and the time from a
// pointer move to the end of the frame that shows the preview square at its new place, against a bare
// canvas page that draws the same outline (the floor), measured side by side in one run, on a tablet's
// screen (1024 x 768, two device pixels to the CSS pixel) and a desktop's (1920 x 1080). `node measure.mjs`.
import { cellCentre, openGame, openPage, roll, start } from '../tests/harness.mjs';

const MOVES = 300;  // to each page in a round
const ROUNDS = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function pageLoads() {
  const env = await start();
  if (env.skip) {
    console.error(env.skip);
    process.exit(1);
  }
  const loads = [];
  for (let run = 0; run < 5; run++) {
    const game = await openGame(env);
    loads.push(await game.page.evaluate(() => {
      const paint = performance.getEntriesByName('first-contentful-paint')[0]?.startTime;
      const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
      const bytesBy = (time) => entries.filter((e) => e.responseEnd <= time).reduce((sum, e) => sum + e.transferSize, 0);
      const f = window.porukano.figures;
      return {
        firstPaintMs: paint, splashMs: f.splashShownMs, mainWindowMs: f.mainWindowShownMs,
        bytesBeforePaint: bytesBy(paint), bytesBeforeMain: bytesBy(f.mainWindowShownMs),
        fontBytes: entries.filter((e) => e.name.endsWith('.woff2')).reduce((sum, e) => sum + e.transferSize, 0),
        files: entries.length,
      };
    }));
    await game.close();
  }
  console.log('page loads (5):');
  for (const name of Object.keys(loads[0])) console.log(`  ${name}: median ${median(loads.map((l) => l[name])).toFixed(1)}`);
  await env.stop();
}

// The floor: a canvas over the whole page in device pixels and a pointer listener that draws the
// outline of a 4 x 4 square where the pointer is, in the game's pen, after clearing its last place.
const FLOOR = `<!doctype html><body style="margin:0">
<canvas id="c" style="position:fixed;left:0;top:0;width:100vw;height:100vh"></canvas><script>
const canvas = document.getElementById('c');
const ratio = devicePixelRatio;
canvas.width = Math.round(innerWidth * ratio);
canvas.height = Math.round(innerHeight * ratio);
const context = canvas.getContext('2d');
const side = Math.round(1200 * SCALE * ratio);
const pen = Math.max(1, Math.round(15 * SCALE * ratio));
let last = null;
addEventListener('pointermove', (event) => {
  if (last) context.clearRect(...last);
  const left = Math.round(event.clientX * ratio);
  const top = Math.round(event.clientY * ratio);
  context.fillStyle = '#ff00ff';
  context.fillRect(left, top, side, pen);
  context.fillRect(left, top + side - pen, side, pen);
  context.fillRect(left, top, pen, side);
  context.fillRect(left + side - pen, top, pen, side);
  last = [left, top, side, side];
});
</script>`;

// Each page notes, for every pointer move, the time from the event to the end of the frame that shows
// what it drew: the animation frame, then a message, which runs once that frame is rendered.
function notePointerToFrame() {
  window.pointerToFrame = [];
  document.addEventListener('pointermove', (event) => {
    const stamp = event.timeStamp;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.pointerToFrame.push(performance.now() - stamp);
      channel.port2.postMessage(0);
    });
  }, true);
}

async function pointerToPaint(name, width, height, deviceScale) {
  const env = await start({ deviceScale });
  // A Level 1 game with a 4 waiting to be placed: the preview square follows the pointer.
  const game = await openGame(env, { width, height });
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.6x5000');
  await roll(game);
  await roll(game);
  const { scale } = await game.layout();
  const { page: floor } = await openPage(env, { width, height });
  await floor.setContent(FLOOR.replaceAll('SCALE', String(scale)));
  // Every move goes to another cell, so that the square moves each time.
  const points = [];
  for (let i = 0; i < MOVES; i++) points.push(await game.at(...cellCentre(1 + (i % 14), 2 + ((i >> 2) % 12))));
  for (const page of [game.page, floor]) await page.evaluate(notePointerToFrame);
  const ratios = [];
  for (let round = 1; round <= ROUNDS; round++) {
    // Turn about, with pauses of any length within a frame or two, so that both meet every phase of it.
    for (let i = 0; i < MOVES; i++) {
      for (const page of i % 2 ? [game.page, floor] : [floor, game.page]) {
        await page.mouse.move(points[i].x, points[i].y);
        await page.waitForTimeout(5 + Math.random() * 25);
      }
    }
    const [ours, bare] = await Promise.all([game.page, floor].map((page) => page.evaluate(() => window.pointerToFrame.splice(0))));
    ratios.push(median(ours) / median(bare));
    console.log(`pointer move to the end of the frame that shows it, ${name} (${width} x ${height}, ${deviceScale ?? 1} ` +
      `device pixels to the pixel), round ${round}, ${ours.length} and ${bare.length} moves: game median ` +
      `${median(ours).toFixed(1)} ms, floor median ${median(bare).toFixed(1)} ms, ${ratios.at(-1).toFixed(2)} x`);
  }
  console.log(`  ${name}: median of the rounds ${median(ratios).toFixed(2)} x the floor`);
  await env.stop();
}

await pageLoads();
await pointerToPaint('tablet', 1024, 768, 2);
await pointerToPaint('desktop', 1920, 1080, undefined);
