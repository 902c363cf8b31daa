// Starts a loopback host program and Debian's Chromium on a fresh profile, hands the test a
// page showing the program's UI, and cleans both up however the test ends.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

export const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];

// The program prints its URL as its first line.
export function startServer(program, args) {
  const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const url = new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once('line', (line) => resolve(line.trim()));
    child.once('exit', (code) => reject(new Error(`${program} ended (${code}) before serving`)));
  });
  return { child, url };
}

export async function withPage(program, args, body, { limitMs = 120000 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'ui-chromium-'));
  const server = startServer(program, args);
  let context = null;
  const cleanup = async () => {
    if (context !== null) await context.close().catch(() => {});
    context = null;
    server.child.kill('SIGTERM');
    rmSync(profile, { recursive: true, force: true });
  };
  // A hung engine must not outlive the test: past the limit, clean up and fail.
  const watchdog = setTimeout(async () => {
    console.error(`timed out after ${limitMs} ms`);
    await cleanup();
    process.exit(1);
  }, limitMs);
  try {
    const url = await server.url;
    context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: CHROMIUM_ARGS,
    });
    const page = context.pages()[0] ?? await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') console.error('page:', message.text());
    });
    await page.goto(url);
    return await body(page);
  } finally {
    clearTimeout(watchdog);
    await cleanup();
  }
}

// Runs `main` and turns its outcome into the exit code, printing the closing tally.
export function runChecks(name, main) {
  main().then(
    (failures) => {
      const failed = failures.length;
      for (const failure of failures) console.error(`FAILED: ${failure}`);
      console.log(`${name}: ${failed === 0 ? 1 : 0} passed, ${failed === 0 ? 0 : 1} failed`);
      process.exit(failed === 0 ? 0 : 1);
    },
    (error) => {
      console.error(error);
      console.log(`${name}: 0 passed, 1 failed`);
      process.exit(1);
    });
}
