// Where the main window's parts go in the browser's window. On a screen lying down, the window as
// designed, scaled to fit and centred. On a screen taller than wide, its parts move as whole groups:
// the board across the width at the top, and below it in rows the die and the status line, the areas
// and 強制終了, the large die face and the thumbnails, at a scale of their own. The drawing stays in the
// core's twips: each group's part of it is drawn through a transform of its own, clipped to the group.
import { MENU_BAR_TWIPS } from './layout.js';

const MARGIN_TWIPS = 120;  // round the rows under the board, and between them
const GAP_TWIPS = 60;      // between the groups of a row

// The groups of controls, named by the core's table of the main window's design.
const GROUPS = {
  die: ['Image1'],
  status: ['Label1'],
  areas: ['Label4', 'Label6', 'Label5', 'Label7'],
  quit: ['Command1'],
  dice: ['Image2', 'Frame1'],
  kept0: ['Label2(0)'],
  kept1: ['Label2(1)'],
  kept2: ['Label2(2)'],
  record: ['Frame2', 'Label8'],  // with the teaching aids
};
const KEPT = ['kept0', 'kept1', 'kept2'];

// Ways of putting the groups in rows under the board, and in a column beside the rows (`side`); the
// one that leaves the board the larger, then the controls the larger, is taken: the first suits a
// tablet, the second a phone, the third a tablet with the used dice shown, a tall panel.
const UPRIGHT_PLANS = [
  { rows: [['die', 'status'], ['areas', 'quit'], ['dice', ...KEPT]], side: ['record'] },
  { rows: [['status'], ['die', 'quit'], ['areas'], ['dice', 'kept0'], ['kept1', 'kept2'], ['record']], side: [] },
  { rows: [['die', 'status'], ['areas', 'quit'], KEPT], side: ['dice', 'record'] },
];

function union(rectangles) {
  const left = Math.min(...rectangles.map((r) => r.left));
  const top = Math.min(...rectangles.map((r) => r.top));
  return {
    left, top,
    width: Math.max(...rectangles.map((r) => r.left + r.width)) - left,
    height: Math.max(...rectangles.map((r) => r.top + r.height)) - top,
  };
}

// Each group's rectangle in twips of the client area, as designed; hidden controls take no room and
// a group with none shown is left out. A thumbnail goes with its caption, and the three are made
// alike, their captions' room above the frames as the highest needs, so that a row keeps their
// frames in line.
function groupRegions(design, constants, shown) {
  const place = (name) => {
    const c = design.controls[name];
    return { left: c.x, top: c.y, width: c.width, height: c.height };
  };
  const regions = {};
  for (const [group, names] of Object.entries(GROUPS)) {
    const visible = names.filter(shown);
    if (visible.length) regions[group] = union(visible.map(place));
  }
  const pen = constants.penTwips;
  const frames = KEPT.map((_, k) => constants.keptScreenFrames[k]);
  const lead = Math.max(...KEPT.map((group, k) => frames[k].top - regions[group].top));
  KEPT.forEach((group, k) => {
    const f = frames[k];
    const caption = regions[group];
    regions[group] = union([caption, { left: f.left, top: f.top - lead, width: f.width + pen, height: f.height + lead + pen }]);
  });
  return regions;
}

// The rows under the board and the column beside them: each group's place in twips of the sheet they
// make, and its size.
function sheetOf({ rows, side }, regions) {
  const laid = [];
  let height = MARGIN_TWIPS;
  let width = 0;
  for (const row of rows) {
    const groups = row.filter((group) => regions[group]);
    if (!groups.length) continue;
    const rowWidth = groups.reduce((sum, g) => sum + regions[g].width, 0) + GAP_TWIPS * (groups.length - 1);
    const rowHeight = Math.max(...groups.map((g) => regions[g].height));
    laid.push({ groups, rowWidth, rowHeight, top: height });
    width = Math.max(width, rowWidth);
    height += rowHeight + MARGIN_TWIPS;
  }
  const places = {};
  for (const { groups, rowWidth, rowHeight, top } of laid) {
    let x = MARGIN_TWIPS + (width - rowWidth) / 2;
    for (const g of groups) {
      places[g] = { x, y: top + (rowHeight - regions[g].height) / 2 };
      x += regions[g].width + GAP_TWIPS;
    }
  }
  let sideTop = MARGIN_TWIPS;
  let sideWidth = 0;
  for (const g of side.filter((group) => regions[group])) {
    places[g] = { x: MARGIN_TWIPS + width + GAP_TWIPS, y: sideTop };
    sideTop += regions[g].height + MARGIN_TWIPS;
    sideWidth = Math.max(sideWidth, GAP_TWIPS + regions[g].width);
  }
  return { places, width: width + sideWidth + 2 * MARGIN_TWIPS, height: Math.max(height, sideTop) };
}

// The board's and the controls' scales for a sheet under the board: the board across the width and
// the controls as large as the rest allows, but not below their design size while the board can give
// room; a narrow screen keeps them as large as its width allows.
function uprightScales(width, height, board, sheet, designScale) {
  const widest = width / sheet.width;
  let boardScale = width / board.width;
  const rows = sheet.height + MENU_BAR_TWIPS;
  let scale = Math.min(widest, (height - board.height * boardScale) / rows);
  const least = Math.min(widest, designScale);
  if (scale < least) {
    scale = least;
    boardScale = Math.max(scale, (height - rows * scale) / board.height);
  }
  return { boardScale, scale };
}

// The scale at which the window as designed, with its menu bar, fits width × height CSS pixels.
export function fitScale(width, height, client) {
  return Math.min(width / client.width, height / (client.height + MENU_BAR_TWIPS));
}

function landscape(width, height, client) {
  const scale = fitScale(width, height, client);
  const left = Math.floor((width - client.width * scale) / 2);
  const top = Math.floor((height - (client.height + MENU_BAR_TWIPS) * scale) / 2);
  const menuHeight = Math.round(MENU_BAR_TWIPS * scale);
  const origin = { x: left, y: top + menuHeight };
  return {
    upright: false, scale, dialogScale: scale,
    menu: { left, top, width: Math.round(client.width * scale), height: menuHeight },
    client: { left, top: origin.y, width: Math.round(client.width * scale), height: Math.round(client.height * scale) },
    board: { scale, originX: origin.x, originY: origin.y },
    drawing: [{ scale, originX: origin.x, originY: origin.y, clip: null }],
    shift: () => ({ dx: 0, dy: 0 }),
    groupOrigin: () => origin,
  };
}

function upright(width, height, design, constants, shown) {
  const regions = groupRegions(design, constants, shown);
  const frame = constants.boardFrame;
  // The board with the margin round its frame that it has in the window.
  const board = { left: 0, top: 0, width: frame.left * 2 + frame.width, height: frame.top * 2 + frame.height };
  const better = (a, b) => (Math.abs(a.boardScale - b.boardScale) > 1e-9 ? a.boardScale > b.boardScale : a.scale > b.scale);
  let best = null;
  for (const arrangement of UPRIGHT_PLANS) {
    const sheet = sheetOf(arrangement, regions);
    const plan = { sheet, ...uprightScales(width, height, board, sheet, constants.designScale) };
    if (!best || better(plan, best)) best = plan;
  }
  const { sheet, boardScale, scale } = best;
  const menuHeight = Math.round(MENU_BAR_TWIPS * scale);
  const boardPixels = Math.round(board.height * boardScale);
  const sheetPixels = Math.round(sheet.height * scale);
  const top = Math.max(0, Math.floor((height - menuHeight - boardPixels - sheetPixels) / 2));
  const client = { left: 0, top: top + menuHeight, width, height: boardPixels + sheetPixels };
  const boardLeft = Math.floor((width - board.width * boardScale) / 2);
  const sheetLeft = Math.floor((width - sheet.width * scale) / 2);
  const sheetTop = client.top + boardPixels;

  // Each group's top-left corner on the page in whole pixels, and where its twips (0, 0) lie.
  const corners = {};
  const origins = {};
  for (const [group, at] of Object.entries(sheet.places)) {
    const r = regions[group];
    corners[group] = { x: sheetLeft + Math.round(at.x * scale), y: sheetTop + Math.round(at.y * scale) };
    origins[group] = { x: corners[group].x - r.left * scale, y: corners[group].y - r.top * scale };
  }
  const groupOf = {};
  for (const [group, names] of Object.entries(GROUPS)) for (const name of names) groupOf[name] = group;
  const clipOf = (group) => {
    const r = regions[group];
    const c = corners[group];
    return { left: c.x, top: c.y, right: c.x + Math.round(r.width * scale), bottom: c.y + Math.round(r.height * scale) };
  };
  return {
    upright: true, scale, dialogScale: boardScale,
    menu: { left: 0, top, width, height: menuHeight },
    client,
    board: { scale: boardScale, originX: boardLeft, originY: client.top },
    drawing: [
      {
        scale: boardScale, originX: boardLeft, originY: client.top,
        clip: { left: boardLeft, top: client.top, right: boardLeft + boardPixels, bottom: client.top + boardPixels },
      },
      ...KEPT.map((group) => ({ scale, originX: origins[group].x, originY: origins[group].y, clip: clipOf(group) })),
    ],
    // How far a control of the client area moves from its place as designed, in whole pixels.
    shift(name) {
      const group = groupOf[name];
      if (!corners[group]) return { dx: 0, dy: 0 };
      const r = regions[group];
      return {
        dx: corners[group].x - client.left - Math.round(r.left * scale),
        dy: corners[group].y - client.top - Math.round(r.top * scale),
      };
    },
    groupOrigin: (k) => origins[KEPT[k]],
  };
}

// The arrangement of the main window in a browser window of width × height CSS pixels. design: the
// core's design of Form1 at one pixel to the twip; shown(name): whether that control shows now.
export function arrangeMain(width, height, design, constants, shown) {
  return height > width ? upright(width, height, design, constants, shown) : landscape(width, height, design);
}

// The rectangle of caption k and its thumbnail on the page, where a finger opens the popup.
export function keptScreenTarget(arrangement, design, constants, k) {
  const caption = design.controls[`Label2(${k})`];
  const r = union([{ left: caption.x, top: caption.y, width: caption.width, height: caption.height },
    constants.keptScreenFrames[k]]);
  const origin = arrangement.groupOrigin(k);
  const scale = arrangement.scale;
  return {
    left: Math.round(origin.x + r.left * scale), top: Math.round(origin.y + r.top * scale),
    width: Math.round(r.width * scale), height: Math.round(r.height * scale),
  };
}
