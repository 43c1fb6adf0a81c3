// The teaching aids (学習サポート) in the page: the switch from the address, the main window's record,
// equations and end sentence, and the conversion window's count, buttons and judgement. The core
// computes every aid; the page shows what its state says.
import { fillTexts, setHidden, setPhrases, setText } from './layout.js';


const $ = (id) => document.getElementById(id);

// "?aids=1" in the page's address starts with 学習サポート on, for a teacher's bookmark.
export function aidsRequested(search = location.search) {
  return new URLSearchParams(search).get('aids') === '1';
}

// "?code=1234" starts with that class code, so that every tablet of a class rolls the same dice, and
// "?rect=1" with 長方形サイコロ on; the start words of the address: "learning-aids", "class-code 1234",
// "rectangles", any of them or none. A code that is no number of one to four digits is left out, and
// the main window shows no code.
export function startWordsRequested(search = location.search) {
  const params = new URLSearchParams(search);
  const code = params.get('code');
  const words = [];
  if (aidsRequested(search)) words.push('learning-aids');
  if (code !== null && /^[0-9]{1,4}$/.test(code)) words.push(`class-code ${code}`);
  if (params.get('rect') === '1') words.push('rectangles');
  return words.join(' ');
}

// The name of a window's design with or without the aids ("Form1", "Form1Aids").
export function designName(window, aidsShown) {
  return aidsShown ? window + 'Aids' : window;
}

// The names of the controls that a window's design has only with the aids.
function controlsOnlyWithAids(core, window) {
  const plain = core.layout(window, 1).controls;
  return new Set(Object.keys(core.layout(designName(window, true), 1).controls).filter((name) => !(name in plain)));
}

export class MainAids {
  constructor(core) {
    this.core = core;
    this.frame = $('frame2');
    this.list = $('list1');
    this.label8 = $('label8');
    this.printItem = document.querySelector('.menu-items [data-action="kiroku"]');
    // The controls shown only with the aids.
    this.controls = controlsOnlyWithAids(core, 'Form1');
    const design = core.layout(designName('Form1', true), 1);
    fillTexts($('main'), core, design);
    this.list.setAttribute('aria-label', design.controls.List1.spoken);
    // Over the board, above the picture and below the pointer: a finger or click goes to the board.
    this.equations = document.createElement('div');
    this.equations.className = 'equations';
    $('main').append(this.equations);
    this.shownRecord = '';
    this.shownEquations = '';
  }

  // The aids of the main view (`aids` of its state) at the board's place on the page ({scale,
  // originX, originY}).
  render(aids, board) {
    for (const element of [this.frame, this.label8, this.printItem]) setHidden(element, !aids.shown);
    setPhrases(this.label8, aids.label8Phrases);
    this.showRecord(aids.list1);
    this.showEquations(aids.shown ? aids.equations : [], board);
  }

  // The list is made again only when the record changed, and shows its newest line.
  showRecord(lines) {
    const key = JSON.stringify(lines);
    if (key === this.shownRecord) return;
    this.shownRecord = key;
    // Each line in the colour of its side, as on the desktop.
    this.list.replaceChildren(...lines.map(({ red, text }) => {
      const line = document.createElement('div');
      line.className = red ? 'record-line red' : 'record-line yellow';
      line.setAttribute('role', 'listitem');
      line.textContent = text;
      return line;
    }));
    this.list.scrollTop = this.list.scrollHeight;
  }

  // Each square's equation centred in its place, in the page's gothic in bold at the board's scale.
  showEquations(equations, board) {
    const key = JSON.stringify([equations, board.scale, board.originX, board.originY]);
    if (key === this.shownEquations) return;
    this.shownEquations = key;
    this.equations.replaceChildren(...equations.map(({ place, points, text }) => {
      const equation = document.createElement('div');
      equation.className = 'equation';
      const left = Math.round(board.originX + place.left * board.scale);
      const top = Math.round(board.originY + place.top * board.scale);
      Object.assign(equation.style, {
        left: left + 'px', top: top + 'px',
        width: Math.round(board.originX + (place.left + place.width) * board.scale) - left + 'px',
        height: Math.round(board.originY + (place.top + place.height) * board.scale) - top + 'px',
        fontSize: this.core.fontPixels(points, board.scale) + 'px',
      });
      equation.textContent = text;
      return equation;
    }));
  }
}

export class ConversionAids {
  // send(line): runs the event of a line on the core and shows what it changed.
  constructor(core, conversion, send) {
    this.count = $('conv-count');
    this.judgement = $('conv-judgement');
    this.takeBack = [$('command5'), $('command6')];
    this.controls = [this.count, $('command3'), $('command4'), ...this.takeBack, this.judgement];
    fillTexts(conversion, core, core.layout(designName('Form3', true), 1));
    const press = (id, line) => $(id).addEventListener('click', () => send(line));
    press('command3', 'conv check');
    press('command4', 'conv hint');
    press('command5', 'conv undo');
    press('command6', 'conv restart');
  }

  // The aids of the conversion view (`aids` of its state).
  render(aids) {
    for (const control of this.controls) setHidden(control, !aids.shown);
    if (!aids.shown) return;
    setText(this.count, aids.label2);
    setPhrases(this.judgement, aids.label3Phrases);
    for (const button of this.takeBack) {
      if (button.disabled === aids.command5Enabled) button.disabled = !aids.command5Enabled;
    }
  }
}
