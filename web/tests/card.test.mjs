// The result card in the page: a game ended with ?code=1234 shows it (red's 6 and yellow's 5 of the
// class dice, red's 1 rolled, then 強制終了: red 36, yellow 25, red's one square, red the winner); 画像で保存 downloads
// a PNG whose QR code reads back as the text shown, which is the card of 出席番号 12 under the code;
// where the browser shares files the share sheet takes one PNG, and a cancelled share offers the
// download; Escape closes the card and a new game starts; without a code or the aids there is none.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { promisify } from 'node:util';
import { endClassGame, openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

const FILE_NAME = /^ポルカノ_結果カード_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png$/;
const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

// The share sheet as a browser that shares files offers it: what it was handed is kept; `cancel`
// makes the pupil close it without sharing.
const shareSheet = (cancel) => `
  window.sharedFiles = [];
  navigator.canShare = (data) => Array.isArray(data?.files) && data.files.length > 0;
  navigator.share = async (data) => {
    for (const file of data.files) {
      window.sharedFiles.push({ name: file.name, type: file.type, head: [...new Uint8Array(await file.slice(0, 8).arrayBuffer())] });
    }
    if (${cancel}) throw new DOMException('Share canceled', 'AbortError');
  };`;

// A page with the class dice of 1234 whose game has ended: the card is open.
async function endGame(query, initScript) {
  const game = await openGame(env, { query, initScript });
  await endClassGame(game);
  return game;
}

// What the core's decoder (the teacher's table's) reads from a card's text.
const decoded = (game, text) => game.page.evaluate((t) => window.porukano.readResult(t), text);

async function qrCodeOf(file) {
  const { stdout } = await promisify(execFile)('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', file])
    .catch((error) => ({ stdout: error.stdout ?? '' }));
  return stdout.split('\n').filter(Boolean);
}

test('a game ended with a class code shows its card; saved, it downloads a PNG whose QR code is the text shown', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await endGame('?nocache&code=1234');
  const { page } = game;
  assert.equal(await page.locator('#main').evaluate((e) => e.inert), true, 'the game beneath is out of reach');
  await page.locator('#card-number').selectOption('12');
  const text = (await game.text('#card-text')).trim();
  assert.match(text, /^[0-9A-Z]{3}(-[0-9A-Z]{3}){6}$/);
  const card = await decoded(game, text);
  assert.deepEqual([card.ok, card.code, card.red, card.yellow, card.squares, card.number, card.winner, card.converted],
    [true, '1234', 36, 25, 1, 12, '赤', false]);
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#card-save').click()]);
  assert.match(download.suggestedFilename(), FILE_NAME);
  const file = await download.path();
  assert.deepEqual([...(await readFile(file)).subarray(0, 8)], PNG_SIGNATURE);
  assert.deepEqual(await qrCodeOf(file), [text]);
  await game.status('結果カードを画像に保存しました');
  // Escape closes the card, and the next game starts.
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#result-card').isHidden(), true);
  assert.equal(await page.locator('#main').evaluate((e) => e.inert), false);
  await game.menu('ニューゲーム', 'レベル２');
  assert.equal((await game.state()).main.gameUnderWay, true);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('where the browser shares files the share sheet takes one PNG; a cancelled share offers the download', async (t) => {
  if (env.skip) return t.skip(env.skip);
  for (const cancel of [false, true]) {
    const game = await endGame('?nocache&code=1234', shareSheet(cancel));
    const { page } = game;
    await page.locator('#card-save').click();
    await page.waitForFunction(() => window.sharedFiles.length > 0);
    const shared = await page.evaluate(() => window.sharedFiles);
    assert.equal(shared.length, 1);
    assert.match(shared[0].name, FILE_NAME);
    assert.deepEqual([shared[0].type, shared[0].head], ['image/png', PNG_SIGNATURE]);
    if (cancel) {
      const offer = page.locator('#card-download');
      await offer.waitFor({ state: 'visible' });
      assert.equal(await page.locator('#result-card').isVisible(), true, 'the card stays');
      const [download] = await Promise.all([page.waitForEvent('download'), offer.click()]);
      assert.equal(download.suggestedFilename(), shared[0].name);
    } else {
      assert.equal(await page.locator('#card-download').isHidden(), true);
    }
    await game.status('結果カードを画像に保存しました');
    assert.deepEqual(game.errors, []);
    await game.close();
  }
});

test('with the aids alone the card has no code; without a code or the aids a game gives no card', async (t) => {
  if (env.skip) return t.skip(env.skip);
  let game = await openGame(env, { query: '?nocache&aids=1' });
  await game.menu('ニューゲーム', 'レベル２');
  await game.press('#command1');
  await game.page.locator('#result-card').waitFor({ state: 'visible' });
  const card = await decoded(game, (await game.text('#card-text')).trim());
  assert.deepEqual([card.ok, card.code, card.red, card.yellow, card.number], [true, '', 0, 0, 1]);
  await game.page.locator('#card-close').click();
  assert.equal(await game.page.locator('#result-card').isHidden(), true);
  await game.close();

  game = await openGame(env, { query: '?nocache' });
  await game.menu('ニューゲーム', 'レベル２');
  await game.press('#command1');
  await game.waitFor(() => !window.porukano.state().main.gameUnderWay);
  assert.equal(await game.page.evaluate(() => window.porukano.resultCard()), null);
  assert.equal(await game.page.locator('#result-card').isHidden(), true);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('once the conversion window was used on that board, the card opens again with what たしかめる found', async (t) => {
  if (env.skip) return t.skip(env.skip);
  // A Level 1 game of one 6 in its corner, ended at once: 画面２ keeps it.
  const game = await openGame(env, { query: '?nocache&aids=1' });
  const { page } = game;
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  await game.press('#command1');
  await page.locator('#result-card').waitFor({ state: 'visible' });
  assert.doesNotMatch(await page.locator('#card-picture').getAttribute('aria-label'), /長方形/);
  await page.locator('#card-close').click();
  await game.press('.caption[data-caption="0"]');
  await game.press('#popup .entry[data-entry="convert"]');
  await page.locator('#conversion .client').waitFor();
  assert.equal(await page.locator('#result-card').isHidden(), true, 'the card waits while the conversion window is open');
  await game.press('#command3');
  await game.press('#conv-cancel');
  await page.locator('#result-card').waitFor({ state: 'visible' });
  assert.match(await page.locator('#card-picture').getAttribute('aria-label'), /長方形：たて 6 × よこ 6、持ち上げた回数 0/);
  const card = await decoded(game, (await game.text('#card-text')).trim());
  assert.deepEqual([card.converted, card.rectangle, card.lifts, card.red], [true, 'たて 6 × よこ 6', 0, 36]);
  assert.deepEqual(game.errors, []);
  await game.close();
});
