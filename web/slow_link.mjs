// SPDX-License-Identifier: GPL-3.0-or-later
// A slow link in front of a server on this machine, for web/bench_delivery.mjs: a TCP relay on
// 127.0.0.1 whose every connection shares one downstream of `bits` a second, and whose bytes
// each way arrive `latency` / 2 ms late (a request's round trip is `latency`). Everything the
// browser asks for crosses it, its service worker's downloads too (chromium's own network
// emulation leaves those out). Counts the bytes it carried down (`carried`, resettable).
import { connect, createServer } from 'node:net';

export function slowLink(port, { bits, latency }) {
  const rate = bits / 8 / 1000;  // bytes a millisecond
  let freeAt = 0;  // when the downstream has sent what it was given
  const link = { carried: 0 };
  const later = (ms, fn) => setTimeout(fn, Math.max(0, ms));
  const relay = createServer((client) => {
    const server = connect(port, '127.0.0.1');
    let queued = 0;
    client.on('data', (d) => later(latency / 2, () => server.write(d)));
    server.on('data', (d) => {
      const now = performance.now();
      freeAt = Math.max(freeAt, now) + d.length / rate;
      queued += d.length;
      if (queued > 256 << 10) server.pause();  // the link is the bottleneck, not memory
      later(freeAt - now + latency / 2, () => {
        link.carried += d.length;
        queued -= d.length;
        if (queued <= 64 << 10) server.resume();
        if (!client.destroyed) client.write(d);
      });
    });
    const close = () => later(freeAt - performance.now() + latency / 2, () => client.end());
    server.on('end', close);
    server.on('error', () => client.destroy());
    client.on('error', () => server.destroy());
    client.on('close', () => server.destroy());
  });
  return new Promise((done) => relay.listen(0, '127.0.0.1', () => {
    link.port = relay.address().port;
    link.close = () => relay.close();
    done(link);
  }));
}
