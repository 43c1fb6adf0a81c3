// The browser tests' WebKit: Debian's WebKitGTK MiniBrowser, driven through WebKitWebDriver by the W3C
// WebDriver protocol with node's own fetch, on a virtual X display of its own (Xvfb).
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { SITE } from './harness.mjs';
import { serve } from '../tools/serve.mjs';

const DRIVER = process.env.PORUKANO_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const XVFB = '/usr/bin/Xvfb';
const READY_MS = 30000;  // for the driver, the display and a session to come up on a busy machine

// The MiniBrowser of webkit2gtk-driver's WebKitGTK, wherever the architecture puts it.
function miniBrowser() {
  if (process.env.PORUKANO_MINIBROWSER) return process.env.PORUKANO_MINIBROWSER;
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    if (!existsSync(lib)) continue;
    for (const folder of readdirSync(lib).filter((name) => /^webkit2?gtk-[0-9.]+$/.test(name)).sort().reverse()) {
      const binary = `${lib}/${folder}/MiniBrowser`;
      if (existsSync(binary)) return binary;
    }
  }
  return null;
}

// A TCP port free on this machine for the driver.
function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer().once('error', fail).listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// A virtual display that tells its number once it takes connections.
function startDisplay() {
  const xvfb = spawn(XVFB, ['-displayfd', '1', '-screen', '0', '4096x3072x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((done, fail) => {
    let text = '';
    xvfb.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done({ xvfb, display: `:${text.trim()}` });
    });
    xvfb.once('error', fail);
    xvfb.once('exit', (code) => fail(new Error(`Xvfb ended (${code})`)));
  });
}

class WebDriverError extends Error {}

// One WebDriver session: the commands the tests use, in the protocol's own terms.
class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new WebDriverError(`${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }

  // Opens `url` and resolves once the page has run its scripts: the driver may answer while the
  // document is still interactive, before its module scripts.
  async goto(url) {
    await this.command('POST', '/url', { url });
    await this.waitFor(() => document.readyState === 'complete');
  }

  async reload() {
    await this.command('POST', '/refresh', {});
    await this.waitFor(() => document.readyState === 'complete');
  }

  // The value of `fn` called in the page with `args`, once it resolves if it is a promise.
  async evaluate(fn, ...args) {
    const { value, error } = await this.command('POST', '/execute/async', {
      script: `const args = Array.prototype.slice.call(arguments, 0, -1);
        const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn})(...args))
          .then((value) => done({ value }), (error) => done({ error: String(error) + ' ' + String(error && error.stack) }));`,
      args,
    });
    if (error) throw new WebDriverError(`in the page: ${error}`);
    return value;
  }

  // Resolves once the page's `predicate` (a function's source, called with `args`) holds, looked at
  // every frame; fails when it has not held within the session's script timeout.
  waitFor(predicate, ...args) {
    return this.command('POST', '/execute/async', {
      script: `const args = Array.prototype.slice.call(arguments, 0, -1);
        const done = arguments[arguments.length - 1];
        const holds = (${predicate});
        const look = () => {
          let value = false;
          try { value = holds(...args); } catch { value = false; }
          if (value) done(value); else requestAnimationFrame(look);
        };
        look();`,
      args,
    });
  }

  // Pointer and key actions: `steps` of the mouse ({move: [x, y]}, {down: button}, {up: button}, {pause: ms})
  // in CSS pixels of the viewport, or keys ({key: value} presses it, {keyDown}, {keyUp}).
  async mouse(...steps) {
    const actions = steps.map((step) => {
      if (step.move) return { type: 'pointerMove', x: Math.round(step.move[0]), y: Math.round(step.move[1]), origin: 'viewport', duration: 0 };
      if ('down' in step) return { type: 'pointerDown', button: step.down };
      if ('up' in step) return { type: 'pointerUp', button: step.up };
      return { type: 'pause', duration: step.pause };
    });
    await this.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }

  click(x, y, button = 0) {
    return this.mouse({ move: [x, y] }, { down: button }, { up: button });
  }

  async keys(...values) {
    const actions = values.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
    await this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  // A new tab in place of this one: a page of its own, whose session storage starts empty.
  async newTab() {
    const old = await this.command('GET', '/window');
    const { handle } = await this.command('POST', '/window/new', { type: 'tab' });
    await this.command('POST', '/window', { handle });
    await this.command('POST', '/window', { handle: old }).then(() => this.command('DELETE', '/window'));
    await this.command('POST', '/window', { handle });
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  // Sizes the window so that its page gets width × height CSS pixels.
  async resize(width, height) {
    let rect = { width, height };
    for (let attempt = 0; attempt < 3; attempt++) {
      await this.command('POST', '/window/rect', rect);
      const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (innerWidth === width && innerHeight === height) return;
      rect = { width: rect.width + width - innerWidth, height: rect.height + height - innerHeight };
    }
    throw new WebDriverError(`the page did not come to ${width} x ${height}`);
  }
}

// WebKit, a server of the built site and a session in a window of its own, or the reason why there is
// none. `deviceScale` device pixels to the CSS pixel (GDK_SCALE).
export async function startWebKit({ deviceScale = 1 } = {}) {
  if (!existsSync(`${SITE}/index.html`)) return { skip: `no site in ${SITE}: run bash tools/porukano.sh web` };
  const browser = miniBrowser();
  for (const [what, path] of [['WebKitWebDriver', DRIVER], ['the MiniBrowser', browser], ['Xvfb', XVFB]]) {
    if (!path || !existsSync(path)) return { skip: `${what} is not installed (webkit2gtk-driver, xvfb)` };
  }
  const { xvfb, display } = await startDisplay();
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display, GDK_SCALE: String(deviceScale), GDK_BACKEND: 'x11' }, stdio: 'ignore',
  });
  const base = `http://127.0.0.1:${port}`;
  const stopAll = () => {
    driver.kill();
    xvfb.kill();
  };
  const deadline = Date.now() + READY_MS;
  for (;;) {
    const ready = await fetch(`${base}/status`).then((r) => r.json()).then((s) => s.value?.ready).catch(() => false);
    if (ready) break;
    if (Date.now() > deadline || driver.exitCode !== null) {
      stopAll();
      return { skip: 'WebKitWebDriver did not come up' };
    }
    await sleep(50);
  }
  const response = await fetch(`${base}/session`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] } } } }),
  });
  const { value } = await response.json();
  if (!response.ok) {
    stopAll();
    return { skip: `WebKit gave no session: ${value?.message}` };
  }
  const session = new Session(base, value.sessionId);
  await session.command('POST', '/timeouts', { script: 20000, pageLoad: 30000 });
  const { server, url } = await serve(SITE);
  return {
    session, url, version: value.capabilities.browserVersion,
    async stop() {
      await session.command('DELETE', '').catch(() => {});
      server.close();
      stopAll();
    },
  };
}

// The keys of the tests by the names that Playwright gives them, as WebDriver codes them.
const KEYS = {
  Space: ' ', Enter: '\uE007', Tab: '\uE004', Shift: '\uE008', Escape: '\uE00C',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

// A page of the game in WebKit with its main window shown, in a new tab unless `tab` is false, with the helpers of harness.mjs's openGame
// that the tests share (menu, press, queueRandom, waitFor, status, roll through harness's roll).
export async function openWebKitGame(wk, { width = 1024, height = 768, query = '?nocache', tab = true } = {}) {
  const s = wk.session;
  if (tab) await s.newTab();
  await s.resize(width, height);
  await s.goto(wk.url + query);
  await s.evaluate(() => window.porukano.ready);
  // The page point of the middle of what `selector` finds, or of the one that holds `text`.
  const middle = (selector, text) => s.evaluate((selector, text) => {
    const found = [...document.querySelectorAll(selector)]
      .filter((e) => e.getClientRects().length > 0 && (!text || e.textContent.includes(text)));
    if (found.length !== 1) throw new Error(`${found.length} of ${selector} ${text ?? ''}`);
    const box = found[0].getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  }, selector, text ?? null);
  const game = {
    session: s,
    evaluate: (fn, ...args) => s.evaluate(fn, ...args),
    waitFor: (fn, arg) => s.waitFor(fn, arg),
    state: () => s.evaluate(() => window.porukano.state()),
    layout: () => s.evaluate(() => window.porukano.layout()),
    queueRandom: (values) => s.evaluate((v) => window.porukano.queueRandom(v), values),
    // The text of what `selector` finds; a sentence laid out phrase by phrase is its text.
    text: (selector) => s.evaluate((selector) => document.querySelector(selector).textContent, selector),
    async at(x, y) {
      const l = await game.layout();
      return { x: l.originX + x * l.scale, y: l.originY + y * l.scale };
    },
    // A click at twips (x, y) of the main board, the pointer brought there first as a hand does.
    async click(x, y) {
      const p = await game.at(x, y);
      await s.mouse({ move: [p.x, p.y] }, { down: 0 }, { up: 0 });
    },
    async move(x, y) {
      const p = await game.at(x, y);
      await s.mouse({ move: [p.x, p.y] });
    },
    press: async (selector, text) => s.click(...await middle(selector, text)),
    async menu(title, item) {
      await game.press('.menu-title', title);
      if (item) await game.press('.menu-items button', item);
    },
    key: (...names) => s.keys(...names.map((name) => KEYS[name] ?? name)),
    status: (text) => s.waitFor((t) => window.porukano.state().main.label1 === t, text),
  };
  return game;
}
