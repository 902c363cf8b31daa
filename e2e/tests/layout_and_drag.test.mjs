// A file of 30 nodes without positions: the automatic layout on screen, then cards moved and
// resized with the pointer at zoom 1 and 2 and around a pan, and the places that Save writes.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';

import { card, pan, readCards, readView, screenshot, zoomTo } from '../lib/canvas.mjs';
import { savedMeta } from '../lib/saved_meta.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

// Nodes 1 to 14 choose between 2k and 2k + 1; 15 to 29 say a line; 30 is never reached.
function thirtyNodes() {
  let text = 'id = 5\nentry_node_id = 1\n';
  for (let k = 1; k <= 30; k++) {
    text += `\n[[nodes]]\nid = ${k}\n`;
    if (k <= 14) {
      for (const next of [2 * k, 2 * k + 1]) text += `\n[[nodes.choose]]\ntext = "Go to ${next}"\nnext = ${next}\n`;
    } else if (k < 30) {
      text += `say = ["Line ${k}"]\n`;
    } else {
      text += 'script = "unreached()"\n';
    }
  }
  return text;
}

// Columns by the distance from the entry, rows in file order; the unreached one last.
function layoutPlace(id) {
  const depth = id === 30 ? 5 : Math.floor(Math.log2(id));
  const column = id === 30 ? [30] : [...Array(30).keys()].map((i) => i + 1)
    .filter((k) => k !== 30 && Math.floor(Math.log2(k)) === depth);
  return { x: depth * 280 + 160, y: column.indexOf(id) * 180 + 160 };
}

let session;
let folder;
const expected = new Map();  // node id -> the meta that Save must write

before(async () => {
  folder = await makeTempFolder();
  await folder.write('thirty.toml', thirtyNodes());
  session = await openSession();
  session.editor.answer(folder.file('thirty.toml'));
  await session.editor.menu('open');
  await session.page.waitForFunction(() => document.querySelectorAll('.canvas-node-wrapper').length === 32);
  for (let k = 1; k <= 30; k++) expected.set(k, { ...layoutPlace(k), width: undefined, height: undefined });
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

const titleOf = (k) => (k <= 14 ? `Choose #${k}` : k < 30 ? `Say #${k}` : `Script #${k}`);

// Drags the card's title bar by whole pixels and waits for the card to get there; returns the
// graph place that the pointer's move gives at the current zoom.
async function dragTitle(page, k, dx, dy) {
  const { zoom } = await readView(page);
  const start = expected.get(k);
  const box = await card(page, titleOf(k)).locator(':scope > .node-title').boundingBox();
  const from = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 10 });
  await page.mouse.up();
  const place = { x: start.x + dx / zoom, y: start.y + dy / zoom };
  await page.waitForFunction(({ title, style }) => [...document.querySelectorAll('.node-title')]
    .some((t) => t.textContent === title && t.parentElement.getAttribute('style').startsWith(style)),
  { title: titleOf(k), style: `left: ${place.x}px; top: ${place.y}px;` });
  expected.set(k, { ...start, ...place });
  return place;
}

test('the cards stand in the columns of the automatic layout', async () => {
  const cards = await readCards(session.page);
  for (let k = 1; k <= 30; k++) {
    const c = cards.find((x) => x.title === titleOf(k));
    const { x, y } = layoutPlace(k);
    assert.equal(c.style, `left: ${x}px; top: ${y}px;`, titleOf(k));
    assert.ok(Math.abs(c.box.x - x) < 0.01 && Math.abs(c.box.y - y) < 0.01, `${titleOf(k)} on screen`);
  }
  assert.equal(cards[0].style, 'left: -120px; top: 160px;');
  // The default Exit card stands one column right of the last one.
  assert.equal(cards.find((c) => c.title === 'Exit').style, 'left: 1840px; top: 160px;');
  await screenshot(session.page, 'thirty_nodes_opened');
});

test('a card drawn over another covers its resize handle and its ports', async () => {
  // Choose #5 lies over the bottom 6 units of Choose #4, where #4's resize handle is.
  const { page } = session;
  const covering = await page.evaluate(() => {
    const el = document.elementFromPoint(720 + 214, 340 + 4);
    return el?.closest('.node')?.querySelector(':scope > .node-title')?.textContent;
  });
  assert.equal(covering, 'Choose #5');
  // Pressing there moves the covering card, not the one below.
  const mark = session.editor.lines.length;
  await page.mouse.move(720 + 214, 340 + 4);
  await page.mouse.down();
  await page.mouse.up();
  assert.match(await card(page, 'Choose #5').getAttribute('class'), /node-selected/);
  assert.doesNotMatch(session.editor.linesSince(mark).join('\n'), /port mouse down/);
});

test('a card dragged by its title at zoom 1 follows the pointer', async () => {
  const place = await dragTitle(session.page, 20, 100, 50);
  assert.deepEqual(place, { x: layoutPlace(20).x + 100, y: layoutPlace(20).y + 50 });
});

test('at zoom 2 a move of 100 pixels is 50 graph units', async () => {
  const { page } = session;
  await zoomTo(page, 2);
  const place = await dragTitle(page, 5, 100, -60);
  assert.ok(Math.abs(place.x - (layoutPlace(5).x + 50)) < 1e-9, `x ${place.x}`);
  assert.ok(Math.abs(place.y - (layoutPlace(5).y - 30)) < 1e-9, `y ${place.y}`);
});

test('a card resized by its handle at zoom 2 grows by the pointer\'s move over the zoom', async () => {
  const { page } = session;
  const { zoom } = await readView(page);
  const handle = card(page, titleOf(5)).locator('.node-resize-handle');
  const box = await handle.boundingBox();
  const from = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 60, from.y + 40, { steps: 6 });
  await page.mouse.up();
  // A Choose card of two choices starts from its computed 186.
  const width = 220 + 60 / zoom;
  const height = 186 + 40 / zoom;
  const c = card(page, titleOf(5));
  await page.waitForFunction(({ w, h }) => [...document.querySelectorAll('.node')]
    .some((n) => (n.getAttribute('style') ?? '').endsWith(` width: ${w}px; height: ${h}px;`)), { w: width, h: height });
  assert.ok(Math.abs(width - 250) < 1e-9 && Math.abs(height - 206) < 1e-9);
  assert.equal(await c.evaluate((n) => n.offsetWidth), Math.round(width));
  expected.set(5, { ...expected.get(5), width, height });
});

test('after a pan a dragged card still follows the pointer', async () => {
  const { page } = session;
  await pan(page, 150, 80);
  const place = await dragTitle(page, 9, -80, 40);
  assert.ok(Math.abs(place.x - (layoutPlace(9).x - 40)) < 1e-9, `x ${place.x}`);
  assert.ok(Math.abs(place.y - (layoutPlace(9).y + 20)) < 1e-9, `y ${place.y}`);
});

test('Save writes the places and sizes that the pointer gave', async () => {
  const { editor, page } = session;
  const lines = await editor.menu('save');
  assert.ok(lines.includes(`Save: Using existing path: ${folder.file('thirty.toml')}`), lines.join('\n'));
  const meta = savedMeta(await readFile(folder.file('thirty.toml'), 'utf8'));
  assert.equal(meta.size, 30);
  for (const [k, want] of expected) assert.deepEqual(meta.get(k), want, titleOf(k));
  assert.deepEqual(session.problems, []);
  await screenshot(page, 'thirty_nodes_moved');
});
