// A chain of 2,000 nodes without positions: the automatic layout runs it far out along one
// row. Panned to its far part, the cards there are drawn with every line between them ending
// at their ports, inside the connection layer's box, which clips.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { VIEWPORT } from '../lib/browser.mjs';
import { clickZoom, pan, readCards, readLines, readView, screenshot } from '../lib/canvas.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

const NODES = 2000;

function chain() {
  let text = 'id = 9\nentry_node_id = 1\n';
  for (let k = 1; k <= NODES; k++) {
    text += `\n[[nodes]]\nid = ${k}\nsay = ["Line ${k}"]\n${k < NODES ? `next = ${k + 1}` : 'next = -1'}\n`;
  }
  return text;
}

let session;
let folder;

before(async () => {
  folder = await makeTempFolder();
  await folder.write('chain.toml', chain());
  session = await openSession();
  session.editor.answer(folder.file('chain.toml'));
  await session.editor.menu('open');
  await session.page.locator('.canvas-connections-svg > line').first().waitFor();
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);

test('far along a long chain, every line is drawn between its cards', async () => {
  const { page } = session;
  // Out to 10 %, along the row to graph x = 300,000 (past 2^18), and back to 1:1.
  await clickZoom(page, '\u2212', 10);
  assert.equal((await readView(page)).zoom, 0.1);
  const target = 300000;
  while ((VIEWPORT.width / 2 - (await readView(page)).panX) / 0.1 < target) await pan(page, -1400, 0);
  await clickZoom(page, '1:1');
  const view = await readView(page);
  assert.equal(view.zoom, 1);

  const lines = await readLines(page);
  assert.equal(lines.length, NODES + 1, 'the entry link, the chain and the end link');
  const cards = (await readCards(page)).filter((c) => c.box.right > 0 && c.box.left < VIEWPORT.width);
  assert.ok(cards.length >= 4, `${cards.length} cards in view`);
  assert.ok(-view.panX > 262144, `the view stands at graph x ${-view.panX}`);

  const layer = await page.evaluate(() => {
    const r = document.querySelector('.canvas-connections-svg').getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
  const inLayer = (p) => p.x >= layer.left && p.x <= layer.right && p.y >= layer.top && p.y <= layer.bottom;
  for (const line of lines) {
    assert.ok(inLayer(line.from) && inLayer(line.to), `a line at graph x ${line.graph.x1} lies outside the layer's box`);
  }
  // Each card in view has the line into it and the line out of it at its ports.
  for (const c of cards) {
    for (const port of [c.input, c.output]) {
      const nearest = Math.min(...lines.map((l) => Math.min(distance(l.from, port), distance(l.to, port))));
      assert.ok(nearest <= 1, `${c.title}: a port at (${port.x}, ${port.y}) is ${nearest} px from its line`);
    }
  }
  await screenshot(page, 'long-chain-far');
  assert.deepEqual(session.problems, []);
});
