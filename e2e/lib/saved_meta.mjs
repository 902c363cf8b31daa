// The `meta` of each node in a file as the editor's writer lays it out.
export function savedMeta(text) {
  const meta = new Map();
  for (const block of text.split('\n[[nodes]]\n').slice(1)) {
    const id = Number(/^id = (-?\d+)$/m.exec(block)[1]);
    const part = block.split('\n[nodes.meta]\n')[1];
    if (part === undefined) continue;
    const value = (key) => {
      const m = new RegExp(`^${key} = (\\S+)$`, 'm').exec(part);
      return m ? Number(m[1]) : undefined;
    };
    meta.set(id, { x: value('x'), y: value('y'), width: value('width'), height: value('height') });
  }
  return meta;
}
