// The conversion window on a touch page, made for fingers: it takes the whole screen, its area as large
// as the screen allows, beside the panel of its controls on a screen lying down and above it on one
// held upright, and the controls flow in rows in that panel at a scale of their own, キャンセル apart at
// its end. On a 10-inch tablet the cells come out at 33 to 35 CSS pixels either way; as designed,
// under its buttons, they would be 22.
import { applyChromeFonts, placeControls, TITLE_BAR_TWIPS } from './layout.js';
import { TOUCH_TARGET_PX } from './input.js';

// The controls' scale, CSS pixels per twip: the design size (9-point texts of 12 pixels) at least, and
// half as large again at most, which a tablet gives; smaller only where the panel could not hold them.
const LEAST_SCALE = 1 / 15;
const MOST_SCALE = 1.5 / 15;
const FLOOR_SCALE = 0.75 / 15;
const FINGER_CELL_PX = 32;  // the least cell that a finger of a child hits, where the screen has room
const PANEL_PAD_PX = 8;  // round the panel's rows, and between the controls of a row
// The narrowest panel beside the area, in twips at the controls' scale: two buttons of a row, たしかめる
// and ヒント, side by side.
const PANEL_TWIPS = 1455 + 1095 + 300;
const JUDGEMENT_LINES = 3;  // that the judgement keeps room for beneath the area: a long ヒント
const FRAME_PX = 2;  // the window's border, outside its client

// The twips of the conversion area's drawing with the margin round it that the window gives it: the
// area of `areaCells` a side from its origin, and as much again beyond its frame.
function areaExtent(constants, areaCells) {
  const { origin, pitch } = constants.conversionArea;
  return 2 * origin + pitch * areaCells;
}

// Lays the window out for fingers over the whole viewport ({width, height}). Returns the area's CSS
// pixels per twip and the client's origin on the page.
export function arrangeForFingers(element, core, areaCells, viewport) {
  const extent = areaExtent(core.constants, areaCells);
  const panel = element.querySelector('.conversion-panel');
  const lying = viewport.width > viewport.height;
  let scale = Math.min(MOST_SCALE, Math.max(LEAST_SCALE, Math.min(viewport.width, viewport.height) / extent));
  for (;;) {
    const placed = placeAt(element, core, panel, scale, extent, viewport, lying);
    // Smaller controls where the panel cannot hold them, down to a floor, or where they leave the
    // area's cells under a finger's size, down to their design size.
    const overflows = panel.scrollHeight > panel.clientHeight + 1;
    const cramped = placed.areaScale * core.constants.conversionArea.pitch < FINGER_CELL_PX;
    const floor = overflows ? FLOOR_SCALE : LEAST_SCALE;
    if (!(overflows || cramped) || scale <= floor) return placed;
    scale = Math.max(floor, scale * 0.9);
  }
}

// The window at the controls' `scale`: the title bar and the panel's controls at that scale, the area
// as large as the rest allows.
function placeAt(element, core, panel, scale, extent, viewport, lying) {
  placeControls(element, core, scale);
  applyChromeFonts(element, core, scale);
  // A title bar of a finger's height, for the close box that ends the window at its right.
  const title = Math.max(TOUCH_TARGET_PX, Math.round(TITLE_BAR_TWIPS * scale));
  const width = viewport.width - FRAME_PX;
  const height = viewport.height - FRAME_PX - title;
  // Rows a finger's target apart: the buttons' targets reach above and below them.
  const buttonHeight = Math.round(375 * scale);
  panel.style.setProperty('--panel-row-gap', Math.max(PANEL_PAD_PX, TOUCH_TARGET_PX - buttonHeight) + 'px');
  panel.style.setProperty('--panel-pad', PANEL_PAD_PX + 'px');
  const judgement = panel.querySelector('.judgement');
  const apart = panel.querySelector('.panel-apart');
  const room = (name, px) => panel.style.setProperty(name, px + 'px');
  room('--judgement-room', 0);
  room('--apart-room', 0);
  let areaScale;
  if (lying) {
    const narrowest = Math.round(PANEL_TWIPS * scale) + 2 * PANEL_PAD_PX;
    areaScale = Math.min(height, width - narrowest) / extent;
    const side = Math.round(extent * areaScale);
    place(panel, { left: side, top: 0, width: width - side, height });
    // The judgement, or without it the gap before キャンセル, takes the room that the panel's rows
    // leave, so that キャンセル stands at its foot.
    const last = panel.lastElementChild;
    const left = panel.clientHeight - PANEL_PAD_PX - (last.offsetTop + last.offsetHeight);
    if (left > 0 && !judgement.hidden) room('--judgement-room', judgement.offsetHeight + left);
    else if (left > 0) room('--apart-room', apart.offsetHeight + left);
  } else {
    const style = getComputedStyle(judgement);
    room('--judgement-room', Math.ceil((parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.3) * JUDGEMENT_LINES));
    place(panel, { left: 0, top: 0, width, height: null });
    const needed = panel.offsetHeight;
    areaScale = Math.min(width, height - needed) / extent;
    const side = Math.round(extent * areaScale);
    place(panel, { left: 0, top: side, width, height: height - side });
  }
  Object.assign(element.style, { left: '0px', top: '0px', width: width + 'px', height: height + title + 'px' });
  element.querySelector(':scope > .title-bar').style.height = title + 'px';
  Object.assign(element.querySelector(':scope > .client').style, {
    left: '0px', top: title + 'px', width: width + 'px', height: height + 'px',
  });
  return { areaScale, controlScale: scale, origin: { x: 1, y: 1 + title } };
}

function place(element, { left, top, width, height }) {
  Object.assign(element.style, {
    left: left + 'px', top: top + 'px', width: width + 'px', height: height === null ? 'auto' : height + 'px',
  });
}
