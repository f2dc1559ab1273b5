// SPDX-License-Identifier: GPL-3.0-or-later
// The development server: files of its folder only (never through a link out of it), GET and
// HEAD only, a 400 for a request it cannot decode, still serving after one, a large file
// streamed to slow readers rather than held whole, and a file's compressed form sent to the
// browsers that take it.   node --test tests/web/serve_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSync, mkdirSync, mkdtempSync, openSync, rmSync, symlinkSync, ftruncateSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

// `method` `path` exactly as given (no client-side normalising); resolves to [status, body,
// headers].
function ask(port, path, method = 'GET', headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (res) => {
      let body = '';
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => done([res.statusCode, body, res.headers]));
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
  assert.deepEqual((await ask(port, '/', 'HEAD')).slice(0, 2), [200, '']);
  // Still serving the page after every one of them.
  assert.deepEqual((await ask(port, '/')).slice(0, 2), [200, '<p>page</p>']);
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

test('a compressed form is sent to a browser that takes it, never one from outside the folder', () => withServer(async (port, folder) => {
  // (The forms' bodies are told apart by their text; the server does not look inside them.)
  writeFileSync(join(folder, 'both.js'), 'plain');
  writeFileSync(join(folder, 'both.js.br'), 'brotli form');
  writeFileSync(join(folder, 'both.js.gz'), 'gzip form');
  writeFileSync(join(folder, 'gz.wasm'), 'plain wasm');
  writeFileSync(join(folder, 'gz.wasm.gz'), 'gzip wasm');
  writeFileSync(join(folder, 'linked.js'), 'plain linked');
  symlinkSync(join(folder, '..', 'secret.txt'), join(folder, 'linked.js.br'));
  const cases = [
    // path, Accept-Encoding, body, Content-Encoding, Vary
    ['/both.js', 'gzip, deflate, br', 'brotli form', 'br', true],
    ['/both.js', 'gzip', 'gzip form', 'gzip', true],
    ['/both.js', 'br;q=0, gzip;q=0.5', 'gzip form', 'gzip', true],
    ['/both.js', '*', 'brotli form', 'br', true],
    ['/both.js', 'identity', 'plain', undefined, true],
    ['/both.js', undefined, 'plain', undefined, true],
    ['/gz.wasm', 'br, gzip', 'gzip wasm', 'gzip', true],
    ['/gz.wasm', 'br', 'plain wasm', undefined, true],
    ['/a%20b.js', 'br, gzip', 'ok', undefined, false],
    ['/linked.js', 'br', 'plain linked', undefined, false],
  ];
  for (const [path, accept, body, encoding, vary] of cases) {
    const [status, got, headers] = await ask(port, path, 'GET', accept === undefined ? {} : { 'Accept-Encoding': accept });
    const what = `${path} with ${accept}`;
    assert.equal(status, 200, what);
    assert.equal(got, body, what);
    assert.equal(headers['content-encoding'], encoding, what);
    assert.equal(headers.vary, vary ? 'Accept-Encoding' : undefined, what);
    assert.equal(Number(headers['content-length']), Buffer.byteLength(body), what);
    assert.equal(headers['content-type'], path.endsWith('.wasm') ? 'application/wasm' : 'text/javascript', what);
  }
  const [, empty, head] = await ask(port, '/both.js', 'HEAD', { 'Accept-Encoding': 'br' });
  assert.deepEqual([empty, head['content-encoding'], head['content-length']], ['', 'br', '11']);
}));
