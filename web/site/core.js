// The game's core in WebAssembly: its events as functions, its windows' state and drawings as data.
import createPorukanoCore from './porukano-core.mjs';

// The kinds of drawing operation, as the core numbers them.
export const LINE = 0;
export const RECT = 1;
export const FILL = 2;

// Surfaces whose drawing the core keeps.
export const MAIN_CANVAS = 0;
export const CONVERSION_CANVAS = 1;
export const PRINTED_PAGE = 2;

// Mouse buttons, as the core numbers them.
export const LEFT = 0;
export const RIGHT = 1;
export const MIDDLE = 2;

// Loads the module; `shell` receives the core's calls to the outside world (setTimer,
// postFinalDieTick, millisecondsSinceMidnight, ask, tell, print, endProgram).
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

  return {
    palette,
    faces,
    splashLoad: call('splash_load'),
    mainWindowLoad: call('main_window_load'),
    // Every window's state: see web/core_bindings.cpp for its fields.
    state: () => JSON.parse(module.UTF8ToString(f('state')())),
    // The operations of a surface drawn after the first `drawnBefore`: [kind, x1, y1, x2, y2, colour]...
    drawing(surface, drawnBefore) {
      const at = f('drawing')(surface, drawnBefore) / 8;
      const count = f('drawing_size')();
      return module.HEAPF64.slice(at, at + count * 6);
    },
    pageDrawn: call('page_drawn'),
    newGame: call('new_game'),
    openSettings: call('open_settings'),
    quitMenu: call('quit_menu'),
    printMenu: call('print_menu'),
    clickDie: call('click_die'),
    clickQuitButton: call('click_quit_button'),
    mousePress: call('mouse_press'),
    mouseMove: call('mouse_move'),
    captionPress: call('caption_press'),
    tick: call('tick'),
    finalDieTick: call('final_die_tick'),
    answer: (ok) => f('answer')(ok ? 1 : 0),
    popup: call('popup'),
    convPress: call('conv_press'),
    convMove: call('conv_move'),
    convRelease: call('conv_release'),
    convPrint: call('conv_print'),
    convCancel: call('conv_cancel'),
    convClose: call('conv_close'),
    setOption1: call('set_option1'),
    setCombo: (which, text) => module.ccall('porukano_set_combo', null, ['number', 'string'], [which, text]),
    setCheck: (dankai, on) => f('set_check')(dankai, on ? 1 : 0),
    settingsOk: call('settings_ok'),
    queueRandom: call('queue_random'),
  };
}
