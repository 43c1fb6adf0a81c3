// A new build of the site announces itself in the page. The browser finds its service worker when the
// page loads, and the page asks again every half hour and whenever it comes back into view, so that a
// tab left open for days hears of it too; the new worker stores its build beside this one and waits.
// Then a band at the foot of the screen says 「新しい版があります」, with a button that lets the new build
// take over and reloads the page into it, the browser asking first where a game would be lost, and
// one that puts the band away. Nothing changes builds by itself, so that no page mixes two.
const CHECK_EVERY_MS = 30 * 60 * 1000;
const TAKE_OVER = 'take over';  // the message to the waiting worker, as sw.js reads it

// changed(): the band showed or went, and the main window leaves it free or takes its room again.
export function announceNewBuilds(registration, changed) {
  const bar = document.getElementById('new-build');
  const showBand = (shown) => {
    if (bar.hidden !== shown) return;
    bar.hidden = !shown;
    changed();
  };
  const announce = () => showBand(true);
  // A worker that waits while another controls the page is a new build; the first one is not.
  const check = () => {
    if (registration.waiting && navigator.serviceWorker.controller) announce();
  };
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed') check();
    });
  });
  check();
  const update = () => registration.update().catch(() => {});
  setInterval(update, CHECK_EVERY_MS);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') update();
  });
  bar.querySelector('[data-new-build="reload"]').addEventListener('click', () => {
    const worker = registration.waiting;
    if (!worker) {
      location.reload();
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    worker.postMessage(TAKE_OVER);
  });
  bar.querySelector('[data-new-build="later"]').addEventListener('click', () => showBand(false));
}
