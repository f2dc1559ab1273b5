// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's packs (web/pack_assets.mjs): each asset in the one pack its device needs it
// from (a twin of each scale in its set, the title's apart, a language's voices in their own,
// the baker's records in none), every file once, and a pack read back gives its files.
//   node --test tests/web/pack_assets_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { packAssets, packBytes, sortIntoPacks, unpack } from '../../web/pack_assets.mjs';

const kFolder = [
  'duck.png', 'duck@2x.png', 'odd.png', 'lone@2x.png', 'fx.plist', 'fx@2x.plist', 'v1.0/sky.png', 'v1.0/sky@2x.png',
  'noext', 'noext@2x', 'MS_BG.png', 'MS_BG@2x.png', 'Mom.json', 'locale/de.mo', 'music.mp3',
  'voices/en/title.mp3', 'voices/de/title.mp3', 'contact-sheet.png', 'manifest.txt',
];
const kTitle = ['MS_BG.png', 'Mom.json', 'locale/'];

test('each asset goes in the pack of its device and scale, the title apart, the records in none', () => {
  assert.deepEqual(sortIntoPacks(kFolder, kTitle), {
    title: ['Mom.json', 'locale/de.mo'],
    common: ['lone@2x.png', 'music.mp3', 'odd.png'],
    'title-pictures-1x': ['MS_BG.png'],
    'pictures-1x': ['duck.png', 'fx.plist', 'noext', 'v1.0/sky.png'],
    'title-pictures-2x': ['MS_BG@2x.png'],
    'pictures-2x': ['duck@2x.png', 'fx@2x.plist', 'noext@2x', 'v1.0/sky@2x.png'],
    'voices-en': ['voices/en/title.mp3'],
    'voices-de': ['voices/de/title.mp3'],
  });
});

test('the packs written hold every file once, read back byte for byte, named by their contents', () => {
  const base = mkdtempSync(join(tmpdir(), 'quill-packs-'));
  try {
    const assets = join(base, 'assets'), site = join(base, 'site');
    kFolder.forEach((path, i) => {
      mkdirSync(dirname(join(assets, path)), { recursive: true });
      writeFileSync(join(assets, path), `${path}:${'x'.repeat(i)}`);
    });
    const index = packAssets(assets, site, join(base, 'packs.json'), kTitle);
    assert.deepEqual(JSON.parse(readFileSync(join(base, 'packs.json'), 'utf8')), index);
    assert.deepEqual(index.languages, ['de', 'en']);
    const seen = [];
    for (const { file, bytes } of Object.values(index.packs)) {
      const pack = readFileSync(join(site, file));
      assert.equal(pack.length, bytes, file);
      for (const [path, contents] of unpack(pack)) {
        assert.equal(contents.toString(), readFileSync(join(assets, path), 'utf8'), path);
        seen.push(path);
      }
    }
    assert.deepEqual(seen.sort(), kFolder.filter((p) => !['contact-sheet.png', 'manifest.txt'].includes(p)).sort());
    // Changed contents, a new name; the old pack is gone.
    writeFileSync(join(assets, 'music.mp3'), 'another tune');
    const again = packAssets(assets, site, join(base, 'packs.json'), kTitle);
    assert.notEqual(again.packs.common.file, index.packs.common.file);
    assert.equal(again.packs.title.file, index.packs.title.file);
    assert.throws(() => readFileSync(join(site, index.packs.common.file)));
    // An empty file and one of a single byte keep their sizes.
    assert.deepEqual(unpack(packBytes([['a', Buffer.alloc(0)], ['b', Buffer.from('z')]])).map(([p, b]) => [p, b.toString()]),
      [['a', ''], ['b', 'z']]);
  } finally {
    rmSync(base, { recursive: true, force: true });
  }
});
