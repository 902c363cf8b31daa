// Text typed at full speed into a field whose value C++ echoes back arrives whole and in
// order, run after run.
import { runChecks, withPage } from './harness.mjs';

const [program] = process.argv.slice(2);
const TEXT = 'hello world';
const RUNS = 5;

runChecks('typing', () => withPage(program, [], async (page) => {
  const failures = [];
  await page.waitForSelector('#typed');
  for (let run = 0; run < RUNS; run += 1) {
    await page.click('#typed');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await page.waitForFunction(() => document.querySelector('#echo').textContent === '');
    await page.keyboard.type(TEXT);  // no delay between keys
    const value = await page.inputValue('#typed');
    if (value !== TEXT) failures.push(`run ${run}: the field shows ${JSON.stringify(value)}`);
    // What C++ kept is shown beside the field, by the time the last key's listener returned.
    const echo = await page.textContent('#echo');
    if (echo !== TEXT) failures.push(`run ${run}: C++ kept ${JSON.stringify(echo)}`);
  }
  return failures;
}));
