// The tab's session. Every event given to the core is kept in the tab's sessionStorage as its line, so
// that a reload of the same tab, or a tab the device put away and opens again, plays them into a fresh
// core and continues exactly where it was: every input is an event, and the die reseeds from the time
// of day that its click carries. A new tab has a storage of its own and starts afresh, as a new run of
// the program does; so does a session of another build of the site, or one stored in another form.

const KEY = 'porukano.session';
const FORMAT = 2;  // the stored lines: events as the core writes them, and `rand R` for a value queued
const CHUNK = 1000;  // lines to a stored item: a save rewrites only the last
const SAVE_AFTER_MS = 500;
const MOVE = /^(conv )?move /;
const RANDOM = /^rand (\S+)$/;

export class Session {
  constructor(version, storage = window.sessionStorage) {
    this.version = version;
    this.storage = storage;
    this.lines = this.load();
    this.restoring = this.lines.length > 0;
    this.savedChunks = Math.floor(this.lines.length / CHUNK);
    this.timer = 0;
  }

  // The lines stored for this build, or none: a session stored in part, by another build or in
  // another form is not played.
  load() {
    try {
      const head = JSON.parse(this.storage.getItem(KEY));
      if (head?.version !== this.version || head.format !== FORMAT) return [];
      const lines = [];
      for (let i = 0; i < head.chunks; i++) lines.push(...JSON.parse(this.storage.getItem(`${KEY}.${i}`)));
      return lines.length === head.lines && lines.every((line) => typeof line === 'string') ? lines : [];
    } catch {
      return [];
    }
  }

  // Keeps every line that the core takes from now on, and every value queued for its random source;
  // heard(line) follows each line taken, kept or played. A move that leaves the shape controls where
  // they were is not kept: a move changes nothing else.
  record(core, heard) {
    this.heard = heard;
    this.send = core.send;
    this.queueRandom = core.queueRandom;
    core.send = (line) => {
      const before = MOVE.test(line) ? core.shapes() : null;
      const refusal = this.send(line);
      if (refusal) return refusal;
      if (before === null || core.shapes() !== before) this.keep(line);
      heard(line);
      return refusal;
    };
    core.queueRandom = (r) => {
      this.queueRandom(r);
      this.keep(`rand ${r}`);
    };
  }

  // Plays the stored lines into the core, once, before anything else reaches it. A line that this
  // core refuses did nothing when it was kept either, and is passed over.
  replay() {
    for (const line of this.lines) {
      const random = RANDOM.exec(line);
      if (random) {
        this.queueRandom(Number(random[1]));
      } else if (!this.send(line)) {
        this.heard(line);
      }
    }
    this.restoring = false;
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

  // The program has ended, or the session cannot be kept: a reload starts afresh.
  end() {
    this.lines = null;
    clearTimeout(this.timer);
    for (const key of Object.keys(this.storage)) {
      if (key === KEY || key.startsWith(`${KEY}.`)) this.storage.removeItem(key);
    }
  }
}
