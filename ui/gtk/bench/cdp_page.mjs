// Drives Debian's Chromium over its DevTools pipe with only the commands a benchmark needs:
// pointer input, script evaluation, navigation. Unlike a full automation library it never
// turns on network tracking, which costs every request of the page about a millisecond
// and would be charged to the page's own figures.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CHROMIUM_ARGS } from '../../loopback/browser/harness.mjs';

class Connection {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.next = 1;
    this.waiting = new Map();
    let pending = '';
    fromBrowser.setEncoding('utf8');
    fromBrowser.on('data', (chunk) => {
      pending += chunk;
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        const waiter = message.id !== undefined ? this.waiting.get(message.id) : undefined;
        if (waiter === undefined) continue;  // an event: none is subscribed to
        this.waiting.delete(message.id);
        if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
        else waiter.resolve(message.result);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class CdpPage {
  constructor(connection, sessionId) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.buttons = 0;
  }

  send(method, params) {
    return this.connection.send(method, params, this.sessionId);
  }

  // The value of a script expression (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) {
      throw new Error(`evaluate: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  waitFor(selector) {
    return this.until(`document.querySelector(${JSON.stringify(selector)}) !== null`);
  }

  // Waits until a script condition holds; a document being replaced counts as not yet.
  async until(condition, limitMs = 30000) {
    const end = Date.now() + limitMs;
    while (!(await this.evaluate(condition).catch(() => false))) {
      if (Date.now() > end) throw new Error(`not ${condition} after ${limitMs} ms`);
      await sleep(20);
    }
  }

  // The box of the first element matching `selector`, in viewport pixels.
  async box(selector) {
    return this.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})` +
      '.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()');
  }

  // Resolves once the page has handled the event.
  mouse(type, x, y) {
    if (type === 'mousePressed') this.buttons = 1;
    const event = { type, x, y, button: type === 'mouseMoved' && this.buttons === 0 ? 'none' : 'left',
      buttons: this.buttons, clickCount: type === 'mouseMoved' ? 0 : 1 };
    if (type === 'mouseReleased') this.buttons = 0;
    return this.send('Input.dispatchMouseEvent', event);
  }
}

// Pointer motion as the browser passes a real pointer's on: one move in flight to the page at
// a time; moves made meanwhile merge into the newest, sent when the page has handled the last.
export class Pointer {
  constructor(page) {
    this.page = page;
    this.inFlight = null;
    this.waiting = null;  // [x, y] of the newest move not yet sent
  }

  move(x, y) {
    if (this.inFlight !== null) {
      this.waiting = [x, y];
      return;
    }
    this.inFlight = this.page.mouse('mouseMoved', x, y).then(() => {
      this.inFlight = null;
      const next = this.waiting;
      this.waiting = null;
      if (next !== null) this.move(...next);
    });
  }

  async settled() {
    while (this.inFlight !== null) await this.inFlight;
  }
}

// Opens `url` in a fresh headless Chromium of the given viewport, hands `body` the page and
// closes the browser however `body` ends.
export async function withCdpPage(url, { width, height }, body) {
  const profile = mkdtempSync(join(tmpdir(), 'ui-cdp-'));
  const browser = spawn('/usr/bin/chromium',
    [...CHROMIUM_ARGS, '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      'about:blank'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const exited = new Promise((resolve) => browser.once('exit', resolve));
  const orphaned = () => browser.kill('SIGKILL');  // the benchmark ended on a hang or an error
  process.once('exit', orphaned);
  const connection = new Connection(browser.stdio[3], browser.stdio[4]);
  try {
    const { targetId } = await connection.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await connection.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new CdpPage(connection, sessionId);
    await page.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: 1, mobile: false });
    await page.send('Page.navigate', { url });
    await page.until("document.readyState === 'complete'");
    return await body(page);
  } finally {
    // Closed through the pipe, the browser ends its helper processes before it exits.
    connection.send('Browser.close').catch(() => {});
    const killer = setTimeout(() => browser.kill('SIGKILL'), 5000);
    await exited;
    clearTimeout(killer);
    process.off('exit', orphaned);
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
}
