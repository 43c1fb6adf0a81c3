// The one replay of a display list on a canvas, as on the desktop: every coordinate goes through one
// transform from twips to device pixels and is snapped to a whole pixel, pens are 15 twips wide and
// whole pixels too, and nothing is antialiased, so all lines of one kind have one width.
import { FILL, LINE, RECT } from './core.js';

// A pen of 15 twips: one pixel at design size, and as much thicker as the window grows.
export const PEN_TWIPS = 15;

// Rounds half away from zero, as the desktop's lround does.
export function roundHalfAway(value) {
  return value < 0 ? -Math.round(-value) : Math.round(value);
}

// From twips to device pixels: device = offset + twips * scale.
export class TwipsTransform {
  constructor(scale, offsetX = 0, offsetY = 0) {
    this.scale = scale;
    this.offsetX = offsetX;
    this.offsetY = offsetY;
  }
  x(twips) {
    return roundHalfAway(this.offsetX + twips * this.scale);
  }
  y(twips) {
    return roundHalfAway(this.offsetY + twips * this.scale);
  }
  penPixels(twips = PEN_TWIPS) {
    return Math.max(1, roundHalfAway(twips * this.scale));
  }
}

// The pixels left..right-1 and top..bottom-1.
function fillSpan(context, left, top, right, bottom, colour) {
  if (right <= left || bottom <= top) return;
  context.fillStyle = colour;
  context.fillRect(left, top, right - left, bottom - top);
}

// A line of `pen` pixels centred on its twips coordinates, with square caps.
function drawLine(context, t, pen, x1, y1, x2, y2, colour) {
  const half = Math.floor(pen / 2);
  const left = Math.min(t.x(x1), t.x(x2)) - half;
  const right = Math.max(t.x(x1), t.x(x2)) - half + pen;
  const top = Math.min(t.y(y1), t.y(y2)) - half;
  const bottom = Math.max(t.y(y1), t.y(y2)) - half + pen;
  if (x1 === x2 || y1 === y2) {
    fillSpan(context, left, top, right, bottom, colour);
    return;
  }
  // The game draws no slanting line; should one come, it is stroked as the desktop strokes it.
  context.save();
  context.strokeStyle = colour;
  context.lineWidth = pen;
  context.lineCap = 'square';
  context.beginPath();
  context.moveTo(t.x(x1), t.y(y1));
  context.lineTo(t.x(x2), t.y(y2));
  context.stroke();
  context.restore();
}

// Replays packed operations ([kind, x1, y1, x2, y2, colour] each) on a context in device pixels.
export function replay(context, ops, transform, palette) {
  const pen = transform.penPixels();
  for (let i = 0; i + 5 < ops.length; i += 6) {
    const [kind, x1, y1, x2, y2] = [ops[i], ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4]];
    const colour = palette[ops[i + 5] & 15];
    if (kind === FILL) {
      fillSpan(context, Math.min(transform.x(x1), transform.x(x2)), Math.min(transform.y(y1), transform.y(y2)),
        Math.max(transform.x(x1), transform.x(x2)), Math.max(transform.y(y1), transform.y(y2)), colour);
    } else if (kind === RECT) {
      drawLine(context, transform, pen, x1, y1, x2, y1, colour);
      drawLine(context, transform, pen, x1, y2, x2, y2, colour);
      drawLine(context, transform, pen, x1, y1, x1, y2, colour);
      drawLine(context, transform, pen, x2, y1, x2, y2, colour);
    } else if (kind === LINE) {
      drawLine(context, transform, pen, x1, y1, x2, y2, colour);
    }
  }
}

// A shape control (the preview square, the selection, the carried block): its border inside its
// rectangle, its interior filled when a colour is given. Returns the device pixels it covers.
export function drawShape(context, shape, border, interior, transform) {
  const left = transform.x(shape.left);
  const top = transform.y(shape.top);
  const right = transform.x(shape.left + shape.width);
  const bottom = transform.y(shape.top + shape.height);
  if (right <= left || bottom <= top) return null;
  if (interior) fillSpan(context, left, top, right, bottom, interior);
  const pen = Math.min(transform.penPixels(), right - left, bottom - top);
  fillSpan(context, left, top, right, top + pen, border);
  fillSpan(context, left, bottom - pen, right, bottom, border);
  fillSpan(context, left, top, left + pen, bottom, border);
  fillSpan(context, right - pen, top, right, bottom, border);
  return { left, top, right, bottom };
}
