// SPDX-License-Identifier: GPL-3.0-or-later
// Serves a folder on this machine only (127.0.0.1), for trying the page and for its test.
//   node web/serve.mjs FOLDER [PORT]     PORT 0 picks a free one; the address is printed.
// GET and HEAD only (anything else: 405). A file is streamed, never held whole, so slow readers
// of a large one cost a buffer each; a path that leaves the folder, by ".." or through a link
// pointing out of it, is refused (403). A file with a compressed form beside it (FILE.br,
// FILE.gz: web/precompress.mjs) is sent in that form to a browser that takes it, brotli first,
// with its Content-Encoding; every such file's answer says Vary: Accept-Encoding.
import { createServer } from 'node:http';
import { constants } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

const inside = (root, file) => file === root || file.startsWith(root + sep);

// The compressed forms, best first, and whether a request's Accept-Encoding takes one
// ("br;q=0" refuses it, "*" stands for any not named).
const kEncodings = [['br', '.br'], ['gzip', '.gz']];
function takesEncoding(header, encoding) {
  const taken = new Map();
  for (const item of String(header ?? '').split(',')) {
    const [name, ...params] = item.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    taken.set(name, q ? Number(q[1]) : 1);
  }
  return (taken.get(encoding) ?? taken.get('*') ?? 0) > 0;
}

// Opens `file` (a path inside the folder), links followed only inside `root`: the handle and its
// size, or null when it is no readable file there.
async function openInside(root, file) {
  let handle;
  try {
    const real = await realpath(file);
    if (!inside(root, real)) return { outside: true };
    handle = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW);
    const info = await handle.stat();
    if (!info.isFile()) throw new Error('not a file');
    return { handle, size: info.size };
  } catch {
    await handle?.close();
    return null;
  }
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const realRoot = realpath(root);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' }).end('method not allowed\n');
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      // A malformed percent-escape (or address) is the request's fault, not the server's.
      res.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!inside(root, file)) {
      res.writeHead(403).end();
      return;
    }
    // Where the path really leads, links followed: it must still be in the folder. The file
    // opened is that one, and not through a link, so a link swapped in meanwhile is not taken.
    const realRootNow = await realRoot;
    const plain = await openInside(realRootNow, file);
    if (plain?.outside) {
      res.writeHead(403).end();
      return;
    }
    if (!plain) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    let { handle, size } = plain;
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    for (const [name, suffix] of kEncodings) {
      const form = await openInside(realRootNow, file + suffix);
      if (!form?.handle) continue;
      headers.Vary = 'Accept-Encoding';  // a cache must keep each form apart
      if (headers['Content-Encoding'] || !takesEncoding(req.headers['accept-encoding'], name)) {
        await form.handle.close();
        continue;
      }
      await handle.close();
      ({ handle, size } = form);
      headers['Content-Encoding'] = name;
    }
    headers['Content-Length'] = size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      await handle.close();
      res.end();
      return;
    }
    // The stream reads as the reader takes (pipe waits on a full socket) and closes the file
    // at its end or when the reader goes away.
    const stream = handle.createReadStream();
    stream.on('error', () => res.destroy());
    res.on('close', () => stream.destroy());
    stream.pipe(res);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port ?? 8000));
  console.log(`Quillabee is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
