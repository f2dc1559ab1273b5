// SPDX-License-Identifier: GPL-3.0-or-later
// Writes SITE/sw.js: web/service_worker.js stamped with the build in SITE, every file in it
// (but sw.js, and the compressed forms of files, which are the same files for the browser)
// with its SHA-256, and the build's name made from them. Run by `make web` after
// the page is linked; the file is left alone when nothing changed.
//   node web/stamp_service_worker.mjs SITE
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kWorker = 'sw.js';

// Every file under `folder`, as paths relative to it with forward slashes, sorted.
function filesIn(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => relative(folder, join(e.parentPath ?? e.path, e.name)).split(sep).join('/'))
    .sort();
}

export function stamp(site) {
  const files = {};
  for (const path of filesIn(site)) {
    if (path !== kWorker && !/\.(gz|br)$/.test(path)) files[path] = createHash('sha256').update(readFileSync(join(site, path))).digest('hex');
  }
  const build = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'service_worker.js'), 'utf8');
  const worker = template.replace('@BUILD@', build).replace('/* @FILES@ */ {}', JSON.stringify(files, null, 1));
  const out = join(site, kWorker);
  let before = null;
  try {
    before = readFileSync(out, 'utf8');
  } catch {}
  if (before !== worker) writeFileSync(out, worker);
  return build;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/stamp_service_worker.mjs SITE');
    process.exit(2);
  }
  console.log(`${join(site, kWorker)}: build ${stamp(site)}`);
}
