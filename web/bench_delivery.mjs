// SPDX-License-Identifier: GPL-3.0-or-later
// What a first visit costs: the page opened on a tablet (1024 × 1366 CSS pixels at twice the
// density, English) over a slow link, in headless chromium, the site served on this machine
// (web/serve.mjs, its compressed forms). The link (web/slow_link.mjs) is a relay in front of
// the server that every request crosses, the service worker's too (the worker downloads for
// the page; chromium's own network emulation does not slow a worker's requests), for each of
//   10 Mbit/s down, 40 ms          and          1.6 Mbit/s down, 150 ms.
// For each it prints:
//   bytes:    everything the link carried down in the first visit (headers too), the worker's keeping of the
//             offline copy included, against what that visit needs (the program's files and
//             the packs this device plays with, in the form the server sends: their sum);
//   progress: when the loading screen first shows its bytes (ms from the navigation);
//   title:    when the game has drawn its title;
//   all in:   when the rest of the packs are in (the child's touches are taken from then on);
//   second:   the bytes of a second visit, and what they were (only the worker's check).
//   node web/bench_delivery.mjs SITE_FOLDER DEPS_FOLDER
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { chromiumOf } from './browser.mjs';
import { serve } from './serve.mjs';
import { slowLink } from './slow_link.mjs';

const [site, deps] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node web/bench_delivery.mjs SITE_FOLDER DEPS_FOLDER');
  process.exit(2);
}
const kLinks = [
  { name: '10 Mbit/s, 40 ms', bits: 10e6, latency: 40 },
  { name: '1.6 Mbit/s, 150 ms', bits: 1.6e6, latency: 150 },
];
const kTablet = { viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'en-US' };

// The page's moments, in ms from its navigation, noted each animation frame.
const kMoments = `(() => {
  const t = window.quillTimes = {};
  const tick = () => {
    const amount = document.getElementById('loading-amount');
    if (!t.progress && amount && amount.textContent) t.progress = performance.now();
    if (!t.title && window.Module && Module.quillFrames > 0) t.title = performance.now();
    if (!t.complete && window.Module && Module.quillAssets && Module.quillAssets.complete) t.complete = performance.now();
    if (!(t.progress && t.title && t.complete)) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();`;

// The size the server sends `path` in, to a browser that takes brotli.
const sentSize = (path) => statSync(join(site, existsSync(join(site, path + '.br')) ? path + '.br' : path)).size;
const megabytes = (n) => (n / 1e6).toFixed(2);
const seconds = (ms) => (ms / 1000).toFixed(2);

// The server, noting what it sends: bytes by request, since the last reset.
const server = await serve(site, 0);
let sent = [];
server.on('request', (req, res) => {
  const entry = { path: new URL(req.url, 'http://x').pathname, bytes: 0 };
  sent.push(entry);
  const write = res.write.bind(res), end = res.end.bind(res);
  res.write = (chunk, ...rest) => {
    if (chunk) entry.bytes += chunk.length;
    return write(chunk, ...rest);
  };
  res.end = (chunk, ...rest) => {
    if (chunk && typeof chunk !== 'function') entry.bytes += chunk.length;
    return end(chunk, ...rest);
  };
});
const total = () => sent.reduce((s, e) => s + e.bytes, 0);

const { chromium, options } = chromiumOf(deps);
const browser = await chromium.launch(options);
try {
  for (const shape of kLinks) {
    const link = await slowLink(server.address().port, shape);
    const url = `http://127.0.0.1:${link.port}/`;
    const context = await browser.newContext(kTablet);
    await context.addInitScript(kMoments);
    const visit = async () => {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.quillTimes.title && window.quillTimes.complete, null, { timeout: 600000, polling: 100 });
      return page;
    };

    sent = [];
    link.carried = 0;
    const page = await visit();
    const times = await page.evaluate(() => window.quillTimes);
    // The worker's keeping of the rest, at low priority: until the server has been quiet a while.
    for (let last = -1; last !== link.carried;) {
      last = link.carried;
      await new Promise((r) => setTimeout(r, 3000));
    }
    const packs = await page.evaluate(() => Module.quillAssets.loaded.slice());
    const files = Object.keys(JSON.parse(/const FILES = (\{[^;]*\});/.exec(await (await fetch(url + 'sw.js')).text())[1]));
    const kept = files.filter((p) => {
      const pack = /^packs\/(.+)-[0-9a-f]+\.pack$/.exec(p)?.[1];
      return !pack || packs.includes(pack);
    });
    const needed = [...kept, 'sw.js'].reduce((s, p) => s + sentSize(p), 0);
    const first = link.carried;
    await page.close();

    sent = [];
    link.carried = 0;
    const again = await visit();
    await new Promise((r) => setTimeout(r, 2000));
    const second = sent.filter((e) => e.bytes > 0);
    await again.close();
    await context.close();
    link.close();

    console.log(`first visit, tablet at 2×, English, ${shape.name}:`);
    console.log(`  bytes:    ${megabytes(first)} MB sent, ${megabytes(needed)} MB needed (${(first / needed).toFixed(3)}×); packs ${packs.sort().join(', ')}`);
    console.log(`  progress: ${seconds(times.progress)} s`);
    console.log(`  title:    ${seconds(times.title)} s`);
    console.log(`  all in:   ${seconds(times.complete)} s`);
    console.log(`  second visit: ${link.carried} bytes carried (${second.map((e) => `${e.path} ${e.bytes}`).join(', ') || 'nothing'})`);
  }
} finally {
  await browser.close();
  server.close();
}
