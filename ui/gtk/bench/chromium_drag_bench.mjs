// Drags a card in Chromium through the loopback host and prints the page's figures beside the
// engine's floor (the same style change made by page script alone).
// Usage: node chromium_drag_bench.mjs LOOPBACK_BOARD_APP [CARDS...]   (default 500 2000)
import { describe, frameMedian, measure, patterns, watchdog } from './chromium_drag.mjs';

const [program, ...counts] = process.argv.slice(2);
const CARD = "document.querySelector('#card-5')";
watchdog('chromium_drag_bench');

for (const cards of (counts.length > 0 ? counts : ['500', '2000'])) {
  const medians = new Map();  // pattern name -> [runtime, floor]
  for (const floor of [false, true]) {
    for (const pattern of patterns) {
      const moves = await measure(program, cards, CARD, floor, pattern);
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
}
process.exit(0);
