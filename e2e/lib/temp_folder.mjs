// A folder of its own for each test's files, removed afterwards.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function makeTempFolder() {
  const path = await mkdtemp(join(tmpdir(), 'velmora-e2e-'));
  return {
    path,
    file: (name) => join(path, name),
    write: (name, text) => writeFile(join(path, name), text),
    remove: () => rm(path, { recursive: true, force: true }),
  };
}
