// A printed page: the page's drawing as a vector picture at its true size (1440 twips to the inch),
// shown on paper only, then the browser's print. Nothing in the game changes.
import { FILL, LINE, PRINTED_PAGE, RECT } from './core.js';
import { PEN_TWIPS } from './replay.js';

const SVG = 'http://www.w3.org/2000/svg';

function rect(svg, x1, y1, x2, y2, colour) {
  const r = document.createElementNS(SVG, 'rect');
  r.setAttribute('x', Math.min(x1, x2));
  r.setAttribute('y', Math.min(y1, y2));
  r.setAttribute('width', Math.abs(x2 - x1));
  r.setAttribute('height', Math.abs(y2 - y1));
  r.setAttribute('fill', colour);
  svg.append(r);
}

// A line of the pen's width centred on its coordinates, with square caps, as on the screen.
function line(svg, x1, y1, x2, y2, colour) {
  const half = PEN_TWIPS / 2;
  if (x1 === x2 || y1 === y2) {
    rect(svg, Math.min(x1, x2) - half, Math.min(y1, y2) - half, Math.max(x1, x2) + half, Math.max(y1, y2) + half, colour);
    return;
  }
  const l = document.createElementNS(SVG, 'line');
  for (const [name, value] of [['x1', x1], ['y1', y1], ['x2', x2], ['y2', y2]]) l.setAttribute(name, value);
  l.setAttribute('stroke', colour);
  l.setAttribute('stroke-width', PEN_TWIPS);
  l.setAttribute('stroke-linecap', 'square');
  svg.append(l);
}

// The page as an SVG element of width × height twips.
export function pagePicture(ops, width, height, palette) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('width', width / 1440 + 'in');
  svg.setAttribute('height', height / 1440 + 'in');
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('shape-rendering', 'crispEdges');
  for (let i = 0; i + 5 < ops.length; i += 6) {
    const [kind, x1, y1, x2, y2] = [ops[i], ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4]];
    const colour = palette[ops[i + 5] & 15];
    if (kind === FILL) rect(svg, x1, y1, x2, y2, colour);
    if (kind === LINE) line(svg, x1, y1, x2, y2, colour);
    if (kind === RECT) {
      line(svg, x1, y1, x2, y1, colour);
      line(svg, x1, y2, x2, y2, colour);
      line(svg, x1, y1, x1, y2, colour);
      line(svg, x2, y1, x2, y2, colour);
    }
  }
  return svg;
}

// Puts the core's last page into the print-only part of the page and prints it once the present
// event is over; the print dialog holds the page, the game's timers wait meanwhile.
export function printPage(core, title, width, height) {
  const holder = document.getElementById('print-page');
  holder.replaceChildren(pagePicture(core.drawing(PRINTED_PAGE, 0), width, height, core.palette));
  holder.dataset.title = title;
  setTimeout(() => {
    const pageTitle = document.title;
    // The title names the file when the page is saved as a PDF.
    document.title = `ポルカノ ${title}`;
    window.print();
    document.title = pageTitle;
  }, 0);
}
