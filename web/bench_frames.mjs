// SPDX-License-Identifier: GPL-3.0-or-later
// Frame times of the page in headless chromium at the game's busiest screen: the bath with
// every shampoo bubble up and the shower running (bench/moments/bath.script reaches it).
// The page plays the moment, then goes back to the activities and into a fresh bath again,
// WINDOWS times over; in each bath the 4 s from one second after the shower starts (while it
// runs, the bubbles rinsing away) are measured, so 15 windows make a scripted minute of
// frames at the busiest moment (about four minutes of play in all).
//   node web/bench_frames.mjs SITE_FOLDER DEPS_FOLDER [WINDOWS]
// For each of the page's turns (one requestAnimationFrame) in the windows it prints:
//   frame interval: from the start of one turn to the next, what the screen shows (16.7 ms
//                   at 60 frames per second);
//   work:           what the turn itself takes on the page's thread (the game's steps and
//                   the draw calls handed to WebGL);
// as median and p99, and the game frames that came late (a turn that had to step two); and the
// same for the title's first seconds, a light screen, for comparison.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, playOnPage, withBrowser } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, deps, windowsArg] = process.argv.slice(2);
if (!site || !deps) {
  console.error('usage: node web/bench_frames.mjs SITE_FOLDER DEPS_FOLDER [WINDOWS]');
  process.exit(2);
}
const windows = Number(windowsArg ?? 15);
const kFrom = 1, kLength = 4;  // seconds after the shower starts
const kShowerSound = 'shower.mp3';

// Out of the shower's last 4 s, back to the activities, into the bath, its 41 bubbles rubbed
// up, the shower tapped and one second of it (the moment again).
const again = `
wait 4
key back
wait 2
tap 384 550
wait 2.5
drag 4 96 125 280 510 520 510 520 550 280 550 280 590 520 590 520 625 280 625
wait 0.5
tap 392 900
wait 1
`;
const script = readFileSync(join(here, '../bench/moments/bath.script'), 'utf8') + again.repeat(windows - 1) + 'wait 4\n';

const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))];
};
const median = (xs) => percentile(xs, 50);
const ms = (x) => x.toFixed(2);

await withBrowser(site, deps, async (browser, url) => {
  const { page, trace, problems } = await openPage(browser, `${url}?trace&seed=1`, script, { quillFrameLog: [] });
  const played = await playOnPage(page, null, 30 * 60 * 1000);
  if (played.error) throw new Error(`the page did not play the script: ${played.error}`);
  if (problems.length) throw new Error(`page errors: ${problems.join('; ')}`);
  const errors = trace.filter((l) => l.ev === 'error');
  if (errors.length) throw new Error(`the game reported: ${JSON.stringify(errors[0])}`);
  // Game frames of the windows, from the shower's sound in the trace (t = frame / 60).
  const starts = trace.filter((l) => l.ev === 'effect' && l.file === kShowerSound).map((l) => Math.round(l.t * 60));
  if (starts.length !== windows) throw new Error(`the shower ran ${starts.length} times, not ${windows}`);
  const inWindow = (f) => starts.some((s) => f > s + kFrom * 60 && f <= s + (kFrom + kLength) * 60);

  const log = await page.evaluate(() => Module.quillFrameLog);
  const report = (what, wanted) => {
    const intervals = [], work = [];
    let late = 0, frames = 0;
    for (let i = 3; i < log.length; i += 3) {
      const [frame, start, spent] = log.slice(i, i + 3);
      const [lastFrame, lastStart] = log.slice(i - 3, i - 1);
      if (!wanted(frame)) continue;
      intervals.push(start - lastStart);
      work.push(spent);
      frames += frame - lastFrame;
      if (frame - lastFrame > 1) late += frame - lastFrame - 1;
    }
    const seconds = intervals.reduce((s, x) => s + x, 0) / 1000;
    console.log(`${what} (${intervals.length} turns, ${frames} game frames in ${seconds.toFixed(1)} s)`);
    console.log(`  frame interval ms: median ${ms(median(intervals))}, p99 ${ms(percentile(intervals, 99))}`);
    console.log(`  work ms:           median ${ms(median(work))}, p99 ${ms(percentile(work, 99))}`);
    console.log(`  late game frames:  ${late} of ${frames} (${((100 * late) / frames).toFixed(1)} %), ${(frames / seconds).toFixed(1)} frames a second`);
  };
  report(`web frame times: the bath at its busiest, ${windows} windows of ${kLength} s`, inWindow);
  // For comparison, a light screen: the title, from one second after the start to the tap on play.
  report('the title, 3 s', (f) => f > 60 && f <= 240);
});
