// After New the canvas warns that the entry node is missing; a failed save then shows the app's
// red error banner at the top left. Neither hides the other, in a narrow window or a wide one.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { createCard, screenshot } from '../lib/canvas.mjs';
import { closeSession, openSession } from '../lib/session.mjs';
import { makeTempFolder } from '../lib/temp_folder.mjs';

const ERROR_BANNER = 'div[style^="position: fixed; top: 10px; left: 10px; z-index: 2000;"]';
const WARNING_BANNER = '.canvas-warning-banner';
const WARNING = 'Entry node ID 0 was missing and no nodes exist to select as a fallback.';

const SIZES = {
  narrow: { width: 520, height: 700 },
  wide: { width: 1600, height: 1200 },
};

let session;
let folder;

before(async () => {
  folder = await makeTempFolder();
  session = await openSession();
  await session.editor.menu('new');
  await session.page.locator(WARNING_BANNER).waitFor();
});

after(async () => {
  if (session) await closeSession(session);
  if (folder) await folder.remove();
});

// The boxes of the two banners and of the canvas's other overlays, and whether a point spread
// over each banner finds that banner on top there: what the engine itself draws uppermost.
async function readOverlays(page) {
  return page.evaluate(([errorSel, warningSel]) => {
    const box = (el) => el.getBoundingClientRect().toJSON();
    const uncovered = (el) => {
      const r = el.getBoundingClientRect();
      for (const fx of [0.05, 0.5, 0.95]) {
        for (const fy of [0.1, 0.5, 0.9]) {
          const hit = document.elementFromPoint(r.left + r.width * fx, r.top + r.height * fy);
          if (!hit || !el.contains(hit)) return false;
        }
      }
      return true;
    };
    const error = document.querySelector(errorSel);
    const warning = document.querySelector(warningSel);
    return {
      error: box(error),
      warning: box(warning),
      others: [...document.querySelectorAll('.canvas-info, .zoom-controls')].map(box),
      errorUncovered: uncovered(error),
      warningUncovered: uncovered(warning),
    };
  }, [ERROR_BANNER, WARNING_BANNER]);
}

function apart(a, b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

function inside(a, size) {
  return a.left >= 0 && a.top >= 0 && a.right <= size.width && a.bottom <= size.height;
}

async function checkApart(page, what) {
  for (const [name, size] of Object.entries(SIZES)) {
    await page.setViewportSize(size);
    await page.waitForFunction((w) => window.innerWidth === w, size.width);
    const seen = await readOverlays(page);
    const report = JSON.stringify({ size, ...seen });
    assert.ok(apart(seen.error, seen.warning), `the banners overlap: ${report}`);
    assert.ok(seen.errorUncovered && seen.warningUncovered, `a banner is covered: ${report}`);
    assert.ok(inside(seen.warning, size), `the warning leaves the view: ${report}`);
    for (const other of seen.others) {
      assert.ok(apart(seen.warning, other), `the warning covers a control: ${report}`);
    }
    await screenshot(page, `banners_${what}_${name}`);
  }
}

test('a refused save after New leaves the entry warning readable', async () => {
  const { editor, page } = session;
  assert.equal(await page.locator(WARNING_BANNER).innerText(), WARNING);
  editor.answer(folder.file('blank.toml'));
  await editor.menu('save');
  const error = page.locator(ERROR_BANNER);
  assert.match(await error.innerText(), /^Dialog validation failed\. Save aborted\.\n/);
  await checkApart(page, 'refused');
});

test('a failed write leaves the entry warning readable', async () => {
  const { editor, page } = session;
  await page.setViewportSize(SIZES.wide);
  await createCard(page, { x: 300, y: 300 }, 'Say');
  // A long path in a folder that does not exist: a message that names it wraps.
  const missing = folder.file(`${'a-folder-that-was-never-made-'.repeat(8)}/conversation.toml`);
  editor.answer(missing);
  await editor.menu('save-as');
  const error = page.locator(ERROR_BANNER);
  await page.waitForFunction((sel) => document.querySelector(sel)?.textContent.startsWith('Save failed: '),
    ERROR_BANNER);
  assert.match(await error.innerText(), /^Save failed: /);
  assert.equal(await page.locator(WARNING_BANNER).innerText(), WARNING);
  await checkApart(page, 'write_failed');
});
