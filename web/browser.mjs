// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the page in a real browser, for its test (tests/web) and its benchmark
// (web/bench_frames.mjs): the site served on this machine, Debian's chromium driven by
// playwright-core (from DEPS_FOLDER/node_modules, see scripts/setup-web), and a page that
// plays runner scripts (web/page_player.h) and prints its trace on the console.
import { execSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve } from './serve.mjs';

// Calls fn(browser, url) with chromium open on the served site; closes both after.
export async function withBrowser(site, deps, fn) {
  const { chromium } = createRequire(join(deps, 'node_modules') + '/')('playwright-core');
  const server = await serve(site, 0);
  const browser = await chromium.launch({
    executablePath: execSync('command -v chromium').toString().trim(),
    // WebGL on the software rasterizer, and sound without waiting for a trusted touch.
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    return await fn(browser, `http://127.0.0.1:${server.address().port}/`);
  } finally {
    await browser.close();
    server.close();
  }
}

// A touch tablet's page at `url`, the canvas at 768 × 1024 CSS pixels (one per design point),
// playing `script` from its first frame (on its first load only, not after a reload), with the
// fields of `preset` set on Module before the page starts. Returns the page, its trace
// (parsed, growing as the page prints) and its errors.
export async function openPage(browser, url, script, preset = {}) {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const trace = [], problems = [];
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{')) trace.push(JSON.parse(text));
  });
  page.on('pageerror', (e) => problems.push(e.message));
  if (script) {
    await page.addInitScript(({ text, fields }) => {
      if (sessionStorage.getItem('quill-played')) return;
      sessionStorage.setItem('quill-played', '1');
      window.Module = Object.assign({ quillScripts: [text] }, fields);
    }, { text: script, fields: preset });
  }
  await page.goto(url);
  await page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });
  return { page, trace, problems };
}

// Hands `script` to the page (null: waits for the one given to openPage) and waits until it
// has played; returns Module.quillPlayer ({playing, played, error}).
export async function playOnPage(page, script, timeout = 600000) {
  const before = script === null ? 0 : await page.evaluate(() => Module.quillPlayer.played);
  if (script !== null) await page.evaluate((text) => Module.quillPlay(text), script);
  await page.waitForFunction((n) => Module.quillPlayer.error || Module.quillPlayer.played > n, before,
    { timeout, polling: 100 });
  return page.evaluate(() => Module.quillPlayer);
}
