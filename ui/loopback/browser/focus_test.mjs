// A keyed move of the element that holds the focused field (a card raised to the end of its
// list) keeps the focus and the caret or selection where they were.
import { runChecks, withPage } from './harness.mjs';

const [program] = process.argv.slice(2);

const state = () => {
  const active = document.activeElement;
  const card = active && active.closest ? active.closest('.card') : null;
  return {
    order: [...document.querySelectorAll('#cards .card')].map((c) => c.dataset.key).join(''),
    focused: card ? card.dataset.key : null,
    selection: active && typeof active.selectionStart === 'number'
      ? [active.selectionStart, active.selectionEnd] : null,
    value: active && typeof active.value === 'string' ? active.value : null,
  };
};

function expect(failures, label, got, want) {
  const a = JSON.stringify(got);
  const b = JSON.stringify(want);
  if (a !== b) failures.push(`${label}: got ${a}, want ${b}`);
}

runChecks('focus', () => withPage(program, [], async (page) => {
  const failures = [];
  await page.waitForSelector('.card[data-key="a"] .title');

  // A selection inside the first card's title, then the card raised to the end.
  await page.click('.card[data-key="a"] .title');
  await page.evaluate(() => document.activeElement.setSelectionRange(1, 3));
  await page.keyboard.press('F2');
  expect(failures, 'raised with a selection', await page.evaluate(state),
    { order: 'bca', focused: 'a', selection: [1, 3], value: 'Alpha' });
  // Typing goes on in the same field and replaces the selection.
  await page.keyboard.type('Z');
  expect(failures, 'typed over the selection', await page.evaluate(state),
    { order: 'bca', focused: 'a', selection: [2, 2], value: 'AZha' });

  // A caret in a middle card, raised past the others.
  await page.click('.card[data-key="c"] .title');
  await page.keyboard.press('End');
  await page.keyboard.press('F2');
  await page.keyboard.type('!');
  expect(failures, 'caret kept over a raise', await page.evaluate(state),
    { order: 'bac', focused: 'c', selection: [6, 6], value: 'Gamma!' });
  return failures;
}));
