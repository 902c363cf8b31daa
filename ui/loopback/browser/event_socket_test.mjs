// Once the page has connected, its events go on the event socket, not by request: typed text
// arrives whole, and a reply larger than the page's shared buffer comes over whole in pieces.
import { runChecks, withPage } from './harness.mjs';

const [program] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Several times the 64 KiB the page shares with its worker, with characters of two, three and
// four bytes across the pieces' edges.
const LONG = 'é€😀 a line of text '.repeat(6000);

const eventRequests = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .filter((entry) => new URL(entry.name).pathname === '/ui/event').length);

runChecks('event socket', () => withPage(program, [], async (page) => {
  const failures = [];
  await page.waitForSelector('#typed');
  if (!(await page.evaluate(() => self.crossOriginIsolated))) {
    failures.push('the page is not cross-origin isolated');
  }
  await sleep(500);  // the worker opens the socket after the connect
  const before = await eventRequests(page);

  await page.click('#typed');
  await page.keyboard.type('hello world');
  const echo = await page.textContent('#echo');
  if (echo !== 'hello world') failures.push(`C++ kept ${JSON.stringify(echo)}`);

  await page.fill('#typed', LONG);
  const long = await page.textContent('#echo');
  if (long !== LONG) failures.push(`a long value came back as ${long.length} characters, not ${LONG.length}`);

  const after = await eventRequests(page);
  if (after !== before) failures.push(`${after - before} events went by request, not on the socket`);
  return failures;
}));
