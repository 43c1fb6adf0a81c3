// Where the main window's parts go in the browser's window. On a screen lying down, the window as
// designed, scaled to fit and centred. On a screen taller than wide, its parts move as whole groups:
// the board across the width at the top, and below it in rows the die and the status line, the areas
// and 強制終了, the large die face and the thumbnails, at a scale of their own; with the teaching aids on
// a screen lying down that the wide design would leave half grey, the board takes the screen's height
// and the groups stand in rows beside it. The drawing stays in the core's twips: each group's part of
// it is drawn through a transform of its own, clipped to the group.
import { MENU_BAR_TWIPS } from './layout.js';

const MARGIN_TWIPS = 120;  // round the rows under the board, and between them
const GAP_TWIPS = 60;      // between the groups of a row

// The groups of controls, named by the core's table of the main window's design.
const GROUPS = {
  die: ['Image1'],
  status: ['Label1'],
  areas: ['Label4', 'Label6', 'Label5', 'Label7'],
  quit: ['Command1', 'Label9'],  // 授業コード while a class code is set
  dice: ['Image2', 'Turn', 'Frame1'],  // 90°回転 only in a game of rectangles
  kept0: ['Label2(0)'],
  kept1: ['Label2(1)'],
  kept2: ['Label2(2)'],
  record: ['Frame2', 'Label8'],  // with the teaching aids
};
const KEPT = ['kept0', 'kept1', 'kept2'];

// Ways of putting the groups in rows under the board, and in a column beside the rows (`side`); the
// one that leaves the board the larger, then the controls the larger, is taken: the first suits a
// tablet, the second a phone, the third a tablet with the used dice shown, a tall panel. The fourth
// is for a phone with the teaching aids, whose record and sentences are read: closer rows that keep
// the controls at their design size, the three thumbnails in one row. `margin`: round the rows and
// between them, in twips.
const UPRIGHT_PLANS = [
  { rows: [['die', 'status'], ['areas', 'quit'], ['dice', ...KEPT]], side: ['record'] },
  { rows: [['status'], ['die', 'quit'], ['areas'], ['dice', 'kept0'], ['kept1', 'kept2'], ['record']], side: [] },
  { rows: [['die', 'status'], ['areas', 'quit'], KEPT], side: ['dice', 'record'] },
  { rows: [['status'], ['die', 'quit', 'dice'], ['areas'], KEPT, ['record']], side: [], margin: 60, aids: true },
];
// With the teaching aids on a screen lying down whose height the wide design leaves grey: the board the
// height of the screen, the rest in rows beside it.
const BESIDE_PLAN = { rows: [['die', 'status'], ['areas', 'quit'], KEPT, ['dice', 'record']], side: [] };
const DESIGN_SHARE = 0.9;  // of the screen's height that the design must fill, else the aids go beside
// The record's frame at its shortest, in twips: its title and five lines of the list.
const RECORD_LEAST_TWIPS = 1500;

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

// The regions with the record `shorter` twips shorter than designed, its frame and list losing that
// much and the sentence under them rising by it.
function withRecordShorter(regions, shorter) {
  if (!regions.record) return regions;
  return { ...regions, record: { ...regions.record, height: regions.record.height - shorter } };
}

// How much shorter than designed the record may be: down to its frame's least.
function recordGive(design, regions) {
  return regions.record ? Math.max(0, design.controls.Frame2.height - RECORD_LEAST_TWIPS) : 0;
}

// The rows under the board and the column beside them: each group's place in twips of the sheet they
// make, and its size.
function sheetOf({ rows, side, margin = MARGIN_TWIPS }, regions) {
  const laid = [];
  let height = margin;
  let width = 0;
  for (const row of rows) {
    const groups = row.filter((group) => regions[group]);
    if (!groups.length) continue;
    const rowWidth = groups.reduce((sum, g) => sum + regions[g].width, 0) + GAP_TWIPS * (groups.length - 1);
    const rowHeight = Math.max(...groups.map((g) => regions[g].height));
    laid.push({ groups, rowWidth, rowHeight, top: height });
    width = Math.max(width, rowWidth);
    height += rowHeight + margin;
  }
  const places = {};
  for (const { groups, rowWidth, rowHeight, top } of laid) {
    let x = margin + (width - rowWidth) / 2;
    for (const g of groups) {
      places[g] = { x, y: top + (rowHeight - regions[g].height) / 2 };
      x += regions[g].width + GAP_TWIPS;
    }
  }
  let sideTop = margin;
  let sideWidth = 0;
  for (const g of side.filter((group) => regions[group])) {
    places[g] = { x: margin + width + GAP_TWIPS, y: sideTop };
    sideTop += regions[g].height + margin;
    sideWidth = Math.max(sideWidth, GAP_TWIPS + regions[g].width);
  }
  return { places, width: width + sideWidth + 2 * margin, height: Math.max(height, sideTop) };
}

// The menu bar's height in CSS pixels at `scale`: as designed, and on a touch page at least a
// finger's target (`floor`), so that the targets of its titles do not reach over the board.
function menuPixels(scale, floor) {
  return Math.max(Math.round(MENU_BAR_TWIPS * scale), floor);
}

// The board's and the controls' scales for a sheet under the board: the board across the width and
// the controls as large as the rest allows, but not below their design size while the board can give
// room; a narrow screen keeps them as large as its width allows.
function uprightScales(width, height, board, sheet, designScale, menuFloor) {
  const widest = width / sheet.width;
  let boardScale = width / board.width;
  const rows = sheet.height + MENU_BAR_TWIPS;
  const room = (scale) => height - Math.max(rows * scale, sheet.height * scale + menuFloor);
  let scale = Math.min(widest, (height - board.height * boardScale) / rows,
    (height - menuFloor - board.height * boardScale) / sheet.height);
  const least = Math.min(widest, designScale);
  if (scale < least) {
    scale = least;
    boardScale = Math.max(scale, room(scale) / board.height);
  }
  return { boardScale, scale };
}

// The same for a sheet beside the board: the board the height of the screen, the controls as large as
// the rest of the width allows, but not below their design size while the board can give room.
function besideScales(width, height, board, sheet, designScale, menuFloor) {
  const menuAt = (scale) => Math.max(MENU_BAR_TWIPS * scale, menuFloor);
  const tallest = Math.min(height / (sheet.height + MENU_BAR_TWIPS), (height - menuFloor) / sheet.height);
  const least = Math.min(designScale, tallest);
  let boardScale = Math.max(least, Math.min((height - menuAt(least)) / board.height, (width - sheet.width * least) / board.width));
  const scale = Math.max(least, Math.min((width - board.width * boardScale) / sheet.width, tallest));
  boardScale = Math.min(boardScale, (height - menuAt(scale)) / board.height);
  return { boardScale, scale };
}

// The scale at which the window as designed, with its menu bar, fits width × height CSS pixels.
export function fitScale(width, height, client, menuFloor = 0) {
  return Math.min(width / client.width, height / (client.height + MENU_BAR_TWIPS), (height - menuFloor) / client.height);
}

function landscape(width, height, client, menuFloor) {
  const scale = fitScale(width, height, client, menuFloor);
  const menuHeight = menuPixels(scale, menuFloor);
  const left = Math.floor((width - client.width * scale) / 2);
  const top = Math.floor((height - Math.max((client.height + MENU_BAR_TWIPS) * scale, client.height * scale + menuFloor)) / 2);
  const origin = { x: left, y: top + menuHeight };
  return {
    upright: false, scale, dialogScale: scale,
    menu: { left, top, width: Math.round(client.width * scale), height: menuHeight },
    client: { left, top: origin.y, width: Math.round(client.width * scale), height: Math.round(client.height * scale) },
    board: { scale, originX: origin.x, originY: origin.y },
    drawing: [{ scale, originX: origin.x, originY: origin.y, clip: null }],
    shift: () => ({ dx: 0, dy: 0 }),
    heights: {},
    groupOrigin: () => origin,
  };
}

// With the teaching aids, whose record asks for room, one plan is better than another when it keeps
// the controls at their design size and the other does not; else when it leaves the board the larger,
// then the controls the larger.
function better(a, b, designScale, aids) {
  const reaches = (plan) => plan.scale >= designScale - 1e-9;
  if (aids && reaches(a) !== reaches(b)) return reaches(a);
  return Math.abs(a.boardScale - b.boardScale) > 1e-9 ? a.boardScale > b.boardScale : a.scale > b.scale;
}

// The window's parts as groups: the board, and the sheet of the other groups under it (`beside`
// false) or to its right, each at its scale; the record the height that is left, as designed at most.
function arrangedGroups(width, height, { design, constants, regions, plan, boardScale, scale, menuFloor, beside }) {
  const frame = constants.boardFrame;
  const board = { width: frame.left * 2 + frame.width, height: frame.top * 2 + frame.height };
  const menuHeight = menuPixels(scale, menuFloor);
  const boardPixels = Math.round(board.height * boardScale);
  const give = recordGive(design, regions);
  let sheet = sheetOf(plan, withRecordShorter(regions, give));
  const room = beside ? height - menuHeight : height - menuHeight - boardPixels;
  const shorter = give - Math.max(0, Math.min(give, room / scale - sheet.height));
  const grouped = withRecordShorter(regions, shorter);
  sheet = sheetOf(plan, grouped);
  const sheetPixels = { width: Math.round(sheet.width * scale), height: Math.round(sheet.height * scale) };
  const used = beside ? Math.max(boardPixels, sheetPixels.height) : boardPixels + sheetPixels.height;
  const top = Math.max(0, Math.floor((height - menuHeight - used) / 2));
  const client = { left: 0, top: top + menuHeight, width, height: used };
  const boardLeft = beside ? Math.max(0, Math.floor((width - boardPixels - sheetPixels.width) / 2))
    : Math.floor((width - board.width * boardScale) / 2);
  const sheetLeft = beside ? boardLeft + boardPixels : Math.floor((width - sheet.width * scale) / 2);
  const sheetTop = beside ? client.top : client.top + boardPixels;

  // Each group's top-left corner on the page in whole pixels, and where its twips (0, 0) lie.
  const corners = {};
  const origins = {};
  for (const [group, at] of Object.entries(sheet.places)) {
    const r = grouped[group];
    corners[group] = { x: sheetLeft + Math.round(at.x * scale), y: sheetTop + Math.round(at.y * scale) };
    origins[group] = { x: corners[group].x - r.left * scale, y: corners[group].y - r.top * scale };
  }
  const groupOf = {};
  for (const [group, names] of Object.entries(GROUPS)) for (const name of names) groupOf[name] = group;
  const clipOf = (group) => {
    const r = grouped[group];
    const c = corners[group];
    return { left: c.x, top: c.y, right: c.x + Math.round(r.width * scale), bottom: c.y + Math.round(r.height * scale) };
  };
  // The record's frame and list shorter by as much as the record is, its sentence risen by that.
  const heights = {};
  const risen = { Label8: Math.round(shorter * scale) };
  if (shorter > 0) {
    for (const name of ['Frame2', 'List1']) heights[name] = Math.round((design.controls[name].height - shorter) * scale);
  }
  return {
    upright: !beside, scale, dialogScale: boardScale,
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
      const r = grouped[group];
      return {
        dx: corners[group].x - client.left - Math.round(r.left * scale),
        dy: corners[group].y - client.top - Math.round(r.top * scale) - (risen[name] ?? 0),
      };
    },
    // The heights of the controls that are not as designed, in CSS pixels.
    heights,
    groupOrigin: (k) => origins[KEPT[k]],
  };
}

function upright(width, height, design, constants, shown, menuFloor) {
  const regions = groupRegions(design, constants, shown);
  const frame = constants.boardFrame;
  // The board with the margin round its frame that it has in the window.
  const board = { left: 0, top: 0, width: frame.left * 2 + frame.width, height: frame.top * 2 + frame.height };
  const pick = (grouped) => {
    let best = null;
    for (const plan of UPRIGHT_PLANS.filter((p) => !p.aids || regions.record)) {
      const sheet = sheetOf(plan, grouped);
      const candidate = { plan, ...uprightScales(width, height, board, sheet, constants.designScale, menuFloor) };
      if (!best || better(candidate, best, constants.designScale, !!regions.record)) best = candidate;
    }
    return best;
  };
  // The record as designed, or shorter where no plan keeps the controls at their design size with it
  // on the screen.
  let best = pick(regions);
  const fits = ({ plan, boardScale, scale }) => menuPixels(scale, menuFloor) + board.height * boardScale +
    sheetOf(plan, regions).height * scale <= height + 0.5;
  if (regions.record && (best.scale < constants.designScale - 1e-9 || !fits(best))) {
    best = pick(withRecordShorter(regions, recordGive(design, regions)));
  }
  return arrangedGroups(width, height, { design, constants, regions, menuFloor, beside: false, ...best });
}

// With the aids, a screen lying down whose height the design leaves grey gets the board beside the rest.
function besideIfBetter(width, height, design, constants, shown, menuFloor) {
  const regions = groupRegions(design, constants, shown);
  if (!regions.record) return null;
  const fit = fitScale(width, height, design, menuFloor);
  if ((design.height + MENU_BAR_TWIPS) * fit >= DESIGN_SHARE * height) return null;
  const frame = constants.boardFrame;
  const board = { width: frame.left * 2 + frame.width, height: frame.top * 2 + frame.height };
  const sheet = sheetOf(BESIDE_PLAN, withRecordShorter(regions, recordGive(design, regions)));
  const scales = besideScales(width, height, board, sheet, constants.designScale, menuFloor);
  if (scales.boardScale <= fit) return null;
  return arrangedGroups(width, height, { design, constants, regions, plan: BESIDE_PLAN, menuFloor, beside: true, ...scales });
}

// The arrangement of the main window in a browser window of width × height CSS pixels. design: the
// core's design of Form1 at one pixel to the twip; shown(name): whether that control shows now;
// menuFloor: the least height of the menu bar in CSS pixels (a finger's target on a touch page).
export function arrangeMain(width, height, design, constants, shown, menuFloor = 0) {
  if (height > width) return upright(width, height, design, constants, shown, menuFloor);
  return besideIfBetter(width, height, design, constants, shown, menuFloor) ?? landscape(width, height, design, menuFloor);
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
