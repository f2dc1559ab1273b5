// SPDX-License-Identifier: GPL-3.0-or-later
// Packs the baked assets for the browser into a few files, so that a visit downloads only
// what its device uses, the title's first:
//   common        every file that serves any device (fonts, sounds, skeletons, catalogues, ...)
//   pictures-1x   the 1× twin of every picture baked at two scales (engine/base/pixel_density.h)
//   pictures-2x   the 2× twin of each ("name@2x.png", and the particle files' "@2x" twins)
//   voices-CODE   one language's voices (voices/CODE/)
//   title, title-pictures-1x, title-pictures-2x: what of common and of each picture set the
//                 title screen needs (web/title_assets.txt), kept out of those
// The baker's records (the contact sheet, the list of files) stay out, as in the desktop's
// install. A pack is a little-endian uint32 N, N bytes of JSON [[path, bytes], ...], then the
// files one after another; its name carries its contents' hash ("packs/common-0123abcd.pack"),
// so a page of one build never reads a pack of another.
//   node web/pack_assets.mjs ASSETS SITE INDEX     writes SITE/packs/ and the list INDEX:
// {"packs": {name: {"file", "bytes"}}, "languages": [codes], "scales": [1, 2]} (web/make_page.mjs
// writes it into the page).
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kLeftOut = new Set(['contact-sheet.png', 'manifest.txt']);
const kScales = [1, 2];

// "dir/duck.png" → "dir/duck@2x.png", as the engine names a twin (scaledFileName).
export function twinOf(file, scale) {
  if (scale === 1) return file;
  const slash = file.lastIndexOf('/'), dot = file.lastIndexOf('.');
  const suffix = `@${scale}x`;
  return dot < 0 || dot < slash ? file + suffix : file.slice(0, dot) + suffix + file.slice(dot);
}

function filesIn(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => relative(folder, join(e.parentPath ?? e.path, e.name)).split(sep).join('/'))
    .filter((p) => !p.split('/').some((part) => part.startsWith('.')))
    .sort();
}

// Whether `path` is one of the title's (`title`: the list's names and folders).
const forTitle = (title, path) => title.some((t) => (t.endsWith('/') ? path.startsWith(t) : path === t));

// The title's list (web/title_assets.txt): its lines but comments and blank ones.
export function readTitleList(file) {
  return readFileSync(file, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
}

// Which pack each asset goes in: {name: [paths]}, for the paths of an asset folder and the
// title's list.
export function sortIntoPacks(paths, title = []) {
  const all = new Set(paths);
  const packs = { title: [], common: [] };
  for (const scale of kScales) {
    packs[`title-pictures-${scale}x`] = [];
    packs[`pictures-${scale}x`] = [];
  }
  const into = (name, path, oneX) => packs[forTitle(title, oneX) ? (name === 'common' ? 'title' : `title-${name}`) : name].push(path);
  const twins = new Set();
  for (const path of paths) {
    for (const scale of kScales.slice(1)) {
      const twin = twinOf(path, scale);
      if (twin !== path && all.has(twin)) {
        twins.add(path);
        twins.add(twin);
        into('pictures-1x', path, path);
        into(`pictures-${scale}x`, twin, path);
      }
    }
  }
  for (const path of paths) {
    if (twins.has(path) || kLeftOut.has(path)) continue;
    const voice = /^voices\/([^/]+)\//.exec(path);
    if (voice) (packs[`voices-${voice[1]}`] ??= []).push(path);
    else into('common', path, path);
  }
  for (const list of Object.values(packs)) list.sort();
  return packs;
}

// One pack's bytes from its files (path → bytes).
export function packBytes(files) {
  const table = Buffer.from(JSON.stringify(files.map(([path, bytes]) => [path, bytes.length])));
  const head = Buffer.alloc(4);
  head.writeUInt32LE(table.length);
  return Buffer.concat([head, table, ...files.map(([, bytes]) => bytes)]);
}

// The files of a pack: [[path, bytes]] (what the page does, in web/page_loader.js).
export function unpack(bytes) {
  const n = bytes.readUInt32LE(0);
  const table = JSON.parse(bytes.subarray(4, 4 + n).toString());
  let at = 4 + n;
  return table.map(([path, size]) => [path, bytes.subarray(at, (at += size))]);
}

// A pack already there under its name has those bytes (the name is their hash): it is left
// alone, so that its compressed forms are not made again; packs no longer made are removed.
export function packAssets(assets, out, indexFile, title) {
  const folder = join(out, 'packs');
  mkdirSync(folder, { recursive: true });
  const index = { packs: {}, languages: [], scales: kScales };
  for (const [name, paths] of Object.entries(sortIntoPacks(filesIn(assets), title))) {
    const bytes = packBytes(paths.map((p) => [p, readFileSync(join(assets, p))]));
    const file = `packs/${name}-${createHash('sha256').update(bytes).digest('hex').slice(0, 12)}.pack`;
    if (!existsSync(join(out, file))) writeFileSync(join(out, file), bytes);
    index.packs[name] = { file, bytes: bytes.length };
    if (name.startsWith('voices-')) index.languages.push(name.slice(7));
  }
  const made = new Set(Object.values(index.packs).map((p) => p.file.slice('packs/'.length)));
  for (const name of readdirSync(folder)) if (!made.has(name.replace(/\.(gz|br)$/, ''))) rmSync(join(folder, name));
  writeFileSync(indexFile, JSON.stringify(index));
  return index;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [assets, out, indexFile] = process.argv.slice(2);
  if (!assets || !out || !indexFile) {
    console.error('usage: node web/pack_assets.mjs ASSETS SITE INDEX');
    process.exit(2);
  }
  const title = readTitleList(join(dirname(fileURLToPath(import.meta.url)), 'title_assets.txt'));
  const index = packAssets(assets, out, indexFile, title);
  for (const [name, p] of Object.entries(index.packs)) console.log(`${p.file}: ${name}, ${p.bytes} bytes`);
}
