// Whether the page is used by touch or by mouse. A device whose main pointer is a finger starts as a
// touch page; a finger or pen that touches makes it one, a mouse button makes it the mouse page
// again. A touch page (the class "touch" on the root) has targets a finger can hit, touch wording and
// its own buttons for what a finger cannot do; the mouse page is the game as designed.

// The least width and height of a touch target in CSS pixels; style.css has it too.
export const TOUCH_TARGET_PX = 44;

const root = document.documentElement;

export function isTouchPage() {
  return root.classList.contains('touch');
}

// Calls changed() after every change between the two.
export function watchInput(changed) {
  const set = (touch) => {
    if (isTouchPage() === touch) return;
    root.classList.toggle('touch', touch);
    changed();
  };
  root.classList.toggle('touch', matchMedia('(pointer: coarse)').matches);
  window.addEventListener('pointerdown', (event) => set(event.pointerType !== 'mouse'), true);
}
