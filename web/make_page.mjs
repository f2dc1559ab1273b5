// SPDX-License-Identifier: GPL-3.0-or-later
// Writes SITE/index.html: web/shell.html with the loader (web/page_loader.js) in it, and what
// the loader needs to know of this build: its packs and languages (INDEX, from
// web/pack_assets.mjs), the sizes of the program's files beside it, the loading screen's words
// (web/loading_words.json). Run by `make web` after the program is linked and the assets packed.
//   node web/make_page.mjs SITE INDEX
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [site, indexFile] = process.argv.slice(2);
if (!site || !indexFile) {
  console.error('usage: node web/make_page.mjs SITE INDEX');
  process.exit(2);
}
const index = JSON.parse(readFileSync(indexFile, 'utf8'));
const described = {
  packs: index.packs,
  languages: index.languages,
  program: Object.fromEntries(['index.js', 'index.wasm'].map((f) => [f, statSync(join(site, f)).size])),
  words: JSON.parse(readFileSync(join(here, 'loading_words.json'), 'utf8')),
};
// (A "</" inside the JSON could end the script element early: written as "<\/".)
const loader = readFileSync(join(here, 'page_loader.js'), 'utf8')
  .replace('var site = QUILL_SITE;', () => `var site = ${JSON.stringify(described).replaceAll('</', '<\\/')};`);
const page = readFileSync(join(here, 'shell.html'), 'utf8').replace('/* @LOADER@ */', () => loader);
let before = null;
try {
  before = readFileSync(join(site, 'index.html'), 'utf8');
} catch {}
if (before !== page) writeFileSync(join(site, 'index.html'), page);
