// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the page in a real browser, for its test (tests/web) and its benchmark
// (web/bench_frames.mjs): the site served on this machine, Debian's chromium driven by
// playwright-core (from DEPS_FOLDER/node_modules, see scripts/setup-web), and a page that
// plays runner scripts (web/page_player.h) and prints its trace on the console.
import { execSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve } from './serve.mjs';

// playwright-core's chromium, and the options it is launched with: Debian's chromium, WebGL on
// the software rasterizer, and sound without waiting for a trusted touch.
export function chromiumOf(deps) {
  const { chromium } = createRequire(join(deps, 'node_modules') + '/')('playwright-core');
  return {
    chromium,
    options: {
      executablePath: execSync('command -v chromium').toString().trim(),
      args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        '--autoplay-policy=no-user-gesture-required'],
    },
  };
}

// Calls fn(browser, url) with chromium open on the served site; closes both after.
export async function withBrowser(site, deps, fn) {
  const { chromium, options } = chromiumOf(deps);
  const server = await serve(site, 0);
  const browser = await chromium.launch(options);
  try {
    return await fn(browser, `http://127.0.0.1:${server.address().port}/`);
  } finally {
    await browser.close();
    server.close();
  }
}

// A touch tablet's page at `url`, the canvas at 768 × 1024 CSS pixels (one per design point),
// playing `script` from its first frame (on its first load only, not after a reload), with the
// fields of `preset` set on Module before the page starts; `device` changes the tablet (the
// browser context's options: its viewport, deviceScaleFactor, ...). Returns the page, its
// trace (parsed, growing as the page prints) and its errors.
export const kTablet = { viewport: { width: 768, height: 1024 }, hasTouch: true, isMobile: true };

export async function openPage(browser, url, script, preset = {}, device = {}) {
  return openPageIn(await browser.newContext({ ...kTablet, ...device }), url, script, preset);
}

// The same in a browser context of the caller's (a persistent profile, say).
export async function openPageIn(context, url, script, preset = {}) {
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

// The middle of the gate's key for `digit` (host/grownups/grownups_gate.cpp, keyBox), in design points:
// 1 2 3 / 4 5 6 / 7 8 9 from the top, 0 under the 8.
const keyPoint = (digit) => {
  const row = digit === 0 ? 3 : Math.floor((digit - 1) / 3), column = digit === 0 ? 1 : (digit - 1) % 3;
  return [250 + column * 134, 575 - row * 106];
};

// Plays `action` (a script line), then answers the gate it opens, rightly or not (a wrong
// answer, and then a tap off the card to close the gate, which would otherwise ask again);
// returns the trace lines from the action on.
export async function throughGate(page, trace, action, right) {
  const from = trace.length;
  const tapped = await playOnPage(page, `${action}\nwait 1.5\n`);
  const gate = trace.slice(from).find((l) => l.ev === 'gate' && l.call === 'open');
  if (tapped.error || !gate?.sum) return trace.slice(from);
  const [a, b] = gate.sum.split(' x ').map(Number);
  const taps = [...String(a * b + (right ? 0 : 1))].map((d) => `tap ${keyPoint(Number(d)).join(' ')}\nwait 0.3\n`);
  await playOnPage(page, `${taps.join('')}${right ? '' : 'tap 40 40\n'}wait 1\n`);
  return trace.slice(from);
}

// A test's checks: check(ok, what) prints each; failures() counts those that failed.
export function checks() {
  let failed = 0;
  return {
    check(ok, what) {
      console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
      if (!ok) failed++;
    },
    failures: () => failed,
  };
}

const matches = (line, want) => Object.entries(want).every(([k, v]) => JSON.stringify(line[k]) === JSON.stringify(v));

// Checks a played script's expectations (see tests/host/e2e_scripts_test.cpp) against the
// page's trace: its `#>` lines in order, its `#!` lines nowhere.
export function checkTrace(check, trace, script) {
  const inOrder = [], never = [];
  for (const line of script.split('\n').map((l) => l.trim())) {
    if (line.startsWith('#>')) inOrder.push(JSON.parse(line.slice(2)));
    if (line.startsWith('#!')) never.push(JSON.parse(line.slice(2)));
  }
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
}
