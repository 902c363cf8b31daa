// The card sizes that the connection lines are drawn for, from a card's title class and rows.
export function expectedCardSize(card) {
  const kind = card.titleClass.replace('node-title node-title-', '');
  if (kind === 'enter' || kind === 'exit') return { width: 220, height: 34 };
  if (kind !== 'choose') return { width: 220, height: 118 };
  const n = card.choices.length;
  const rows = n >= 2 ? n : 1;
  let height = rows * 32 + 74;
  height += n >= 2 ? 4 * (n - 1) : 0;
  height += n < 6 ? 32 : 0;
  return { width: 220, height: height + 12 };
}

export function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}
