// A writer's first conversation: New, one card of each kind from the canvas menu, lines and
// choices typed in, links drawn with the pointer, Save into an empty folder, Open again.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';

import {
  card, connect, createCard, readCards, readLinks, screenshot, typeInto,
} from '../lib/canvas.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

// Where each card is created, in client pixels: at pan (0, 0) and zoom 1 also its graph place.
const PLACES = {
  Say: { x: 200, y: 300 },
  Choose: { x: 560, y: 300 },
  Script: { x: 920, y: 200 },
  Exit: { x: 920, y: 560 },
  'Random Say': { x: 200, y: 700 },
  'Script Resource': { x: 560, y: 760 },
};

// What the writer makes of the graph drawn below.
const EXPECTED_FILE = `id = 1
entry_node_id = 0

[[nodes]]
id = 0
say = [
    "Hello, traveller.",
    "She said \\"hi\\" to you.",
]
next = 1

[nodes.meta]
x = 200.0
y = 300.0

[[nodes]]
id = 1

[[nodes.choose]]
text = "Tell me about the ruins."
next = 2

[[nodes.choose]]
text = "Goodbye."
next = -1

[nodes.meta]
x = 560.0
y = 300.0

[[nodes]]
id = 2
script = "quest:advance(3)"

[nodes.meta]
x = 920.0
y = 200.0

[[nodes]]
id = 3
random_say = ["Maybe rain."]

[nodes.meta]
x = 200.0
y = 700.0

[[nodes]]
id = 4
script_name = "ferry_rope"

[nodes.meta]
x = 560.0
y = 760.0
`;

const EXPECTED_LINKS = [
  { from: 'Choose #1', choice: 0, to: 'Script #2' },
  { from: 'Choose #1', choice: 1, to: 'Exit' },
  { from: 'Enter', choice: null, to: 'Say #0' },
  { from: 'Say #0', choice: null, to: 'Choose #1' },
];

let session;
let folder;

before(async () => {
  folder = await makeTempFolder();
  session = await openSession();
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

test('New shows the Enter card and an Exit card', async () => {
  await session.editor.menu('new');
  const { page } = session;
  await card(page, 'Enter').waitFor();
  assert.deepEqual((await readCards(page)).map((c) => c.title), ['Enter', 'Exit']);
});

test('one card of each kind is created from the canvas menu at the pointer', async () => {
  const { page } = session;
  for (const [label, at] of Object.entries(PLACES)) await createCard(page, at, label);
  const cards = await readCards(page);
  assert.deepEqual(cards.map((c) => c.title),
    ['Enter', 'Exit', 'Say #0', 'Choose #1', 'Script #2', 'Exit', 'RandomSay #3', 'ScriptRes #4']);
  const created = cards.slice(2);
  assert.deepEqual(created.map((c) => c.style), Object.values(PLACES).map((p) => `left: ${p.x}px; top: ${p.y}px;`));
  assert.deepEqual(created.map((c) => ({ x: c.box.x, y: c.box.y })), Object.values(PLACES));
});

test('lines and choices are typed into the cards', async () => {
  const { page } = session;
  const say = card(page, 'Say #0');
  await typeInto(page, say.locator('.node-input-single').nth(0), 'Hello, traveller.');
  await say.locator('.node-add-button').click();
  await typeInto(page, say.locator('.node-input-single').nth(1), 'She said "hi" to you.');

  const choose = card(page, 'Choose #1');
  await typeInto(page, choose.locator('.node-choice-input').nth(0), 'Tell me about the ruins.');
  await choose.locator('.node-add-button').click();
  await typeInto(page, choose.locator('.node-choice-input').nth(1), 'Goodbye.');

  await typeInto(page, card(page, 'Script #2').locator('.node-code-area'), 'quest:advance(3)');
  await typeInto(page, card(page, 'RandomSay #3').locator('.node-input-single'), 'Maybe rain.');
  await typeInto(page, card(page, 'ScriptRes #4').locator('.node-input-single'), 'ferry_rope');

  const cards = await readCards(page);
  const byTitle = Object.fromEntries(cards.map((c) => [c.title, c]));
  assert.deepEqual(byTitle['Say #0'].lines, ['Hello, traveller.', 'She said "hi" to you.']);
  assert.deepEqual(byTitle['Choose #1'].lines, ['Tell me about the ruins.', 'Goodbye.']);
  assert.equal(byTitle['Script #2'].script, 'quest:advance(3)');
  assert.equal(await page.locator('.node-content-header', { hasText: 'Choices' }).innerText(), 'Choices (2/6)');
});

test('links are drawn from port to port with the pointer', async () => {
  const { page } = session;
  const exit = page.locator('.canvas-node-wrapper > .node', { has: page.locator('.node-title-exit') }).nth(1);
  await connect(page, card(page, 'Enter').locator('.node-output-port'), card(page, 'Say #0').locator('.node-input-port'));
  await connect(page, card(page, 'Say #0').locator('.node-output-port'), card(page, 'Choose #1').locator('.node-input-port'));
  await connect(page, card(page, 'Choose #1').locator('.node-choice-output-port').nth(0),
    card(page, 'Script #2').locator('.node-input-port'));
  await connect(page, card(page, 'Choose #1').locator('.node-choice-output-port').nth(1), exit.locator('.node-input-port'));
  assert.deepEqual(await readLinks(page), EXPECTED_LINKS);
  // The second Exit card, the one created, took the link: its box is where it was created.
  const exitBox = await exit.boundingBox();
  assert.deepEqual({ x: exitBox.x, y: exitBox.y }, PLACES.Exit);
});

test('Save into an empty folder writes exactly the writer\'s text and the new id', async () => {
  const { editor, page } = session;
  const path = folder.file('conversation.toml');
  editor.answer(path);
  const lines = await editor.menu('save');
  assert.ok(lines.includes('e2e: dialog Save Dialog Resource'), lines.join('\n'));
  assert.ok(lines.includes('Assigned new resource ID: 1'), lines.join('\n'));
  assert.ok(lines.includes(`Saved to ${path}`), lines.join('\n'));
  assert.deepEqual((await readdir(folder.path)).sort(), ['_meta.toml', 'conversation.toml']);
  assert.equal(await readFile(path, 'utf8'), EXPECTED_FILE);
  assert.equal(await readFile(folder.file('_meta.toml'), 'utf8'), 'id_counter = 1\n');
  await screenshot(page, 'new_conversation_saved');
});

test('Open of the saved file shows the same cards, texts and links', async () => {
  const { editor, page } = session;
  const before = await readCards(page);
  editor.answer(folder.file('conversation.toml'));
  const lines = await editor.menu('open');
  assert.ok(lines.includes('Opened DialogResource'), lines.join('\n'));
  await page.waitForFunction(() => document.querySelectorAll('.canvas-node-wrapper').length === 7);
  const after = await readCards(page);
  // The Exit card of the end link is made anew beside its choice; the unlinked one is gone.
  const content = (cards) => cards.filter((c) => /#/.test(c.title))
    .map(({ title, style, lines, script }) => ({ title, style, lines, script }));
  assert.deepEqual(content(after), content(before));
  assert.deepEqual(after.map((c) => c.title).sort(),
    ['Choose #1', 'Enter', 'Exit', 'RandomSay #3', 'Say #0', 'Script #2', 'ScriptRes #4']);
  assert.deepEqual(await readLinks(page), EXPECTED_LINKS);
  assert.deepEqual(session.problems, []);
  await screenshot(page, 'new_conversation_reopened');
});
