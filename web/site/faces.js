// The die's faces drawn sharp at any size from the core's pip layout, as the desktop draws its own.
export function paintFace(canvas, face, faces) {
  paintDice(canvas, face, 0, faces);
}

// One face filling the canvas, or with a second die (a game of rectangles) two beside each other,
// each a square as large as half the width allows, in the middle of the height, on the window's face.
export function paintDice(canvas, face, second, faces) {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const c = canvas.getContext('2d');
  if (!second) {
    drawFace(c, { x: 0, y: 0, width, height }, face, faces);
    return;
  }
  c.fillStyle = getComputedStyle(document.documentElement).getPropertyValue('--face') || 'rgb(192, 192, 192)';
  c.fillRect(0, 0, width, height);
  // A gap of a twentieth of the width between the two dice, as on the desktop.
  const gap = Math.max(1, Math.floor(width / 20));
  const side = Math.min(Math.floor((width - gap) / 2), height);
  const y = Math.floor((height - side) / 2);
  drawFace(c, { x: 0, y, width: side, height: side }, face, faces);
  drawFace(c, { x: width - side, y, width: side, height: side }, second, faces);
}

// A white face with a dark rim and red pips, filling the box.
function drawFace(c, { x, y, width, height }, face, faces) {
  const side = Math.min(width, height);
  c.fillStyle = '#fff';
  c.fillRect(x, y, width, height);
  const rim = side * faces.rimShare;
  const corner = side * faces.cornerShare - rim / 2;
  c.lineWidth = rim;
  c.strokeStyle = faces.rimColour;
  c.beginPath();
  roundedRectangle(c, x + rim / 2, y + rim / 2, width - rim, height - rim, Math.max(0, corner));
  c.stroke();
  c.fillStyle = faces.pipColour;
  for (const [px, py] of faces.pips[face] ?? []) {
    c.beginPath();
    c.ellipse(x + px * width, y + py * height, faces.pipRadius * width, faces.pipRadius * height, 0, 0, 2 * Math.PI);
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
