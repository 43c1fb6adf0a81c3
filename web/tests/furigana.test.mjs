// ふりがな on a tablet, two device pixels to the CSS pixel: with ?furigana=1 every window's readings
// lie inside their controls and windows and overlap no other text, measured from the laid-out page;
// the check box switches them at once; Chromium's accessibility tree reads the kanji by their
// readings and the equations in words, with ふりがな and without.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeResultCard, keepOneGame, openConversion, openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start({ deviceScale: 2 }); });
after(async () => env.stop?.());

const FURIGANA = '?nocache&aids=1&furigana=1';

// The readings (<rt>) drawn inside `windowSelector`: how many, and each one that runs out of its
// control or its window, or overlaps a text or a reading of another piece, as a sentence.
function misplacedReadings(page, windowSelector) {
  return page.evaluate((windowSelector) => {
    // The main window is the page itself, its menu bar included; a dialog its own box.
    const windowBox = windowSelector === '#main' ? new DOMRect(0, 0, innerWidth, innerHeight)
      : document.querySelector(windowSelector).getBoundingClientRect();
    const shown = (node) => node.parentElement && node.parentElement.getClientRects().length > 0 && !node.parentElement.closest('.spoken, [hidden]');
    const texts = [];
    const walker = document.createTreeWalker(document.querySelector(windowSelector), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.textContent.trim() || !shown(node)) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const box of range.getClientRects()) texts.push({ node, box });
    }
    const inside = (a, b) => a.left >= b.left - 1 && a.right <= b.right + 1 && a.top >= b.top - 1 && a.bottom <= b.bottom + 1;
    const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
    const faults = [];
    let readings = 0;
    for (const { node, box } of texts) {
      if (node.parentElement.localName !== 'rt') continue;
      readings++;
      const control = node.parentElement.closest('[data-control], .menu-title, .title-bar, [data-action]');
      const what = `the reading ${node.textContent} of ${control?.dataset.control ?? control?.className}`;
      if (!inside(box, windowBox)) faults.push(`${what} runs out of the window`);
      if (control && !inside(box, control.getBoundingClientRect())) faults.push(`${what} runs out of its control`);
      for (const other of texts) {
        if (other.node !== node && overlap(box, other.box)) faults.push(`${what} overlaps "${other.node.textContent}"`);
      }
    }
    return { readings, faults };
  }, windowSelector);
}

test('with ?furigana=1 the readings stand inside every window, clear of every text', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { width: 1024, height: 768, touch: true, query: FURIGANA });
  assert.equal((await game.state()).settings.furigana, true);
  await game.menu('ニューゲーム', 'レベル１');
  await roll(game);
  await game.press('#command1');
  await closeResultCard(game);
  // 押 is gone with the welcome: 印刷, 設定 and 終了 in the menu bar, 強制 and 終了 of 強制終了, 記録, and
  // 強制 and 終了 of 「強制終了」でおわりました.
  const main = await misplacedReadings(game.page, '#main');
  assert.deepEqual(main.faults, []);
  assert.equal(main.readings, 8);

  await game.menu('設定');
  const settings = await misplacedReadings(game.page, '#settings');
  assert.deepEqual(settings.faults, []);
  // 環境 and 設定 of the title, 理知的, 目的, 制限 three times, 項目, 表示 three times, 幅, 変更, 模様, 授業.
  assert.equal(settings.readings, 15);
  // Unchecked, the readings go at once, before OK, and the window takes its own design again.
  // (It may be fitted to the screen's height either way: its proportions tell the designs apart.)
  const proportion = async () => {
    const box = await game.page.locator('#settings').boundingBox();
    return box.height / box.width;
  };
  const withReadings = await proportion();
  await game.press('[data-control="furigana"]');
  assert.equal(await game.page.locator('#settings rt').count(), 0);
  assert.equal(await game.page.locator('#main rt').count(), 0);
  assert.ok(await proportion() < withReadings - 0.05, `${await proportion()} against ${withReadings}`);
  assert.equal(await game.text('#settings [data-control="Frame2"] [data-text]'), '制限');
  await game.press('#settings-ok');
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('with the mouse, the popup, the conversion window and the question carry their readings too', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { width: 1024, height: 768, query: FURIGANA });
  await keepOneGame(game);
  const caption = await game.page.locator('.caption[data-caption="0"]').boundingBox();
  await game.page.mouse.click(caption.x + 10, caption.y + 5);
  // 映す.
  const popup = await misplacedReadings(game.page, '#popup');
  assert.deepEqual(popup.faults, []);
  assert.equal(popup.readings, 1);
  await game.press('#popup .entry[data-entry="convert"]');
  await game.page.locator('#conversion .client').waitFor();
  // 変換 of the title, 選択 of the line under the area, 印刷.
  const conversion = await misplacedReadings(game.page, '#conversion');
  assert.deepEqual(conversion.faults, []);
  assert.equal(conversion.readings, 3);
  // The close box is named as its reading says: 閉じる, とじる.
  assert.equal(await game.page.locator('#conversion .close-box').getAttribute('aria-label'), 'とじる');
  await game.press('#conversion [data-control="Command1"]');
  // The card of the kept game opens again once the conversion window has been used on its board.
  await game.page.locator('#result-card').waitFor();
  await game.press('#card-close');
  await game.menu('終了');
  // 終了します.
  const question = await misplacedReadings(game.page, '#message-box');
  assert.deepEqual(question.faults, []);
  assert.equal(question.readings, 1);
  await game.press('#message-box [data-answer="cancel"]');
  assert.deepEqual(game.errors, []);
  await game.close();
});

// Whether a finger reaches the button `selector`: shown inside its window (the main window is the
// page itself), on top where it stands.
function fingerReaches(page, selector, windowSelector) {
  return page.evaluate(([selector, windowSelector]) => {
    const button = document.querySelector(selector);
    const box = button.getBoundingClientRect();
    const frame = windowSelector === '#main' ? new DOMRect(0, 0, innerWidth, innerHeight)
      : document.querySelector(windowSelector).getBoundingClientRect();
    const inside = box.width > 0 && box.left >= frame.left && box.right <= frame.right && box.top >= frame.top && box.bottom <= frame.bottom;
    return inside && document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.closest(selector) === button;
  }, [selector, windowSelector]);
}

test('with ?furigana=1 a finger still finds 90°回転, in a game of rectangles and in the conversion window', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { width: 1024, height: 768, touch: true, query: '?nocache&furigana=1&rect=1' });
  await game.menu('ニューゲーム', 'レベル１');
  assert.ok(await fingerReaches(game.page, '#turn', '#main'));
  await openConversion(game);
  assert.ok(await fingerReaches(game.page, '#conv-turn', '#conversion'));
  assert.deepEqual((await misplacedReadings(game.page, '#conversion')).faults, []);
  assert.deepEqual(game.errors, []);
  await game.close();
});

// The names Chromium gives screen readers, from its accessibility tree.
async function accessibleNames(game) {
  const cdp = await game.context.newCDPSession(game.page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => !node.ignored).map((node) => node.name?.value ?? '').filter(Boolean);
}

test('the accessibility tree reads the kanji by their readings and the equations in words, with ふりがな and without', async (t) => {
  if (env.skip) return t.skip(env.skip);
  for (const query of [FURIGANA, '?nocache&aids=1']) {
    const game = await openGame(env, { width: 1024, height: 768, query });
    await game.menu('ニューゲーム', 'レベル１');
    await game.queueRandom('0.5x40');
    await roll(game);  // a 4 in red's corner
    const names = await accessibleNames(game);
    // Worked out by hand: 4 × 4 in words, and the record's first line read as a pupil reads it.
    assert.ok(names.includes('よん かける よん'), `${query}: ${names.join(' / ')}`);
    assert.ok(names.includes('いち、赤 よん かける よん は じゅうろく、あわせて じゅうろく'), `${query}: ${names.join(' / ')}`);
    await game.close();
  }
  const game = await openGame(env, { width: 1024, height: 768, query: FURIGANA });
  const names = await accessibleNames(game);
  assert.ok(names.includes('きょうせいしゅうりょう'), names.join(' / '));
  assert.ok(names.some((name) => name.includes('ニューゲームをおしてゲームを始めましょう！')), names.join(' / '));
  await game.close();
});
