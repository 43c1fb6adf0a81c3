// The result card at the end of a game with a class code or the aids, as the desktop's card window
// draws it: the board, the core's lines beside it, a QR code of the card's text and the text, and the
// pupil's 出席番号. 画像で保存 hands its PNG picture to the share sheet where the browser shares files,
// else downloads it; a share that was cancelled or failed offers the download, so the card is not lost.
import { setRubyText } from './layout.js';
import { paintQr, qrCode } from './projector.js';

const $ = (id) => document.getElementById(id);

// The card's own units, as the desktop lays it out; the picture is twice as large.
const UNITS = { width: 720, height: 400, cell: 20 };
const PICTURE_SCALE = 2;
const LARGEST_NUMBER = 45;

const twoDigits = (n) => String(n).padStart(2, '0');
// The moment in a file's name, as the desktop writes it: 2027-01-02_10-00-00.
const fileMoment = (d) => `${d.getFullYear()}-${twoDigits(d.getMonth() + 1)}-${twoDigits(d.getDate())}_` +
  `${twoDigits(d.getHours())}-${twoDigits(d.getMinutes())}-${twoDigits(d.getSeconds())}`;

// Writes `text` at x, y in the context's font, or with ふりがな its `pieces` (base and reading by turns):
// each reading centred above its base in the same face at half the size.
function fillWithReadings(g, text, pieces, x, y, px) {
  if (!pieces?.length) {
    g.fillText(text, x, y);
    return;
  }
  const font = g.font;
  const small = font.replace(/\d+px/, `${Math.round(px / 2)}px`);
  const baseline = g.textBaseline;
  const above = baseline === 'top' ? y - px / 2 : y - px / 2 - px / 4;
  for (let i = 0; i < pieces.length; i += 2) {
    const [base, reading] = [pieces[i], pieces[i + 1]];
    const width = g.measureText(base).width;
    g.fillText(base, x, y);
    if (reading) {
      g.font = small;
      g.textBaseline = baseline === 'top' ? 'top' : 'middle';
      const readingWidth = g.measureText(reading).width;
      g.fillText(reading, x + (width - readingWidth) / 2, above);
      g.font = font;
      g.textBaseline = baseline;
    }
    x += width;
  }
}

// Draws the card and `qr`, the QR code of its text (or null), on `canvas` at `scale` canvas pixels per unit.
function drawCard(canvas, card, qr, scale) {
  canvas.width = UNITS.width * scale;
  canvas.height = UNITS.height * scale;
  const g = canvas.getContext('2d');
  const at = (units) => Math.round(units * scale);
  const font = (units, bold = false) => `${bold ? 'bold ' : ''}${at(units)}px ${getComputedStyle(document.body).fontFamily}`;
  g.fillStyle = '#fff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.fillStyle = '#000';
  g.textBaseline = 'middle';
  g.font = font(22, true);
  fillWithReadings(g, card.title, card.titleRuby, at(16), at(24), at(22));
  // The board, 16 rows of 16 cells.
  const colours = { R: card.red, Y: card.yellow, '.': '#fff' };
  g.lineWidth = 1;
  g.strokeStyle = 'rgb(160, 160, 160)';
  for (let i = 0; i < card.board.length; i += 1) {
    const [x, y] = [at(16 + (i % 16) * UNITS.cell), at(48 + Math.floor(i / 16) * UNITS.cell)];
    const side = at(UNITS.cell);
    g.fillStyle = colours[card.board[i]];
    g.fillRect(x, y, side, side);
    g.strokeRect(x + 0.5, y + 0.5, side - 1, side - 1);
  }
  g.strokeStyle = '#000';
  g.strokeRect(at(16) + 0.5, at(48) + 0.5, at(16 * UNITS.cell) - 1, at(16 * UNITS.cell) - 1);
  g.fillStyle = '#000';
  g.textBaseline = 'top';
  g.font = font(15);
  // With readings the lines stand further apart, by the readings' height.
  const readings = card.linesRuby?.some((pieces) => pieces !== '');
  const lineUnits = readings ? 26 : 18;
  card.lines.forEach((line, n) => {
    const pieces = card.linesRuby?.[n] ? card.linesRuby[n].split('\u001f') : null;
    fillWithReadings(g, line, pieces, at(352), at(48 + n * lineUnits), at(15));
  });
  if (!qr) return;
  // Beneath them the QR code, its modules whole pixels, and its text beside it for typing.
  const pixel = Math.max(1, Math.floor(at(150) / (qr.getModuleCount() + 8)));
  paintQr(g, qr, Math.round(at(635) - (pixel * (qr.getModuleCount() + 8)) / 2), at(240), pixel);
  g.fillStyle = '#000';
  g.textBaseline = 'middle';
  g.font = font(14);
  g.fillText(card.text, at(352), at(330));
}

export class ResultCard {
  // hooks: send(line) runs a line on the core (where the picture went).
  constructor(core, hooks) {
    this.core = core;
    this.hooks = hooks;
    this.element = $('result-card');
    this.number = $('card-number');
    this.card = null;
    this.shownGame = null;  // the game whose card was last opened
    this.shownText = null;  // the card as drawn
    this.beneath = [];  // what the card made inert
    for (let n = 1; n <= LARGEST_NUMBER; n += 1) this.number.add(new Option(String(n), String(n)));
    this.drawing = Promise.resolve();
    this.number.addEventListener('change', () => this.draw());
    $('card-save').addEventListener('click', () => this.save());
    $('card-close').addEventListener('click', () => this.close());
    $('card-download').addEventListener('click', () => this.saved($('card-download').download));
    // Keys stay in the card while it shows: Escape closes it, and none plays the game beneath.
    window.addEventListener('keydown', (event) => {
      if (this.element.hidden) return;
      event.stopPropagation();
      if (event.key !== 'Escape') return;
      event.preventDefault();
      this.close();
    }, true);
  }

  // The core's card for today and the number chosen, or null.
  read() {
    const now = new Date();
    return this.core.resultCard(Number(this.number.value), now.getFullYear(), now.getMonth() + 1, now.getDate());
  }

  // After every event: a game that has just ended opens its card, once no message waits; a card that
  // the conversion window changed opens again when the main window is on top; a new game closes it.
  render(state) {
    const card = this.read();
    if (!card || state.main.gameUnderWay) {
      if (!this.element.hidden) this.close();
      return;
    }
    const changed = JSON.stringify(card) !== this.shownText;
    if (!this.element.hidden) {
      if (changed) this.draw();
      this.keepBeneathInert();
      if (!this.element.contains(document.activeElement)) $('card-save').focus();
      return;
    }
    if (state.questionWaiting || state.top !== 'main') return;
    if (card.game !== this.shownGame || changed) this.open(card);
  }

  open(card) {
    this.shownGame = card.game;
    // The picture's own title names the dialog; a screen reader reads the picture's lines.
    this.element.setAttribute('aria-label', card.title);
    setRubyText($('card-number-label'), card.numberLabel, card.numberLabelRuby);
    setRubyText($('card-save'), card.saveLabel, card.saveLabelRuby);
    this.element.hidden = false;
    this.draw();
    this.keepBeneathInert();
    $('card-save').focus();
  }

  draw() {
    this.drawing = this.drawPicture();
    return this.drawing;
  }

  // The picture is drawn once its QR code is made, unless another number was chosen meanwhile.
  async drawPicture() {
    const card = this.read();
    if (!card) return;
    this.card = card;
    const shown = JSON.stringify(card);
    this.shownText = shown;
    $('card-download').hidden = true;
    $('card-text').textContent = card.text || card.refusal;
    $('card-picture').setAttribute('aria-label', card.lines.join('、'));
    const qr = card.text ? await qrCode(card.text) : null;
    if (this.shownText !== shown) return;
    drawCard($('card-picture'), card, qr, PICTURE_SCALE);
    this.element.dataset.text = card.text;
  }

  // Every other part of the page is out of reach while the card shows, as beneath the page's other
  // dialogs; the windows' own render may have given it back.
  keepBeneathInert() {
    for (const element of document.body.children) {
      if (element === this.element || element.inert) continue;
      element.inert = true;
      this.beneath.push(element);
    }
  }

  close() {
    this.element.hidden = true;
    delete this.element.dataset.text;
    for (const element of this.beneath) element.inert = false;
    this.beneath = [];
    $('board').focus();
  }

  // The picture as a PNG file, to the share sheet where the browser shares files, else downloaded.
  async save() {
    await this.drawing;
    const blob = await new Promise((resolve) => $('card-picture').toBlob(resolve, 'image/png'));
    const name = `${this.card.fileStem}_${fileMoment(new Date())}.png`;
    const link = $('card-download');
    URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(blob);
    link.download = name;
    const files = [new File([blob], name, { type: 'image/png' })];
    if (!navigator.canShare?.({ files })) {
      link.click();
      return;
    }
    try {
      await navigator.share({ files, title: this.card.title });
      this.saved(name);
    } catch {
      link.hidden = false;
      link.focus();
    }
  }

  // The status line says where the picture went, as on the desktop.
  saved(name) {
    this.hooks.send(`card-saved saved ${name}`);
  }
}
