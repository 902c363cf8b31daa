// Lines that look like markup or templates are shown as the characters they are; nothing in
// them runs or loads.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { readCards } from '../lib/canvas.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

const IMG = '<img src=x onerror="window.__ran = 1; alert(1)">';
const CLOSE = '</textarea><script>window.__ran = 2</script>';
const BRACES = '{{ player.name }} and {{7*7}}';

// TOML basic strings: backslashes and quotes escaped.
const q = (text) => JSON.stringify(text);

const FILE = `id = 9
entry_node_id = 1

[[nodes]]
id = 1
say = [${q(IMG)}, ${q(CLOSE)}, ${q(BRACES)}]
next = 2

[[nodes]]
id = 2
script = ${q(CLOSE + '\n' + IMG)}
next = 3

[[nodes]]
id = 3
script_name = ${q(BRACES)}
next = 4

[[nodes]]
id = 4

[[nodes.choose]]
text = ${q(IMG)}
next = -1

[[nodes.choose]]
text = ${q(BRACES)}
next = -1
`;

let session;
let folder;
const loads = [];

before(async () => {
  folder = await makeTempFolder();
  await folder.write('hostile.toml', FILE);
  session = await openSession();
  session.page.on('request', (r) => loads.push(new URL(r.url()).pathname));
  session.editor.answer(folder.file('hostile.toml'));
  await session.editor.menu('open');
  await session.page.locator('.node-code-area').waitFor();
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

test('the fields show the lines character for character', async () => {
  const cards = Object.fromEntries((await readCards(session.page)).map((c) => [c.title, c]));
  assert.deepEqual(cards['Say #1'].lines, [IMG, CLOSE, BRACES]);
  assert.equal(cards['Script #2'].script, CLOSE + '\n' + IMG);
  assert.deepEqual(cards['ScriptRes #3'].lines, [BRACES]);
  assert.deepEqual(cards['Choose #4'].lines, [IMG, BRACES]);
});

test('no element, script, load or dialog came out of them', async () => {
  const { page } = session;
  const found = await page.evaluate(() => ({
    imgs: document.querySelectorAll('img').length,
    scripts: [...document.querySelectorAll('script')].map((s) => s.getAttribute('src')),
    textareas: document.querySelectorAll('textarea').length,
    ran: window.__ran ?? null,
  }));
  assert.deepEqual(found, { imgs: 0, scripts: ['ui/runtime.js'], textareas: 1, ran: null });
  assert.ok(!loads.includes('/x'), loads.join(' '));
  assert.deepEqual(session.problems, []);
});
