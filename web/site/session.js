// The tab's session. Every event given to the core is kept in the tab's sessionStorage, so that a
// reload of the same tab, or a tab the device put away and opens again, plays them into a fresh core
// and continues exactly where it was: every input is an event, and the die reseeds from the time of
// day that its click carries. A new tab has a storage of its own and starts afresh, as a new run of
// the program does; so does a session of another build of the site.
import { MOVE } from './core.js';

const KEY = 'porukano.session';
const CHUNK = 1000;  // events to a stored item: a save rewrites only the last
const SAVE_AFTER_MS = 500;

export class Session {
  constructor(version, storage = window.sessionStorage) {
    this.version = version;
    this.storage = storage;
    this.events = this.load();
    this.restoring = this.events.length > 0;
    this.savedChunks = Math.floor(this.events.length / CHUNK);
    this.timer = 0;
  }

  // The events stored for this build, or none: a session stored in part, or by another build, is
  // not played.
  load() {
    try {
      const head = JSON.parse(this.storage.getItem(KEY));
      if (head?.version !== this.version) return [];
      const events = [];
      for (let i = 0; i < head.chunks; i++) events.push(...JSON.parse(this.storage.getItem(`${KEY}.${i}`)));
      return events.length === head.events ? events : [];
    } catch {
      return [];
    }
  }

  // Keeps every event of the core from now on; heard(name, args) follows each, kept or played. A move
  // that leaves the shape controls where they were is not kept: a move changes nothing else.
  record(core, heard) {
    this.heard = heard;
    this.play = {};
    for (const name of core.events) {
      const event = core[name];
      this.play[name] = event;
      core[name] = (...args) => {
        const before = name === 'mouse' && args[1] === MOVE ? core.shapes() : null;
        event(...args);
        if (before === null || core.shapes() !== before) this.keep([name, ...args]);
        heard(name, args);
      };
    }
  }

  // Plays the stored events into the core, once, before anything else reaches it.
  replay() {
    for (const [name, ...args] of this.events) {
      this.play[name](...args);
      this.heard(name, args);
    }
    this.restoring = false;
  }

  keep(event) {
    if (!this.events) return;
    this.events.push(event);
    this.timer ||= setTimeout(() => this.save(), SAVE_AFTER_MS);
  }

  // Writes what is new; a storage that is full holds no session rather than half of one.
  save() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (!this.events) return;
    const chunks = Math.floor(this.events.length / CHUNK) + 1;
    try {
      for (let i = this.savedChunks; i < chunks; i++) {
        this.storage.setItem(`${KEY}.${i}`, JSON.stringify(this.events.slice(i * CHUNK, (i + 1) * CHUNK)));
      }
      this.savedChunks = chunks - 1;
      this.storage.setItem(KEY, JSON.stringify({ version: this.version, chunks, events: this.events.length }));
    } catch {
      this.end();
    }
  }

  // The program has ended, or the session cannot be kept: a reload starts afresh.
  end() {
    this.events = null;
    clearTimeout(this.timer);
    for (const key of Object.keys(this.storage)) {
      if (key === KEY || key.startsWith(`${KEY}.`)) this.storage.removeItem(key);
    }
  }
}
