// A window's retained picture on a canvas over the whole page, kept in device pixels: only what the
// core drew since the last look is replayed, and a clear or a new size starts it afresh. A shape control
// (the preview square, the selection, the carried block) and the keyboard's cell cursor are drawn on
// the same canvas, and a copy of the picture alone, off the page, gives back the pixels under them
// when they move. One canvas on the page to a window: the browser hands every canvas on the page to
// its compositor at each frame, and a second one over the whole page for the shape would cost as much
// again at every move of the pointer.
import { drawShape, fillPixels } from './replay.js';

// Shakes shown where a square or block could not go, for tests.
export const refusals = { shown: 0 };
const SHAKE_PX = [-5, 5, -4, 3, 0];  // CSS pixels aside, one step after another
const SHAKE_STEP_MS = 64;

// The canvas's size in device pixels, as the browser will show it without resampling; onResize(ratio)
// hears of every new size with the device pixels to the CSS pixel.
function watchDevicePixels(canvas, onResize) {
  const apply = (width, height, cssWidth) => {
    // A hidden window's canvas keeps its size, so that it draws at once when the window shows.
    if (width === 0 || height === 0 || (canvas.width === width && canvas.height === height)) return;
    canvas.width = width;
    canvas.height = height;
    onResize(width / cssWidth);
  };
  const observer = new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    const box = entry.devicePixelContentBoxSize?.[0];
    const css = entry.contentRect;
    if (box) {
      apply(box.inlineSize, box.blockSize, css.width);
    } else {
      const ratio = window.devicePixelRatio || 1;
      apply(Math.round(css.width * ratio), Math.round(css.height * ratio), css.width);
    }
  });
  // WebKit has no box of device pixels, and the option throws there: the content box, times the ratio.
  try {
    observer.observe(canvas, { box: 'device-pixel-content-box' });
  } catch {
    observer.observe(canvas);
  }
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(window.innerWidth * ratio);
  canvas.height = Math.round(window.innerHeight * ratio);
  return canvas.width / window.innerWidth;
}

// The picture of one of the core's surfaces, and the shape control over it.
export class SurfaceCanvas {
  constructor(parent, before, core, surface) {
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'twips-canvas';
    parent.insertBefore(this.canvas, before);
    this.context = this.canvas.getContext('2d', { alpha: true });
    this.picture = document.createElement('canvas');
    this.pictureContext = this.picture.getContext('2d', { alpha: true });
    this.core = core;
    this.surface = surface;
    this.views = [{ scale: 1 / 15, originX: 0, originY: 0, clip: null }];
    this.clears = -1;
    this.drawn = 0;
    this.drawing = null;
    // The shape control and the keyboard's cell cursor over it, as drawn now: {key, args, pixels,
    // border, interior, drawnBox} each, or null.
    this.shapes = { shape: null, cursor: null };
    // Device pixels per CSS pixel, as the canvas stands now; kept, since asking the page for it would
    // make the browser lay the page out in the middle of an event.
    this.ratio = watchDevicePixels(this.canvas, (ratio) => {
      this.ratio = ratio;
      this.resized();
    });
    this.resized();
  }

  // The window's client origin in CSS pixels of the page and its CSS pixels per twip.
  setLayout(scale, originX, originY) {
    this.setViews([{ scale, originX, originY, clip: null }]);
  }

  // Where the drawing shows: one or more views of it, each with its own CSS pixels per twip, the page
  // point of its twips origin, and the part of the page it is clipped to ({left, top, right, bottom}
  // in CSS pixels) or null for the whole page. The shape control lies in the first.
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

  // A new size or place erases the picture: it is drawn again whole, and the shape over it.
  resized() {
    Object.assign(this.picture, { width: this.canvas.width, height: this.canvas.height });
    this.context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    this.clears = -1;
    const shown = Object.entries(this.shapes).filter(([, shape]) => shape);
    this.shapes = { shape: null, cursor: null };
    if (this.drawing) this.sync(this.drawing);
    for (const [slot, shape] of shown) this.show(slot, ...shape.args);
  }

  // Brings the picture up to the core's drawing ({clears, drawn}).
  sync(drawing) {
    this.drawing = drawing;
    let box = null;
    if (drawing.clears !== this.clears) {
      this.pictureContext.clearRect(0, 0, this.picture.width, this.picture.height);
      this.clears = drawing.clears;
      this.drawn = 0;
      box = { left: 0, top: 0, right: this.canvas.width, bottom: this.canvas.height };
    }
    if (drawing.drawn !== this.drawn) {
      for (const view of this.views) {
        const fills = this.core.pixels(this.surface, this.drawn, this.transform(view));
        box = union(box, clipped(fillsBox(fills), view.clip && this.clipBox(view.clip)));
        this.inside(view.clip, () => fillPixels(this.pictureContext, fills, this.core.palette));
      }
      this.drawn = drawing.drawn;
    }
    if (!box) return;
    this.restore(box);
  }

  // A view's clip in device pixels.
  clipBox(clip) {
    const [left, top, right, bottom] = [clip.left, clip.top, clip.right, clip.bottom].map((edge) => Math.round(edge * this.ratio));
    return { left, top, right, bottom };
  }

  // Runs draw() on the picture inside a view's clip, or unclipped.
  inside(clip, draw) {
    if (!clip) {
      draw();
      return;
    }
    const c = this.clipBox(clip);
    this.pictureContext.save();
    this.pictureContext.beginPath();
    this.pictureContext.rect(c.left, c.top, c.right - c.left, c.bottom - c.top);
    this.pictureContext.clip();
    draw();
    this.pictureContext.restore();
  }

  // The picture's pixels in `box` onto the page's canvas, over whatever was there.
  putBack(b) {
    const width = b.right - b.left;
    const height = b.bottom - b.top;
    if (width <= 0 || height <= 0) return;
    this.context.clearRect(b.left, b.top, width, height);
    this.context.drawImage(this.picture, b.left, b.top, width, height, b.left, b.top, width, height);
  }

  // The picture's pixels in `box` put back, and the shapes that reach into it drawn again over them,
  // the cursor last.
  restore(box) {
    this.putBack(box);
    for (const shape of [this.shapes.shape, this.shapes.cursor]) {
      if (shape && overlaps(shape.drawnBox, box)) this.drawShapeAt(shape, 0);
    }
  }

  // The shape control: shape {left, top, width, height} in twips or null for none, its border colour
  // and its interior's colour or null, the surface whose drawing shows inside it (the carried block's
  // cells) or null, and its border's pen in twips (one pen when not given). A move puts back the
  // pixels of its last place only.
  showShape(shape, border, interior, cells = null, penTwips = undefined) {
    this.show('shape', shape, border, interior, penTwips, cells);
  }

  // The keyboard's cell cursor: a frame of `penTwips` in `colour` round `cell` ({left, top, width,
  // height} in twips), or none for null.
  showCursor(cell, colour, penTwips) {
    this.show('cursor', cell, colour, null, penTwips);
  }

  show(slot, shape, border, interior, penTwips = undefined, cells = null) {
    const key = shape ? [shape.left, shape.top, shape.width, shape.height, border, interior, penTwips, cells].join() : '';
    const old = this.shapes[slot];
    if (key === (old?.key ?? '')) return;
    this.shapes[slot] = null;
    if (old) this.restore(old.drawnBox);
    if (!shape) return;
    const pixels = this.core.shapePixels(shape, this.transform(this.views[0]), penTwips);
    if (!pixels[0]) return;
    this.shapes[slot] = { key, args: [shape, border, interior, penTwips, cells], pixels, border, interior, cells, drawnBox: null };
    const box = this.drawShapeAt(this.shapes[slot], 0);
    const cursor = this.shapes.cursor;
    if (slot !== 'cursor' && cursor && overlaps(cursor.drawnBox, box)) this.drawShapeAt(cursor, 0);
  }

  // Draws the shape `dx` device pixels aside of its place; returns the pixels it covers.
  drawShapeAt(shape, dx) {
    const moved = shape.pixels.map((edge, i) => (i > 0 && i % 2 === 1 ? edge + dx : edge));
    shape.drawnBox = drawShape(this.context, moved, shape.border, shape.interior);
    if (shape.cells !== null) {
      this.context.save();
      this.context.translate(dx, 0);
      fillPixels(this.context, this.core.pixels(shape.cells, 0, this.transform(this.views[0])), this.core.palette);
      this.context.restore();
    }
    return shape.drawnBox;
  }

  // A short shake of the shape where what waits to be put down cannot go.
  refuse() {
    const shape = this.shapes.shape;
    if (!shape) return;
    refusals.shown++;
    let step = 0;
    const next = () => {
      if (this.shapes.shape !== shape) return;
      this.putBack(shape.drawnBox);
      this.drawShapeAt(shape, Math.round(SHAKE_PX[step] * this.ratio));
      if (++step < SHAKE_PX.length) setTimeout(next, SHAKE_STEP_MS);
    };
    next();
  }
}

// The device pixels that packed rectangles cover, or null.
function fillsBox(fills) {
  let box = null;
  for (let i = 0; i + 4 < fills.length; i += 5) {
    box = union(box, { left: fills[i], top: fills[i + 1], right: fills[i + 2], bottom: fills[i + 3] });
  }
  return box;
}

function union(a, b) {
  if (!a || !b) return a ?? b;
  return {
    left: Math.min(a.left, b.left), top: Math.min(a.top, b.top),
    right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom),
  };
}

function clipped(box, clip) {
  if (!box || !clip) return box;
  const b = {
    left: Math.max(box.left, clip.left), top: Math.max(box.top, clip.top),
    right: Math.min(box.right, clip.right), bottom: Math.min(box.bottom, clip.bottom),
  };
  return b.right > b.left && b.bottom > b.top ? b : null;
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
