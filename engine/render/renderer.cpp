// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
// Texture serials, atomic so that a texture made on any thread gets one of its own.
std::atomic<uint64_t> g_textureSerials{0};
}  // namespace

uint64_t Texture::nextSerial() { return ++g_textureSerials; }

PixelRect PixelRect::intersection(const PixelRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect PixelRect::united(const PixelRect& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(right(), o.right()), y1 = std::max(bottom(), o.bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::drawQuad(const Texture* texture, const Vertex c[4], BlendFunc blend) {
  const Vertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
  drawTriangles(texture, tris, 6, blend);
}

}  // namespace eng
