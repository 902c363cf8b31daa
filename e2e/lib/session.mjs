// One editor program and one browser page on it, and everything that goes wrong in the page:
// script errors, console errors, dialogs the page opens and requests it makes elsewhere.
import { EditorProcess } from './editor_process.mjs';
import { launchBrowser } from './browser.mjs';

export async function openSession() {
  const session = { editor: null, browser: null, page: null, problems: [] };
  try {
    session.editor = await EditorProcess.start();
    session.browser = await launchBrowser();
    const page = session.browser.context.pages()[0] ?? (await session.browser.context.newPage());
    session.page = page;
    const origin = new URL(session.editor.url).origin;
    page.on('pageerror', (e) => session.problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') session.problems.push(`console error: ${m.text()}`);
    });
    page.on('dialog', (d) => {
      session.problems.push(`dialog: ${d.type()} ${d.message()}`);
      d.dismiss().catch(() => {});
    });
    page.on('request', (r) => {
      if (!r.url().startsWith(origin + '/')) session.problems.push(`request: ${r.url()}`);
    });
    await page.goto(session.editor.url);
    await page.locator('#canvas-container').waitFor();
  } catch (error) {
    await closeSession(session);
    throw error;
  }
  return session;
}

export async function closeSession(session) {
  if (session.browser) await session.browser.close();
  if (session.editor) await session.editor.stop();
}
