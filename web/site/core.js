// The game's core in WebAssembly: its events as lines of text, its windows' state and drawings as data.
import createPorukanoCore from './porukano-core.mjs';

// Loads the module; `shell` receives the core's calls to the outside world (setTimer(tick, ms) and
// postFinalDieTick(tick) with the line that plays the tick, ask, tell, print, endProgram).
export async function loadCore(shell) {
  const module = await createPorukanoCore({ shell });
  const f = (name) => module['_porukano_' + name];
  const call = (name) => (...args) => f(name)(...args);

  const palette = [];
  for (let i = 0; i < 16; i++) {
    palette.push('#' + f('palette')(i).toString(16).padStart(6, '0'));
  }
  const colourOf = (value) => '#' + Math.round(value).toString(16).padStart(6, '0');
  const faces = {
    pipRadius: f('face_measure')(0),
    cornerShare: f('face_measure')(1),
    rimShare: f('face_measure')(2),
    rimColour: colourOf(f('face_measure')(3)),
    pipColour: colourOf(f('face_measure')(4)),
    pips: [],
  };
  for (let face = 0; face <= 6; face++) {
    const pips = [];
    for (let p = 0; p < f('face_pips')(face); p++) {
      pips.push([f('face_pip')(face, p, 0), f('face_pip')(face, p, 1)]);
    }
    faces.pips.push(pips);
  }

  // Events, as lines of text (base/event_text.h), and for tests the values that the random source
  // hands out next. send returns why the core refused the line, or '' when it took its event.
  const events = {
    send: (line) => module.ccall('porukano_event', 'string', ['string'], [line]),
    queueRandom: call('queue_random'),
  };
  let stateText = null;  // the state as the core wrote it since the last event, or null
  const core = {
    palette,
    faces,
    constants: JSON.parse(module.UTF8ToString(f('constants')())),
    // The start words divided by blanks ('learning-aids rectangles', or none); returns why they were
    // refused, or ''.
    splashLoad: (words) => module.ccall('porukano_splash_load', 'string', ['string'], [words]),
    mainWindowLoad: call('main_window_load'),
    // Why a line is no event's line as this core reads it, or '' when it is one; nothing happens.
    checkLine: (line) => module.ccall('porukano_check_line', 'string', ['string'], [line]),
    // Every window's state as JSON (see web/core_bindings.cpp for its fields), read once after an event.
    stateText() {
      stateText ??= module.UTF8ToString(f('state')());
      return stateText;
    },
    state: () => JSON.parse(core.stateText()),
    // The rectangles that paint what a surface drew after the first `drawnBefore`, in the device pixels
    // of `transform` ({scale, offsetX, offsetY}): [left, top, right, bottom, palette index]...
    pixels(surface, drawnBefore, transform) {
      const at = f('pixels')(surface, drawnBefore, transform.scale, transform.offsetX, transform.offsetY) / 4;
      return module.HEAP32.slice(at, at + f('pixels_size')() * 5);
    },
    // A shape control's pixels: shown, then interior, top, bottom, left and right as left, top, right, bottom.
    shapePixels(shape, transform, penTwips = 15) {
      const at = f('shape_pixels')(shape.left, shape.top, shape.width, shape.height, transform.scale,
        transform.offsetX, transform.offsetY, penTwips) / 4;
      return module.HEAP32.slice(at, at + 21);
    },
    // All that a move of the pointer changes, as text: [shown, left, top, width, height] of the main
    // window's preview square, [shown, opaque, left, top, width, height] of the conversion window's
    // shape, and [column, row] of the cell the pointer was over last on the board.
    shapes() {
      const at = f('shapes')() / 8;
      return Array.from(module.HEAPF64.subarray(at, at + 13)).join();
    },
    // A window's design (its name as the core has it, "Form1", ...) at `scale` CSS pixels per twip.
    layout: (window, scale) => JSON.parse(module.UTF8ToString(
      module.ccall('porukano_layout', 'number', ['string', 'number'], [window, scale]))),
    fontPixels: call('font_pixels'),
    // The class's view of the code for the page at `site` (its address without the query): {title, code,
    // address, sentence}, or {} without a code.
    classView: (site) => JSON.parse(module.UTF8ToString(module.ccall('porukano_class_view', 'number', ['string'], [site]))),
    // The page 印刷 画面１ would print now, as surface constants.surfaces.screen1Page: {title, width,
    // height} in twips.
    screen1Page: () => JSON.parse(module.UTF8ToString(f('screen1_page')())),
    // The last ended game's result card dated year-month-day with 出席番号 `number` (core_bindings.cpp),
    // or null while no game has given one.
    resultCard: (number, year, month, day) => {
      const text = module.UTF8ToString(module.ccall('porukano_result_card', 'number', ['number', 'number', 'number', 'number'],
        [number, year, month, day]));
      return text ? JSON.parse(text) : null;
    },
    // What a card's text holds, read by the core's decoder of the teacher's table.
    readResult: (text) => JSON.parse(module.ccall('porukano_read_result', 'string', ['string'], [String(text)])),
  };
  for (const [name, event] of Object.entries({ ...events, splashLoad: core.splashLoad, mainWindowLoad: core.mainWindowLoad })) {
    core[name] = (...args) => {
      stateText = null;
      return event(...args);
    };
  }
  return core;
}
