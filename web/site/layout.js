// Windows laid out in twips and scaled together: places, sizes and fonts of their controls.
import { roundHalfAway } from './replay.js';

const TWIPS_PER_POINT = 20;
// The main window's menu bar and a dialog's title bar, in twips at design size (21 and 22 pixels).
export const MENU_BAR_TWIPS = 315;
export const TITLE_BAR_TWIPS = 330;

const FAMILIES = { gothic: 'var(--gothic)', rounded: 'var(--rounded)' };

// A font of `points` drawn at `scale` CSS pixels per twip, in whole pixels as on the desktop.
export function fontPixels(points, scale) {
  return Math.max(1, roundHalfAway(points * TWIPS_PER_POINT * scale));
}

function applyFont(element, scale) {
  const [face, points, ...styles] = element.dataset.font.split(' ');
  element.style.fontFamily = FAMILIES[face];
  element.style.fontSize = fontPixels(Number(points), scale) + 'px';
  element.style.fontWeight = styles.includes('bold') ? 'bold' : 'normal';
  element.style.fontStyle = styles.includes('italic') ? 'italic' : 'normal';
}

// Puts every control under `root` at its twips place in its parent, with edges rounded to whole
// pixels so that neighbouring controls meet as at design size.
export function placeControls(root, scale) {
  for (const element of root.querySelectorAll('[data-twips]')) {
    const [left, top, width, height] = element.dataset.twips.split(' ').map(Number);
    const x = roundHalfAway(left * scale);
    const y = roundHalfAway(top * scale);
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = roundHalfAway((left + width) * scale) - x + 'px';
    element.style.height = roundHalfAway((top + height) * scale) - y + 'px';
  }
  for (const element of [root, ...root.querySelectorAll('[data-font]')]) {
    if (element.dataset.font) applyFont(element, scale);
  }
}

// The design size of a window's client area in twips, from its data-design="width height".
export function designOf(element) {
  const [width, height] = element.dataset.design.split(' ').map(Number);
  return { width, height };
}

// Places a window with a title bar (or none) and its client area at `scale` CSS pixels per twip,
// its outer top-left at (left, top) in CSS pixels; returns the client's origin on the page.
export function placeWindow(element, scale, left, top, titleBar) {
  const design = designOf(element);
  const client = element.querySelector(':scope > .client');
  const titleHeight = titleBar ? roundHalfAway(TITLE_BAR_TWIPS * scale) : 0;
  const width = roundHalfAway(design.width * scale);
  const height = roundHalfAway(design.height * scale);
  Object.assign(element.style, {
    left: left + 'px', top: top + 'px', width: width + 'px', height: titleHeight + height + 'px',
  });
  const bar = element.querySelector(':scope > .title-bar');
  if (bar) bar.style.height = titleHeight + 'px';
  Object.assign(client.style, { left: '0px', top: titleHeight + 'px', width: width + 'px', height: height + 'px' });
  placeControls(element, scale);
  // The border of a dialog lies outside its client, as a window frame does.
  const frame = element.classList.contains('dialog') ? 1 : 0;
  return { x: left + frame, y: top + frame + titleHeight };
}

// The outer size of a window at `scale`, in CSS pixels.
export function windowSize(element, scale, titleBar) {
  const design = designOf(element);
  const frame = element.classList.contains('dialog') ? 2 : 0;
  return {
    width: roundHalfAway(design.width * scale) + frame,
    height: roundHalfAway(design.height * scale) + (titleBar ? roundHalfAway(TITLE_BAR_TWIPS * scale) : 0) + frame,
  };
}
