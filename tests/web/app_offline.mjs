// SPDX-License-Identifier: GPL-3.0-or-later
// The web build as a tablet's app, in Debian's chromium driven by playwright-core, on a copy
// of the site (so that the test can take it away and put a second build in its place):
// - the manifest parses without errors in chromium and the page is installable, its icons
//   reachable at the sizes it names;
// - the service worker becomes active with what this device plays with in one cache (the
//   program, and the packs of its picture set and language: no other); offline (the
//   browser context offline and the site gone from the server) a reload still plays the
//   title and the selection screen, and more apps says it waits for the network;
// - the page takes no scroll, zoom or long-press menu, holds the screen awake while shown,
//   and suspends its sound while hidden; installed, the first touch puts it in fullscreen;
//   in landscape at twice the pixel density the canvas takes the screen at that density (the game draws the margins) and
//   drawn from the 2× set;
// - a half-copied second build is refused whole; a whole one replaces the cache whole, the
//   next start runs it, and the store is kept;
// - a first visit plays the title on the title's packs alone, without a missing file, and
//   holds the child's touches until the rest is in; then the play button opens the selection;
// - a browser in German loads in German and fetches the German voices alone, which the title
//   speaks; the game switching to French (it reads the French catalogue) fetches the French
//   ones, kept offline, and the next visit's loading screen is French.
//   node tests/web/app_offline.mjs SITE_FOLDER DEPS_FOLDER
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checks, checkTrace, chromiumOf, openPage, playOnPage, throughGate, withBrowser } from '../../web/browser.mjs';
import { precompress } from '../../web/precompress.mjs';
import { stamp as stampOnly } from '../../web/stamp_service_worker.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, deps] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node tests/web/app_offline.mjs SITE_FOLDER DEPS_FOLDER');
  process.exit(2);
}
const { check, failures } = checks();
// A build's files changed in place: its worker stamped, and the compressed forms made again
// (the server sends those first), as `make web` does.
const stamp = (folder) => {
  const build = stampOnly(folder);
  precompress(folder);
  return build;
};

// The bath's play-through up to the bath's scene: the title, and the selection screen paged
// to the bath.
const bath = readFileSync(join(here, '../e2e/bath_play.script'), 'utf8').split('\n');
const script = bath.slice(0, bath.findIndex((l) => l.includes('"bath_view"')) + 1).join('\n') + '\nwait 1\n';
const kMoreAppsButton = 'tap 68 68';  // on the title

const scratch = mkdtempSync(join(tmpdir(), 'quill-app-'));
const live = join(scratch, 'site'), away = join(scratch, 'away');
cpSync(site, live, { recursive: true, preserveTimestamps: true });
const sha256 = (path) => createHash('sha256').update(readFileSync(path)).digest('hex');
const buildOf = () => /const BUILD = '([0-9a-f]+)'/.exec(readFileSync(join(live, 'sw.js'), 'utf8'))[1];
const filesOf = () => JSON.parse(/const FILES = (\{[^;]*\});/.exec(readFileSync(join(live, 'sw.js'), 'utf8'))[1]);

// The page's caches: name → {path: sha-256 of the cached body}.
const cachesOf = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      out[name][new URL(request.url).pathname.slice(1)] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return out;
});
// Whether the page's caches hold exactly what this device keeps of the build now in the site
// (every file but the packs it does not play with), whole, and nothing else but the list of
// those packs.
async function holdsBuild(page) {
  const { [kDevice]: device, ...held } = await cachesOf(page);
  const packs = await page.evaluate(() => Module.quillAssets.loaded);
  const wanted = Object.fromEntries(Object.entries(filesOf()).filter(([path]) => {
    const pack = /^packs\/(.+)-[0-9a-f]+\.pack$/.exec(path)?.[1];
    return !pack || packs.includes(pack);
  }));
  const sorted = (o) => JSON.stringify(Object.fromEntries(Object.entries(o).sort()));
  const want = { [`quillabee-${buildOf()}`]: sorted(wanted) };
  const got = Object.fromEntries(Object.entries(held).map(([name, files]) => [name, sorted(files)]));
  return { ok: JSON.stringify(got) === JSON.stringify(want) && !!device, held: Object.keys(held), packs };
}
const kDevice = 'quillabee-device';
// Whether chromium finds the page at `url` installable: in a profile of its own (a browser's
// fresh contexts are incognito, where nothing installs), once its worker is active.
async function installable(url) {
  const { chromium, options } = chromiumOf(deps);
  const context = await chromium.launchPersistentContext(join(scratch, 'profile'), options);
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module?.quillOffline?.worker === 'active', null, { timeout: 60000 });
    const { installabilityErrors } = await (await context.newCDPSession(page)).send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) console.log(`installability: ${JSON.stringify(installabilityErrors)}`);
    return installabilityErrors.length === 0;
  } finally {
    await context.close();
  }
}
const started = (page) => page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });

try {
  await withBrowser(live, deps, async (browser, url) => {
    const { page, trace, problems } = await openPage(browser, `${url}?trace&seed=1`, null);

    // The manifest, as chromium reads it, and the icons it names.
    // (A session of the test's own is let go at once: while one is open, a reload forgets
    // the context's offline mode.)
    const cdp = await page.context().newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    await cdp.detach();
    const parsed = JSON.parse(manifest.data || '{}');
    check(manifest.errors.length === 0 && parsed.display === 'standalone' && parsed.orientation === 'portrait' &&
      parsed.name === 'Quillabee' && /^#[0-9a-f]{6}$/.test(parsed.theme_color) && /^#[0-9a-f]{6}$/.test(parsed.background_color),
      `the manifest parses without errors (${JSON.stringify(manifest.errors)})`);
    const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
      const response = await fetch(icon.src);
      const bytes = new DataView(await response.arrayBuffer());
      return { ...icon, status: response.status, type: response.headers.get('content-type'),
        size: `${bytes.getUint32(16)}x${bytes.getUint32(20)}` };
    })), parsed.icons ?? []);
    const has = (size, purpose) => icons.some((i) => i.sizes === size && i.purpose === purpose);
    check(icons.length > 0 && icons.every((i) => i.status === 200 && i.type === 'image/png' && i.size === i.sizes) &&
      has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable'),
      `the icons are reachable PNGs of their sizes, 192 and 512 and maskable (${JSON.stringify(icons)})`);

    // The worker: active, and the whole build in its cache.
    await page.waitForFunction(() => Module.quillOffline.worker === 'active', null, { timeout: 60000 });
    let cached;
    for (let waited = 0; !(cached = await holdsBuild(page)).ok && waited < 60000; waited += 250) await new Promise((r) => setTimeout(r, 250));
    check(cached.ok && cached.packs.sort().join() === 'common,pictures-1x,title,title-pictures-1x,voices-en',
      `the service worker is active with the device's files in one cache (${cached.held}: ${cached.packs})`);
    check(await installable(url), 'chromium finds the page installable');

    // Offline, and the site gone: a reload plays the title and the selection screen.
    await page.context().setOffline(true);
    renameSync(live, away);
    trace.length = 0;
    await page.reload();
    await started(page);
    // More apps, on the title: past the gate the game's own about page, part of the kept
    // build, opens in a new tab all the same (a build's address on another site would say,
    // instead, that it opens once back online).
    const tab = page.context().waitForEvent('page', { timeout: 30000 });
    const lines = await throughGate(page, trace, `wait 4.2\n${kMoreAppsButton}`, true);
    const about = await tab.catch(() => null);
    if (about) await about.waitForURL(/\/about\/index\.html$/, { timeout: 30000 }).catch(() => {});
    const aboutTitle = about ? await about.title().catch(() => '') : '';
    check(lines.some((l) => l.ev === 'gate' && l.call === 'pass') && !lines.some((l) => l.ev === 'offline') &&
      aboutTitle === 'Quillabee: for parents',
      `offline, more apps opens the kept about page (${aboutTitle}; ${JSON.stringify(lines)})`);
    if (about) await about.close();
    const played = await playOnPage(page, script);
    check(!played.error && (await page.evaluate(() => navigator.serviceWorker.controller !== null)),
      `offline, the reloaded page is the worker's and plays${played.error ? ': ' + played.error : ''}`);
    checkTrace(check, trace, script);
    renameSync(away, live);
    await page.context().setOffline(false);

    // Tablet behaviour on the same page.
    const styles = await page.evaluate(() => {
      const canvas = getComputedStyle(Module.canvas), body = getComputedStyle(document.body);
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      Module.canvas.dispatchEvent(menu);
      return { canvas: canvas.touchAction, body: body.touchAction, overscroll: body.overscrollBehaviorY,
        select: body.userSelect, menuBlocked: menu.defaultPrevented };
    });
    check(styles.canvas === 'none' && styles.body === 'none' && styles.overscroll === 'none' && styles.select === 'none' &&
      styles.menuBlocked, `the page takes no scroll, zoom, pull-to-refresh, selection or long-press menu (${JSON.stringify(styles)})`);
    const input = await page.context().newCDPSession(page);
    await input.send('Input.synthesizePinchGesture', { x: 384, y: 512, scaleFactor: 2, gestureSourceType: 'touch' });
    await input.send('Input.synthesizeScrollGesture', { x: 384, y: 700, yDistance: 300, gestureSourceType: 'touch' });
    const view = await page.evaluate(() => ({ scale: visualViewport.scale, y: window.scrollY + visualViewport.offsetTop }));
    check(view.scale === 1 && view.y === 0, `a pinch and a swipe neither zoom nor scroll the page (${JSON.stringify(view)})`);

    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const tablet = () => page.evaluate(async () => {
      await new Promise((r) => setTimeout(r, 300));
      return { awake: Module.quillTablet.awake, sound: Module.SDL2.audioContext.state };
    });
    const shown = await tablet();
    await setHidden(true);
    const hidden = await tablet();
    await setHidden(false);
    const back = await tablet();
    check(JSON.stringify([shown, hidden, back]) === JSON.stringify([{ awake: true, sound: 'running' },
      { awake: false, sound: 'suspended' }, { awake: true, sound: 'running' }]),
      `the screen is held awake and the sound runs while shown, neither while hidden (${JSON.stringify([shown, hidden, back])})`);

    // A whole second build: the next start of the page replaces the cache whole, runs the new
    // build, and keeps the store. (A first, half-copied one, its worker stamped for files the
    // server does not have yet, is refused and the first build goes on.)
    await page.evaluate(() => {
      FS.writeFile('/data/kept.txt', 'from the first build');
      Module.quillSyncData();
    });
    await page.waitForFunction(() => Module.quillDataSaved, null, { timeout: 30000 });
    const first = buildOf();
    const index = join(live, 'index.js'), before = readFileSync(index);
    writeFileSync(index, Buffer.concat([before, Buffer.from('\nwindow.quillSecondBuild = true;\n')]));
    stamp(live);
    writeFileSync(index, before);
    precompress(live);
    const update = () => page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      const w = r.installing || r.waiting;
      if (!w) return 'none';
      for (let waited = 0; !['redundant', 'activated'].includes(w.state) && waited < 60000; waited += 100)
        await new Promise((res) => setTimeout(res, 100));
      return w.state;
    });
    const refused = await update();
    writeFileSync(join(live, 'sw.js'), readFileSync(join(site, 'sw.js')));
    precompress(live);
    cached = await holdsBuild(page);
    check(refused === 'redundant' && cached.ok && buildOf() === first,
      `a half-copied build is refused, the first build's cache kept whole (${refused}, ${cached.held})`);

    writeFileSync(index, Buffer.concat([before, Buffer.from('\nwindow.quillSecondBuild = true;\n')]));
    const second = stamp(live);
    const taken = await update();
    cached = await holdsBuild(page);
    check(second !== first && taken === 'activated' && cached.ok,
      `the running page lets the second build take over: its cache alone, whole (${taken}, ${cached.held})`);
    await page.reload();
    await started(page);
    const now = await page.evaluate(() => ({ second: window.quillSecondBuild === true,
      kept: FS.readFile('/data/kept.txt', { encoding: 'utf8' }) }));
    check(now.second && now.kept === 'from the first build', `the next start runs the second build and keeps the store (${JSON.stringify(now)})`);
    check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);
    await page.context().close();

    // Installed, in landscape, at twice the pixel density: the canvas takes the screen at that
    // density and drawn from the 2× set, and the first touch enters fullscreen (a tab's does not).
    for (const installed of [false, true]) {
      const tab = await openPage(browser, `${url}?trace`, null, {}, { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 });
      // Installed: the page is shown standalone (chromium cannot be told so: matchMedia is).
      if (installed) {
        await tab.page.evaluate(() => {
          const real = window.matchMedia.bind(window);
          window.matchMedia = (q) => (q === '(display-mode: standalone)' ? { matches: true, media: q } : real(q));
        });
      }
      const box = await tab.page.evaluate(() => ({ css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
        pixels: [Module.canvas.width, Module.canvas.height] }));
      if (!installed) {
        // 1.5 pixels a design point: the title draws the 2× set.
        const shown = await playOnPage(tab.page, 'wait 1\ndump title_logo\n');
        const logo = tab.trace.find((l) => l.ev === 'node' && l.name === 'title_logo');
        check(!shown.error && logo?.image === 'MS_title_1.png' && logo?.drawn === 'MS_title_1@2x.png',
          `at twice the density the title draws its 2× picture (${JSON.stringify(logo)})`);
      }
      await tab.page.touchscreen.tap(900, 400);  // beside the picture
      await new Promise((r) => setTimeout(r, 500));
      const fullscreen = await tab.page.evaluate(() => document.fullscreenElement !== null && Module.quillTablet.fullscreen);
      if (!installed) {
        // The canvas takes the screen; the game places its 3:4 picture in it (1152 × 1536 pixels)
        // and draws the margins itself.
        check(JSON.stringify(box) === JSON.stringify({ css: [1024, 768], pixels: [2048, 1536] }),
          `in landscape at twice the density, the canvas takes the screen at that density (${JSON.stringify(box)})`);
      }
      check(fullscreen === installed, `${installed ? 'installed' : 'in a tab'}, the first touch ${installed ? 'enters' : 'does not enter'} fullscreen`);
      if (!installed) {
        // Made small enough for the 1× set, which the page has not: the canvas keeps a size
        // drawn from the 2× set until the 1× set is in, then takes its size, drawn from it.
        await tab.page.waitForFunction(() => Module.quillAssets.complete, null, { timeout: 30000 });
        await tab.page.setViewportSize({ width: 400, height: 600 });
        const held = await tab.page.evaluate(() => Module.canvas.clientWidth);
        await tab.page.waitForFunction(() => Module.canvas.clientWidth === 400, null, { timeout: 30000 }).catch(() => {});
        const small = await playOnPage(tab.page, 'wait 1\n');
        const packs = await tab.page.evaluate(() => Module.quillAssets.loaded.filter((p) => p.includes('pictures')).sort());
        check(held > 480 && !small.error && JSON.stringify(packs) === '["pictures-1x","pictures-2x","title-pictures-1x","title-pictures-2x"]' &&
          (await tab.page.evaluate(() => Module.canvas.clientWidth)) === 400 && tab.trace.every((l) => l.ev !== 'error'),
          `made small, the canvas waits for the 1× set, then takes its size (${held} px held; ${packs})`);
      }
      await tab.page.context().close();
    }

    // A first visit on the title's packs alone (the rest held back): the title plays whole, and
    // a child's tap on play (a real touch, not a script's) waits for the rest.
    const visit = await openPage(browser, `${url}?trace&seed=1`, 'wait 3\n', { quillHoldRest: true });
    await playOnPage(visit.page, null);
    const kPlay = [366, 1024 - 192];  // the title's play button, in CSS pixels (y from the top)
    await visit.page.touchscreen.tap(...kPlay);
    await new Promise((r) => setTimeout(r, 1500));
    const heldBack = await visit.page.evaluate(() => ({ loaded: Module.quillAssets.loaded.slice().sort(), complete: Module.quillAssets.complete }));
    const scenes = () => visit.trace.filter((l) => l.ev === 'scene').map((l) => l.name);
    const errors = visit.trace.filter((l) => l.ev === 'error');
    check(JSON.stringify(heldBack) === JSON.stringify({ loaded: ['title', 'title-pictures-1x', 'voices-en'], complete: false }) &&
      errors.length === 0 && JSON.stringify(scenes()) === '["main_screen"]',
      `the title plays on its own packs, a touch held back (${JSON.stringify(heldBack)}, ${scenes()}, ${JSON.stringify(errors)})`);
    await visit.page.evaluate(() => Module.quillAssets.fetchRest());
    await visit.page.waitForFunction(() => Module.quillAssets.complete, null, { timeout: 30000 });
    await visit.page.touchscreen.tap(...kPlay);
    for (let waited = 0; !scenes().includes('Level_Screen') && waited < 10000; waited += 250) await new Promise((r) => setTimeout(r, 250));
    check(scenes().includes('Level_Screen') && visit.trace.every((l) => l.ev !== 'error'),
      `once the rest is in, the touch on play opens the selection (${scenes()})`);
    await visit.page.context().close();

    const german = await openPage(browser, `${url}?trace&seed=1`, 'wait 4\n', {}, { locale: 'de-DE' });
    await playOnPage(german.page, null);
    const spoken = german.trace.filter((l) => l.ev === 'effect' && /^voices\//.test(l.file)).map((l) => l.file);
    const start = await german.page.evaluate(() => ({ lang: document.documentElement.lang,
      words: document.getElementById('loading-words').textContent,
      voices: Module.quillAssets.loaded.filter((p) => p.startsWith('voices-')) }));
    check(JSON.stringify(start) === JSON.stringify({ lang: 'de', words: 'Wird geladen…', voices: ['voices-de'] }) &&
      spoken.length > 0 && spoken.every((f) => f.startsWith('voices/de/')) && german.trace.every((l) => l.ev !== 'error'),
      `in German, the page loads in German with the German voices alone, which the title speaks (${JSON.stringify(start)}, ${spoken})`);
    await german.page.evaluate(() => FS.stat('/assets/locale/fr.mo'));  // as the switch to French does
    await german.page.waitForFunction(() => Module.quillAssets.loaded.includes('voices-fr'), null, { timeout: 30000 });
    const french = await german.page.evaluate(async () => {
      await new Promise((r) => setTimeout(r, 1000));
      const cache = await caches.open((await caches.keys()).find((k) => k !== 'quillabee-device'));
      return { file: FS.analyzePath('/assets/voices/fr/title.mp3').exists,
        kept: (await cache.keys()).some((r) => /\/packs\/voices-fr-/.test(r.url)) };
    });
    await german.page.reload();
    await german.page.waitForFunction(() => document.getElementById('loading-words').textContent !== 'Loading…');
    const next = await german.page.evaluate(() => document.getElementById('loading-words').textContent);
    check(french.file && french.kept && next === 'Chargement…',
      `switched to French, its voices are fetched, written in and kept, and the next visit loads in French (${JSON.stringify(french)}, ${next})`);
    await german.page.context().close();
  });
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures() ? `the app offline: ${failures()} check(s) failed` : 'the app offline: every check passed');
process.exit(failures() ? 1 : 0);
