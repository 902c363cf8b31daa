// The canvas's own context menus as a pointer meets them: the browser's menu never shows,
// disabled items do nothing, and a press inside a menu leaves it open.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { card, centreOf, createCard, readView } from '../lib/canvas.mjs';
import { closeSession, openSession } from '../lib/session.mjs';

let session;

before(async () => {
  session = await openSession();
  await session.editor.menu('new');
  await card(session.page, 'Enter').waitFor();
  await createCard(session.page, { x: 300, y: 420 }, 'Choose');
  // Every context-menu event, as the page's own listeners left it.
  await session.page.evaluate(() => {
    window.__menus = [];
    window.addEventListener('contextmenu', (e) => window.__menus.push(e.defaultPrevented));
  });
});

after(async () => {
  if (session) await closeSession(session);
});

const menu = (page) => page.locator('.context-menu');
const item = (page, text) => page.locator('.context-menu > button', { hasText: new RegExp(`^${text}$`) });

async function rightClick(page, at) {
  await page.mouse.click(at.x, at.y, { button: 'right' });
}

test('no right-click anywhere on the canvas leaves the browser its own menu', async () => {
  const { page } = session;
  const choose = card(page, 'Choose #0');
  const places = [
    { x: 900, y: 900 },  // the empty canvas
    await centreOf(choose.locator(':scope > .node-title')),
    await centreOf(choose.locator('.node-input-port')),
    await centreOf(choose.locator('.node-choice-output-port')),
    await centreOf(choose.locator('.node-choice-input')),
    await centreOf(card(page, 'Enter').locator('.node-output-port')),
    await centreOf(page.locator('.canvas-info')),
    await centreOf(page.locator('.zoom-button.reset')),
  ];
  for (const at of places) await rightClick(page, at);
  // And inside an open menu, on its header.
  await rightClick(page, { x: 900, y: 900 });
  await rightClick(page, await centreOf(page.locator('.context-menu-header')));
  const seen = await page.evaluate(() => window.__menus);
  assert.equal(seen.length, places.length + 2);
  assert.ok(seen.every((prevented) => prevented), JSON.stringify(seen));
});

test('a press inside a menu, on its header or a separator, keeps it open and starts no pan', async () => {
  const { page } = session;
  await page.mouse.click(900, 900);  // closes whatever is open
  await rightClick(page, { x: 900, y: 700 });
  await menu(page).waitFor();
  const view = await readView(page);
  const header = await centreOf(page.locator('.context-menu-header'));
  await page.mouse.move(header.x, header.y);
  await page.mouse.down();
  await page.mouse.move(header.x + 60, header.y + 40, { steps: 4 });
  await page.mouse.up();
  await page.mouse.click(...Object.values(await centreOf(page.locator('.context-menu-separator'))));
  assert.equal(await menu(page).count(), 1);
  assert.deepEqual(await readView(page), view);
});

test('a press inside the node menu keeps the card selected', async () => {
  const { page } = session;
  await page.mouse.click(900, 900);
  await rightClick(page, await centreOf(card(page, 'Choose #0').locator(':scope > .node-title')));
  await item(page, 'Delete Node').waitFor();
  await page.mouse.click(...Object.values(await centreOf(page.locator('.context-menu-separator'))));
  assert.equal(await menu(page).count(), 1);
  assert.match(await card(page, 'Choose #0').getAttribute('class'), /node-selected/);
});

test('a disabled "Paste Node" does nothing and the menu stays open', async () => {
  const { editor, page } = session;
  await page.mouse.click(900, 900);
  await rightClick(page, { x: 900, y: 700 });
  const paste = item(page, 'Paste Node');
  assert.equal(await paste.getAttribute('class'), 'context-menu-item context-menu-item-disabled');
  const mark = editor.lines.length;
  await page.mouse.click(...Object.values(await centreOf(paste)));
  assert.equal(await menu(page).count(), 1);
  assert.equal(await page.locator('.canvas-node-wrapper').count(), 3);
  assert.deepEqual(editor.linesSince(mark).filter((l) => l.startsWith('Pasted node')), []);
});

test('the Enter card\'s disabled "Copy Node" and "Delete Node" do nothing', async () => {
  const { editor, page } = session;
  await page.mouse.click(900, 900);
  const title = await card(page, 'Enter').locator(':scope > .node-title').boundingBox();
  await rightClick(page, { x: title.x + title.width - 20, y: title.y + title.height / 2 });
  for (const text of ['Copy Node', 'Delete Node']) {
    const disabled = item(page, text);
    assert.equal(await disabled.getAttribute('class'), 'context-menu-item context-menu-item-disabled');
    const mark = editor.lines.length;
    await page.mouse.click(...Object.values(await centreOf(disabled)));
    assert.equal(await menu(page).count(), 1, `the menu stays after ${text}`);
    assert.deepEqual(editor.linesSince(mark).filter((l) => /Copied|Deleted|Cannot delete/.test(l)), []);
  }
  assert.equal(await card(page, 'Enter').count(), 1);
  // An enabled item acts and closes the menu: the clipboard stays empty, so Paste is still off.
  await page.mouse.click(900, 900);
  await rightClick(page, { x: 900, y: 700 });
  assert.equal(await item(page, 'Paste Node').isDisabled(), true);
  await page.mouse.click(...Object.values(await centreOf(item(page, 'Exit'))));
  await menu(page).waitFor({ state: 'detached' });
  assert.equal(await page.locator('.canvas-node-wrapper').count(), 4);
  assert.deepEqual(session.problems, []);
});
