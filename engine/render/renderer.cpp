// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

namespace {
// Texture serials, atomic so that a texture made on any thread gets one of its own.
std::atomic<uint64_t> g_textureSerials{0};
}  // namespace

uint64_t Texture::nextSerial() { return ++g_textureSerials; }

void Renderer::drawQuad(const Texture* texture, const Vertex c[4], BlendFunc blend) {
  const Vertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
  drawItems(texture, tris, 6, 6, blend);
}

void Renderer::drawPolygon(const Texture* texture, const Vertex* c, int count, BlendFunc blend) {
  if (count < 3 || count > kMaxQuadCorners) return;
  int corner[kMaxPolygonIndices];
  Vertex tris[kMaxPolygonIndices];
  const int n = polygonTriangles(count, corner);
  for (int i = 0; i < n; ++i) tris[i] = c[corner[i]];
  drawItems(texture, tris, n, n, blend);
}

int polygonTriangles(int count, int out[kMaxPolygonIndices]) {
  if (count < 3 || count > kMaxQuadCorners) return 0;
  if (count == 4) {
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(quad, quad + 6, out);
    return 6;
  }
  // Ears cut off every other corner, then the same over the corners left: wide triangles with
  // short seams between them, which a rasterizer fills faster than a fan's slivers.
  int ring[kMaxQuadCorners];
  int n = 0;
  for (int i = 0; i < count; ++i) ring[i] = i;
  for (int m = count; m >= 3;) {
    if (m == 3) {
      out[n++] = ring[0], out[n++] = ring[1], out[n++] = ring[2];
      break;
    }
    int kept = 0;
    for (int i = 0; i < m; i += 2) {
      ring[kept++] = ring[i];
      if (i + 1 < m) out[n++] = ring[i], out[n++] = ring[i + 1], out[n++] = ring[(i + 2) % m];
    }
    m = kept;
  }
  return n;
}

}  // namespace eng

namespace eng {

namespace {

struct Point2 {
  double x, y;
};

// Keeps the part of the convex polygon `in` (n corners) on the inner side of one edge of the
// bounds; `side` is how far a point is inside (negative: outside).
template <typename Side>
int clipEdge(const Point2* in, int n, Point2* out, Side side) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Point2& a = in[i];
    const Point2& b = in[(i + 1) % n];
    const double sa = side(a), sb = side(b);
    if (sa >= 0) out[m++] = a;
    if ((sa >= 0) != (sb >= 0)) {
      const double f = sa / (sa - sb);
      out[m++] = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    }
  }
  return m;
}

}  // namespace

namespace {

// One axis of cropToPixels: the part of a0..a1, which shows c0..c1 of the frame, where the frame
// coordinate is within k0..k1 (the pixels' span), its coordinates then made relative to k0..k1.
bool cropAxis(double& a0, double& a1, float& c0, float& c1, double k0, double k1) {
  const double d = double(c1) - c0;
  double t0 = 0, t1 = 1;
  if (d == 0) {
    if (c0 < k0 || c0 > k1) return false;
  } else {
    double ta = (k0 - c0) / d, tb = (k1 - c0) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  const double p0 = a0 + (a1 - a0) * t0, p1 = a0 + (a1 - a0) * t1;
  const double e0 = c0 + d * t0, e1 = c0 + d * t1;
  a0 = p0, a1 = p1;
  // Kept within 0..1: rounding a hair outside would have SDL refuse the whole batch.
  c0 = static_cast<float>(std::clamp((e0 - k0) / (k1 - k0), 0.0, 1.0));
  c1 = static_cast<float>(std::clamp((e1 - k0) / (k1 - k0), 0.0, 1.0));
  return true;
}

}  // namespace

bool cropToPixels(const Texture& texture, PictureQuad& q) {
  const PictureFrame& f = texture.frame();
  const int w = texture.pixelWidth(), h = texture.pixelHeight();
  if (f.width == w && f.height == h) return true;
  if (w <= 0 || h <= 0) return false;
  // v runs down the picture while offsetY counts up from its bottom.
  const double kLeft = double(f.offsetX) / f.width, kRight = double(f.offsetX + w) / f.width;
  const double kTop = double(f.height - f.offsetY - h) / f.height;
  const double kBottom = double(f.height - f.offsetY) / f.height;
  return cropAxis(q.x0, q.x1, q.u0, q.u1, kLeft, kRight) && cropAxis(q.y1, q.y0, q.vTop, q.vBottom, kTop, kBottom);
}

int outlineCorners(const Texture* texture, const PictureQuad& q, BlendFunc blend, QuadCorner out[kMaxQuadCorners]) {
  // Only these blends leave a pixel as it was under a texel of alpha 0.
  const bool transparentLeavesPixel = blend.src == BlendFunc::normal().src &&
                                      (blend.dst == BlendFunc::normal().dst || blend.dst == BlendFunc::additive().dst);
  const std::vector<OutlinePoint>* outline = texture ? &texture->outline().corners : nullptr;
  if (!outline || outline->empty() || outline->size() > size_t(kOutlineCorners) || !transparentLeavesPixel ||
      q.u0 == q.u1 || q.vTop == q.vBottom) {
    out[0] = {q.x0, q.y0, q.u0, q.vBottom};
    out[1] = {q.x1, q.y0, q.u1, q.vBottom};
    out[2] = {q.x1, q.y1, q.u1, q.vTop};
    out[3] = {q.x0, q.y1, q.u0, q.vTop};
    return 4;
  }
  // The outline in texture coordinates, cut to the part of the texture the quad shows.
  Point2 a[kMaxQuadCorners], b[kMaxQuadCorners];
  int n = 0;
  for (const OutlinePoint& p : *outline) a[n++] = {p.x / texture->pixelWidth(), p.y / texture->pixelHeight()};
  const double u0 = std::min(q.u0, q.u1), u1 = std::max(q.u0, q.u1);
  const double v0 = std::min(q.vTop, q.vBottom), v1 = std::max(q.vTop, q.vBottom);
  if (u0 > 0 || u1 < 1 || v0 > 0 || v1 < 1) {
    n = clipEdge(a, n, b, [&](const Point2& s) { return s.x - u0; });
    n = clipEdge(b, n, a, [&](const Point2& s) { return u1 - s.x; });
    n = clipEdge(a, n, b, [&](const Point2& s) { return s.y - v0; });
    n = clipEdge(b, n, a, [&](const Point2& s) { return v1 - s.y; });
    if (n < 3) return 0;
  }
  const double sx = (q.x1 - q.x0) / (double(q.u1) - q.u0), sy = (q.y1 - q.y0) / (double(q.vTop) - q.vBottom);
  for (int i = 0; i < n; ++i)
    out[i] = {q.x0 + (a[i].x - q.u0) * sx, q.y0 + (a[i].y - q.vBottom) * sy, static_cast<float>(a[i].x),
              static_cast<float>(a[i].y)};
  return n;
}

double clippedTriangleArea(const Vertex* v, int count, const Rect& bounds) {
  if (bounds.empty()) return 0;
  const double x0 = bounds.minX(), x1 = bounds.maxX(), y0 = bounds.minY(), y1 = bounds.maxY();
  double total = 0;
  for (int i = 0; i + 2 < count; i += 3) {
    const Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
    const double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) continue;
    // Most triangles lie wholly inside: their area needs no clipping.
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
      total += std::abs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
      continue;
    }
    // A triangle clipped by four edges has at most seven corners.
    Point2 p[8] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, q[8];
    int n = clipEdge(p, 3, q, [&](const Point2& s) { return s.x - x0; });
    n = clipEdge(q, n, p, [&](const Point2& s) { return x1 - s.x; });
    n = clipEdge(p, n, q, [&](const Point2& s) { return s.y - y0; });
    n = clipEdge(q, n, p, [&](const Point2& s) { return y1 - s.y; });
    double twice = 0;
    for (int k = 0; k < n; ++k) twice += p[k].x * p[(k + 1) % n].y - p[(k + 1) % n].x * p[k].y;
    total += std::abs(twice) / 2;
  }
  return total;
}

}  // namespace eng
