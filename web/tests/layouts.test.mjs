// The main window with 学習サポート (?aids=1) on the three screens of a class, measured from the page: on a
// phone every text 12 CSS pixels or more and every target a finger's; on a tablet lying the board as
// large as without the aids; on each, every part on the screen and clear of the others, and no text of
// the aids clipped at the end of a game. On a touch page the menu's targets stay off the board.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { assertTargets, clippedTexts, closeResultCard, openGame, roll, start, tapFor } from './harness.mjs';

let env;
// A tablet's screen, two device pixels to the CSS pixel as its browser has them; a phone's has three.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

const AIDS = '?nocache&aids=1';

// The boxes of what the main window shows, in CSS pixels, by control.
function shownBoxes(page) {
  return page.evaluate(() => {
    const boxes = {};
    for (const element of document.querySelectorAll('#client > [data-control]')) {
      if (element.getClientRects().length === 0) continue;
      const r = element.getBoundingClientRect();
      boxes[element.dataset.control] = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }
    return boxes;
  });
}

// Every box on the screen and clear of the others; the area labels overlap their numbers by 15 twips
// as designed, a pixel at most.
function assertApart(boxes, viewport) {
  const names = Object.keys(boxes);
  for (const name of names) {
    const b = boxes[name];
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= viewport.width + 0.5 && b.bottom <= viewport.height + 0.5,
      `${name} on the screen: ${JSON.stringify(b)}`);
    for (const other of names.filter((n) => n !== name && n !== 'Board')) {
      const o = boxes[other];
      const across = Math.min(b.right, o.right) - Math.max(b.left, o.left);
      const down = Math.min(b.bottom, o.bottom) - Math.max(b.top, o.top);
      assert.ok(name === 'Board' || across <= 1 || down <= 0, `${name} and ${other} apart`);
    }
  }
}

// A Level 1 game of sixes by finger to its end: the corner, three more, and a fifth that finds no
// room, so that the record holds four lines and the end sentence says why; the card of its end closed.
async function gameToItsEnd(game) {
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  for (const [column, row] of [[5, 1], [11, 7], [5, 7]]) {
    await roll(game);
    const at = await game.at(...tapFor(column, row, 6));
    await game.finger.tap(at.x, at.y);
  }
  await roll(game);
  await game.status('赤の勝ちです。');
  await closeResultCard(game);
}

const SCREENS = [
  { name: 'a phone upright', width: 390, height: 844, deviceScale: 3 },
  { name: 'a tablet lying', width: 1024, height: 768, deviceScale: 2 },
  { name: 'a tablet upright', width: 768, height: 1024, deviceScale: 2 },
];

for (const screen of SCREENS) {
  test(`with ?aids=1 on ${screen.name}: every part on the screen and apart, no text of the aids clipped`, async (t) => {
    if (env.skip) return t.skip(env.skip);
    const browser = screen.deviceScale === 2 ? env : await start({ deviceScale: screen.deviceScale });
    if (browser !== env) t.after(() => browser.stop());
    const game = await openGame(browser, { width: screen.width, height: screen.height, touch: true, query: AIDS });
    const { page } = game;
    // The areas shown too: every control of the window, as a class uses them.
    await game.menu('設定');
    await game.press('#settings .choice', '広さの表示');
    await game.press('#settings-ok');
    await gameToItsEnd(game);
    assert.equal((await game.state()).main.label6, '144');
    assert.match(await game.text('#label8'), /6 の正方形をおく場所がもうありません\n赤 144 ます/);
    assert.equal(await page.locator('#list1 .record-line').count(), 4);
    assertApart(await shownBoxes(page), screen);
    assert.deepEqual(await clippedTexts(page, '#client [data-control], #list1 .record-line, #frame2 .group-title'), []);

    if (screen.width === 390) {
      // Every text of the window and its menus at 12 CSS pixels or more, every target a finger's.
      const sizes = await page.evaluate(() => [...document.querySelectorAll('#main *')]
        .filter((e) => e.getClientRects().length > 0 && [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
        .map((e) => `${parseFloat(getComputedStyle(e).fontSize)} ${e.textContent.trim().slice(0, 12)}`));
      const small = sizes.filter((size) => parseFloat(size) < 12);
      assert.deepEqual(small, [], `of ${sizes.length} texts`);
      await assertTargets(page, '.menu-title', 5);
      await assertTargets(page, '#image1, #command1', 2);
      await assertTargets(page, '.kept-screen-target', 3);
      await game.press('.menu-title', '印刷');
      await assertTargets(page, '.menu-items:not([hidden]) button', 5);
      await game.press('.menu-title', '印刷');
    }
    assert.deepEqual(game.errors, []);
    await game.close();
  });
}

test('with ?aids=1 on a tablet lying the board is as large as without the aids', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const cells = [];
  for (const query of ['?nocache', AIDS]) {
    const game = await openGame(env, { touch: true, query });
    await game.menu('ニューゲーム', 'レベル１');
    // The board's frame, measured on the page's picture: its black sides along the row of cells 8,
    // 16 cells and a pen apart.
    cells.push(await game.page.evaluate(() => {
      const l = window.porukano.layout();
      const picture = window.porukano.picture('main');
      const ratio = picture.width / window.innerWidth;
      const left = Math.floor(l.originX * ratio);
      const width = Math.ceil(5000 * l.scale * ratio);
      const { data } = picture.getContext('2d').getImageData(left, Math.round((l.originY + 2500 * l.scale) * ratio), width, 1);
      const black = [];
      for (let x = 0; x < width; x++) if (data[4 * x + 3] === 255 && data[4 * x] + data[4 * x + 1] + data[4 * x + 2] === 0) black.push(x);
      return (black.at(-1) + 1 - black[0]) / ratio / 16;
    }));
    await game.close();
  }
  const [plain, aids] = cells;
  assert.ok(plain > 33, `cells of ${plain} CSS pixels without the aids`);
  assert.ok(aids >= plain, `cells of ${aids} CSS pixels with the aids, ${plain} without`);
});

test('on a touch page the menu\'s targets stay off the board, on a phone and on a tablet', async (t) => {
  if (env.skip) return t.skip(env.skip);
  for (const [width, height] of [[390, 844], [1024, 768], [768, 1024]]) {
    const game = await openGame(env, { width, height, touch: true });
    // Along the middle of every menu title over the board, its first row of cells takes the finger.
    const taken = await game.page.evaluate(() => {
      const l = window.porukano.layout();
      const top = l.originY + 100 * l.scale;
      const over = (box) => box.left + box.width / 2 < l.originX + 4900 * l.scale;
      return [...document.querySelectorAll('.menu-title')].map((title) => title.getBoundingClientRect()).filter(over).map((box) => {
        const hits = [];
        for (let y = top + 1; y < top + 300 * l.scale; y += 2) hits.push(document.elementFromPoint(box.left + box.width / 2, y)?.id);
        return hits.every((id) => id === 'client');
      });
    });
    assert.deepEqual(taken, taken.map(() => true), `${width} x ${height}`);
    await game.close();
  }
});
