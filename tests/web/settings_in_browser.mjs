// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' settings kept by the browser, as the desktop keeps them in its settings file:
// on a profile of its own, a grown-up passes the gate and sets the music, the sound, the play
// time, the language and the helping hand; the settings file in the page's storage then holds
// them in the desktop's words. The page is reloaded and the browser closed and opened again on
// the same profile: each time the game starts with them (the play time's period starts at
// once, the file is the same). A child who played most of a period and closed the game finds
// the limit still there when it opens again: the game winds down and sleeps within seconds,
// and lets the screen sleep too.
// Then the display row: "full screen" enters fullscreen at the next touch and again after the
// browser left it, "kiosk" takes the Escape key too. Last, a browser that keeps nothing (no IndexedDB, as in some private windows) has the
// grown-ups' page say so.
//   node tests/web/settings_in_browser.mjs SITE_FOLDER DEPS_FOLDER
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { checks, chromiumOf, kTablet, openPageIn, playOnPage, throughGate } from '../../web/browser.mjs';
import { serve } from '../../web/serve.mjs';

const [site, deps] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node tests/web/settings_in_browser.mjs SITE_FOLDER DEPS_FOLDER');
  process.exit(2);
}

// The grown-ups' page's buttons (host/grownups/grownups_page.cpp, buttonBox), in design points.
const kOpenGate = 'wait 4.2\ndown 708 964\nwait 3.2\nup 708 964';  // the title's corner held
const kTaps = [
  ['music-volume', '0.5', 'tap 604 860'],
  ['mute', 'on', 'tap 629 608'],
  ['play-time', '10', 'tap 443 524'],
  ['assisted-pointer', 'on', 'tap 381 272'],
  ['stay-awake', '10', 'tap 567 188'],
  ['language', null, 'tap 700 356'],  // the next language, whichever it is
];
const kClose = 'tap 704 964';
const kDisplay = { fullscreen: 'tap 505 440', kiosk: 'tap 670 440' };
const kFile = '/data/quillabee.conf';

const { check, failures } = checks();
const { chromium, options } = chromiumOf(deps);
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/?trace&seed=1`;
const profile = mkdtempSync(join(tmpdir(), 'quill-profile-'));

const readFile = (page) => page.evaluate((f) => {
  try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; }
}, kFile);
const saved = (page) => page.waitForFunction(() => Module.quillDataSaved, null, { timeout: 30000 });
const startsWith = (trace, minutes) =>
  trace.some((l) => l.ev === 'play_time' && l.call === 'start' && l.minutes === minutes);
const setting = (text, key) => (text || '').split('\n').map((l) => l.split('=').map((s) => s.trim()))
  .find(([k]) => k === key)?.[1];

try {
  let text;
  {
    const context = await chromium.launchPersistentContext(profile, { ...options, ...kTablet });
    const { page, trace, problems } = await openPageIn(context, url, null);
    check(!startsWith(trace, 10), 'a new profile starts with no play-time limit');
    const zoom = () => page.evaluate(() => ({ viewport: document.querySelector('meta[name=viewport]').content,
      action: getComputedStyle(Module.canvas).touchAction }));
    const childs = await zoom();
    // The viewport itself stays zoomable (a reader may zoom any page); the canvas takes no pinch.
    check(childs.action === 'none', 'the child\'s screens cannot be zoomed');
    const gate = await throughGate(page, trace, kOpenGate, true);
    check(gate.some((l) => l.ev === 'grownups' && l.call === 'open' && !l.unsaved), 'the grown-ups\' page opens');
    const grownups = await zoom();
    check(!/maximum-scale|user-scalable/.test(grownups.viewport) && /pinch-zoom|manipulation/.test(grownups.action),
      `the grown-ups' page can be pinch-zoomed (${JSON.stringify(grownups)})`);
    const from = trace.length;
    await playOnPage(page, kTaps.map(([, , tap]) => `${tap}\nwait 0.4\n`).join('') + `${kClose}\nwait 0.5\n`);
    for (const [key, value] of kTaps)
      check(trace.slice(from).some((l) => l.ev === 'grownups' && l.call === 'set' && l.key === key && (value === null || l.value === value)),
        `the page sets ${key}${value === null ? '' : ' to ' + value}`);
    const closed = await zoom();
    check(closed.viewport === childs.viewport && closed.action === 'none', 'closed, the page cannot be zoomed again');
    // A period's first keeping, 15 s into it.
    await playOnPage(page, 'wait 16\n');
    await saved(page);
    text = await readFile(page);
    check(setting(text, 'music-volume') === '0.5' && setting(text, 'mute') === 'on' &&
      setting(text, 'play-time') === '10' && setting(text, 'assisted-pointer') === 'on' &&
      setting(text, 'stay-awake') === '10' &&
      /^[a-z]{2}/.test(setting(text, 'language') || ''), `the settings file holds them: ${JSON.stringify(text)}`);
    check(Number(setting(text, 'play-time-used')) >= 15, 'the period so far is kept');

    const before = trace.length;
    await page.reload();
    await page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });
    check(startsWith(trace.slice(before), 10), 'after a reload the play-time limit is on');
    // (The period goes on from where it was kept, and is kept again at once.)
    const unstamped = (t) => (t || '').replace(/\nplay-time-used-at = \d+/, '');
    check(unstamped(await readFile(page)) === unstamped(text), 'after a reload the settings file is the same');

    // The child plays on to 5 s before the limit, and the browser is closed.
    await page.evaluate(({ f, used }) => {
      const keep = FS.readFile(f, { encoding: 'utf8' }).split('\n').filter((l) => !/^play-time-used/.test(l));
      FS.writeFile(f, keep.join('\n').replace(/\n*$/, '\n') + `play-time-used = ${used}\nplay-time-used-at = ${Math.floor(Date.now() / 1000)}\n`);
      Module.quillSyncData();
    }, { f: kFile, used: 595 });
    await saved(page);
    text = await readFile(page);
    check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);
    await context.close();
  }
  {
    const context = await chromium.launchPersistentContext(profile, { ...options, ...kTablet });
    const { page, trace, problems } = await openPageIn(context, url, null);
    check(startsWith(trace, 10), 'after the browser restarts the play-time limit is on');
    check(await readFile(page) === text, 'after the browser restarts the settings file is the same');
    const awake = () => page.evaluate(() => Module.quillTablet.awake);
    await page.waitForFunction(() => Module.quillTablet.awake, null, { timeout: 10000 }).catch(() => {});
    check(await awake(), 'the screen is held awake while the child plays');
    await playOnPage(page, 'wait 8\n');
    check(!(await awake()), 'the rest lets the screen sleep');
    const limit = trace.findIndex((l) => l.ev === 'play_time' && l.call === 'limit');
    const sleep = trace.findIndex((l) => l.ev === 'play_time' && l.call === 'sleep');
    check(limit >= 0 && trace[limit].t < 7, `the kept period runs out 5 s after the reopen (${trace[limit]?.t})`);
    check(sleep > limit, 'and the game goes to sleep');
    check(!trace.some((l) => l.ev === 'effect' && l.file === 'rest_chime.mp3'), 'with no second chime');
    check(problems.length === 0, `no page errors after the restart${problems.length ? ': ' + problems.join('; ') : ''}`);
    await context.close();
  }
  {
    // The display row: fullscreen from the next touch, again after the browser left it; the
    // kiosk takes the Escape key as well. (Real touches: fullscreen wants a trusted one.)
    const browser = await chromium.launch(options);
    const { page, trace } = await openPageIn(await browser.newContext(kTablet), url, null);
    const state = () => page.evaluate(() => Module.quillTablet);
    const touch = async () => {
      await page.touchscreen.tap(384, 512);
      await page.waitForTimeout(500);
    };
    await throughGate(page, trace, kOpenGate, true);
    await playOnPage(page, `${kDisplay.fullscreen}\nwait 0.4\n${kClose}\nwait 0.5\n`);
    check(!(await state()).fullscreen, 'the display mode waits for the next touch');
    await touch();
    check((await state()).fullscreen, 'in "full screen" a touch enters fullscreen');
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForTimeout(300);
    await touch();
    check((await state()).fullscreen, 'and the next touch after the browser left it enters it again');
    await page.evaluate(() => document.exitFullscreen());
    await throughGate(page, trace, kOpenGate, true);
    await playOnPage(page, `${kDisplay.kiosk}\nwait 0.4\n${kClose}\nwait 0.5\n`);
    await touch();
    const kiosk = await state();
    check(kiosk.fullscreen && kiosk.keysLocked, `in "kiosk" a touch enters fullscreen and takes the Escape key (${JSON.stringify(kiosk)})`);
    await browser.close();
  }
  {
    // A browser that keeps nothing.
    const browser = await chromium.launch(options);
    const context = await browser.newContext(kTablet);
    await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const { page, trace } = await openPageIn(context, url, null);
    const gate = await throughGate(page, trace, kOpenGate, true);
    check(gate.some((l) => l.ev === 'grownups' && l.call === 'open' && l.unsaved === true),
      'with no storage the grown-ups\' page says nothing is kept');
    await browser.close();
  }
} finally {
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

if (failures()) {
  console.error(`${failures()} check(s) failed`);
  process.exit(1);
}
console.log('the settings are kept by the browser');
