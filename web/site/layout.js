// Windows laid out from the core's table of their design, scaled together: every control's place in
// whole pixels, its font and its text come from the core, so that the page and the desktop agree.

// The main window's menu bar and a dialog's title bar, in twips at design size (21 and 22 pixels).
export const MENU_BAR_TWIPS = 315;
export const TITLE_BAR_TWIPS = 330;

const FAMILIES = { gothic: 'var(--gothic)', rounded: 'var(--rounded)' };

// A text or a hidden state written only when it changes: a write alone makes the browser lay the page
// out again before its next frame.
export function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}
// A sentence of the core's that runs onto a new line only between its phrases (never 「ありま/せん」): each
// phrase unbroken, a break allowed between two, all in one span so that a flex box lays it out as one;
// a line break stays one. The element's text stays the sentence.
export function setPhrases(element, phrases) {
  const key = phrases.join('\u0000');
  if (element.shownPhrases === key) return;
  element.shownPhrases = key;
  delete element.shownRuby;
  const sentence = document.createElement('span');
  for (const phrase of phrases) {
    if (phrase === '\n') {
      sentence.append(phrase);
      continue;
    }
    if (sentence.lastChild && sentence.lastChild.nodeType === Node.ELEMENT_NODE) sentence.append(document.createElement('wbr'));
    const whole = document.createElement('span');
    whole.className = 'phrase';
    whole.textContent = phrase;
    sentence.append(whole);
  }
  element.replaceChildren(sentence);
}
// A text with its readings over it (ふりがな): `pieces` are the core's, base and reading by turns; none
// shows the text itself. A screen reader is given `said` (the readings and the numbers in words) in
// place of what is drawn.
export function setRubyText(element, text, pieces, said = text) {
  const key = pieces?.length ? pieces.join('\u0000') : null;
  if (!key) {
    if (element.shownRuby) delete element.shownRuby;
    else if (element.textContent === text) return;
    element.textContent = text;
    return;
  }
  if (element.shownRuby === key) return;
  element.shownRuby = key;
  delete element.shownPhrases;
  const drawn = document.createElement('span');
  drawn.className = 'with-readings';
  drawn.setAttribute('aria-hidden', 'true');
  for (let i = 0; i < pieces.length; i += 2) {
    const [base, reading] = [pieces[i], pieces[i + 1]];
    if (!reading) {
      drawn.append(base);
      continue;
    }
    const ruby = document.createElement('ruby');
    const rt = document.createElement('rt');
    rt.textContent = reading;
    ruby.append(base, rt);
    drawn.append(ruby);
  }
  const spoken = document.createElement('span');
  spoken.className = 'spoken';
  spoken.textContent = said;
  element.replaceChildren(drawn, spoken);
}
export function setHidden(element, hidden) {
  if (element.hidden !== hidden) element.hidden = hidden;
}

// A control's font from the core's design of it.
export function applyFont(element, control) {
  element.style.fontFamily = FAMILIES[control.face];
  element.style.fontSize = control.fontPixels + 'px';
  element.style.fontWeight = control.bold ? 'bold' : 'normal';
  element.style.fontStyle = control.italic ? 'italic' : 'normal';
}

// The window frame's own texts (menus, title bars, message boxes: data-font="gothic POINTS") at `scale`.
export function applyChromeFonts(root, core, scale) {
  for (const element of [root, ...root.querySelectorAll('[data-font]')]) {
    if (!element.dataset.font) continue;
    element.style.fontFamily = FAMILIES.gothic;
    element.style.fontSize = core.fontPixels(Number(element.dataset.font.split(' ')[1]), scale) + 'px';
  }
}

// The design of a window element (data-design names it) at `scale` CSS pixels per twip.
export function designOf(element, core, scale) {
  return core.layout(element.dataset.design, scale);
}

// Puts every control under a window at its place in its parent; shift(name) moves a control of the
// client area itself by whole pixels ({dx, dy}), where an arrangement moves its group. A control that
// the design lacks (one of the teaching aids, in the window without them) is left where it is.
export function placeControls(root, core, scale, shift = null) {
  const design = designOf(root, core, scale);
  for (const element of root.querySelectorAll('[data-control]')) {
    const control = design.controls[element.dataset.control];
    if (!control) continue;
    const moved = shift && !element.parentElement.closest('[data-control]') ? shift(element.dataset.control) : null;
    Object.assign(element.style, {
      left: control.x + (moved?.dx ?? 0) + 'px', top: control.y + (moved?.dy ?? 0) + 'px',
      width: control.width + 'px', height: control.height + 'px',
    });
    if (control.face) applyFont(element, control);
  }
  applyChromeFonts(root, core, scale);
  return design;
}

// Writes every control's text and tool tip from the design, once: into its [data-text] child, or into
// itself when it has no child elements; and the window's caption in its title bar, its menus' names
// in their titles and items. `design` names another design than the window's own.
export function fillTexts(root, core, design = designOf(root, core, 1)) {
  for (const element of root.querySelectorAll('[data-control]')) {
    const control = design.controls[element.dataset.control];
    if (!control) continue;
    const holder = element.querySelector(':scope > [data-text]') ?? (element.children.length === 0 || element.shownRuby ? element : null);
    if (holder) setRubyText(holder, control.text, control.textRuby, control.textSaid);
    if (control.toolTip) element.title = control.toolTip;
  }
  const caption = root.querySelector(':scope > .title-bar > span');
  if (caption && design.caption) setRubyText(caption, design.caption, design.captionRuby);
  for (const [name, menu] of Object.entries(design.menus)) {
    const entry = root.querySelector(`[data-menu="${name}"] > .menu-title, [data-action="${name}"]`);
    if (entry) setRubyText(entry, menu.text, menu.textRuby);
  }
}

// The page's own texts and the names of its controls without a text, from the core's table of them.
// With ふりがな (`furigana`) the texts carry their readings; the names are said as their readings say.
export function fillPageTexts(core, furigana = false) {
  const { pageTexts: texts, pageTextsRuby: ruby, pageTextsSaid: said } = core.constants;
  for (const element of document.querySelectorAll('[data-page-text]')) {
    const name = element.dataset.pageText;
    setRubyText(element, texts[name], furigana ? ruby[name] : null, said[name]);
  }
  for (const element of document.querySelectorAll('[data-page-label]')) {
    element.setAttribute('aria-label', said[element.dataset.pageLabel]);
  }
}

// Places a window with a title bar (or none) and its client area at `scale` CSS pixels per twip,
// its outer top-left at (left, top) in CSS pixels; returns the client's origin on the page.
export function placeWindow(element, core, scale, left, top, titleBar) {
  const design = placeControls(element, core, scale);
  const client = element.querySelector(':scope > .client');
  const titleHeight = titleBar ? Math.round(TITLE_BAR_TWIPS * scale) : 0;
  const width = Math.round(design.width * scale);
  const height = Math.round(design.height * scale);
  Object.assign(element.style, {
    left: left + 'px', top: top + 'px', width: width + 'px', height: titleHeight + height + 'px',
  });
  const bar = element.querySelector(':scope > .title-bar');
  if (bar) bar.style.height = titleHeight + 'px';
  Object.assign(client.style, { left: '0px', top: titleHeight + 'px', width: width + 'px', height: height + 'px' });
  // The border of a dialog lies outside its client, as a window frame does.
  const frame = element.classList.contains('dialog') ? 1 : 0;
  return { x: left + frame, y: top + frame + titleHeight };
}

// The outer size of a window at `scale`, in CSS pixels.
export function windowSize(element, core, scale, titleBar) {
  const design = designOf(element, core, scale);
  const frame = element.classList.contains('dialog') ? 2 : 0;
  return {
    width: Math.round(design.width * scale) + frame,
    height: Math.round(design.height * scale) + (titleBar ? Math.round(TITLE_BAR_TWIPS * scale) : 0) + frame,
  };
}
