// The die's faces drawn sharp at any size from the core's pip layout, as the desktop draws its own.
export function paintFace(canvas, face, faces) {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const c = canvas.getContext('2d');
  const side = Math.min(width, height);
  c.fillStyle = '#fff';
  c.fillRect(0, 0, width, height);
  const rim = side * faces.rimShare;
  const corner = side * faces.cornerShare - rim / 2;
  c.lineWidth = rim;
  c.strokeStyle = faces.rimColour;
  c.beginPath();
  roundedRectangle(c, rim / 2, rim / 2, width - rim, height - rim, Math.max(0, corner));
  c.stroke();
  c.fillStyle = faces.pipColour;
  for (const [x, y] of faces.pips[face] ?? []) {
    c.beginPath();
    c.ellipse(x * width, y * height, faces.pipRadius * width, faces.pipRadius * height, 0, 0, 2 * Math.PI);
    c.fill();
  }
}

// The path of a rectangle with round corners; a WebKit before Safari 16 has no roundRect.
function roundedRectangle(c, x, y, width, height, radius) {
  if (c.roundRect) {
    c.roundRect(x, y, width, height, radius);
    return;
  }
  const r = Math.min(radius, width / 2, height / 2);
  c.moveTo(x + r, y);
  c.arcTo(x + width, y, x + width, y + height, r);
  c.arcTo(x + width, y + height, x, y + height, r);
  c.arcTo(x, y + height, x, y, r);
  c.arcTo(x, y, x + width, y, r);
  c.closePath();
}
