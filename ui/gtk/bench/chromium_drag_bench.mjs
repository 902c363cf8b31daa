// Drags a card in Chromium through the loopback host and prints the page's figures beside the
// engine's floor (the same style change made by page script alone).
// Usage: node chromium_drag_bench.mjs LOOPBACK_BOARD_APP [CARDS...]   (default 500 2000)
import { readFileSync } from 'node:fs';
import { withPage } from '../../loopback/browser/harness.mjs';

const [program, ...counts] = process.argv.slice(2);
const stamps = readFileSync(new URL('./stamps.js', import.meta.url), 'utf8');
const CARD = '#card-5';
const patterns = [
  { name: 'isolated (50 ms apart)', gap: 50, moves: 60 },
  { name: 'burst (every 4 ms, 2 s)', gap: 4, moves: 500 },
];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function percentile(values, p) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(p * (sorted.length - 1))];
}

function framedOf(moves) {
  return moves.filter((m) => m.mutation !== null && m.frame !== null);
}

function frameMedian(moves) {
  return percentile(framedOf(moves).map((m) => m.frame - m.input), 0.5);
}

function describe(moves) {
  const framed = framedOf(moves);
  const mutation = framed.map((m) => m.mutation - m.input);
  const frame = framed.map((m) => m.frame - m.input);
  return `input->mutation ${percentile(mutation, 0.5).toFixed(2).padStart(6)} ms, ` +
    `input->frame median ${percentile(frame, 0.5).toFixed(2).padStart(6)} ms, ` +
    `p95 ${percentile(frame, 0.95).toFixed(2).padStart(6)} ms ` +
    `(${framed.length} of ${moves.length} moves framed)`;
}

async function drag(page, pattern) {
  const box = await page.locator(`${CARD} .node-title`).boundingBox();
  const x = box.x + 20;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await sleep(200);
  // Sent on the clock, not one after another's handling, as a real mouse would.
  const sent = [];
  const start = performance.now();
  for (let i = 1; i <= pattern.moves; i += 1) {
    const due = start + i * pattern.gap;
    const wait = due - performance.now();
    if (wait > 0) await sleep(wait);
    sent.push(page.mouse.move(x + (i % 200), y + Math.floor((i % 100) / 2)));
  }
  await Promise.all(sent);
  await sleep(300);
  await page.mouse.up();
}

for (const cards of (counts.length > 0 ? counts : ['500', '2000'])) {
  await withPage(program, [cards], async (page) => {
    await page.setViewportSize({ width: 1400, height: 1000 });
    const medians = new Map();  // pattern name -> [runtime, floor]
    for (const floor of [false, true]) {
      for (const pattern of patterns) {
        await page.reload();
        await page.waitForSelector(`${CARD} .node-title`);
        await page.evaluate(`${stamps}(${floor}, '${CARD}')`);
        await drag(page, pattern);
        const moves = await page.evaluate(() => window.__bench.moves);
        console.log(`chromium  ${cards.padStart(5)} cards  ${(floor ? 'floor' : 'runtime').padEnd(8)} ` +
          `${pattern.name.padEnd(24)} ${describe(moves)}`);
        if (!medians.has(pattern.name)) medians.set(pattern.name, []);
        medians.get(pattern.name).push(frameMedian(moves));
      }
    }
    for (const [name, [runtime, floor]] of medians) {
      console.log(`chromium  ${cards.padStart(5)} cards  ratio    ${name.padEnd(24)} ` +
        `input->frame runtime/floor ${(runtime / floor).toFixed(2)}x`);
    }
  }, { limitMs: 600000 });
}
process.exit(0);
