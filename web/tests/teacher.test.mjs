// The teacher's table: result cards typed and read by chromium's fake camera from a video of their QR
// codes, one table sorted by 出席番号, the flags of a card of another code, a card read twice and text
// that is no card; kept in the browser until cleared after asking; CSV; print; offline after the first
// visit, and never a request beyond the site.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import qrcode from 'qrcode-generator';
import { SITE, start } from './harness.mjs';
import { serve } from '../tools/serve.mjs';

// Cards of one lesson, code 1234 on 2025-06-12, worked out by hand from the text's layout
// (game/result_text.cpp): 出席番号, red, yellow, squares and what the conversion window left.
const CARD = {
  no17: '12D-622-0NS-00C-8PG-J00-AS5',  // 87, 64, 12 squares; たて 8 × よこ 9 after 5 lifts
  no3: '12D-622-0A1-D09-1G0-000-0SX',   // 40, 90, 9 squares; the window not used
  no45: '12D-622-0S1-J0M-PJ0-000-4MR',  // 100, 100, 20 squares; used, たしかめる not pressed, 2 lifts
  no9: '12D-622-0J8-S0B-4RG-J20-RAK',   // 73, 50, 11 squares; 8 × 9 and a remainder of 1 after 12 lifts
  other17: '12D-622-0P1-00D-8G0-000-0YF',  // 17 again: 88, 64, 13 squares
  code1235: '12D-822-0CG-Y08-2G0-000-08Z',  // 出席番号 5 of a lesson with code 1235
  noCode: '100-022-0HG-F0A-400-000-0R3',    // 出席番号 8 of a game with 学習サポート alone
};
const HEADER = ['出席番号', '赤', '黄色', '勝ち', '正方形', '見つけた長方形', '持ち上げた回数'];
const ROWS = [
  ['3', '40', '90', '黄色', '9', '', ''],
  ['9', '73', '50', '赤', '11', 'たて 8 × よこ 9、のこり 1', '12'],
  ['17', '87', '64', '赤', '12', 'たて 8 × よこ 9', '5'],
  ['45', '100', '100', '引き分け', '20', 'たしかめていない', '2'],
];

// A camera's view of cards, as a YUV4MPEG2 video that chromium's fake camera plays in a loop: each
// card's QR code (made by an encoder of its own, not the page's reader) on white for three seconds,
// then white for two seconds, long enough to count as a card shown again.
function cardsVideo(texts, width = 320, height = 240, fps = 5) {
  const frame = (dark) => {
    const y = Buffer.alloc(width * height);
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) y[row * width + column] = dark(column, row) ? 0 : 255;
    }
    return Buffer.concat([Buffer.from('FRAME\n'), y, Buffer.alloc(width * height / 2, 128)]);
  };
  const white = frame(() => false);
  const frames = [];
  for (const text of texts) {
    const qr = qrcode(0, 'M');
    qr.addData(text, 'Alphanumeric');
    qr.make();
    const modules = qr.getModuleCount();
    const size = Math.floor(height / (modules + 8));
    const left = Math.floor((width - modules * size) / 2);
    const top = Math.floor((height - modules * size) / 2);
    const card = frame((x, y) => {
      const column = Math.floor((x - left) / size);
      const row = Math.floor((y - top) / size);
      return x >= left && y >= top && column < modules && row < modules && qr.isDark(row, column);
    });
    for (let n = 0; n < 3 * fps; n++) frames.push(card);
    for (let n = 0; n < 2 * fps; n++) frames.push(white);
  }
  return Buffer.concat([Buffer.from(`YUV4MPEG2 W${width} H${height} F${fps}:1 Ip A1:1 C420jpeg\n`), ...frames]);
}

let env;
let folder;
before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'porukano-teacher-'));
  const video = join(folder, 'cards.y4m');
  await writeFile(video, cardsVideo([CARD.no17, CARD.code1235]));
  env = await start({ args: ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    `--use-file-for-fake-video-capture=${video}`] });
});
after(async () => {
  await env.stop?.();
  await rm(folder, { recursive: true, force: true });
});

// The teacher's page in a browser context of its own; every address it asks for is kept.
async function openTable(context, url) {
  const page = await context.newPage();
  const errors = [];
  const asked = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => asked.push(request.url()));
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  const table = {
    page, errors, asked,
    async type(text) {
      await page.fill('#typed-text', text);
      await page.press('#typed-text', 'Enter');
      return page.locator('#message').innerText();
    },
    rows: () => page.$$eval('#rows tr', (rows) => rows.map((row) => [...row.cells].slice(0, 7).map((cell) => cell.textContent))),
    caption: () => page.locator('#caption').innerText(),
    // Resolves once the list of what was read holds `text`.
    logged: (text) => page.waitForFunction((t) => [...document.querySelectorAll('#log li')].some((li) => li.textContent === t),
      text, { timeout: 60000 }),
  };
  return table;
}

test('typed cards make one table sorted by 出席番号; other codes, cards read twice and bad text are flagged and left out', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const context = await env.browser.newContext();
  const table = await openTable(context, `${env.url}teacher.html?nocache`);
  assert.equal(await table.page.locator('#empty').isVisible(), true);

  assert.equal(await table.type(CARD.no17), '17 番を入れました。');
  // The first card gives the lesson its code.
  assert.equal(await table.page.inputValue('#lesson-code'), '1234');
  for (const card of [CARD.no45, CARD.no3, CARD.no9]) await table.type(card);
  assert.deepEqual(await table.rows(), ROWS);
  assert.equal(await table.caption(), '授業コード 1234　2025年6月12日　4 人');

  const flags = [
    // The same card typed another way is the same card.
    [CARD.no17.toLowerCase().replace(/-/g, ' '), '17 番のこのカードは、もう入っています。'],
    [CARD.other17, '17 番にはもうちがうカードが入っています。入れかえるときは、表の 17 番を消してから読んでください。'],
    [CARD.code1235, '授業コードがちがいます。5 番のカードは 1235、この授業は 1234 です。入れませんでした。'],
    [CARD.noCode, '授業コードがちがいます。8 番のカードは コードなし、この授業は 1234 です。入れませんでした。'],
    ['12D-622-0NS-00C-8PG-J01-AS5', '読めませんでした：打ちまちがいがあります。もう一度たしかめてください。'],
    ['12D-622-0NS-00C-8PG-J00', '読めませんでした：文字が足りません（21 文字のうち 18 文字）。'],
    ['', '読めませんでした：文字がありません。'],
  ];
  for (const [typed, flag] of flags) {
    assert.equal(await table.type(typed), flag, typed);
    assert.equal(await table.page.getAttribute('#message', 'class'), 'message flagged');
  }
  assert.deepEqual(await table.rows(), ROWS, 'nothing flagged is added');

  // Kept in the browser: a reload shows the same table, its code no longer editable.
  await table.page.reload();
  await table.page.waitForSelector('html[data-ready]');
  assert.deepEqual(await table.rows(), ROWS);
  assert.equal(await table.page.getAttribute('#lesson-code', 'readonly'), '');

  // A row goes only after the teacher says so; then the other card of 17 can come in.
  table.page.once('dialog', (dialog) => dialog.dismiss());
  await table.page.click('#rows tr[data-number="17"] button');
  assert.equal((await table.rows()).length, 4);
  table.page.once('dialog', (dialog) => {
    assert.equal(dialog.message(), '17 番のカードを表から消します。よろしいですか？');
    dialog.accept();
  });
  await table.page.click('#rows tr[data-number="17"] button');
  assert.equal(await table.type(CARD.other17), '17 番を入れました。');
  assert.deepEqual((await table.rows())[2], ['17', '88', '64', '赤', '13', '', '']);

  // 表を消す asks first; cancelled, nothing goes; confirmed, the table and the code go, also after a reload.
  table.page.once('dialog', (dialog) => dialog.dismiss());
  await table.page.click('#clear');
  assert.equal((await table.rows()).length, 4);
  table.page.once('dialog', (dialog) => {
    assert.equal(dialog.message(), '表の 4 人分のカードと授業コードを消します。よろしいですか？');
    dialog.accept();
  });
  await table.page.click('#clear');
  await table.page.reload();
  await table.page.waitForSelector('html[data-ready]');
  assert.deepEqual(await table.rows(), []);
  assert.equal(await table.page.inputValue('#lesson-code'), '');

  // A lesson of 学習サポート alone has no code; the teacher's own code, typed before any card, holds.
  assert.equal(await table.type(CARD.noCode), '8 番を入れました。');
  assert.equal(await table.caption(), '授業コードなし　2025年6月12日　1 人');
  assert.equal(await table.type(CARD.no3), '授業コードがちがいます。3 番のカードは 1234、この授業は コードなし です。入れませんでした。');
  table.page.once('dialog', (dialog) => dialog.accept());
  await table.page.click('#clear');
  await table.page.fill('#lesson-code', '１２３５');
  await table.page.press('#lesson-code', 'Tab');
  assert.equal(await table.page.inputValue('#lesson-code'), '1235');
  assert.equal(await table.type(CARD.no3), '授業コードがちがいます。3 番のカードは 1234、この授業は 1235 です。入れませんでした。');
  assert.equal(await table.type(CARD.code1235), '5 番を入れました。');

  assert.deepEqual(table.errors, []);
  await context.close();
});

test('the table as CSV and on paper', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const context = await env.browser.newContext();
  const table = await openTable(context, `${env.url}teacher.html?nocache`);
  for (const card of [CARD.no17, CARD.no3, CARD.no45, CARD.no9]) await table.type(card);

  const [download] = await Promise.all([table.page.waitForEvent('download'), table.page.click('#csv')]);
  assert.equal(download.suggestedFilename(), 'ポルカノ結果_1234.csv');
  const csv = await readFile(await download.path(), 'utf8');
  const texts = [CARD.no3, CARD.no9, CARD.no17, CARD.no45];
  assert.equal(csv, '\ufeff' + [
    [...HEADER, '日付', '授業コード', 'カードの文字'],
    ...ROWS.map((row, n) => [...row, '2025-06-12', '1234', texts[n]]),
  ].map((line) => line.join(',') + '\r\n').join(''));

  // Printed: the lesson and the table, without the camera, the typing or the buttons.
  const pdf = join(folder, 'table.pdf');
  await table.page.pdf({ path: pdf });
  const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  assert.match(printed, /授業コード 1234\s+2025年6月12日\s+4 人/);
  assert.match(printed, /9\s+73\s+50\s+赤\s+11\s+たて 8 × よこ 9、のこり 1\s+12/);
  for (const left of ['カメラで読む', '入れる', '消す', 'CSV']) assert.doesNotMatch(printed, new RegExp(left));
  assert.deepEqual(table.errors, []);
  await context.close();
});

test('the camera reads the cards, offline after the first visit, and flags another code and a card shown again', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const { server, url } = await serve(SITE);
  const context = await env.browser.newContext();
  const table = await openTable(context, `${url}teacher.html`);
  await table.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
  });
  // The teacher's page and its reader are kept only once this page has asked for them.
  await table.page.waitForFunction(() => document.documentElement.dataset.teacherFiles === 'kept');
  server.closeAllConnections();
  await new Promise((done) => server.close(done));

  await table.page.reload();
  await table.page.waitForSelector('html[data-ready]');
  await table.page.fill('#lesson-code', '1234');
  await table.page.press('#lesson-code', 'Tab');
  await table.page.click('#camera-start');
  await table.logged('17 番を入れました。');
  await table.logged('授業コードがちがいます。5 番のカードは 1235、この授業は 1234 です。入れませんでした。');
  // The video comes round to 17 again: read twice, not added twice. While a card stays in view it is
  // read once: nothing said it twice before the other card came.
  const twice = '17 番のこのカードは、もう入っています。';
  await table.logged(twice);
  const said = (await table.page.$$eval('#log li', (lines) => lines.map((line) => line.textContent))).reverse();
  assert.ok(said.indexOf(twice) > said.findIndex((line) => line.startsWith('授業コードがちがいます。')), said.join('\n'));
  assert.deepEqual(await table.rows(), [ROWS[2]]);
  await table.page.click('#camera-stop');
  assert.equal(await table.page.locator('#camera').isVisible(), false);

  assert.deepEqual(table.asked.filter((address) => !address.startsWith(url)), [], 'nothing leaves the site');
  assert.deepEqual(table.errors, []);
  await context.close();
});
