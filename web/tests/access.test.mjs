// What a screen reader finds in the page, read back from Chromium's accessibility tree: a name for every
// control of every window, the status line's changes, the die's number and the cursor's cell; and the
// marks beside the colours on the board's canvas.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cellCentre, keepOneGame, openGame, roll, start } from './harness.mjs';

let env;
before(async () => { env = await start(); });
after(async () => env.stop?.());

// The roles of what a pupil works or reads, each of which must have a name.
const NAMED_ROLES = new Set([
  'button', 'checkbox', 'radio', 'combobox', 'textbox', 'menuitem', 'image', 'application', 'dialog', 'alertdialog',
]);

// The nodes of the page's accessibility tree that are not left out of it.
// Every node of the page's accessibility tree, those it leaves out included (a span that lays a
// sentence out phrase by phrase, whose texts a screen reader still reads).
async function fullTree(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Accessibility.enable');
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes;
}

async function accessibleTree(page) {
  return (await fullTree(page)).filter((node) => !node.ignored);
}

async function unnamedControls(page) {
  return (await accessibleTree(page))
    .filter((node) => NAMED_ROLES.has(node.role?.value) && !node.name?.value?.trim())
    .map((node) => `${node.role.value} #${node.backendDOMNodeId}`);
}

async function named(page, role) {
  return (await accessibleTree(page)).filter((node) => node.role?.value === role).map((node) => node.name?.value);
}

// The text that a node of the tree holds, its static texts joined; `byId` holds the nodes to walk through.
function textOf(node, byId) {
  const texts = [];
  const walk = (n) => {
    if (n.role?.value === 'StaticText') texts.push(n.name.value);
    for (const id of n.childIds ?? []) if (byId.has(id)) walk(byId.get(id));
  };
  walk(node);
  return texts.join('');
}

const politeness = (node) => node.properties?.find((p) => p.name === 'live')?.value.value;

// The text that the status region holds, as the tree has it.
async function statusText(page) {
  const nodes = await fullTree(page);
  const status = nodes.find((node) => !node.ignored && node.role?.value === 'status');
  assert.ok(status, 'no status region');
  assert.equal(politeness(status), 'polite');
  return textOf(status, new Map(nodes.map((node) => [node.nodeId, node])));
}

// The texts of the regions that a screen reader reads out as they change, other than the status line.
async function liveTexts(page) {
  const nodes = await fullTree(page);
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  return nodes.filter((node) => !node.ignored && politeness(node) === 'polite' && node.role?.value !== 'status')
    .map((node) => textOf(node, byId));
}

test('every control has a name; the status line, the die and the cursors read as they change', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  const { page } = game;
  assert.deepEqual(await unnamedControls(page), []);
  assert.equal(await statusText(page), 'ニューゲームを押してゲームを始めましょう！');
  assert.ok((await named(page, 'application')).includes('盤'));
  const images = await named(page, 'image');
  for (const name of ['サイコロ 6', '最後に出た目 6']) assert.ok(images.includes(name), name);
  const captions = (await named(page, 'button')).filter((name) => /^画面[２-４]$/.test(name));
  assert.deepEqual(captions, ['画面２', '画面３', '画面４']);

  await game.menu('設定');
  assert.deepEqual(await unnamedControls(page), []);
  assert.ok((await named(page, 'combobox')).includes('自分の制限'));
  assert.ok((await named(page, 'checkbox')).includes('色に模様をつける'));
  await page.locator('#settings-ok').click();

  // おまけ: the status line's new text reaches the tree; the board's cell under the cursor reads as
  // its place and colour.
  await game.menu('ニューゲーム', 'おまけ');
  assert.equal(await statusText(page), 'このモードは好きなところに好きな広さがとれます');
  await page.keyboard.press('Space');
  assert.ok((await named(page, 'image')).includes('1 列 1 行、空き'));
  await page.keyboard.press('Space');
  assert.ok((await named(page, 'image')).includes('1 列 1 行、赤'));

  await game.menu('ニューゲーム', 'レベル１');
  await game.queueRandom('0.5x200');
  await roll(game, () => page.keyboard.press('Space'));
  assert.ok((await named(page, 'image')).includes('サイコロ 4'));
  assert.equal(await statusText(page), '正方形をおいてサイコロをふってください');

  // The popup's entries and the conversion window, whose grid reads its cursor's cell.
  await keepOneGame(game);
  await game.press('.caption[data-caption="0"]');
  assert.deepEqual(await unnamedControls(page), []);
  assert.deepEqual(await named(page, 'menuitem'), ['形をすっきり', '画面１に映す', 'キャンセル']);
  await game.press('#popup .entry[data-entry="convert"]');
  assert.deepEqual(await unnamedControls(page), []);
  assert.ok((await named(page, 'application')).includes('長方形に変換のます'));
  await page.keyboard.press('ArrowRight');
  // The cursor stands on the first red cell of the top-right square kept.
  const { cursorText, keyCursor: [column, row] } = (await game.state()).conversion;
  assert.equal(cursorText, `${column} 列 ${row} 行、赤`);
  assert.ok((await named(page, 'image')).includes(cursorText));
  assert.deepEqual(game.errors, []);
  await game.close();
});

// The black pixels of the picture inside cell (column, row) of the main board, its lines left out.
function blackInCell(game, column, row) {
  return game.page.evaluate(([column, row]) => {
    const l = window.porukano.layout();
    const picture = window.porukano.picture('main');
    const ratio = picture.width / window.innerWidth;
    const pixels = (twips) => Math.round(twips * l.scale * ratio);
    const left = Math.round(l.originX * ratio) + pixels(100 + 300 * (column - 1) + 30);
    const top = Math.round(l.originY * ratio) + pixels(100 + 300 * (row - 1) + 30);
    const size = pixels(240);
    const d = picture.getContext('2d').getImageData(left, top, size, size).data;
    let black = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 3] === 255 && d[i] < 64 && d[i + 1] < 64 && d[i + 2] < 64) black++;
    return black;
  }, [column, row]);
}

// A Level 2 opening of sixes: red in the top-right corner, the computer's yellow in the bottom-left.
async function openingOfSixes(game) {
  await game.menu('ニューゲーム', 'レベル２');
  await game.queueRandom('0.99x300');
  await roll(game);
  await game.status('プレイヤーの番です。サイコロをふってください。');
}

test('with the marks on, the yellow cells on the board show black lines and the red ones none', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  await openingOfSixes(game);
  assert.equal(await blackInCell(game, 3, 13), 0);
  await game.menu('設定');
  await game.page.locator('[data-control="marks"]').click();
  await game.page.locator('#settings-ok').click();
  assert.equal((await game.state()).settings.marks, true);
  await openingOfSixes(game);
  assert.deepEqual(await game.pixel(...cellCentre(13, 3)), [255, 0, 0, 255]);
  assert.ok(await blackInCell(game, 3, 13) > 0, 'no lines on a yellow cell');
  assert.equal(await blackInCell(game, 13, 3), 0);
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('with 学習サポート the record reads as a list, and the count and the judgement as they change', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env, { query: '?nocache&aids=1' });
  const { page } = game;
  await keepOneGame(game);
  const nodes = await accessibleTree(page);
  const record = nodes.find((node) => node.role?.value === 'list');
  assert.equal(record?.name?.value, '記録');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const items = record.childIds.map((id) => byId.get(id)).filter((node) => node?.role?.value === 'listitem');
  assert.deepEqual(items.map((node) => textOf(node, byId)), ['1. 赤 6 × 6 ＝ 36 → あわせて 36']);

  await game.press('.caption[data-caption="0"]');
  await game.press('#popup .entry[data-entry="convert"]');
  assert.deepEqual(await unnamedControls(page), []);
  for (const name of ['たしかめる', 'ヒント', 'もどす']) assert.ok((await named(page, 'button')).includes(name), name);
  assert.ok((await liveTexts(page)).includes('赤のます 36'));
  await game.press('#command3');
  assert.ok((await liveTexts(page)).includes('たて 6 ます × よこ 6 ます ＝ 36 ます の長方形です'));
  assert.deepEqual(game.errors, []);
  await game.close();
});

// The modal flag of the tree's node of role `role`, or null where there is none.
async function modalOf(page, role) {
  const node = (await accessibleTree(page)).find((n) => n.role?.value === role);
  return node ? node.properties?.find((p) => p.name === 'modal')?.value.value ?? false : null;
}

test('every dialog is modal: what lies beneath leaves the tree and the focus; Tab goes round the main window, its menu bar first', async (t) => {
  if (env.skip) return t.skip(env.skip);
  const game = await openGame(env);
  const { page } = game;
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim());
  // In a game, from the board Tab goes to 画面２〜４ and 強制終了, then comes round to the menu bar,
  // which comes before the board; Shift+Tab from the board reaches the menu bar's last title.
  await game.menu('ニューゲーム', 'レベル１');
  assert.equal(await focused(), 'board');
  const order = [];
  for (let n = 0; n < 9; n++) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['画面２', '画面３', '画面４', 'command1', 'ニューゲーム', '印刷', '設定', '終了', 'board']);
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), '終了');
  await page.keyboard.press('Tab');

  // The settings, the popup, the conversion window over it and a question over that: each the one
  // modal dialog of the tree, the board and the windows beneath it gone from the tree, the focus in it.
  const beneath = async () => ({ board: (await named(page, 'application')).includes('盤'), grid: (await named(page, 'application')).includes('長方形に変換のます') });
  await game.menu('設定');
  assert.equal(await modalOf(page, 'dialog'), true);
  assert.deepEqual(await beneath(), { board: false, grid: false });
  assert.ok(await page.evaluate(() => document.getElementById('settings').contains(document.activeElement)));
  await page.locator('#settings-ok').click();
  assert.deepEqual(await beneath(), { board: true, grid: false });

  await keepOneGame(game);
  await game.press('.caption[data-caption="0"]');
  const popup = (await accessibleTree(page)).find((n) => n.role?.value === 'dialog');
  assert.equal(popup?.name?.value, '画面２');
  assert.equal(await modalOf(page, 'dialog'), true);
  assert.deepEqual(await beneath(), { board: false, grid: false });
  await game.press('#popup .entry[data-entry="convert"]');
  assert.deepEqual((await accessibleTree(page)).filter((n) => n.role?.value === 'dialog').map((n) => n.name?.value), ['長方形に変換']);
  assert.deepEqual(await beneath(), { board: false, grid: true });
  await game.press('#command2');
  assert.equal(await modalOf(page, 'alertdialog'), true);
  assert.equal(await modalOf(page, 'dialog'), null);
  assert.deepEqual(await beneath(), { board: false, grid: false });
  assert.equal(await page.evaluate(() => document.activeElement.dataset.answer), 'cancel');
  await page.keyboard.press('Enter');
  assert.deepEqual(await beneath(), { board: false, grid: true });
  await game.press('#conv-cancel');
  assert.deepEqual(await beneath(), { board: true, grid: false });
  assert.equal(await focused(), 'board');
  assert.deepEqual(game.errors, []);
  await game.close();
});
