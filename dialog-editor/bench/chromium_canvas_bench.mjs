// The editor's canvas dragged in Chromium through the loopback host, beside its floor: the
// board of plain cards with as many cards, dragged the same way in the same run.
// Usage: node chromium_canvas_bench.mjs LOOPBACK_CANVAS_APP LOOPBACK_BOARD_APP [CARDS...]
//        (default 500 2000)
import { describe, frameMedian, measure, patterns, watchdog } from
  '../../ui/gtk/bench/chromium_drag.mjs';

const [canvasProgram, boardProgram, ...counts] = process.argv.slice(2);
// The second card of the first row: in view, with room to move right and down.
const CANVAS_CARD = "[...document.querySelectorAll('.node')].find(" +
  "n => n.querySelector('.node-title').textContent === 'Say #1')";
const BOARD_CARD = "document.querySelector('#card-5')";
watchdog('chromium_canvas_bench');

for (const cards of (counts.length > 0 ? counts : ['500', '2000'])) {
  for (const pattern of patterns) {
    const canvas = await measure(canvasProgram, cards, CANVAS_CARD, false, pattern);
    const board = await measure(boardProgram, cards, BOARD_CARD, false, pattern);
    const label = `chromium-canvas ${cards.padStart(5)} cards`;
    console.log(`${label}  canvas   ${pattern.name.padEnd(24)} ${describe(canvas)}`);
    console.log(`${label}  board    ${pattern.name.padEnd(24)} ${describe(board)}`);
    console.log(`${label}  ratio    ${pattern.name.padEnd(24)} input->frame canvas/board ` +
      `${(frameMedian(canvas) / frameMedian(board)).toFixed(2)}x`);
  }
}
process.exit(0);
