// The page's side of the core's shell: the timers, the die's final tick, what the core tells and
// prints, and the program's end. A session played again into the core sets no timer twice, tells and
// prints nothing, and owes the final tick that it asked for and did not hold.
import { printPage } from './print.js';

export class PageShell {
  // hooks: send(line) runs a line on the core, tell(text) shows a message with OK alone, ended() leaves
  // the page at its closing screen.
  constructor(hooks) {
    this.hooks = hooks;
    this.core = null;
    this.timers = new Map();  // the interval of each timer that ticks, by the line of its tick
    this.replaying = false;
    this.finalTick = null;  // the line of the die's final tick, as the core gave it
    this.finalTicksOwed = 0;
    this.ended = false;
  }

  setTimer(tick, ms) {
    clearInterval(this.timers.get(tick));
    this.timers.delete(tick);
    if (ms > 0) this.timers.set(tick, setInterval(() => this.hooks.send(tick), ms));
  }

  // The die's last tick after the stop click comes as an event of its own, right after this one; a
  // session played again holds it, unless the tab went before it came.
  postFinalDieTick(tick) {
    this.finalTick = tick;
    if (this.replaying) {
      this.finalTicksOwed++;
      return;
    }
    setTimeout(() => this.hooks.send(tick), 0);
  }

  // `pieces`: with ふりがな, the text's pieces with their readings.
  tell(text, pieces = null) {
    if (!this.replaying) this.hooks.tell(text, pieces);
  }

  print(title, width, height) {
    if (!this.replaying) printPage(this.core, title, width, height);
  }

  // A page cannot close itself: the timers stop and a closing screen offers to start again.
  endProgram() {
    this.ended = true;
    for (const interval of this.timers.values()) clearInterval(interval);
    this.hooks.ended();
  }

  // Plays a session into the core; a final tick that it asked for and does not hold comes after it.
  replay(play) {
    this.replaying = true;
    try {
      play((line) => {
        if (line === this.finalTick) this.finalTicksOwed = Math.max(0, this.finalTicksOwed - 1);
      });
    } finally {
      this.replaying = false;
    }
    if (this.finalTicksOwed === 0) return;
    this.finalTicksOwed = 0;
    this.postFinalDieTick(this.finalTick);
  }
}
