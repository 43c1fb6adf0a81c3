// Figures of the site in headless chromium on this machine: bytes transferred before the first paint
// and before the main window, the time to the splash and to the main window, and the time from a
// pointer move to the frame that shows the preview square at its new place. `node measure.mjs`.
import { cellCentre, openGame, roll, start } from '../tests/harness.mjs';

const env = await start();
if (env.skip) {
  console.error(env.skip);
  process.exit(1);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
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
for (const name of Object.keys(loads[0])) console.log(`  ${name}: median ${median(loads.map((l) => l[name])).toFixed?.(1) ?? ''}`);

const game = await openGame(env);
await game.menu('ニューゲーム', 'レベル１');
await game.queueRandom('0.2x5000');
await roll(game);
await roll(game);
await game.page.evaluate(() => { window.porukano.figures.pointerToFrameMs.length = 0; });
for (let i = 0; i < 60; i++) {
  await game.move(...cellCentre(1 + (i % 14), 2 + ((i >> 2) % 12)));
  await game.page.waitForTimeout(20);
}
const latencies = await game.page.evaluate(() => window.porukano.figures.pointerToFrameMs);
console.log(`pointer move to the frame that shows the preview square (${latencies.length} moves): ` +
  `median ${median(latencies).toFixed(1)} ms, worst ${Math.max(...latencies).toFixed(1)} ms`);
await game.close();
await env.stop();
