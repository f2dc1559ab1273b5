// SPDX-License-Identifier: GPL-3.0-or-later
// The development server: files of its folder only, a 400 for a request it cannot decode, and
// still serving after one.   node --test tests/web/serve_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

// GET `path` exactly as given (no client-side normalising); resolves to [status, body].
function get(port, path) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method: 'GET' }, (res) => {
      let body = '';
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => done([res.statusCode, body]));
    });
    req.setTimeout(5000, () => req.destroy(new Error(`no answer to ${path}`)));
    req.on('error', fail);
    req.end();
  });
}

test('bad requests get a status and the server keeps serving', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'quill-serve-'));
  writeFileSync(join(folder, 'index.html'), '<p>page</p>');
  writeFileSync(join(folder, 'a b.js'), 'ok');
  const server = await serve(folder, 0);
  const { port } = server.address();
  try {
    const cases = [
      ['/%E0%A4%A', 400],   // a cut multi-byte escape
      ['/%', 400],
      ['/%zz', 400],
      ['/%C0%AF', 400],     // an overlong encoding of "/"
      ['/missing.html', 404],
      ['/..%2f..%2fetc%2fpasswd', 403],
      ['/a%20b.js', 200],
      ['/', 200],
    ];
    for (const [path, status] of cases) {
      const [got] = await get(port, path);
      assert.equal(got, status, path);
    }
    // Still serving the page after every one of them.
    assert.deepEqual(await get(port, '/'), [200, '<p>page</p>']);
  } finally {
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
