// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Renderer::drawQuad(const Texture* texture, const Vertex c[4], BlendFunc blend) {
  const Vertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
  drawTriangles(texture, tris, 6, blend);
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
