// The teacher's table fed by chromium's fake camera with a result card that the desktop game produced:
// docs/class-code-card.png, the card of a game with the class code 1234 (red 6, yellow 5, then red's 1
// rolled and 強制終了: red 36, yellow 25, one red square, 出席番号 12), as tools/screenshot.cpp saves it
// from the card's window. The camera sees the whole card, not a QR code made for the test.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { start } from './harness.mjs';

const CARD_PICTURE = resolve(dirname(fileURLToPath(import.meta.url)), '../../docs/class-code-card.png');

// The picture's grey levels, read by a browser of its own.
async function greyLevels(png) {
  const plain = await start();
  if (plain.skip) return { skip: plain.skip };
  try {
    const page = await plain.browser.newPage();
    const data = (await readFile(png)).toString('base64');
    return await page.evaluate(async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      const rgba = g.getImageData(0, 0, image.width, image.height).data;
      const grey = [];
      for (let i = 0; i < rgba.length; i += 4) grey.push(Math.round(0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2]));
      return { width: image.width, height: image.height, grey };
    }, `data:image/png;base64,${data}`);
  } finally {
    await plain.stop();
  }
}

// The card held before the camera for three seconds, then nothing for two, in a loop (YUV4MPEG2).
function cardVideo({ width, height, grey }, fps = 5) {
  const frame = (level) => Buffer.concat([Buffer.from('FRAME\n'), Buffer.from(level), Buffer.alloc(width * height / 2, 128)]);
  const card = frame(grey);
  const white = frame(new Array(width * height).fill(255));
  const frames = [...Array(3 * fps).fill(card), ...Array(2 * fps).fill(white)];
  return Buffer.concat([Buffer.from(`YUV4MPEG2 W${width} H${height} F${fps}:1 Ip A1:1 C420jpeg\n`), ...frames]);
}

let env;
let folder;
before(async () => {
  const picture = await greyLevels(CARD_PICTURE);
  if (picture.skip) {
    env = { skip: picture.skip };
    return;
  }
  folder = await mkdtemp(join(tmpdir(), 'porukano-card-'));
  const video = join(folder, 'card.y4m');
  await writeFile(video, cardVideo(picture));
  env = await start({ args: ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    `--use-file-for-fake-video-capture=${video}`] });
});
after(async () => {
  await env.stop?.();
  if (folder) await rm(folder, { recursive: true, force: true });
});

test("the camera reads a result card that the desktop game saved, into the lesson's table", async (t) => {
  if (env.skip) return t.skip(env.skip);
  const context = await env.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${env.url}teacher.html?nocache`);
  await page.waitForSelector('html[data-ready]');
  await page.click('#camera-start');
  await page.waitForFunction(() => [...document.querySelectorAll('#log li')].some((li) => li.textContent === '12 番を入れました。'),
    null, { timeout: 60000 });
  await page.click('#camera-stop');
  const rows = await page.$$eval('#rows tr', (trs) => trs.map((row) => [...row.cells].slice(0, 7).map((cell) => cell.textContent)));
  assert.deepEqual(rows, [['12', '36', '25', '赤', '1', '', '']]);
  assert.match(await page.locator('#caption').innerText(), /^授業コード 1234/);
  assert.deepEqual(errors, []);
  await context.close();
});
