// The tab's session. Every event given to the core is kept in the tab's sessionStorage as its line, so
// that a reload of the same tab, or a tab the device put away and opens again, plays them into a fresh
// core and continues exactly where it was: every input is an event, and the die reseeds from the time
// of day that its click carries. A new tab has a storage of its own and starts afresh, as a new run of
// the program does. A store that cannot be continued exactly (of another build or form, cut short, or
// holding what this core does not read as its lines) is dropped, and the page says so once.

const KEY = 'porukano.session';
const LOST = `${KEY}.lost`;  // set before a reload when a session could not be played to its end
const FORMAT = 2;  // the stored lines: events as the core writes them, and `rand R` for a value queued
const CHUNK = 1000;  // lines to a stored item: a save rewrites only the last
const SAVE_AFTER_MS = 500;
const MOVE = /^(conv )?move /;
const RANDOM = /^rand (\S+)$/;

// A value queued for the random source, as its line holds it, or null.
function randomValue(line) {
  const value = RANDOM.exec(line) && Number(RANDOM.exec(line)[1]);
  return Number.isFinite(value) && value >= 0 && value < 1 ? value : null;
}

export class Session {
  constructor(version, storage = window.sessionStorage) {
    this.version = version;
    this.storage = storage;
    this.lost = false;  // a store was there that this page cannot continue
    this.lines = this.load();
    this.savedChunks = Math.floor(this.lines.length / CHUNK);
    this.timer = 0;
  }

  // A session to play into the core before anything else reaches it.
  get restoring() {
    return this.lines !== null && this.lines.length > 0;
  }

  // The lines stored for this build, or none: a store of another build or form, or one cut short, is
  // lost.
  load() {
    try {
      if (this.storage.getItem(LOST) !== null) return this.drop();
      const text = this.storage.getItem(KEY);
      if (text === null) return [];
      const head = JSON.parse(text);
      if (head?.version !== this.version || head.format !== FORMAT || !Number.isInteger(head.chunks)) return this.drop();
      const lines = [];
      for (let i = 0; i < head.chunks; i++) {
        const chunk = JSON.parse(this.storage.getItem(`${KEY}.${i}`));
        if (!Array.isArray(chunk)) return this.drop();
        lines.push(...chunk);
      }
      return lines.length === head.lines && lines.every((line) => typeof line === 'string') ? lines : this.drop();
    } catch {
      return this.drop();
    }
  }

  // The stored lines as the core reads them: every one an event's line (core.checkLine) or a value
  // for the random source. Else the session is lost; nothing has been played yet.
  check(core) {
    if (!this.restoring) return;
    const readable = (line) => (RANDOM.test(line) ? randomValue(line) !== null : core.checkLine(line) === '');
    if (!this.lines.every(readable)) this.lines = this.drop();
  }

  // Keeps every line that the core takes from now on, and every value queued for its random source.
  // A move that leaves the shape controls and the pointer's cell where they were is not kept: a move
  // changes nothing else.
  record(core) {
    this.send = core.send;
    this.queueRandom = core.queueRandom;
    core.send = (line) => {
      const before = MOVE.test(line) ? core.shapes() : null;
      const refusal = this.send(line);
      if (refusal) return refusal;
      if (before === null || core.shapes() !== before) this.keep(line);
      return refusal;
    };
    core.queueRandom = (r) => {
      this.queueRandom(r);
      this.keep(`rand ${r}`);
    };
  }

  // Plays the stored lines into the core, once, before anything else reaches it; heard(line) follows
  // each. Should the core fail on the way, the tab starts afresh at its next load, and says so.
  replay(heard) {
    try {
      this.storage.setItem(LOST, '');
    } catch {
      // A storage that takes nothing keeps no session either: the lines are played all the same.
    }
    for (const line of this.lines) {
      const random = randomValue(line);
      if (random !== null) {
        this.queueRandom(random);
      } else {
        this.send(line);
        heard(line);
      }
    }
    this.storage.removeItem(LOST);
  }

  keep(line) {
    if (!this.lines) return;
    this.lines.push(line);
    this.timer ||= setTimeout(() => this.save(), SAVE_AFTER_MS);
  }

  // Writes what is new; a storage that is full holds no session rather than half of one.
  save() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (!this.lines) return;
    const chunks = Math.floor(this.lines.length / CHUNK) + 1;
    try {
      for (let i = this.savedChunks; i < chunks; i++) {
        this.storage.setItem(`${KEY}.${i}`, JSON.stringify(this.lines.slice(i * CHUNK, (i + 1) * CHUNK)));
      }
      this.savedChunks = chunks - 1;
      this.storage.setItem(KEY, JSON.stringify({ version: this.version, format: FORMAT, chunks, lines: this.lines.length }));
    } catch {
      this.end();
    }
  }

  // A store that cannot be continued: gone, and said once. A fresh session begins.
  drop() {
    this.lost = true;
    this.clear();
    return [];
  }

  // The program has ended, or the session cannot be kept: a reload starts afresh.
  end() {
    this.lines = null;
    clearTimeout(this.timer);
    this.clear();
  }

  clear() {
    try {
      for (const key of Object.keys(this.storage)) {
        if (key === KEY || key.startsWith(`${KEY}.`)) this.storage.removeItem(key);
      }
    } catch {
      // A storage that cannot be read holds nothing to clear.
    }
  }
}
