// Keys as a writer presses them: typing at full speed, editing keys inside a card's field, and
// the canvas's Delete, Ctrl+C and Ctrl+V on the selected card.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';

import {
  card, centreOf, connect, createCard, pan, readCards, readView, waitForView, zoomTo,
} from '../lib/canvas.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

let session;
let folder;

before(async () => {
  folder = await makeTempFolder();
  session = await openSession();
  await session.editor.menu('new');
  await card(session.page, 'Enter').waitFor();
  await createCard(session.page, { x: 300, y: 400 }, 'Say');
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

// The Say card's lines as the editor saves them.
async function savedSayLines(name) {
  const path = folder.file(name);
  session.editor.answer(path);
  await session.editor.menu('save-as');
  const text = await readFile(path, 'utf8');
  const m = /^say = (\[.*?\])$/ms.exec(text);
  assert.ok(m, text);
  return JSON.parse(m[1].replace(/,\n\]/, ']'));
}

// Clicks the middle of the title bar's part that is inside the view (the Enter card starts left
// of it).
async function clickTitle(page, title) {
  const box = await card(page, title).locator(':scope > .node-title').boundingBox();
  const left = Math.max(box.x, 0);
  await page.mouse.click((left + box.x + box.width) / 2, box.y + box.height / 2);
}

test('"hello world" typed at full speed arrives whole', async () => {
  const { page } = session;
  const field = card(page, 'Say #0').locator('.node-input-single');
  const at = await centreOf(field);
  await page.mouse.click(at.x, at.y);
  await page.keyboard.type('hello world');
  assert.equal(await field.inputValue(), 'hello world');
  assert.deepEqual(await savedSayLines('typed.toml'), ['hello world']);
});

test('Backspace and Delete in a field edit its text and leave the selected card', async () => {
  const { editor, page } = session;
  const say = card(page, 'Say #0');
  const field = say.locator('.node-input-single');
  // The click into the field has selected the card.
  assert.match(await say.getAttribute('class'), /\bnode-selected\b/);
  const mark = editor.lines.length;
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Home');
  await page.keyboard.press('Delete');
  assert.equal(await field.inputValue(), 'ello wor');
  assert.equal(await page.locator('.canvas-node-wrapper').count(), 3);
  assert.deepEqual(editor.linesSince(mark).filter((l) => /Deleted node|Cannot delete/.test(l)), []);
  assert.deepEqual(await savedSayLines('edited.toml'), ['ello wor']);
});

test('Delete and Backspace never remove the Enter card', async () => {
  const { editor, page } = session;
  await clickTitle(page, 'Enter');
  assert.match(await card(page, 'Enter').getAttribute('class'), /\bnode-selected\b/);
  const mark = editor.lines.length;
  await page.keyboard.press('Delete');
  await page.keyboard.press('Backspace');
  assert.equal(await card(page, 'Enter').count(), 1);
  assert.equal(await page.locator('.canvas-node-wrapper').count(), 3);
  assert.deepEqual(editor.linesSince(mark).filter((l) => /Deleted node|Cannot delete/.test(l)), []);
});

test('Ctrl+C then Ctrl+V pastes a copy at the centre of the view', async () => {
  const { editor, page } = session;
  // Away from the default view, so that the centre is not the graph point (800, 600).
  await pan(page, 100, 40);
  await zoomTo(page, 2);
  const view = await readView(page);
  await clickTitle(page, 'Say #0');
  const mark = editor.lines.length;
  await page.keyboard.press('Control+c');
  await editor.waitForLine((l) => l === 'Copied node: Say #0', mark);
  await page.keyboard.press('Control+v');
  const pasted = card(page, 'Say #1');
  await pasted.waitFor();
  const x = (1600 * 0.5 - view.panX) / view.zoom;
  const y = (1200 * 0.5 - view.panY) / view.zoom;
  const [, left, top] = /left: (\S+)px; top: (\S+)px;/.exec(await pasted.getAttribute('style'));
  assert.ok(Math.abs(Number(left) - x) < 1e-9 && Math.abs(Number(top) - y) < 1e-9, `pasted at (${left}, ${top}), not (${x}, ${y})`);
  await editor.waitForLine((l) => l === `Pasted node at (${left}, ${top})`, mark);
  // Its top-left corner stands on the centre of the view.
  const box = await pasted.boundingBox();
  assert.ok(Math.abs(box.x - 800) < 0.01 && Math.abs(box.y - 600) < 0.01, JSON.stringify(box));
  const copy = (await readCards(page)).find((c) => c.title === 'Say #1');
  assert.deepEqual(copy.lines, ['ello wor']);
});

test('Delete with a card selected removes it and its links', async () => {
  const { editor, page } = session;
  await zoomTo(page, 1);
  await page.locator('.zoom-button.reset').click();
  await waitForView(page, { panX: 100, panY: 40, zoom: 1 });
  await connect(page, card(page, 'Say #0').locator('.node-output-port'), card(page, 'Say #1').locator('.node-input-port'));
  await clickTitle(page, 'Say #1');
  const mark = editor.lines.length;
  await page.keyboard.press('Delete');
  await card(page, 'Say #1').waitFor({ state: 'detached' });
  await editor.waitForLine((l) => /^Deleted node \d+$/.test(l), mark);
  assert.deepEqual((await readCards(page)).map((c) => c.title).sort(), ['Enter', 'Exit', 'Say #0']);
  assert.equal(await page.locator('.canvas-connections-svg > line').count(), 0);
  assert.deepEqual(session.problems, []);
});
