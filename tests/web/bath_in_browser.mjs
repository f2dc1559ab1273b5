// The web build in a real browser: Debian's chromium, driven by playwright-core, opens the
// page, plays tests/e2e/bath_play.script with touch events (title, selection, the whole bath),
// checks the script's expectations against the trace the page prints on the console, then
// reloads the page and finds the bath's completion key still in the store.
//   node tests/web/bath_in_browser.mjs SITE_FOLDER DEPS_FOLDER   (QUILL_WEB_TRACE=FILE keeps the trace)
// Touches are timed to the game's own frame count, so a slow machine plays the same game.
import { execSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, deps] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node tests/web/bath_in_browser.mjs SITE_FOLDER DEPS_FOLDER');
  process.exit(2);
}
const { chromium } = createRequire(join(deps, 'node_modules') + '/')('playwright-core');
const DESIGN = { w: 768, h: 1024 };
const FPS = 60;

// The script as touches at frames, and its expectations (see tests/host/e2e_scripts_test.cpp).
// `dump` lines and the `node` expectations they answer belong to the headless runner.
function parseScript(text) {
  const inputs = [], expect = [], forbid = [];
  let frame = 0;
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (line.startsWith('#>')) {
      const e = JSON.parse(line.slice(2));
      if (e.ev !== 'node') expect.push(e);
      continue;
    }
    if (line.startsWith('#!')) { forbid.push(JSON.parse(line.slice(2))); continue; }
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length) continue;
    const [cmd, ...a] = words;
    const n = a.map(Number);
    switch (cmd) {
      case 'wait': frame += Math.round(n[0] * FPS); break;
      case 'frames': frame += n[0]; break;
      case 'down': case 'move': case 'up': inputs.push({ frame, type: cmd, x: n[0], y: n[1] }); break;
      case 'tap':
        inputs.push({ frame, type: 'down', x: n[0], y: n[1] });
        inputs.push({ frame: frame + 1, type: 'up', x: n[0], y: n[1] });
        frame += 2;
        break;
      case 'drag': {
        const steps = Math.max(1, Math.round(n[0] * FPS));
        const pts = [];
        for (let i = 1; i + 1 < n.length; i += 2) pts.push([n[i], n[i + 1]]);
        const lens = pts.slice(1).map((p, i) => Math.hypot(p[0] - pts[i][0], p[1] - pts[i][1]));
        const total = lens.reduce((s, l) => s + l, 0);
        const at = (d) => {
          for (let i = 0; i < lens.length; ++i) {
            if (d <= lens[i] || i === lens.length - 1) {
              const f = lens[i] ? Math.min(1, d / lens[i]) : 1;
              return [pts[i][0] + (pts[i + 1][0] - pts[i][0]) * f, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * f];
            }
            d -= lens[i];
          }
          return pts[0];
        };
        inputs.push({ frame, type: 'down', x: pts[0][0], y: pts[0][1] });
        for (let s = 1; s <= steps; ++s) {
          const [x, y] = lens.length ? at((total * s) / steps) : pts[0];
          inputs.push({ frame: frame + s, type: 'move', x, y });
        }
        const end = pts[pts.length - 1];
        inputs.push({ frame: frame + steps + 1, type: 'up', x: end[0], y: end[1] });
        frame += steps + 2;
        break;
      }
      case 'dump': break;
      default: throw new Error(`the browser test cannot play "${cmd}"`);
    }
  }
  return { inputs, expect, forbid, frames: frame };
}

const matches = (line, want) => Object.entries(want).every(([k, v]) => JSON.stringify(line[k]) === JSON.stringify(v));

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

const script = parseScript(readFileSync(join(here, '../e2e/bath_play.script'), 'utf8'));
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/?trace`;
const browser = await chromium.launch({
  executablePath: execSync('command -v chromium').toString().trim(),
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const context = await browser.newContext({ viewport: { width: 600, height: 800 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  let trace = [];
  const problems = [];
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{')) trace.push(JSON.parse(text));
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });

  const cdp = await context.newCDPSession(page);
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const toPage = (x, y) => ({ x: rect.left + (x / DESIGN.w) * rect.width, y: rect.top + (1 - y / DESIGN.h) * rect.height });
  const kinds = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };
  const frameNow = () => page.evaluate(() => Module.quillFrames);
  for (const input of script.inputs) {
    // Delivered at the next frame: sent once the frame before it has run.
    while ((await frameNow()) < input.frame) await new Promise((r) => setTimeout(r, 2));
    const p = toPage(input.x, input.y);
    await cdp.send('Input.dispatchTouchEvent', {
      type: kinds[input.type],
      touchPoints: input.type === 'up' ? [] : [{ x: p.x, y: p.y, id: 1 }],
    });
  }
  while ((await frameNow()) < script.frames + 30) await new Promise((r) => setTimeout(r, 20));

  // QUILL_WEB_TRACE=FILE keeps the page's trace for a look after a failure.
  if (process.env.QUILL_WEB_TRACE) writeFileSync(process.env.QUILL_WEB_TRACE, trace.map((l) => JSON.stringify(l)).join('\n') + '\n');
  let from = 0;
  for (const want of script.expect) {
    const i = trace.findIndex((line, k) => k >= from && matches(line, want));
    check(i >= 0, `trace has ${JSON.stringify(want)}`);
    if (i >= 0) from = i + 1;
  }
  for (const bad of script.forbid) {
    const hit = trace.find((line) => matches(line, bad));
    check(!hit, `no trace line like ${JSON.stringify(bad)}${hit ? ': ' + JSON.stringify(hit) : ''}`);
  }
  check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.join('; ') : ''}`);

  // The store is saved to the browser's storage in the background: let it land, then reload.
  await page.waitForTimeout(500);
  trace = [];
  await page.reload();
  await page.waitForFunction(() => (window.Module && Module.quillFrames) > 0, null, { timeout: 60000 });
  const saved = JSON.parse(await page.evaluate(() => FS.readFile('/data/store.json', { encoding: 'utf8' })));
  check(saved.islevel4 === true, `after a reload the store keeps islevel4 (store: ${JSON.stringify(saved)})`);
  check(!trace.some((l) => l.ev === 'error'), 'the reloaded page logs no error');
} finally {
  await browser.close();
  server.close();
}
const total = failures;
console.log(total ? `bath in the browser: ${total} check(s) failed` : 'bath in the browser: every check passed');
process.exit(total ? 1 : 0);
