// The one replay of a display list on a canvas, as on the desktop: the core snaps every coordinate to
// a whole device pixel and every pen to whole pixels, and the page only fills the rectangles it gives,
// without antialiasing, so all lines of one kind have one width.

// Fills packed rectangles ([left, top, right, bottom, palette index] each) on a context in device pixels.
export function fillPixels(context, fills, palette) {
  for (let i = 0; i + 4 < fills.length; i += 5) {
    context.fillStyle = palette[fills[i + 4] & 15];
    context.fillRect(fills[i], fills[i + 1], fills[i + 2] - fills[i], fills[i + 3] - fills[i + 1]);
  }
}

function fillSpan(context, pixels, at, colour) {
  const [left, top, right, bottom] = pixels.subarray(at, at + 4);
  if (right <= left || bottom <= top) return;
  context.fillStyle = colour;
  context.fillRect(left, top, right - left, bottom - top);
}

// A shape control (the preview square, the selection, the carried block) from the core's pixels of it
// (shown, interior, top, bottom, left, right): its interior filled when a colour is given, its border
// inside its rectangle. Returns the device pixels it covers, or null.
export function drawShape(context, pixels, border, interior) {
  if (!pixels[0]) return null;
  if (interior) fillSpan(context, pixels, 1, interior);
  for (let edge = 5; edge < 21; edge += 4) fillSpan(context, pixels, edge, border);
  const [left, top, right, bottom] = pixels.subarray(1, 5);
  return { left, top, right, bottom };
}
