// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/texture_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Turns of each polygon tried, over the angle between two of its sides.
constexpr int kTurns = 12;

double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of `points`, counter-clockwise in a y-up view (monotone chain), with no
// three corners in a line.
std::vector<OutlinePoint> convexHull(std::vector<OutlinePoint> points) {
  std::sort(points.begin(), points.end(),
            [](const OutlinePoint& a, const OutlinePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<OutlinePoint> hull(points.size() * 2);
  size_t k = 0;
  for (const OutlinePoint& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

// The polygon cut out of 0..w × 0..h by `lines` half-planes at even turns from `turn` (radians),
// each through the point of `hull` farthest along it: every point of the hull stays inside.
std::vector<OutlinePoint> cutAround(const std::vector<OutlinePoint>& hull, int lines, double turn, double w, double h) {
  std::vector<OutlinePoint> poly = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int j = 0; j < lines && poly.size() >= 3; ++j) {
    const double a = turn + 2 * M_PI * j / lines, nx = std::cos(a), ny = std::sin(a);
    double reach = -std::numeric_limits<double>::infinity();
    for (const OutlinePoint& p : hull) reach = std::max(reach, p.x * nx + p.y * ny);
    // A corner this close to the line is on it: no sliver corner from rounding.
    auto side = [&](const OutlinePoint& p) {
      const double s = reach - (p.x * nx + p.y * ny);
      return std::abs(s) < 1e-9 ? 0.0 : s;
    };
    std::vector<OutlinePoint> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const OutlinePoint& p = poly[i];
      const OutlinePoint& q = poly[(i + 1) % poly.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
        const double f = sp / (sp - sq);
        out.push_back({p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f});
      }
    }
    poly = std::move(out);
  }
  return poly;
}

}  // namespace

double outlineArea(const std::vector<OutlinePoint>& c) {
  double twice = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const OutlinePoint &a = c[i], &b = c[(i + 1) % c.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

TextureOutline outlineOf(const Image& image, int maxCorners, double cornerCost) {
  if (image.empty() || maxCorners < 3) return {};
  const int w = image.width, h = image.height;
  // Each row's first and last visible texel, grown by the filter's reach: the hull of those
  // squares holds every visible one.
  std::vector<OutlinePoint> points;
  bool everyRowFull = true;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = image.at(0, y);
    int left = 0;
    while (left < w && row[left * 4 + 3] == 0) ++left;
    if (left == w) {
      everyRowFull = false;
      continue;
    }
    int right = w - 1;
    while (row[right * 4 + 3] == 0) --right;
    everyRowFull = everyRowFull && left == 0 && right == w - 1;
    const double top = y - 0.5, bottom = y + 1.5;
    points.insert(points.end(), {{left - 0.5, top}, {left - 0.5, bottom}, {right + 1.5, top}, {right + 1.5, bottom}});
  }
  if (everyRowFull || points.empty()) return {};
  const std::vector<OutlinePoint> hull = convexHull(std::move(points));
  // Polygons of a few sides turned every way, each side touching the hull: the one that saves
  // the most shading, less what its extra triangles cost, wins.
  std::vector<OutlinePoint> best;
  double bestGain = 0;
  for (int lines = 3; lines <= maxCorners; ++lines)
    for (int t = 0; t < kTurns; ++t) {
      std::vector<OutlinePoint> poly = cutAround(hull, lines, 2 * M_PI * t / (lines * kTurns), w, h);
      if (poly.size() < 3 || poly.size() > size_t(maxCorners)) continue;
      const double gain = w * h - outlineArea(poly) - cornerCost * (double(poly.size()) - 4);
      if (gain > bestGain) bestGain = gain, best = std::move(poly);
    }
  return {std::move(best)};
}

}  // namespace eng
