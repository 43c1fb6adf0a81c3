// The site from a folder of a web server, not its root; once loaded, it starts from its own copy
// whatever the server does: an error page, no answer at all, no server; a new build takes over at the
// next visit, or announces itself in the tabs open and takes over when asked.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { join } from 'node:path';
import { mainWindowShown, schoolServer, start } from './harness.mjs';
import { serve } from '../tools/serve.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

// Opens the site and waits until its service worker has stored it and controls the page.
async function openControlled(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => window.porukano.ready);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
  });
  return page;
}

// Puts a new build on the school's server: another version, and a page that says so; returns it.
async function newBuild(school, old) {
  const next = 'feedc0de00000000';
  for (const file of ['sw.js', 'version.js']) {
    const path = join(school.root, file);
    await writeFile(path, (await readFile(path, 'utf8')).replaceAll(old, next));
  }
  const index = join(school.root, 'index.html');
  await writeFile(index, (await readFile(index, 'utf8')).replace('<title>', '<meta name="build" content="next">\n<title>'));
  return next;
}

async function startsLevel2(page) {
  await page.evaluate(() => window.porukano.ready);
  assert.equal(await page.locator('#label1').innerText(), 'ニューゲームを押してゲームを始めましょう！');
  await page.locator('.menu-title', { hasText: 'ニューゲーム' }).click();
  await page.locator('.menu-items button', { hasText: 'レベル２' }).click();
  assert.equal(await page.locator('#label1').innerText(), 'ゲームスタートです。サイコロをふってください。');
}

// Opens the site in a new tab, which starts afresh, and plays the first step of a game.
async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url, { timeout: 10000 });
  await startsLevel2(page);
  await page.close();
}

test('once loaded, the site starts from its copy when the server answers 404, 503, never, or is gone', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const school = await schoolServer();
  t.after(() => school.close());
  const context = await env.browser.newContext({ viewport: { width: 800, height: 600 } });
  t.after(() => context.close());
  await openControlled(context, school.url);
  for (const answer of [404, 503, 'never']) {
    school.answer = answer;
    await visit(context, school.url);
  }
  await context.setOffline(true);
  await school.close();
  await visit(context, school.url);
});

test('a new build of the site replaces the old one at the next visit, and its cache the old cache', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const school = await schoolServer();
  t.after(() => school.close());
  const context = await env.browser.newContext({ viewport: { width: 800, height: 600 } });
  t.after(() => context.close());
  let page = await openControlled(context, school.url);
  const old = await page.evaluate(() => window.porukano.version);
  assert.match(old, /^[0-9a-f]{16}$/);

  const next = await newBuild(school, old);

  // The visit under way keeps the build it started with while the new one is stored beside it.
  await page.reload();
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    while (!registration.waiting) await new Promise((done) => setTimeout(done, 50));
  });
  assert.equal(await page.evaluate(() => window.porukano.version), old);
  await page.close();

  page = await context.newPage();
  await page.goto(school.url);
  await page.evaluate(() => window.porukano.ready);
  assert.equal(await page.evaluate(() => window.porukano.version), next);
  assert.equal(await page.locator('meta[name="build"]').count(), 1);
  assert.deepEqual(await page.evaluate(() => caches.keys()), [`porukano-${next}`]);
});

test('a new build announces itself in the tabs open, whose button reloads them into it', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const school = await schoolServer();
  t.after(() => school.close());
  const context = await env.browser.newContext({ viewport: { width: 800, height: 600 } });
  t.after(() => context.close());
  const first = await openControlled(context, school.url);
  const old = await first.evaluate(() => window.porukano.version);
  // The first build's worker is no new build: nothing to announce.
  assert.equal(await first.locator('#new-build').isVisible(), false);

  // A new build on the server, found when another tab of the site opens: both tabs, still on the old
  // build, say so.
  const next = await newBuild(school, old);
  const second = await context.newPage();
  await second.goto(school.url);
  await mainWindowShown(second);
  for (const page of [first, second]) {
    await page.locator('#new-build').waitFor();
    assert.equal(await page.locator('#new-build span').innerText(), '新しい版があります');
    assert.equal(await page.evaluate(() => window.porukano.version), old);
    // The main window leaves the band free: it covers none of the window's parts.
    const band = await page.locator('#new-build').boundingBox();
    const client = await page.locator('#client').boundingBox();
    assert.ok(client.y + client.height <= band.y, `${JSON.stringify(client)} above ${JSON.stringify(band)}`);
  }
  // Its button in one tab lets the new build take over and reloads that tab into it; the other tab's
  // then reloads it at once.
  for (const page of [first, second]) {
    await Promise.all([page.waitForEvent('load'), page.locator('[data-new-build="reload"]').click()]);
    await mainWindowShown(page);
    assert.equal(await page.evaluate(() => window.porukano.version), next);
    assert.equal(await page.locator('meta[name="build"]').count(), 1);
    assert.equal(await page.locator('#new-build').isVisible(), false);
  }
  assert.deepEqual(await first.evaluate(() => caches.keys()), [`porukano-${next}`]);
});

// The status of a raw request for `path` to the site's own server.
function statusOf(url, path) {
  return new Promise((done, fail) => {
    const { hostname, port } = new URL(url);
    request({ hostname, port, path }, (response) => {
      response.resume();
      done(response.statusCode);
    }).on('error', fail).end();
  });
}

test('the server of the site keeps to its folder and survives a broken address', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const school = await schoolServer();
  t.after(() => school.close());
  // "game-notes" lies beside the site's folder "game" and starts with its name.
  await writeFile(join(school.root, '..', 'game-notes'), 'private');
  const { server, url } = await serve(school.root);
  t.after(() => server.close());
  assert.equal(await statusOf(url, '/index.html'), 200);
  assert.equal(await statusOf(url, '/..%2Fgame-notes'), 403);
  assert.equal(await statusOf(url, '/%E0%A4%A'), 400);
  assert.equal(await statusOf(url, '/index.html'), 200);
});

test("a pupil's tablet keeps the game alone; the teacher's page keeps itself and its QR reader, for use offline", async (t) => {
  if (env.skip) return t.skip(env.skip);
  const school = await schoolServer();
  t.after(() => school.close());
  const context = await env.browser.newContext({ viewport: { width: 800, height: 600 } });
  t.after(() => context.close());
  const pupil = await openControlled(context, school.url);
  const stored = () => pupil.evaluate(async () => {
    const store = await caches.open((await caches.keys())[0]);
    return (await store.keys()).map((request) => new URL(request.url).pathname.split('/').pop());
  });
  const before = await stored();
  assert.ok(before.includes('index.html') && before.includes('porukano-core.wasm'), before.join(' '));
  assert.ok(!before.some((file) => file.startsWith('teacher.') || file.startsWith('zxing')), before.join(' '));
  const teacher = await context.newPage();
  await teacher.goto(school.url + 'teacher.html');
  await teacher.waitForFunction(() => document.documentElement.dataset.teacherFiles === 'kept', null, { timeout: 20000 });
  const kept = await stored();
  for (const file of ['teacher.html', 'teacher.js', 'zxing_reader.wasm']) assert.ok(kept.includes(file), `${file} not kept`);
  await teacher.close();
  // With the server gone the teacher's page opens from the copy, its reader too.
  await context.setOffline(true);
  await school.close();
  const offline = await context.newPage();
  await offline.goto(school.url + 'teacher.html', { timeout: 10000 });
  await offline.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const reader = await offline.evaluate(async () => {
    const response = await fetch('zxing/reader/zxing_reader.wasm');
    return response.ok && (await response.arrayBuffer()).byteLength;
  });
  assert.ok(reader > 100000, `the reader from the copy: ${reader}`);
});
