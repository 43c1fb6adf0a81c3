// The class's view of the code for the projector: the code large, the QR code of this page's address
// with the code (qrcode-generator, an npm package the site carries), and the address, over the whole
// page; 授業コード on the main window opens it, its close box, Escape or a click on it closes it.
import { setRubyText } from './layout.js';

const $ = (id) => document.getElementById(id);

// The QR code of `text` (qrcode-generator): its modules and whether each is dark.
export async function qrCode(text) {
  const { default: qrcode } = await import('./qrcode/qrcode.mjs');
  const qr = qrcode(0, 'M');
  qr.addData(text);
  qr.make();
  return qr;
}

// Paints a QR code with its top-left at (left, top), each module `pixel` canvas pixels wide, within the
// white border of four modules that a camera needs.
export function paintQr(g, qr, left, top, pixel) {
  const modules = qr.getModuleCount() + 8;
  g.fillStyle = '#fff';
  g.fillRect(left, top, pixel * modules, pixel * modules);
  g.fillStyle = '#000';
  for (let row = 0; row < qr.getModuleCount(); row += 1) {
    for (let column = 0; column < qr.getModuleCount(); column += 1) {
      if (qr.isDark(row, column)) g.fillRect(left + (column + 4) * pixel, top + (row + 4) * pixel, pixel, pixel);
    }
  }
}

// The QR code of `text` on the canvas, each module a whole number of device pixels as large as `side`
// CSS pixels allow.
async function drawQr(canvas, text, side) {
  const qr = await qrCode(text);
  const modules = qr.getModuleCount() + 8;
  const ratio = window.devicePixelRatio || 1;
  const pixel = Math.max(1, Math.floor((side * ratio) / modules));
  canvas.width = canvas.height = pixel * modules;
  canvas.style.width = canvas.style.height = (pixel * modules) / ratio + 'px';
  paintQr(canvas.getContext('2d'), qr, 0, 0, pixel);
}

export class Projector {
  constructor(core) {
    this.core = core;
    this.element = $('projector');
    const opener = $('label9');
    opener.addEventListener('click', () => this.open());
    opener.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      this.open();
    });
    this.element.addEventListener('click', () => this.close());
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !this.element.hidden) this.close();
    });
  }

  // This page's own address, without its query: tablets open the same site with the code.
  async open() {
    const view = this.core.classView(location.origin + location.pathname);
    if (!view.code) return;
    setRubyText($('projector-title'), view.title, view.titleRuby);
    $('projector-digits').textContent = view.code;
    $('projector-sentence').textContent = view.sentence;
    $('projector-address').textContent = view.address;
    this.element.hidden = false;
    await drawQr($('projector-qr'), view.address, Math.min(window.innerWidth / 2, window.innerHeight * 0.7) * 0.9);
    this.element.dataset.address = view.address;
    $('projector-close').focus();
  }

  close() {
    this.element.hidden = true;
    delete this.element.dataset.address;
    $('label9').focus();
  }
}
