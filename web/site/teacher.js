// The teacher's table: the pupils' result cards, read by the device's camera or typed, each checked by
// the game's own decoder, kept in this browser until the teacher clears them. Nothing leaves the device.
import createPorukanoCore from './porukano-core.mjs';

const STORE = 'porukano-teacher';
const SCAN_EVERY_MS = 200;
// A card that stays in front of the camera is read once; one shown again after this long is read again.
const AWAY_MS = 1500;

const $ = (id) => document.getElementById(id);
const core = await createPorukanoCore({ shell: {} });
const readResult = (text) => JSON.parse(core.ccall('porukano_read_result', 'string', ['string'], [String(text)]));

// The lesson: its class code ("1234", "" for a lesson without one, null until the first card or the
// teacher sets it) and the cards read, as the game wrote them.
let lesson = { code: null, cards: [] };

// --- kept in the browser

function load() {
  let kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(STORE) ?? 'null');
  } catch {
    kept = null;
  }
  const read = Array.isArray(kept?.texts) ? kept.texts.map(readResult) : [];
  const cards = read.filter((card) => card.ok);
  const code = typeof kept?.code === 'string' ? kept.code : null;
  lesson = { code, cards };
  if (cards.length < read.length) say('flagged', `残っていたカードのうち ${read.length - cards.length} 枚は読めませんでした。`);
}

function save() {
  try {
    localStorage.setItem(STORE, JSON.stringify({ code: lesson.code, texts: lesson.cards.map((card) => card.text) }));
  } catch {
    say('flagged', 'このブラウザに表を残せません。ページを閉じる前に、印刷するか CSV で保存してください。');
  }
}

// --- messages

function say(kind, text) {
  const message = $('message');
  message.className = `message ${kind}`;
  message.textContent = text;
  const line = document.createElement('li');
  line.className = kind;
  line.textContent = text;
  $('log').prepend(line);
  while ($('log').children.length > 20) $('log').lastChild.remove();
}

const codeName = (code) => (code === '' ? 'コードなし' : code);
// "2025-06-12" as 2025年6月12日.
const dateName = (date) => {
  const [year, month, day] = date.split('-').map(Number);
  return `${year}年${month}月${day}日`;
};

// --- a card comes in

function take(text) {
  const card = readResult(text);
  if (!card.ok) return say('flagged', `読めませんでした：${card.refusal}`);
  const n = card.number;
  if (lesson.code !== null && card.code !== lesson.code) {
    return say('flagged', `授業コードがちがいます。${n} 番のカードは ${codeName(card.code)}、この授業は ${codeName(lesson.code)} です。入れませんでした。`);
  }
  const held = lesson.cards.find((c) => c.number === n);
  if (held && held.text === card.text) return say('flagged', `${n} 番のこのカードは、もう入っています。`);
  if (held) {
    return say('flagged', `${n} 番にはもうちがうカードが入っています。入れかえるときは、表の ${n} 番を消してから読んでください。`);
  }
  lesson.code ??= card.code;
  lesson.cards.push(card);
  show();
  say('added', `${n} 番を入れました。`);
  save();
}

// --- the table

const WINNER_CLASS = { 赤: 'winner-red', 黄色: 'winner-yellow' };

function cell(row, text, className) {
  const td = document.createElement('td');
  td.textContent = text;
  if (className) td.className = className;
  row.append(td);
  return td;
}

function show() {
  const cards = [...lesson.cards].sort((a, b) => a.number - b.number);
  const rows = cards.map((card) => {
    const row = document.createElement('tr');
    row.dataset.number = card.number;
    cell(row, card.number, 'number');
    cell(row, card.red);
    cell(row, card.yellow);
    cell(row, card.winner, WINNER_CLASS[card.winner]);
    cell(row, card.squares);
    cell(row, card.rectangle);
    cell(row, card.converted ? card.lifts : '');
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '消す';
    remove.setAttribute('aria-label', `${card.number} 番を消す`);
    remove.addEventListener('click', () => removeCard(card));
    cell(row, '', 'action').append(remove);
    return row;
  });
  $('rows').replaceChildren(...rows);
  $('empty').hidden = cards.length > 0;
  const field = $('lesson-code');
  field.value = lesson.code ?? field.value;
  // The lesson's code stays as it is while cards of it are in the table.
  field.readOnly = lesson.cards.length > 0;
  field.placeholder = lesson.code === '' ? 'なし' : '最初のカードから';
  const people = `${cards.length} 人`;
  $('count').textContent = people;
  const dates = [...new Set(cards.map((card) => card.date))].sort().map(dateName).join('、');
  const code = lesson.code === null ? '' : lesson.code === '' ? '授業コードなし' : `授業コード ${lesson.code}`;
  $('caption').textContent = [code, dates, people].filter((part) => part).join('　');
}

function removeCard(card) {
  if (!confirm(`${card.number} 番のカードを表から消します。よろしいですか？`)) return;
  lesson.cards = lesson.cards.filter((c) => c !== card);
  if (lesson.cards.length === 0 && $('lesson-code').value === '') lesson.code = null;
  save();
  show();
}

function clearTable() {
  if (lesson.cards.length === 0 && lesson.code === null) return;
  if (!confirm(`表の ${lesson.cards.length} 人分のカードと授業コードを消します。よろしいですか？`)) return;
  lesson = { code: null, cards: [] };
  $('lesson-code').value = '';
  save();
  show();
  say('added', '表を消しました。');
}

// The teacher may set the code before the first card; full-width digits count as digits.
function setCode() {
  const field = $('lesson-code');
  const digits = field.value.replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0)).replace(/\D/g, '');
  field.value = digits;
  lesson.code = digits.length === 4 ? digits : null;
  if (digits.length > 0 && digits.length < 4) say('flagged', '授業コードは４けたの数です。');
  save();
  show();
}

// --- CSV, with a byte-order mark so that a spreadsheet reads its Japanese

function csvField(value) {
  const text = String(value);
  return /[",\n\r]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

function saveCsv() {
  const header = ['出席番号', '赤', '黄色', '勝ち', '正方形', '見つけた長方形', '持ち上げた回数', '日付', '授業コード', 'カードの文字'];
  const lines = [...lesson.cards].sort((a, b) => a.number - b.number).map((c) => [
    c.number, c.red, c.yellow, c.winner, c.squares, c.rectangle, c.converted ? c.lifts : '', c.date, c.code, c.text,
  ]);
  const csv = [header, ...lines].map((line) => line.map(csvField).join(',')).join('\r\n') + '\r\n';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(['\ufeff', csv], { type: 'text/csv;charset=utf-8' }));
  link.download = `ポルカノ結果_${lesson.code ? lesson.code : 'コードなし'}.csv`;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// --- the camera

let camera = null;   // {stream, timer} while it reads
let reader = null;   // zxing-wasm's reader, loaded at the first use
const lastSeen = new Map();  // a card's text and when the camera last saw it

async function qrReader() {
  if (reader) return reader;
  const zxing = await import('./zxing/es/reader/index.js');
  // Its WebAssembly comes from this site, never from elsewhere.
  const wasm = new URL('zxing/reader/zxing_reader.wasm', location.href).href;
  await zxing.prepareZXingModule({
    overrides: { locateFile: (path, prefix) => (path.endsWith('.wasm') ? wasm : prefix + path) },
    fireImmediately: true,
  });
  reader = zxing.readBarcodes;
  return reader;
}

const CAMERA_REFUSALS = {
  NotAllowedError: 'カメラを使うことが許可されていません。ブラウザの設定で許可するか、文字で入れてください。',
  NotFoundError: 'カメラが見つかりません。文字で入れてください。',
  OverconstrainedError: 'カメラが見つかりません。文字で入れてください。',
  NotReadableError: 'カメラをほかのアプリが使っています。',
};

async function startCamera() {
  if (camera) return;
  if (!navigator.mediaDevices?.getUserMedia) {
    return say('flagged', 'このページではカメラを使えません（https で開いてください）。文字で入れることはできます。');
  }
  let stream;
  try {
    await qrReader();
    stream = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' }, audio: false });
  } catch (error) {
    stream?.getTracks().forEach((track) => track.stop());
    return say('flagged', CAMERA_REFUSALS[error.name] ?? `カメラを始められませんでした（${error.name ?? error}）。`);
  }
  const video = $('camera');
  video.srcObject = stream;
  video.hidden = false;
  await video.play().catch(() => {});
  camera = { stream, timer: null };
  $('camera-start').hidden = true;
  $('camera-stop').hidden = false;
  say('added', 'カメラにカードの QR コードを向けてください。');
  scan();
}

function stopCamera() {
  if (!camera) return;
  clearTimeout(camera.timer);
  camera.stream.getTracks().forEach((track) => track.stop());
  camera = null;
  const video = $('camera');
  video.srcObject = null;
  video.hidden = true;
  $('camera-start').hidden = false;
  $('camera-stop').hidden = true;
}

const frame = document.createElement('canvas');

async function scan() {
  const video = $('camera');
  if (!camera) return;
  if (video.readyState >= video.HAVE_CURRENT_DATA && video.videoWidth > 0) {
    frame.width = video.videoWidth;
    frame.height = video.videoHeight;
    const context = frame.getContext('2d', { willReadFrequently: true });
    context.drawImage(video, 0, 0);
    const found = await reader(context.getImageData(0, 0, frame.width, frame.height), {
      formats: ['QRCode'], tryHarder: true, maxNumberOfSymbols: 4,
    }).catch(() => []);
    const now = performance.now();
    for (const { isValid, text } of found) {
      if (!isValid || !text) continue;
      const away = now - (lastSeen.get(text) ?? -Infinity) > AWAY_MS;
      lastSeen.set(text, now);
      if (away) take(text);
    }
  }
  if (camera) camera.timer = setTimeout(scan, SCAN_EVERY_MS);
}

// --- start

$('typed').addEventListener('submit', (event) => {
  event.preventDefault();
  const field = $('typed-text');
  take(field.value);
  field.select();
});
$('lesson-code').addEventListener('change', setCode);
$('camera-start').addEventListener('click', startCamera);
$('camera-stop').addEventListener('click', stopCamera);
$('print').addEventListener('click', () => print());
$('csv').addEventListener('click', saveCsv);
$('clear').addEventListener('click', clearTable);
// Another tab of this page changed the table.
addEventListener('storage', (event) => {
  if (event.key !== STORE) return;
  load();
  show();
});

load();
show();
document.documentElement.dataset.ready = 'true';

// The site's worker keeps the game on every device; this page and its QR reader only on the teacher's,
// once asked from here. The page says when they are kept (data-teacher-files), for a test to wait on.
if ('serviceWorker' in navigator && window.isSecureContext && !new URLSearchParams(location.search).has('nocache')) {
  navigator.serviceWorker.addEventListener('message', (event) => {
    if (event.data === 'teacher files kept') document.documentElement.dataset.teacherFiles = 'kept';
  });
  navigator.serviceWorker.register('sw.js')
    .then(() => navigator.serviceWorker.ready)
    .then((registration) => registration.active.postMessage('keep teacher files'))
    .catch(() => {});
}
