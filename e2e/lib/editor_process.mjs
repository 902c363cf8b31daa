// The editor in the loopback host as a child process: File-menu choices and file-dialog
// answers go to its standard input, its log lines come back from its standard output.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';

const WAIT_MS = 30000;

export class EditorProcess {
  static async start() {
    const program = requiredEnv('E2E_PROGRAM');
    const assets = requiredEnv('E2E_ASSETS');
    const editor = new EditorProcess(spawn(program, [assets], { stdio: ['pipe', 'pipe', 'pipe'] }));
    const line = await editor.waitForLine((l) => l.startsWith('e2e: url '));
    editor.url = line.slice('e2e: url '.length);
    return editor;
  }

  constructor(child) {
    this.child = child;
    this.lines = [];   // standard output, line by line
    this.errors = [];  // standard error, line by line
    this.waiters = [];
    this.chosen = 0;
    this.exited = once(child, 'exit');
    createInterface({ input: child.stdout }).on('line', (l) => {
      this.lines.push(l);
      this.waiters = this.waiters.filter((w) => !w(l));
    });
    createInterface({ input: child.stderr }).on('line', (l) => this.errors.push(l));
    child.on('exit', () => {
      for (const w of this.waiters) w(null);
      this.waiters = [];
    });
  }

  // The first line from now on (or already among `from` onwards) that `match` accepts.
  waitForLine(match, from = this.lines.length) {
    const seen = this.lines.slice(from).find(match);
    if (seen !== undefined) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no such line from the editor')), WAIT_MS);
      this.waiters.push((l) => {
        if (l === null) {
          clearTimeout(timer);
          reject(new Error('the editor ended'));
          return true;
        }
        if (!match(l)) return false;
        clearTimeout(timer);
        resolve(l);
        return true;
      });
    });
  }

  // The next file dialog chooses `path`.
  answer(path) {
    this.child.stdin.write(`answer ${path}\n`);
  }

  cancel() {
    this.child.stdin.write('cancel\n');
  }

  // Chooses File > `item` and waits until it has run to its end; returns the lines it wrote.
  async menu(item) {
    const from = this.lines.length;
    const number = ++this.chosen;
    this.child.stdin.write(`menu ${item}\n`);
    await this.waitForLine((l) => l === `e2e: done ${number}`, from);
    return this.lines.slice(from);
  }

  linesSince(mark) {
    return this.lines.slice(mark);
  }

  // Ends the program by ending its input; kills it when it does not go.
  async stop() {
    if (this.child.exitCode !== null || this.child.signalCode !== null) return;
    this.child.stdin.end();
    const killer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await this.exited;
    clearTimeout(killer);
  }
}

export function requiredEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
}
