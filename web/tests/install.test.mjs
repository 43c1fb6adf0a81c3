// The page as an app on a tablet's home screen: a manifest that Chromium's own check of installability
// accepts, with icons of 192 and 512 pixels and a display of its own; and a button that gives the page
// the whole screen on a device without F11.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM, openGame, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

test('Chromium finds the page installable, with icons of 192 and 512 pixels, shown standalone', async (t) => {
  if (env.skip) return t.skip(env.skip);
  // A profile of its own, as a pupil's browser has: Chromium installs nothing from a private window.
  const profile = await mkdtemp(join(tmpdir(), 'porukano-profile-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'] });
  t.after(async () => {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  });
  // Served from this machine, as from https, with its service worker.
  const page = await context.newPage();
  await page.goto(env.url);
  await page.evaluate(() => window.porukano.ready);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.name, 'ポルカノ');
  assert.equal(data.display, 'standalone');
  assert.match(data.theme_color, /^#[0-9a-f]{6}$/);
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
    return [icon.sizes, `${picture.width}x${picture.height}`];
  })), data.icons);
  assert.deepEqual(sizes, [['192x192', '192x192'], ['512x512', '512x512']]);
});

test('全画面 on a touch page takes the whole screen and gives it back', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page } = game;
  const button = page.locator('#full-screen');
  assert.equal(await button.isVisible(), true);
  const labelled = (text) => page.waitForFunction((t) => document.getElementById('full-screen').textContent === t, text);
  await button.tap();
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await labelled('全画面をやめる');
  await button.tap();
  await page.waitForFunction(() => document.fullscreenElement === null);
  await labelled('全画面');
  // The mouse page has F11.
  await page.mouse.click(5, 300);
  assert.equal(await button.isVisible(), false);
  await game.close();
});
