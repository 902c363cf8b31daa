// One drag of a card in Chromium through a loopback host program, as the engine benchmarks
// make it: isolated moves or a burst, through the runtime or (the floor) by page script alone.
import { readFileSync } from 'node:fs';
import { startServer } from '../../loopback/browser/harness.mjs';
import { Pointer, withCdpPage } from './cdp_page.mjs';

const stamps = readFileSync(new URL('./stamps.js', import.meta.url), 'utf8');
// Moves 50 ms apart would keep one phase against a 60 Hz frame clock for a whole run, so each
// is put off by a different part of a frame (golden-ratio steps) to sample all phases.
const FRAME_MS = 1000 / 60;
export const patterns = [
  { name: 'isolated (50 ms apart)', gap: 50, moves: 200, spread: true },
  { name: 'burst (every 4 ms, 2 s)', gap: 4, moves: 500, spread: false },
];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Tagged after the load, so that every mode drags the same card.
const CARD = '[data-bench-card]';

function percentile(values, p) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(p * (sorted.length - 1))];
}

function framedOf(moves) {
  return moves.filter((m) => m.mutation !== null && m.frame !== null);
}

export function frameMedian(moves) {
  return percentile(framedOf(moves).map((m) => m.frame - m.input), 0.5);
}

export function describe(moves) {
  const framed = framedOf(moves);
  const mutation = framed.map((m) => m.mutation - m.input);
  const frame = framed.map((m) => m.frame - m.input);
  return `input->mutation ${percentile(mutation, 0.5).toFixed(2).padStart(6)} ms, ` +
    `input->frame median ${percentile(frame, 0.5).toFixed(2).padStart(6)} ms, ` +
    `p95 ${percentile(frame, 0.95).toFixed(2).padStart(6)} ms ` +
    `(${framed.length} of ${moves.length} moves framed)`;
}

async function drag(page, pattern) {
  const box = await page.box(`${CARD} .node-title`);
  const x = box.x + 20;
  const y = box.y + box.height / 2;
  await page.mouse('mouseMoved', x, y);
  await page.mouse('mousePressed', x, y);
  await sleep(200);
  // Made on the clock, not one after another's handling, as a real mouse would.
  const pointer = new Pointer(page);
  const start = performance.now();
  for (let i = 1; i <= pattern.moves; i += 1) {
    const due = start + i * pattern.gap + (pattern.spread ? ((i * 0.6180339887) % 1) * FRAME_MS : 0);
    const wait = due - performance.now();
    if (wait > 0) await sleep(wait);
    pointer.move(x + (i % 200), y + Math.floor((i % 100) / 2));
  }
  await pointer.settled();
  await sleep(300);
  await page.mouse('mouseReleased', x + (pattern.moves % 200), y);
}

// `findCard` is a page expression giving the card to drag by its title. Each drag gets a fresh
// program and browser: a page loaded again and again in one browser grows slower, which would
// tax whichever mode runs later.
export async function measure(program, cards, findCard, floor, pattern) {
  const server = startServer(program, [cards]);
  try {
    return await withCdpPage(await server.url, { width: 1400, height: 1000 }, async (page) => {
      await page.until(`!!(${findCard})`);
      await page.evaluate(`(${findCard}).setAttribute('data-bench-card', ''); 0`);
      await page.evaluate(`${stamps}(${floor}, '${CARD}')`);
      await drag(page, pattern);
      return page.evaluate('window.__bench.moves');
    });
  } finally {
    server.child.kill('SIGTERM');
  }
}

// A hung browser must not hold the run forever.
export function watchdog(name) {
  setTimeout(() => {
    console.error(`${name}: timed out`);
    process.exit(1);
  }, 30 * 60000).unref();
}
