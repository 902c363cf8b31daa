// Where the real engine draws cards and ports, against where the connection lines end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { emptyPoint, pan, readCards, readLines, readView, zoomTo } from '../lib/canvas.mjs';
import { distance, expectedCardSize } from '../lib/card_geometry.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

// Every kind of card, every port linked; node 7 alone has a stored position and size.
const EVERY_KIND = `id = 3
entry_node_id = 1

[[nodes]]
id = 1
say = ["Hello there."]
next = 2

[[nodes]]
id = 2
random_say = ["One.", "Two."]
next = 3

[[nodes]]
id = 3
script = "x = 1"
next = 4

[[nodes]]
id = 4
script_name = "quest_update"
next = 5

[[nodes]]
id = 5

[[nodes.choose]]
text = "To six"
next = 6

[[nodes.choose]]
text = "Leave"
next = -1

[[nodes.choose]]
text = "To seven"
next = 7

[[nodes]]
id = 6

[[nodes.choose]]
text = "a"
next = 1

[[nodes.choose]]
text = "b"
next = 2

[[nodes.choose]]
text = "c"
next = 3

[[nodes.choose]]
text = "d"
next = 4

[[nodes.choose]]
text = "e"
next = 7

[[nodes.choose]]
text = "f"
next = -1

[[nodes]]
id = 7
say = ["Bye."]
next = -1

[nodes.meta]
x = 1560.0
y = 700.0
width = 300.0
height = 200.0
`;

let session;
let folder;

before(async () => {
  folder = await makeTempFolder();
  await folder.write('every_kind.toml', EVERY_KIND);
  session = await openSession();
  session.editor.answer(folder.file('every_kind.toml'));
  await session.editor.menu('open');
  await session.page.locator('.canvas-connections-svg > line').first().waitFor();
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

// Every port sits within a pixel of the end of its line, and every line end on a port.
async function checkPortsOnLines(page) {
  const view = await readView(page);
  const cards = await readCards(page);
  const lines = await readLines(page);
  assert.equal(cards.length, 11, 'seven nodes, the Enter card and three Exit cards');
  assert.equal(lines.length, 15, 'the entry link, six next links and nine choice links');

  for (const line of lines) {
    // The engine's transform of the connection layer is the view transform.
    for (const [end, gx, gy] of [[line.from, line.graph.x1, line.graph.y1], [line.to, line.graph.x2, line.graph.y2]]) {
      const want = { x: view.panX + view.zoom * gx, y: view.panY + view.zoom * gy };
      assert.ok(distance(end, want) < 0.01,
        `a line end of graph point (${gx}, ${gy}) is drawn at (${end.x}, ${end.y}), not (${want.x}, ${want.y})`);
    }
  }
  const outputs = cards.flatMap((c) => [...(c.output ? [c.output] : []), ...c.choices].map((p) => ({ card: c.title, p })));
  const inputs = cards.filter((c) => c.input).map((c) => ({ card: c.title, p: c.input }));
  assert.equal(outputs.length, 15, 'six output ports and nine choice ports');
  for (const { card, p } of outputs) {
    const nearest = Math.min(...lines.map((l) => distance(l.from, p)));
    assert.ok(nearest <= 1, `${card}: an output port at (${p.x}, ${p.y}) is ${nearest} px from its line`);
  }
  for (const { card, p } of inputs) {
    const nearest = Math.min(...lines.map((l) => distance(l.to, p)));
    assert.ok(nearest <= 1, `${card}: the input port at (${p.x}, ${p.y}) is ${nearest} px from its line`);
  }
  for (const line of lines) {
    assert.ok(Math.min(...outputs.map((o) => distance(o.p, line.from))) <= 1, 'a line starts off any port');
    assert.ok(Math.min(...inputs.map((i) => distance(i.p, line.to))) <= 1, 'a line ends off any port');
  }
}

// Cards without a stored size have the computed one; the stored size is honoured.
async function checkCardSizes(page) {
  const view = await readView(page);
  for (const card of await readCards(page)) {
    const stored = /width: (\d+)px; height: (\d+)px;/.exec(card.style);
    const size = stored ? { width: Number(stored[1]), height: Number(stored[2]) } : expectedCardSize(card);
    assert.equal(card.layoutWidth, size.width, `${card.title}: width`);
    assert.equal(card.layoutHeight, size.height, `${card.title}: height`);
    assert.ok(Math.abs(card.box.width - size.width * view.zoom) < 0.01, `${card.title}: drawn width`);
    assert.ok(Math.abs(card.box.height - size.height * view.zoom) < 0.01, `${card.title}: drawn height`);
    const [, left, top] = /left: (\S+)px; top: (\S+)px;/.exec(card.style);
    assert.ok(Math.abs(card.box.x - (view.panX + view.zoom * Number(left))) < 0.01, `${card.title}: left`);
    assert.ok(Math.abs(card.box.y - (view.panY + view.zoom * Number(top))) < 0.01, `${card.title}: top`);
  }
}

test('at zoom 1 the ports lie on their lines and the cards have their computed sizes', async () => {
  const { page } = session;
  assert.deepEqual(await readView(page), { panX: 0, panY: 0, zoom: 1 });
  await checkPortsOnLines(page);
  await checkCardSizes(page);
});

test('after a pan at zoom 1 the ports still lie on their lines', async () => {
  const { page } = session;
  await pan(page, 137, -61);
  await checkPortsOnLines(page);
  await checkCardSizes(page);
});

test('at zoom 2 the ports lie on their lines and the cards are twice as large', async () => {
  const { page } = session;
  await zoomTo(page, 2);
  assert.ok(Math.abs((await readView(page)).zoom - 2) < 1e-9);
  await checkPortsOnLines(page);
  await checkCardSizes(page);
});

test('after a pan at zoom 2 the ports still lie on their lines', async () => {
  const { page } = session;
  await pan(page, -213, 95);
  await checkPortsOnLines(page);
  await checkCardSizes(page);
  // Nothing went wrong in the page on the way.
  assert.deepEqual(session.problems, []);
  assert.ok(await emptyPoint(page));
});
