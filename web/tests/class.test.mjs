// A pupil's page joined to a class by ?code=: the main window shows the code, and the dice are the
// class's, the same as the desktop's for that code (tests/scenarios/class-code-dice: red 6, yellow 5,
// red 1) whenever the pupil clicks; the code typed in the settings overlay; an address without a code
// of four digits starts the plain game.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

const PLAYERS_TURN = 'プレイヤーの番です。サイコロをふってください。';

test('?code=1234 shows the code and rolls the class dice of 1234', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { query: '?nocache&code=1234' });
  assert.equal(await game.page.locator('#label9').isVisible(), true);
  assert.equal(await game.text('#label9'), '授業コード 1234');
  const label = await game.page.locator('#label9').boundingBox();
  const quit = await game.page.locator('#command1').boundingBox();
  assert.ok(label.x >= quit.x + quit.width, 'the code stands beside 強制終了, clear of it');
  await game.menu('ニューゲーム', 'レベル２');
  await roll(game);
  await game.status(PLAYERS_TURN);
  let state = await game.state();
  // Red's 6 in its corner, yellow's 5 in its own.
  assert.deepEqual([state.main.label6, state.main.label7], ['36', '25']);
  await roll(game);
  state = await game.state();
  assert.equal(state.main.image2Face, 1);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('the code typed in the settings overlay shows with four digits; a wrong ?code= gives no code', async (t) => {
  if (env.skip) return t.skip(env.skip);
  let game = await openGame(env, { query: '?nocache&code=12345' });
  assert.equal(await game.page.locator('#label9').isVisible(), false);
  assert.equal((await game.state()).main.classCodeLabel, '');
  await game.menu('設定');
  assert.equal(await game.page.locator('#text1').inputValue(), '');
  await game.page.locator('#text1').fill('７');
  await game.page.locator('#settings-ok').click();
  assert.equal(await game.text('#label9'), '授業コード 0007');
  await game.menu('設定');
  assert.equal(await game.page.locator('#text1').inputValue(), '0007');
  await game.page.locator('#text1').fill('');
  await game.page.locator('#settings-ok').click();
  assert.equal(await game.page.locator('#label9').isVisible(), false);
  await game.close();

  game = await openGame(env, { query: '?nocache&aids=1&code=42' });
  assert.equal(await game.text('#label9'), '授業コード 0042');
  assert.equal((await game.state()).settings.aids, true);
  assert.deepEqual(game.errors, []);
  await game.close();
});

// What zbarimg reads from the QR codes of a PNG picture.
async function qrCodesIn(png) {
  const folder = await mkdtemp(join(tmpdir(), 'porukano-qr-'));
  try {
    const file = join(folder, 'view.png');
    await writeFile(file, png);
    const { stdout } = await promisify(execFile)('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', file])
      .catch((error) => ({ stdout: error.stdout ?? '' }));
    return stdout.split('\n').filter(Boolean);
  } finally {
    await rm(folder, { recursive: true });
  }
}

test("授業コード pressed opens the class's view: the code, and a QR code of this page's address with it", async (t) => {
  if (env.skip) return t.skip(env.skip);
  for (const scale of [1, 2]) {
    const game = await openGame(env, { query: '?nocache&aids=1&code=1234', scale });
    await game.press('#label9');
    await game.page.waitForFunction(() => document.getElementById('projector').dataset.address);
    const expected = new URL(env.url).origin + '/?code=1234&aids=1';
    assert.equal(await game.page.locator('#projector').getAttribute('data-address'), expected);
    assert.equal(await game.text('#projector-digits'), '1234');
    assert.equal(await game.text('#projector-address'), expected);
    assert.deepEqual(await qrCodesIn(await game.page.locator('#projector').screenshot()), [expected], `at ${scale} x`);
    await game.page.keyboard.press('Escape');
    assert.equal(await game.page.locator('#projector').isVisible(), false);
    assert.deepEqual(game.errors, []);
    await game.close();
  }
});
