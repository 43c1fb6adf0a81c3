// 学習サポート by touch on a tablet: with ?aids=1 the conversion window counts, checks, hints, lifts one
// cell and takes back; the main window keeps the record, draws the equations and prints 記録; every
// character the aids write is in the page's own faces; without the parameter no aid shows.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  assertTargets, cell, cellCentre, conversionAt, conversionPixel, fingerPointingAt, openConversion, openGame, roll, SITE,
  start,
} from './harness.mjs';

let env;
// On a tablet's screen, two device pixels to the CSS pixel as its browser has them.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

const AIDS = '?nocache&aids=1';
// Debian's Python, whose fontTools made the faces.
const PYTHON = process.env.PORUKANO_FONT_PYTHON ?? '/usr/bin/python3';
const RED = [255, 0, 0, 255];
const GREY = [192, 192, 192, 255];
const PINK = [255, 192, 192, 255];  // a carried cell with the aids
const shownTexts = new Set();  // what the aids wrote in these tests, for the faces' check

// The cells of the conversion area that its picture shows red, as "column,row".
async function redCells(game, areaCells) {
  const red = [];
  for (let column = 1; column <= areaCells; column++) {
    for (let row = 1; row <= areaCells; row++) {
      if ((await conversionPixel(game.page, ...cell(column, row))).join() === RED.join()) red.push(`${column},${row}`);
    }
  }
  return red;
}

const judgement = (game) => game.text('#conv-judgement');

test('with ?aids=1 たしかめる, ヒント, a single cell, もどす and はじめから work by touch', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true, query: AIDS });
  const { page, finger } = game;
  await openConversion(game);
  const { areaCells } = (await game.state()).conversion;
  // The kept game is one 6 in the top-right corner: columns 11..16, rows 1..6 of the area.
  const opening = await redCells(game, areaCells);
  assert.equal(opening.length, 36);
  assert.equal(await game.text('#conv-count'), '赤のます 36');
  // The two rows of buttons under the grid, each a finger's target.
  await assertTargets(page, '#conv-turn, #command2, #conv-cancel, #command3, #command4, #command5, #command6', 7);
  for (const text of await page.locator('#command3, #command4, #command5, #command6').allTextContents()) shownTexts.add(text);
  assert.equal(await page.locator('#command5').isDisabled(), true);
  assert.equal(await page.locator('#command6').isDisabled(), true);

  await game.press('#command3');
  assert.equal(await judgement(game), 'たて 6 ます × よこ 6 ます ＝ 36 ます の長方形です');
  shownTexts.add(await judgement(game));
  // 36 cells make 2 x 18, 3 x 12, 4 x 9 and 6 x 6 inside the area; 1 x 36 is too long for it.
  await game.press('#command4');
  const hint = await judgement(game);
  shownTexts.add(hint);
  for (const [a, b] of [[2, 18], [3, 12], [4, 9], [6, 6]]) assert.ok(hint.includes(`たて ${a} × よこ ${b}`), hint);
  assert.ok(!hint.includes('よこ 36'), hint);
  // The hint runs onto more than one line, and only between its phrases: none is cut across two.
  const wrapping = await page.locator('#conv-judgement').evaluate((judged) => {
    const phrases = [...judged.querySelectorAll('.phrase')];
    return {
      lines: new Set(phrases.map((phrase) => Math.round(phrase.getBoundingClientRect().top))).size,
      cut: phrases.filter((phrase) => phrase.getClientRects().length > 1).map((phrase) => phrase.textContent),
    };
  });
  assert.ok(wrapping.lines > 1, `the hint on ${wrapping.lines} line`);
  assert.deepEqual(wrapping.cut, []);

  // A block of 3 x 2 lifted: the count keeps it, the block shows its cells (pink, not the red of the
  // cells put down), and it goes down apart.
  // The drag's far end is the cell the finger points at, above its tip.
  await finger.drag(await conversionAt(page, ...cell(11, 1)), await fingerPointingAt(page, ...cell(13, 2)));
  let c = (await game.state()).conversion;
  assert.deepEqual([c.shape1Opaque, c.shape1.width, c.shape1.height], [true, 910, 610]);
  assert.equal(await game.text('#conv-count'), '赤のます 36');
  const inBlock = (s) => [s.shape1.left + 150, s.shape1.top + 150];
  assert.deepEqual(await conversionPixel(page, ...inBlock(c), { shown: true }), PINK);
  await game.press('#command3');
  assert.equal(await judgement(game), '運んでいるブロックを、先においてください');
  shownTexts.add(await judgement(game));
  // A tap puts it down round the tapped cell.
  const elsewhere = await conversionAt(page, ...cell(3, 12));
  await finger.tap(elsewhere.x, elsewhere.y);
  c = (await game.state()).conversion;
  assert.equal(c.shape1Visible, false);
  const moved = await redCells(game, areaCells);
  assert.equal(moved.length, 36);
  assert.notDeepEqual(moved, opening);
  await game.press('#command3');
  assert.equal(await judgement(game), 'まだ長方形になっていません');

  // もどす takes back the put-down, then the lift: the opening exactly, and nothing more to take back.
  assert.equal(await page.locator('#command5').isDisabled(), false);
  await game.press('#command5');
  assert.equal((await game.state()).conversion.shape1Opaque, true);
  await game.press('#command5');
  c = (await game.state()).conversion;
  assert.equal(c.shape1Visible, false);
  assert.deepEqual(await redCells(game, areaCells), opening);
  assert.equal(await page.locator('#command5').isDisabled(), true);

  // A tap on one red cell lifts that cell alone, shown inside the carried block.
  const corner = await conversionAt(page, ...cell(16, 6));
  await finger.tap(corner.x, corner.y);
  c = (await game.state()).conversion;
  assert.deepEqual([c.shape1Opaque, c.shape1.width, c.shape1.height], [true, 310, 310]);
  assert.deepEqual(await conversionPixel(page, ...cell(16, 6)), GREY);
  assert.deepEqual(await conversionPixel(page, c.shape1.left + 155, c.shape1.top + 155, { shown: true }), PINK);
  assert.equal(await game.text('#conv-count'), '赤のます 36');
  shownTexts.add(await game.text('#conv-count'));

  // Put down elsewhere, then はじめから: the opening again at once, with nothing left to take back.
  const free = await conversionAt(page, ...cell(2, 2));
  await finger.tap(free.x, free.y);
  assert.notDeepEqual(await redCells(game, areaCells), opening);
  assert.equal(await page.locator('#command6').isDisabled(), false);
  await game.press('#command6');
  assert.deepEqual(await redCells(game, areaCells), opening);
  assert.equal(await page.locator('#command5').isDisabled(), true);
  assert.equal(await page.locator('#command6').isDisabled(), true);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('with ?aids=1 the record and the equations follow the board, and 記録 prints the sheet', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true, query: AIDS });
  const { page, finger } = game;
  await page.evaluate(() => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; });
  await game.menu('ニューゲーム', 'レベル１');
  // Every roll is a 2: the first goes into the top-right corner, the second beside it.
  await game.queueRandom('0.2x5000');
  await roll(game);
  await roll(game);
  // A tap in cell (13, 1) puts the square of 2 down from it, beside red.
  const at = await game.at(...cellCentre(13, 1));
  await finger.tap(at.x, at.y);
  await page.waitForFunction(() => window.porukano.state().main.label6 === '8');

  const lines = await page.locator('#list1 .record-line').evaluateAll((all) => all.map((line) => ({
    text: line.textContent, background: getComputedStyle(line).backgroundColor,
  })));
  const reds = lines.filter((line) => line.text.includes(' 赤 '));
  assert.deepEqual(reds.map((line) => line.text.replace(/^\d+\. /, '')),
    ['赤 2 × 2 ＝ 4 → あわせて 4', '赤 2 × 2 ＝ 4 → あわせて 8']);
  for (const line of reds) assert.equal(line.background, 'rgb(255, 214, 214)');
  // Yellow's lines, if the computer has played, add up to its area, in yellow.
  const yellows = lines.filter((line) => line.text.includes(' 黄 '));
  const yellowTotal = yellows.reduce((sum, line) => sum + Number(line.text.match(/＝ (\d+)/)[1]), 0);
  assert.equal(String(yellowTotal), (await game.state()).main.label7);
  for (const line of yellows) assert.equal(line.background, 'rgb(255, 250, 190)');
  assert.equal(lines[0].text, '1. 赤 2 × 2 ＝ 4 → あわせて 4');
  for (const text of [...lines.map((line) => line.text), await game.text('#frame2 .group-title')]) shownTexts.add(text);

  // The equations stand in the middle of their squares, in the page's gothic.
  const equations = await page.locator('.equation').evaluateAll((all) => all.map((e) => {
    const box = e.getBoundingClientRect();
    return { text: e.textContent, x: box.x + box.width / 2, y: box.y + box.height / 2, font: getComputedStyle(e).fontFamily };
  }));
  assert.equal(equations.length, lines.length);
  for (const [left, top] of [[4300, 100], [3700, 100]]) {
    const middle = await game.at(left + 300, top + 300);
    const found = equations.find((e) => Math.abs(e.x - middle.x) < 2 && Math.abs(e.y - middle.y) < 2);
    assert.equal(found?.text, '2×2', JSON.stringify(equations));
    assert.match(found.font, /Porukano Gothic/);
  }

  // A reload continues with the aids and the same record.
  await page.reload();
  await page.evaluate(() => window.porukano.ready);
  assert.deepEqual(await page.locator('#list1 .record-line').allTextContents(), lines.map((line) => line.text));
  assert.equal(await page.locator('.equation').count(), equations.length);
  await page.evaluate(() => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; });

  // 記録 asks first, then prints the board and the record through the page's print.
  await game.press('.menu-title', '印刷');
  await assertTargets(page, '.menu-items:not([hidden]) button', 5);
  await game.press('.menu-items button', '記録');
  assert.equal(await game.text('#message-box .message-text'), '印刷をしていいですか？');
  await game.press('#message-box [data-answer="ok"]');
  await page.waitForFunction(() => window.printed === 1);
  const printed = await page.locator('#print-page svg text').allTextContents();
  for (const line of lines) assert.ok(printed.includes(line.text), `${line.text} in ${JSON.stringify(printed)}`);
  // The board is on the sheet too, its coloured cells with it.
  assert.ok((await page.locator('#print-page svg rect:not([fill="#000000"])').count()) > 0);
  for (const text of printed) shownTexts.add(text);

  // The same tab without the parameter starts afresh: a game begun with the aids is not played
  // into a page without them.
  await page.goto(env.url + '?nocache');
  await page.evaluate(() => window.porukano.ready);
  const fresh = await game.state();
  assert.deepEqual([fresh.main.gameUnderWay, fresh.main.aids.shown], [false, false]);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('without ?aids=1 the page shows no aid, and the settings\' box switches them on', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page } = game;
  const hidden = ['#frame2', '#label8', '.equation', '[data-action="kiroku"]'];
  for (const selector of hidden) assert.equal(await page.locator(selector).first().isVisible(), false, selector);
  await openConversion(game);
  for (const selector of ['#conv-count', '#command3', '#command4', '#command5', '#command6', '#conv-judgement']) {
    assert.equal(await page.locator(selector).isVisible(), false, selector);
  }
  // A carried block is plain, as designed.
  await game.finger.drag(await conversionAt(page, ...cell(11, 1)), await fingerPointingAt(page, ...cell(13, 2)));
  const c = (await game.state()).conversion;
  assert.deepEqual(await conversionPixel(page, c.shape1.left + 150, c.shape1.top + 150, { shown: true }), [255, 255, 255, 255]);
  await game.press('#conv-cancel');

  await game.menu('設定');
  await game.press('#settings .choice', '学習サポート');
  await game.press('#settings-ok');
  await page.locator('#frame2').waitFor();
  // The window takes the design with the record, which stands to the right of the board.
  assert.equal(await page.locator('#main').getAttribute('data-design'), 'Form1Aids');
  const record = await page.locator('#frame2').boundingBox();
  const board = await page.locator('#board').boundingBox();
  assert.ok(record.x > board.x + board.width, `${JSON.stringify(board)} ${JSON.stringify(record)}`);
  assert.deepEqual(game.errors, []);
  await game.close();
});

// Every character that the aids write in these tests or in the scenarios of the aids has a glyph in
// both of the page's faces, so that none falls back to a face of the device.
test('the page\'s faces hold every character of the aids', (t) => {
  if (env.skip) return t.skip(env.skip);
  const scenarios = resolve(dirname(fileURLToPath(import.meta.url)), '../../tests/scenarios');
  const outputs = readdirSync(scenarios).filter((n) => /^aids-.*\.out$/.test(n));
  assert.ok(outputs.length >= 4 && shownTexts.size > 5, `${outputs} ${shownTexts.size}`);
  const texts = [...shownTexts, ...outputs.map((name) => readFileSync(resolve(scenarios, name), 'utf8'))];
  const wanted = new Set([...texts.join('')].filter((ch) => ch.codePointAt(0) >= 0x80));
  for (const face of ['porukano-gothic.woff2', 'porukano-maru.woff2']) {
    const held = new Set(JSON.parse(execFileSync(PYTHON, ['-c',
      'import json, sys; from fontTools.ttLib import TTFont; print(json.dumps(list(TTFont(sys.argv[1]).getBestCmap())))',
      resolve(SITE, 'fonts', face)])));
    const missing = [...wanted].filter((ch) => !held.has(ch.codePointAt(0)));
    assert.deepEqual(missing, [], face);
  }
});
