// A window's retained picture on a canvas over the whole page, kept in device pixels: only what the
// core drew since the last look is replayed, and a clear or a new size starts it afresh.
import { drawShape, fillPixels } from './replay.js';

// The canvas's size in device pixels, as the browser will show it without resampling.
function watchDevicePixels(canvas, onResize) {
  const apply = (width, height) => {
    // A hidden window's canvas keeps its size, so that it draws at once when the window shows.
    if (width === 0 || height === 0 || (canvas.width === width && canvas.height === height)) return;
    canvas.width = width;
    canvas.height = height;
    onResize();
  };
  const observer = new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    const box = entry.devicePixelContentBoxSize?.[0];
    if (box) {
      apply(box.inlineSize, box.blockSize);
    } else {
      const ratio = window.devicePixelRatio || 1;
      apply(Math.round(entry.contentRect.width * ratio), Math.round(entry.contentRect.height * ratio));
    }
  });
  observer.observe(canvas, { box: 'device-pixel-content-box' });
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(window.innerWidth * ratio);
  canvas.height = Math.round(window.innerHeight * ratio);
}

class PageCanvas {
  constructor(parent, before) {
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'twips-canvas';
    parent.insertBefore(this.canvas, before);
    this.context = this.canvas.getContext('2d', { alpha: true });
    this.views = [{ scale: 1 / 15, originX: 0, originY: 0, clip: null }];
    watchDevicePixels(this.canvas, () => this.resized());
  }

  // Device pixels per CSS pixel, as the canvas stands now.
  get ratio() {
    return this.canvas.width / Math.max(1, this.canvas.clientWidth || window.innerWidth);
  }

  // The window's client origin in CSS pixels of the page and its CSS pixels per twip.
  setLayout(scale, originX, originY) {
    this.setViews([{ scale, originX, originY, clip: null }]);
  }

  // Where the drawing shows: one or more views of it, each with its own CSS pixels per twip, the page
  // point of its twips origin, and the part of the page it is clipped to ({left, top, right, bottom}
  // in CSS pixels) or null for the whole page.
  setViews(views) {
    if (JSON.stringify(views) === JSON.stringify(this.views)) return;
    this.views = views;
    this.resized();
  }

  // From twips to the canvas's device pixels in a view: device = offset + twips * scale.
  transform(view = this.views[0]) {
    const ratio = this.ratio;
    return { scale: view.scale * ratio, offsetX: view.originX * ratio, offsetY: view.originY * ratio };
  }

  // Runs draw(transform) for every view, inside the view's clip.
  eachView(draw) {
    const ratio = this.ratio;
    for (const view of this.views) {
      if (!view.clip) {
        draw(this.transform(view));
        continue;
      }
      const [left, top, right, bottom] = [view.clip.left, view.clip.top, view.clip.right, view.clip.bottom]
        .map((edge) => Math.round(edge * ratio));
      this.context.save();
      this.context.beginPath();
      this.context.rect(left, top, right - left, bottom - top);
      this.context.clip();
      draw(this.transform(view));
      this.context.restore();
    }
  }

  resized() {}
}

// The drawing of one of the core's surfaces.
export class SurfaceCanvas extends PageCanvas {
  constructor(parent, before, core, surface) {
    super(parent, before);
    this.core = core;
    this.surface = surface;
    this.clears = -1;
    this.drawn = 0;
    this.drawing = null;
  }

  // A new size erases the canvas: the picture is drawn again whole.
  resized() {
    this.clears = -1;
    if (this.drawing) this.sync(this.drawing);
  }

  // Brings the picture up to the core's drawing ({clears, drawn}).
  sync(drawing) {
    this.drawing = drawing;
    if (drawing.clears !== this.clears) {
      this.context.clearRect(0, 0, this.canvas.width, this.canvas.height);
      this.clears = drawing.clears;
      this.drawn = 0;
    }
    if (drawing.drawn === this.drawn) return;
    this.eachView((transform) => fillPixels(this.context, this.core.pixels(this.surface, this.drawn, transform), this.core.palette));
    this.drawn = drawing.drawn;
  }
}

// A shape control over a picture: only the pixels of its last place are cleared when it moves.
export class ShapeCanvas extends PageCanvas {
  constructor(parent, before, core) {
    super(parent, before);
    this.core = core;
    this.canvas.addEventListener('animationend', () => this.canvas.classList.remove('refused'));
    this.shown = null;
    this.key = '';
    this.last = null;
  }

  resized() {
    this.context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    this.shown = null;
    this.key = '';
    if (this.last) this.show(...this.last);
  }

  // A short shake where what waits to be put down cannot go.
  refuse() {
    this.canvas.classList.remove('refused');
    void this.canvas.offsetWidth;  // the animation starts again when it is still running
    this.canvas.classList.add('refused');
  }

  // shape: {left, top, width, height} in twips, or null for none; interior: a colour or null.
  show(shape, border, interior) {
    this.last = [shape, border, interior];
    const key = shape ? [shape.left, shape.top, shape.width, shape.height, border, interior].join() : '';
    if (key === this.key) return;
    this.key = key;
    if (this.shown) {
      const s = this.shown;
      this.context.clearRect(s.left, s.top, s.right - s.left, s.bottom - s.top);
    }
    this.shown = shape ? drawShape(this.context, this.core.shapePixels(shape, this.transform()), border, interior) : null;
  }
}
