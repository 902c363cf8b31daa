// Benchmark instrumentation, put into the page by the benchmark (never shipped): stamps each
// pointer move at input (a capture listener on window, which runs before the runtime's
// document listener), at the DOM mutation it caused (MutationObserver) and at "frame rendered"
// (a setTimeout(0) posted from the next requestAnimationFrame, whose own start is stamped too). With `floor`, page script alone
// makes the same style change and the runtime never sees the move: the engine's floor.
(function (floor, selector) {
  'use strict';
  const moves = [];
  let current = null;
  let grab = null;
  const card = () => document.querySelector(selector);
  function frameStamp(record) {
    requestAnimationFrame(() => {
      record.raf = performance.now();
      setTimeout(() => { record.frame = performance.now(); }, 0);
    });
  }
  window.addEventListener('mousedown', (e) => {
    if (!floor) return;
    const c = card();
    grab = { x: e.clientX, y: e.clientY, left: parseFloat(c.style.left), top: parseFloat(c.style.top) };
    e.stopImmediatePropagation();
  }, { capture: true });
  window.addEventListener('mouseup', (e) => {
    if (floor) { grab = null; e.stopImmediatePropagation(); }
  }, { capture: true });
  window.addEventListener('mousemove', (e) => {
    current = { input: performance.now(), mutation: null, raf: null, frame: null };
    moves.push(current);
    if (!floor) return;
    e.stopImmediatePropagation();
    if (grab === null) return;
    const c = card();
    c.style.left = (grab.left + e.clientX - grab.x) + 'px';
    c.style.top = (grab.top + e.clientY - grab.y) + 'px';
  }, { capture: true });
  new MutationObserver(() => {
    if (current === null || current.mutation !== null) return;
    current.mutation = performance.now();
    frameStamp(current);
  }).observe(document.getElementById('ui-root'), { attributes: true, childList: true, subtree: true });
  window.__bench = { moves, reset() { moves.length = 0; current = null; } };
})
