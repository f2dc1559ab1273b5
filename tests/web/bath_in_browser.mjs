// SPDX-License-Identifier: GPL-3.0-or-later
// The web build in a real browser: Debian's chromium, driven by playwright-core, opens the
// page and has it play tests/e2e/bath_play.script (title, selection, the whole bath). The page
// dispatches the script's touches as the browser's touch events on the canvas, each just
// before its frame (web/page_player.h), so the play is frame-exact however slow the machine.
// The script's expectations are checked against the trace the page prints on the console.
// Before it, on a page of its own, tests/e2e/grownups_gate_pass.script: the products it types
// are those the desktop runner's gate asks for its seed, so the page must ask the same ones.
// Then what leaves the game, each time past the grown-ups gate: the finished bath's picture
// shared (downloaded where the browser has no share sheet for files, as chromium on Linux;
// handed to the share sheet where it has one, offline too; nothing after a wrong answer). Then the page
// is reloaded and must find the bath's completion key still in the store, and the title's
// more-apps button opens the game's own page in a new tab, cut off from the game's.
//   node tests/web/bath_in_browser.mjs SITE_FOLDER DEPS_FOLDER   (QUILL_WEB_TRACE=FILE keeps the trace)
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checks, checkTrace, openPage, playOnPage, throughGate, withBrowser } from '../../web/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, deps] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node tests/web/bath_in_browser.mjs SITE_FOLDER DEPS_FOLDER');
  process.exit(2);
}

const kShareButton = 'tap 351 968';   // on the panel a finished activity opens
const kMoreAppsButton = 'tap 68 68';  // on the title
const kMoreAppsUrl = 'about/index.html';  // the game's own about page, beside the page
const kPictureName = /^Quillabee \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.png$/;

const isPng = (bytes) => bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));

const { check, failures } = checks();

const script = readFileSync(join(here, '../e2e/bath_play.script'), 'utf8');
const gateScript = readFileSync(join(here, '../e2e/grownups_gate_pass.script'), 'utf8');

await withBrowser(site, deps, async (browser, url) => {
  {
    // The same seed asks the same products here as in the runner: the script's answers pass.
    const { page, trace, problems } = await openPage(browser, `${url}?trace&seed=1`, gateScript);
    const played = await playOnPage(page, null);
    check(!played.error, `the page plays the gate's script${played.error ? ': ' + played.error : ''}`);
    checkTrace(check, trace, gateScript);
    check(problems.length === 0, `no page errors with the gate's script${problems.length ? ': ' + problems.join('; ') : ''}`);
    await page.context().close();
  }

  const { page, trace, problems } = await openPage(browser, `${url}?trace&seed=1`, script);
  const played = await playOnPage(page, null);
  check(!played.error, `the page plays the script${played.error ? ': ' + played.error : ''}`);

  // QUILL_WEB_TRACE=FILE keeps the page's trace for a look after a failure.
  if (process.env.QUILL_WEB_TRACE) writeFileSync(process.env.QUILL_WEB_TRACE, trace.map((l) => JSON.stringify(l)).join('\n') + '\n');
  checkTrace(check, trace, script);
  check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);

  // Sharing the finished bath. Downloads are counted throughout.
  const downloads = [];
  page.on('download', (d) => downloads.push(d));
  let lines = await throughGate(page, trace, kShareButton, true);
  const shared = lines.find((l) => l.ev === 'share');
  check(lines.some((l) => l.ev === 'gate' && l.call === 'pass') && shared?.via === 'download' && kPictureName.test(shared.file),
    `past the gate, the picture is downloaded under its name (${JSON.stringify(shared)})`);
  for (let waited = 0; downloads.length === 0 && waited < 5000; waited += 50) await new Promise((r) => setTimeout(r, 50));
  check(downloads.length === 1 && downloads[0].suggestedFilename() === shared?.file, 'the browser got one download, named so');
  if (downloads.length === 1) {
    const bytes = readFileSync(await downloads[0].path());
    // The PNG's header: 768 × 1024 pixels.
    check(isPng(bytes) && bytes.readUInt32BE(16) === 768 && bytes.readUInt32BE(20) === 1024,
      `the download is the screen's picture (${bytes.length} bytes)`);
  }

  // Where the browser shares files, the share sheet gets the picture (and nothing downloads).
  await page.evaluate(() => {
    window.sharedFiles = [];
    navigator.canShare = (data) => Array.isArray(data.files);
    navigator.share = (data) => { window.sharedFiles.push(...data.files); return Promise.resolve(); };
  });
  lines = await throughGate(page, trace, kShareButton, true);
  const sheet = await page.evaluate(() => window.sharedFiles.map((f) => ({ name: f.name, type: f.type, size: f.size })));
  check(lines.find((l) => l.ev === 'share')?.via === 'share' && sheet.length === 1 && kPictureName.test(sheet[0].name) &&
    sheet[0].type === 'image/png' && sheet[0].size > 1000, `the share sheet gets the picture (${JSON.stringify(sheet)})`);

  // A wrong answer: nothing is shared.
  lines = await throughGate(page, trace, kShareButton, false);
  const after = await page.evaluate(() => window.sharedFiles.length);
  check(lines.some((l) => l.ev === 'gate' && l.call === 'wrong') && !lines.some((l) => l.ev === 'share') && after === 1 &&
    downloads.length === 1, 'after a wrong answer nothing is shared');

  // Offline, the share sheet still gets the picture (keeping it needs no network), and says
  // that sending it may wait.
  await page.context().setOffline(true);
  lines = await throughGate(page, trace, kShareButton, true);
  await page.context().setOffline(false);
  check(lines.find((l) => l.ev === 'share')?.offline === true && (await page.evaluate(() => window.sharedFiles.length)) === 2,
    'offline, the share sheet still gets the picture, and the page says sending may wait');

  // The store reaches the browser's storage in the background: once it has, reload.
  await page.waitForFunction(() => Module.quillDataSaved, null, { timeout: 30000 });
  trace.length = 0;
  await page.reload();
  await page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });
  const saved = JSON.parse(await page.evaluate(() => FS.readFile('/data/store.json', { encoding: 'utf8' })));
  check(saved.islevel4 === true, `after a reload the store keeps islevel4 (store: ${JSON.stringify(saved)})`);
  check(!trace.some((l) => l.ev === 'error'), 'the reloaded page logs no error');

  // The back key on the title asks to quit: a wrong answer keeps the game.
  lines = await throughGate(page, trace, 'wait 4.2\nkey back', false);
  check(lines.some((l) => l.ev === 'gate' && l.call === 'open' && l.for === 'popup1') &&
    lines.some((l) => l.ev === 'gate' && l.call === 'wrong') && (await page.evaluate(() => Module.quillFrames)) > 0,
    'the back key asks the gate to quit, and a wrong answer keeps the game');
  // The headless runner's own commands are refused, whole.
  const refused = await playOnPage(page, 'tap 100 100\nshot x.png\n');
  check(/line 2: .*shot/.test(refused.error ?? ''), `the page refuses a script with shot (${refused.error})`);

  // More apps, from the title: the game's own page in a new tab that cannot reach back.
  const tab = page.context().waitForEvent('page', { timeout: 30000 });
  lines = await throughGate(page, trace, kMoreAppsButton, true);
  check(lines.some((l) => l.ev === 'open_url' && l.url === kMoreAppsUrl) && lines.some((l) => l.ev === 'gate' && l.call === 'pass'),
    'the more-apps button asks the gate for the game\'s own page');
  const aboutPage = new URL(kMoreAppsUrl, page.url()).href;
  const opened = await tab.catch(() => null);
  if (opened) await opened.waitForURL(aboutPage, { timeout: 30000 }).catch(() => {});
  check(opened?.url() === aboutPage && (await opened.evaluate(() => window.opener === null)) &&
    (await opened.title()) === 'Quillabee: for parents',
    `it opens the about page in a new tab without a way back to the game (${opened?.url()})`);
});
console.log(failures() ? `bath in the browser: ${failures()} check(s) failed` : 'bath in the browser: every check passed');
process.exit(failures() ? 1 : 0);
