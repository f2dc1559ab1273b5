// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's accessibility, best-practices and performance scores of the page, as a tablet
// sees it (1024 × 1366 CSS pixels at twice the density, touch), in Debian's chromium, the
// site served on this machine. Prints each category's score and every audit it fails.
//   node web/lighthouse.mjs SITE_FOLDER LIGHTHOUSE_FOLDER   (lighthouse installed in the second
//   by `make lighthouse-web`, outside the checkout)
import { execFile, execSync } from 'node:child_process';
import { promisify } from 'node:util';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const [site, tool] = process.argv.slice(2);
if (!site || !tool) {
  console.error('usage: node web/lighthouse.mjs SITE_FOLDER LIGHTHOUSE_FOLDER');
  process.exit(2);
}
const server = await serve(site, 0);
const scratch = mkdtempSync(join(tmpdir(), 'quill-lighthouse-'));
try {
  const report = join(scratch, 'report.json');
  // (Not a blocking call: this process serves the page meanwhile.)
  await promisify(execFile)(process.execPath, [join(tool, 'node_modules/lighthouse/cli/index.js'), `http://127.0.0.1:${server.address().port}/`,
    '--quiet', '--output=json', `--output-path=${report}`, '--only-categories=accessibility,best-practices,performance',
    '--form-factor=mobile', '--screenEmulation.mobile', '--screenEmulation.width=1024', '--screenEmulation.height=1366',
    '--screenEmulation.deviceScaleFactor=2',
    '--chrome-flags=--headless=new --no-sandbox --use-gl=angle --use-angle=swiftshader --enable-unsafe-swiftshader'],
  { env: { ...process.env, CHROME_PATH: execSync('command -v chromium').toString().trim() } });
  const result = JSON.parse(readFileSync(report, 'utf8'));
  for (const [name, category] of Object.entries(result.categories)) {
    console.log(`${name}: ${category.score.toFixed(2)}`);
    for (const ref of category.auditRefs) {
      const audit = result.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1)
        console.log(`  ${ref.id}: ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
    }
  }
} finally {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
