// SPDX-License-Identifier: GPL-3.0-or-later
// Writes beside each file of SITE that compresses well its gzip and brotli forms (FILE.gz,
// FILE.br), for a server to send to browsers that take them (web/serve.mjs does; how other
// hosts do is in docs/building.md). A file that would not shrink by a tenth (pictures and
// sounds are compressed already) gets neither; forms whose file is gone or changed are remade
// or removed. Run by `make web` last.
//   node web/precompress.mjs SITE
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const kForms = ['.gz', '.br'];
const isForm = (path) => kForms.some((f) => path.endsWith(f));

export function precompress(site) {
  const paths = readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => relative(site, join(e.parentPath ?? e.path, e.name)).split(sep).join('/'));
  const files = new Set(paths.filter((p) => !isForm(p)));
  const written = [];
  for (const path of paths.filter(isForm)) {
    const source = path.slice(0, -3);
    if (!files.has(source) || statSync(join(site, path)).mtimeMs < statSync(join(site, source)).mtimeMs)
      rmSync(join(site, path));
  }
  for (const path of files) {
    const file = join(site, path);
    const have = kForms.every((f) => {
      try {
        return statSync(file + f).mtimeMs >= statSync(file).mtimeMs;
      } catch {
        return false;
      }
    });
    if (have) continue;
    const bytes = readFileSync(file);
    const gz = gzipSync(bytes, { level: 9 });
    if (gz.length > bytes.length * 0.9) continue;
    const br = brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    writeFileSync(file + '.gz', gz);
    writeFileSync(file + '.br', br);
    written.push([path, bytes.length, gz.length, br.length]);
  }
  return written;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/precompress.mjs SITE');
    process.exit(2);
  }
  for (const [path, size, gz, br] of precompress(site)) console.log(`${path}: ${size} → gzip ${gz}, brotli ${br}`);
}
