// The web build in a real browser: Debian's chromium, driven by playwright-core, opens the
// page and has it play tests/e2e/bath_play.script (title, selection, the whole bath). The page
// dispatches the script's touches as the browser's touch events on the canvas, each just
// before its frame (web/page_player.h), so the play is frame-exact however slow the machine.
// The script's expectations are checked against the trace the page prints on the console;
// then the page is reloaded and must find the bath's completion key still in the store.
//   node tests/web/bath_in_browser.mjs SITE_FOLDER DEPS_FOLDER   (QUILL_WEB_TRACE=FILE keeps the trace)
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, playOnPage, withBrowser } from '../../web/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, deps] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node tests/web/bath_in_browser.mjs SITE_FOLDER DEPS_FOLDER');
  process.exit(2);
}

// The script's expectations (see tests/host/e2e_scripts_test.cpp): `#>` lines in order, `#!`
// lines nowhere.
function expectations(text) {
  const inOrder = [], never = [];
  for (const line of text.split('\n').map((l) => l.trim())) {
    if (line.startsWith('#>')) inOrder.push(JSON.parse(line.slice(2)));
    if (line.startsWith('#!')) never.push(JSON.parse(line.slice(2)));
  }
  return { inOrder, never };
}

const matches = (line, want) => Object.entries(want).every(([k, v]) => JSON.stringify(line[k]) === JSON.stringify(v));

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

const script = readFileSync(join(here, '../e2e/bath_play.script'), 'utf8');
const { inOrder, never } = expectations(script);

await withBrowser(site, deps, async (browser, url) => {
  const { page, trace, problems } = await openPage(browser, `${url}?trace&seed=1`, script);
  const played = await playOnPage(page, null);
  check(!played.error, `the page plays the script${played.error ? ': ' + played.error : ''}`);

  // QUILL_WEB_TRACE=FILE keeps the page's trace for a look after a failure.
  if (process.env.QUILL_WEB_TRACE) writeFileSync(process.env.QUILL_WEB_TRACE, trace.map((l) => JSON.stringify(l)).join('\n') + '\n');
  let from = 0;
  for (const want of inOrder) {
    const i = trace.findIndex((line, k) => k >= from && matches(line, want));
    check(i >= 0, `trace has ${JSON.stringify(want)}`);
    if (i >= 0) from = i + 1;
  }
  for (const bad of never) {
    const hit = trace.find((line) => matches(line, bad));
    check(!hit, `no trace line like ${JSON.stringify(bad)}${hit ? ': ' + JSON.stringify(hit) : ''}`);
  }
  check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);

  // The store reaches the browser's storage in the background: once it has, reload.
  await page.waitForFunction(() => Module.quillDataSaved, null, { timeout: 30000 });
  trace.length = 0;
  await page.reload();
  await page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });
  const saved = JSON.parse(await page.evaluate(() => FS.readFile('/data/store.json', { encoding: 'utf8' })));
  check(saved.islevel4 === true, `after a reload the store keeps islevel4 (store: ${JSON.stringify(saved)})`);
  check(!trace.some((l) => l.ev === 'error'), 'the reloaded page logs no error');
});
console.log(failures ? `bath in the browser: ${failures} check(s) failed` : 'bath in the browser: every check passed');
process.exit(failures ? 1 : 0);
