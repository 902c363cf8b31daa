// What the canvas shows, read from the real engine's layout, and a person's gestures on it.

// Every card: its title, kind class, stored style, layout size, box on screen and the centres
// of its ports on screen.
export async function readCards(page) {
  return page.evaluate(() => {
    const centre = (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    };
    return [...document.querySelectorAll('.canvas-node-wrapper > .node')].map((node) => {
      const title = node.querySelector(':scope > .node-title');
      const input = node.querySelector(':scope > .node-input-port');
      const output = node.querySelector(':scope > .node-output-port');
      return {
        title: title.textContent,
        titleClass: title.className,
        wrapperClass: node.parentElement.className,
        style: node.getAttribute('style'),
        layoutWidth: node.offsetWidth,
        layoutHeight: node.offsetHeight,
        box: node.getBoundingClientRect().toJSON(),
        input: input ? centre(input) : null,
        output: output ? centre(output) : null,
        choices: [...node.querySelectorAll('.node-choice-output-port')].map(centre),
        lines: [...node.querySelectorAll('.node-input-single, .node-choice-input')].map((i) => i.value),
        script: node.querySelector('.node-code-area')?.value ?? null,
      };
    });
  });
}

// Every drawn connection, its two ends on screen as the engine places them.
export async function readLines(page) {
  return page.evaluate(() => {
    const svg = document.querySelector('.canvas-connections-svg');
    return [...svg.querySelectorAll(':scope > line[stroke="#56d37a"]')].map((line) => {
      const m = line.getScreenCTM();
      const at = (x, y) => {
        const p = new DOMPoint(x, y).matrixTransform(m);
        return { x: p.x, y: p.y };
      };
      const a = (n) => Number(line.getAttribute(n));
      return {
        graph: { x1: a('x1'), y1: a('y1'), x2: a('x2'), y2: a('y2') },
        from: at(a('x1'), a('y1')),
        to: at(a('x2'), a('y2')),
      };
    });
  });
}

// The view transform as the node layer carries it.
export async function readView(page) {
  const style = await page.locator('.canvas-nodes-container').getAttribute('style');
  const m = /translate\((-?[\d.e+-]+)px, (-?[\d.e+-]+)px\) scale\(([\d.e+-]+)\)/.exec(style);
  if (!m) throw new Error(`no view transform in "${style}"`);
  return { panX: Number(m[1]), panY: Number(m[2]), zoom: Number(m[3]) };
}

export async function infoLine(page) {
  return page.locator('.canvas-info').innerText();
}

// A point of the empty canvas (nothing but the grid under it), searched from the top left.
export async function emptyPoint(page, near = { x: 40, y: 40 }) {
  const found = await page.evaluate(({ near }) => {
    const container = document.getElementById('canvas-container');
    for (let r = 0; r < 1200; r += 20) {
      for (let dx = -r; dx <= r; dx += 20) {
        for (const dy of [-r, r]) {
          const x = near.x + dx;
          const y = near.y + dy;
          if (x < 5 || y < 5 || x > innerWidth - 5 || y > innerHeight - 5) continue;
          const el = document.elementFromPoint(x, y);
          if (el === container || el?.closest('.canvas-grid-svg')) return { x, y };
        }
      }
    }
    return null;
  }, { near });
  if (!found) throw new Error('no empty place on the canvas');
  return found;
}

// Clicks a zoom button as a person would, `times` times, waiting for each step to show.
export async function clickZoom(page, label, times = 1) {
  for (let i = 0; i < times; i++) {
    const before = (await readView(page)).zoom;
    const box = await page.locator('.zoom-button', { hasText: label }).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(
      (z) => !document.querySelector('.canvas-nodes-container').getAttribute('style').includes(`scale(${z})`),
      before);
  }
}

// Zooms with the "+" button until the scale is `target` (to the float error of the steps).
export async function zoomTo(page, target) {
  const now = (await readView(page)).zoom;
  const steps = Math.round((target - now) / 0.1);
  if (steps > 0) await clickZoom(page, '+', steps);
  if (steps < 0) await clickZoom(page, '\u2212', -steps);
}

// A press, a move in steps and a release, from one screen point to another.
export async function drag(page, from, to, steps = 8) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps });
  await page.mouse.up();
}

// Pans the view by (dx, dy) screen pixels from an empty place and waits for it to show.
export async function pan(page, dx, dy) {
  const before = await readView(page);
  // Both ends inside the view, or the engine delivers no events.
  const from = await emptyPoint(page, { x: 40 + Math.max(0, -dx), y: 40 + Math.max(0, -dy) });
  await drag(page, from, { x: from.x + dx, y: from.y + dy });
  await waitForView(page, { panX: before.panX + dx, panY: before.panY + dy, zoom: before.zoom });
}

// Waits until the node layer's transform is `view` (to float rounding).
export async function waitForView(page, view) {
  await page.waitForFunction((v) => {
    const style = document.querySelector('.canvas-nodes-container').getAttribute('style');
    const m = /translate\((\S+)px, (\S+)px\) scale\((\S+)\)/.exec(style);
    const near = (a, b) => Math.abs(Number(a) - b) < 1e-6;
    return m && near(m[1], v.panX) && near(m[2], v.panY) && near(m[3], v.zoom);
  }, view);
}

// The centre of an element's box on screen.
export async function centreOf(locator) {
  const box = await locator.boundingBox();
  if (!box) throw new Error('element not shown');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

export function card(page, title) {
  return page.locator('.canvas-node-wrapper > .node', {
    has: page.locator(':scope > .node-title', { hasText: new RegExp(`^${escape(title)}$`) }),
  });
}

function escape(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Right-clicks the empty canvas at `at` and chooses `label` under "Create Node".
export async function createCard(page, at, label) {
  const before = await page.locator('.canvas-node-wrapper').count();
  await page.mouse.click(at.x, at.y, { button: 'right' });
  const item = page.locator('.context-menu > button.context-menu-item', {
    hasText: new RegExp(`^${escape(label)}$`),
  });
  await page.mouse.click(...Object.values(await centreOf(item)));
  await page.waitForFunction((n) => document.querySelectorAll('.canvas-node-wrapper').length === n + 1, before);
  await page.locator('.context-menu').waitFor({ state: 'detached' });
}

// Clicks into a field and types `text` key by key.
export async function typeInto(page, field, text) {
  const at = await centreOf(field);
  await page.mouse.click(at.x, at.y);
  await page.keyboard.type(text);
}

// Draws a link by dragging from an output or choice port onto an input port.
export async function connect(page, fromPort, toPort) {
  const before = await page.locator('.canvas-connections-svg > line[stroke="#56d37a"]').count();
  await drag(page, await centreOf(fromPort), await centreOf(toPort));
  await page.waitForFunction(
    (n) => document.querySelectorAll('.canvas-connections-svg > line[stroke="#56d37a"]').length === n + 1, before);
}

// Every link as the screen shows it: the title of the card whose port a line starts at (with
// the choice index for a choice port, else null) and of the card whose input port it ends at.
export async function readLinks(page) {
  const cards = await readCards(page);
  const lines = await readLines(page);
  const near = (a, b) => Math.hypot(a.x - b.x, a.y - b.y) <= 1;
  return lines.map((line) => {
    let from = null;
    for (const c of cards) {
      if (c.output && near(c.output, line.from)) from = { card: c.title, choice: null };
      c.choices.forEach((p, i) => { if (near(p, line.from)) from = { card: c.title, choice: i }; });
    }
    const to = cards.find((c) => c.input && near(c.input, line.to));
    return { from: from?.card ?? null, choice: from?.choice ?? null, to: to?.title ?? null };
  }).sort((a, b) => JSON.stringify(a).localeCompare(JSON.stringify(b)));
}

export async function screenshot(page, name) {
  const dir = process.env.E2E_SCREENSHOTS;
  if (!dir) return;
  const { mkdir } = await import('node:fs/promises');
  await mkdir(dir, { recursive: true });
  await page.screenshot({ path: `${dir}/${name}.png` });
}
