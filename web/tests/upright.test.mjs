// A screen taller than wide: the board across the width with the die, the status line, the areas and
// the thumbnails in rows below it, each part drawn where it now stands; and a screen turned in the
// middle of a game, with the popup open, keeps the game and moves the popup with its caption.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cellCentre, keepOneGame, openGame, resize, roll, start } from './harness.mjs';

let env;
// A tablet's screen, two device pixels to the CSS pixel as its browser has them; a phone's has three.
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

const RED = [255, 0, 0, 255];

// A 10-inch tablet with a 4:3 screen is 6 inches wide held upright, across 768 CSS pixels.
const TABLET_MM_PER_PIXEL = (6 * 25.4) / 768;

// The boxes of what the main window shows, in CSS pixels.
function shownBoxes(page) {
  return page.evaluate(() => {
    const boxes = {};
    for (const element of document.querySelectorAll('#client > [data-control]')) {
      if (element.hidden || getComputedStyle(element).display === 'none') continue;
      const r = element.getBoundingClientRect();
      boxes[element.dataset.control] = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }
    return boxes;
  });
}

// Every box on the screen, below the board and clear of the others; the area labels overlap their
// numbers by 15 twips as designed, a pixel at most.
function assertApart(boxes, board, viewport) {
  const names = Object.keys(boxes);
  for (const name of names) {
    const b = boxes[name];
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= viewport.width && b.bottom <= viewport.height, `${name} on the screen`);
    assert.ok(b.top >= board.bottom, `${name} below the board`);
    for (const other of names) {
      const o = boxes[other];
      const across = Math.min(b.right, o.right) - Math.max(b.left, o.left);
      const down = Math.min(b.bottom, o.bottom) - Math.max(b.top, o.top);
      assert.ok(other === name || across <= 1 || down <= 0, `${name} and ${other} apart`);
    }
  }
}

// The kept screen in 画面２ at the twips (x, y) of its thumbnail, on the page's picture.
function thumbnailPixel(page, x, y) {
  return page.evaluate(({ x, y }) => {
    const caption = document.querySelector('.caption[data-caption="0"]').getBoundingClientRect();
    const scale = window.porukano.layout().controlScale;
    const canvas = document.querySelector('#main > canvas');
    const ratio = canvas.width / canvas.clientWidth;
    // The caption stands at (6840, 0) of the window's twips.
    const d = canvas.getContext('2d').getImageData(Math.floor((caption.left + (x - 6840) * scale) * ratio),
      Math.floor((caption.top + y * scale) * ratio), 1, 1).data;
    return [d[0], d[1], d[2], d[3]];
  }, { x, y });
}

test('a tablet held upright: the board across the width, its cells 7 mm or more, the rest below', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { width: 768, height: 1024, touch: true });
  const layout = await game.layout();
  assert.equal(layout.upright, true);
  const cell = 300 * layout.scale;
  assert.ok(cell * TABLET_MM_PER_PIXEL >= 7, `cell ${cell} pixels, ${(cell * TABLET_MM_PER_PIXEL).toFixed(1)} mm`);
  const board = { left: layout.originX, right: layout.originX + 5000 * layout.scale, bottom: layout.originY + 5000 * layout.scale };
  assert.ok(board.right - board.left >= 0.95 * 768, `board ${board.right - board.left} pixels across`);
  assertApart(await shownBoxes(game.page), board, { width: 768, height: 1024 });

  // A game of one 6 in the corner, ended: the thumbnail of 画面２ shows it where the caption now is.
  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.99x5000');
  await roll(game);
  assert.deepEqual(await game.pixel(...cellCentre(16, 1)), RED);
  await game.press('#command1');
  assert.deepEqual(await thumbnailPixel(game.page, 6800 + 1600 + 50, 150), RED);
  assert.notDeepEqual(await thumbnailPixel(game.page, 6800 + 1000 + 50, 150), RED);
  // The areas and the used dice shown take their room, the cells stay 7 mm, and nothing overlaps.
  await game.menu('設定');
  for (const caption of ['サイコロの回数を表示', '広さの表示']) await game.press('#settings .choice', caption);
  await game.press('#settings-ok');
  const after = await game.layout();
  assert.ok(300 * after.scale * TABLET_MM_PER_PIXEL >= 7, `cell ${300 * after.scale} pixels with the used dice`);
  assertApart(await shownBoxes(game.page), { bottom: after.originY + 5000 * after.scale }, { width: 768, height: 1024 });
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a phone held upright: larger cells and texts than the window lying on it, little margin', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const phone = await start({ deviceScale: 3 });
  t.after(() => phone.stop?.());
  const game = await openGame(phone, { width: 390, height: 844, touch: true });
  const layout = await game.layout();
  assert.equal(layout.upright, true);
  // Lying, the window would have cells of 390 / 8685 * 300 = 13.5 pixels and 9-point texts of 8.
  assert.ok(300 * layout.scale >= 23, `cell ${300 * layout.scale} pixels`);
  const fonts = await game.page.evaluate(() => ['.caption', '#label1', '#command1']
    .map((s) => parseFloat(getComputedStyle(document.querySelector(s)).fontSize)));
  assert.ok(Math.min(...fonts) >= 11, `fonts ${fonts}`);
  const boxes = await shownBoxes(game.page);
  const client = await game.page.locator('#client').boundingBox();
  const used = client.y + client.height - (await game.page.locator('#menubar').boundingBox()).y;
  assert.ok(844 - used < 120, `${844 - used} pixels of margin`);
  assertApart(boxes, { bottom: layout.originY + 5000 * layout.scale }, { width: 390, height: 844 });
  await game.close();
});

test('turning the tablet mid-game keeps the game and moves the open popup with its caption', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { touch: true });
  const { page, finger } = game;
  await keepOneGame(game);
  // A Level 2 game under way, its first squares placed.
  await game.menu('ニューゲーム', 'レベル２');
  await roll(game);
  await game.status('プレイヤーの番です。サイコロをふってください。');
  // The popup of 画面２, opened by a finger on the thumbnail, 40 x 30 pixels into the caption.
  const caption = await page.locator('.caption[data-caption="0"]').boundingBox();
  await finger.tap(caption.x + 40, caption.y + 30);
  const before = await game.state();
  assert.equal(before.popup.visible, true);
  const beside = async () => {
    const c = await page.locator('.caption[data-caption="0"]').boundingBox();
    const p = await page.locator('#popup').boundingBox();
    const { controlScale } = await game.layout();
    // The press lay 40 x 30 pixels into the caption at the scale of 1024 x 768.
    const press = { x: c.x + (40 / caption.scale) * controlScale, y: c.y + (30 / caption.scale) * controlScale };
    // Near the bottom of the screen it moves up, so that all its entries can be reached.
    const top = Math.min(press.y + 170 * controlScale, (await page.evaluate(() => innerHeight)) - p.height);
    return { dx: p.x - (press.x - 60 * controlScale), dy: p.y - top };
  };
  caption.scale = (await game.layout()).controlScale;
  const lying = await beside();
  assert.ok(Math.abs(lying.dx) <= 1.5 && Math.abs(lying.dy) <= 1.5, JSON.stringify(lying));

  await resize(page, 768, 1024);
  await page.waitForFunction(() => window.porukano.layout().upright);
  assert.deepEqual(await game.state(), before);
  const upright = await beside();
  assert.ok(Math.abs(upright.dx) <= 1.5 && Math.abs(upright.dy) <= 1.5, JSON.stringify(upright));
  assert.deepEqual(await game.pixel(...cellCentre(16, 1)), RED);
  assert.deepEqual(await game.pixel(...cellCentre(1, 16)), [255, 255, 0, 255]);

  // The game goes on upright: キャンセル, and the player's next roll.
  await game.press('#popup .entry', 'キャンセル');
  await roll(game);
  assert.equal((await game.state()).main.label1, '正方形をおいてください');
  await resize(page, 1024, 768);
  await page.waitForFunction(() => !window.porukano.layout().upright);
  assert.deepEqual(await game.pixel(...cellCentre(16, 1)), RED);
  assert.deepEqual(game.errors, []);
  await game.close();
});
