// SPDX-License-Identifier: GPL-3.0-or-later
// The development server: files of its folder only (never through a link out of it), GET and
// HEAD only, a 400 for a request it cannot decode, still serving after one, and a large file
// streamed to slow readers rather than held whole.   node --test tests/web/serve_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSync, mkdirSync, mkdtempSync, openSync, rmSync, symlinkSync, ftruncateSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

// `method` `path` exactly as given (no client-side normalising); resolves to [status, body].
function ask(port, path, method = 'GET') {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method }, (res) => {
      let body = '';
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => done([res.statusCode, body]));
    });
    req.setTimeout(5000, () => req.destroy(new Error(`no answer to ${method} ${path}`)));
    req.on('error', fail);
    req.end();
  });
}

// A served folder with a page, a file outside it, and links to each.
async function withServer(body) {
  const base = mkdtempSync(join(tmpdir(), 'quill-serve-'));
  const folder = join(base, 'site');
  mkdirSync(folder);
  writeFileSync(join(folder, 'index.html'), '<p>page</p>');
  writeFileSync(join(folder, 'a b.js'), 'ok');
  writeFileSync(join(base, 'secret.txt'), 'secret');
  symlinkSync(join(base, 'secret.txt'), join(folder, 'out.txt'));
  symlinkSync(base, join(folder, 'up'));
  symlinkSync(join(folder, 'a b.js'), join(folder, 'in.js'));
  const server = await serve(folder, 0);
  try {
    await body(server.address().port, folder);
  } finally {
    server.closeAllConnections();
    server.close();
    rmSync(base, { recursive: true, force: true });
  }
}

test('requests get the status they call for and the server keeps serving', () => withServer(async (port) => {
  const cases = [
    ['GET', '/%E0%A4%A', 400],   // a cut multi-byte escape
    ['GET', '/%', 400],
    ['GET', '/%zz', 400],
    ['GET', '/%C0%AF', 400],     // an overlong encoding of "/"
    ['GET', '/missing.html', 404],
    ['GET', '/..%2f..%2fetc%2fpasswd', 403],
    ['GET', '/out.txt', 403],    // a link to a file outside the folder
    ['GET', '/up/secret.txt', 403],  // through a link to a folder outside it
    ['GET', '/in.js', 200],      // a link that stays inside
    ['GET', '/a%20b.js', 200],
    ['GET', '/', 200],
    ['PUT', '/index.html', 405],
    ['DELETE', '/index.html', 405],
    ['POST', '/index.html', 405],
    ['TRACE', '/index.html', 405],
  ];
  for (const [method, path, status] of cases) {
    const [got, body] = await ask(port, path, method);
    assert.equal(got, status, `${method} ${path}`);
    assert.ok(!body.includes('secret') && (status !== 405 || !body.includes('page')), `${method} ${path}: ${body}`);
  }
  assert.deepEqual(await ask(port, '/', 'HEAD'), [200, '']);
  // Still serving the page after every one of them.
  assert.deepEqual(await ask(port, '/'), [200, '<p>page</p>']);
}));

test('a large file is streamed: slow readers do not each hold it whole', () => withServer(async (port, folder) => {
  const size = 48 << 20;
  const fd = openSync(join(folder, 'big.data'), 'w');
  ftruncateSync(fd, size);
  closeSync(fd);
  const readers = 4;
  const before = process.memoryUsage().arrayBuffers;
  const requests = [];
  // Each reader takes its first chunk, then stops reading.
  await Promise.all(Array.from({ length: readers }, () => new Promise((started, fail) => {
    const req = request({ host: '127.0.0.1', port, path: '/big.data' }, (res) => {
      assert.equal(res.statusCode, 200);
      assert.equal(Number(res.headers['content-length']), size);
      res.once('data', () => { res.pause(); started(); });
    });
    req.on('error', fail);
    req.end();
    requests.push(req);
  })));
  await new Promise((r) => setTimeout(r, 200));  // lets the server go on reading if it would
  const held = process.memoryUsage().arrayBuffers - before;
  for (const req of requests) req.destroy();
  assert.ok(held < size, `${readers} paused readers of a ${size >> 20} MiB file hold ${held >> 20} MiB`);
}));
