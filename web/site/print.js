// A printed page: the page's drawing as a vector picture at its true size (1440 twips to the inch),
// shown on paper only, then the browser's print. Nothing in the game changes.

const SVG = 'http://www.w3.org/2000/svg';
// The core snaps the page to whole twips: one unit of the picture is one twip.
const TWIPS = { scale: 1, offsetX: 0, offsetY: 0 };

// The page as an SVG element of width × height twips, from the rectangles that paint it.
export function pagePicture(fills, width, height, palette) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('width', width / 1440 + 'in');
  svg.setAttribute('height', height / 1440 + 'in');
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('shape-rendering', 'crispEdges');
  for (let i = 0; i + 4 < fills.length; i += 5) {
    const r = document.createElementNS(SVG, 'rect');
    r.setAttribute('x', fills[i]);
    r.setAttribute('y', fills[i + 1]);
    r.setAttribute('width', fills[i + 2] - fills[i]);
    r.setAttribute('height', fills[i + 3] - fills[i + 1]);
    r.setAttribute('fill', palette[fills[i + 4] & 15]);
    svg.append(r);
  }
  return svg;
}

const TWIPS_PER_POINT = 20;

// The page's texts (the record sheet's lines and equations) over its picture: each from the left of its
// box in twips, or centred in it, centred from top to bottom, in black, in the page's gothic face.
export function addPageTexts(svg, texts) {
  for (const { box, points, text, centred } of texts) {
    const t = document.createElementNS(SVG, 'text');
    t.setAttribute('x', centred ? box.left + box.width / 2 : box.left);
    if (centred) t.setAttribute('text-anchor', 'middle');
    t.setAttribute('y', box.top + box.height / 2);
    t.setAttribute('dominant-baseline', 'central');
    t.setAttribute('font-size', points * TWIPS_PER_POINT);
    t.setAttribute('fill', '#000');
    t.style.fontFamily = 'var(--gothic)';
    t.textContent = text;
    svg.append(t);
  }
}

let gamePrinting = false;  // the game's own print has put its page on paper, for the next print
let pageTitle = document.title;

// Puts a page of the core (surface and {title, width, height}) into the print-only part of the page;
// the title names the file when the page is saved as a PDF.
function showOnPaper(core, surface, { title, width, height }) {
  const holder = document.getElementById('print-page');
  const picture = pagePicture(core.pixels(surface, 0, TWIPS), width, height, core.palette);
  if (surface === core.constants.surfaces.printedPage) addPageTexts(picture, core.state().lastPageTexts);
  holder.replaceChildren(picture);
  holder.dataset.title = title;
  pageTitle = document.title;
  document.title = `ポルカノ ${title}`;
}

// Puts the core's last page on paper and prints it once the present event is over; the print dialog
// holds the page, the game's timers wait meanwhile.
export function printPage(core, title, width, height) {
  showOnPaper(core, core.constants.surfaces.printedPage, { title, width, height });
  gamePrinting = true;
  setTimeout(() => window.print(), 0);
}

// The browser's own print (Ctrl+P, share → print) puts 画面１ on paper as 印刷 画面１ does.
export function printWithBrowser(core) {
  window.addEventListener('beforeprint', () => {
    if (!gamePrinting) showOnPaper(core, core.constants.surfaces.screen1Page, core.screen1Page());
    gamePrinting = false;
  });
  window.addEventListener('afterprint', () => { document.title = pageTitle; });
}
