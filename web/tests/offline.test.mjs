// The site from a folder of a web server, not its root, and again without the network once loaded.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { basename, dirname } from 'node:path';
import { SITE, start } from './harness.mjs';
import { serve } from '../tools/serve.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

test('the site runs from a sub-folder and, once loaded, without the network', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const { server, url } = await serve(dirname(SITE));
  const context = await env.browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(`${url}${basename(SITE)}/`);
  await page.evaluate(() => window.porukano.ready);
  // The service worker has stored every file of the site when it controls the page.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
  });
  await context.setOffline(true);
  server.close();
  await page.reload();
  await page.evaluate(() => window.porukano.ready);
  assert.equal(await page.locator('#label1').innerText(), 'ニューゲームを押してゲームを始めましょう！');
  await page.locator('.menu-title', { hasText: 'ニューゲーム' }).click();
  await page.locator('.menu-items button', { hasText: 'レベル２' }).click();
  assert.equal(await page.locator('#label1').innerText(), 'ゲームスタートです。サイコロをふってください。');
  await context.close();
});
