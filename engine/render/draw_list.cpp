// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr uint64_t kHashSeed = 1469598103934665603ull;

uint64_t mixWord(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0x9e3779b97f4a7c15ull;
  return h ^ (h >> 29);
}

// Mixes `n` bytes into `h` a whole 64-bit word at a time (the tail zero-filled into one more):
// a frame hashes thousands of vertices of 20 bytes each, a byte at a time an eighth as fast.
uint64_t hashBytes(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (uint64_t word; i + sizeof word <= n; i += sizeof word) {
    std::memcpy(&word, p + i, sizeof word);
    h = mixWord(h, word);
  }
  if (i < n) {
    uint64_t word = 0;
    std::memcpy(&word, p + i, n - i);
    h = mixWord(h, word);
  }
  return h;
}

template <class T>
uint64_t hashValue(uint64_t h, const T& v) {
  return hashBytes(h, &v, sizeof v);
}

static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4, "vertices are hashed and compared as bytes");

struct Point {
  double x, y;
};

double cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when every point lies inside the convex polygon `poly` (either winding), at least a
// thousandth of a pixel from each edge: a pixel centre on an edge may go either way.
bool insideConvex(const std::vector<Point>& poly, const Point* points, int n) {
  double area = 0;
  // Twice the signed area, summed as triangles from the first corner; its sign gives the winding,
  // so that "inside" below is positive for both.
  for (size_t i = 0; i < poly.size(); ++i) area += cross(poly[0], poly[i], poly[(i + 1) % poly.size()]);
  if (area == 0) return false;
  const double sign = area > 0 ? 1 : -1;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % poly.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A repeated corner makes an edge with no direction; its cross products are all 0 and would
    // reject every point.
    if (length == 0) continue;
    // The cross product over the edge's length is the distance from the edge: with length 10, a
    // point half a pixel inside gives 5, well above the limit of 0.01.
    for (int k = 0; k < n; ++k)
      if (sign * cross(a, b, points[k]) <= 1e-3 * length) return false;
  }
  return true;
}

// True when the closed polygon turns the same way at every corner (straight corners allowed).
bool convex(const std::vector<Point>& poly) {
  int turn = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const double c = cross(poly[i], poly[(i + 1) % poly.size()], poly[(i + 2) % poly.size()]);
    const int t = c > 0 ? 1 : c < 0 ? -1 : 0;
    if (t != 0 && turn != 0 && t != turn) return false;
    if (t != 0) turn = t;
  }
  // Still 0 when all the corners lie on one line: such a polygon has no inside.
  return turn != 0;
}

bool validItem(int itemVertices) {
  return itemVertices >= 3 && itemVertices % 3 == 0 && itemVertices / 3 + 2 <= kMaxQuadCorners;
}

// The corners of an item, in order around it: where each first comes among its vertices
// (polygonTriangles draws corner k wherever index k comes).
struct ItemCorners {
  int count = 0;
  int at[kMaxQuadCorners] = {};
};

const ItemCorners& itemCorners(uint32_t itemVertices) {
  static const auto table = [] {
    std::array<ItemCorners, kMaxQuadCorners + 1> t{};
    for (int n = 3; n <= kMaxQuadCorners; ++n) {
      int index[kMaxPolygonIndices];
      t[n].count = n;
      for (int i = polygonTriangles(n, index); i-- > 0;) t[n].at[index[i]] = i;
    }
    return t;
  }();
  return table[itemVertices / 3 + 2];
}

}  // namespace

void DrawList::beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool) {
  calls_.clear();
  vertices_.clear();
  itemBoxes_.clear();
  clips_.clear();
  clip_ = -1;
  // The backends draw the scene into the design picture's place in the frame, so its pixels
  // are the ones tracked: the whole frame on a frame of the picture's shape.
  const FramePlacement placement = FramePlacement::fit(
      {static_cast<double>(std::max(0, pixelWidth)), static_cast<double>(std::max(0, pixelHeight))},
      {designWidth, designHeight});
  pixelW_ = std::max(0, placement.picture.w);
  pixelH_ = std::max(0, placement.picture.h);
  scaleX_ = designWidth > 0 ? pixelW_ / designWidth : 1;
  scaleY_ = designHeight > 0 ? pixelH_ / designHeight : 1;
  designH_ = designHeight;
}

// The rounding the backends clip with: each edge to the nearest pixel edge.
PixelRect DrawList::toPixels(const Rect& r) const {
  // Design y points up, so the top row comes from maxY. With a design height of 1024 and a scale
  // of 0.5, y from 100 to 300 becomes rows 362 to 462.
  int x0 = static_cast<int>(std::lround(r.minX() * scaleX_));
  int x1 = static_cast<int>(std::lround(r.maxX() * scaleX_));
  int y0 = static_cast<int>(std::lround((designH_ - r.maxY()) * scaleY_));
  int y1 = static_cast<int>(std::lround((designH_ - r.minY()) * scaleY_));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The pixel rectangle is already cut by the enclosing clips, so one lookup gives the whole clip;
// the design rectangle is kept uncut, because replay pushes the full chain again.
void DrawList::pushClip(const Rect& designRect) {
  PixelRect pixels = toPixels(designRect);
  if (clip_ >= 0) pixels = pixels.intersection(clips_[static_cast<size_t>(clip_)].pixels);
  clips_.push_back({clip_, designRect, pixels});
  clip_ = static_cast<int>(clips_.size()) - 1;
}

void DrawList::popClip() {
  // Only the current index moves back. The entry stays in clips_, since recorded calls refer to it
  // by index; a pop with nothing pushed does nothing.
  if (clip_ >= 0) clip_ = clips_[static_cast<size_t>(clip_)].parent;
}

// Reads vertices[0] first, so count must be at least 1. The result never reaches outside the
// frame, and is empty when nothing can show.
PixelRect DrawList::boxOf(const Vertex* vertices, int count, int clip) const {
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, vertices[i].x);
    x1 = std::max(x1, vertices[i].x);
    y0 = std::min(y0, vertices[i].y);
    y1 = std::max(y1, vertices[i].y);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  // Pixels, rows from the top, widened by one on every side; clamped before the cast so that
  // a vertex far off screen cannot overflow it.
  auto px = [&](double v, double limit) { return std::clamp(v, -1.0, limit + 1.0); };
  // At scale 1, x from 10.3 to 20.6 gives left 9 and right 22: rounded outwards, then one pixel
  // more.
  const double left = px(std::floor(x0 * scaleX_) - 1, pixelW_);
  const double right = px(std::ceil(x1 * scaleX_) + 1, pixelW_);
  const double top = px(std::floor((designH_ - y1) * scaleY_) - 1, pixelH_);
  const double bottom = px(std::ceil((designH_ - y0) * scaleY_) + 1, pixelH_);
  PixelRect box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
  if (clip >= 0) {
    // The clip is widened by a pixel too, so that its rounding cannot cut the box short.
    const PixelRect& c = clips_[static_cast<size_t>(clip)].pixels;
    box = box.intersection({c.x - 1, c.y - 1, c.w + 2, c.h + 2});
  }
  return box.intersection(frameRect());
}

void DrawList::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) {
  drawItems(texture, vertices, count, 3, blend);
}

void DrawList::drawItems(const Texture* texture, const Vertex* vertices, int count, int itemVertices, BlendFunc blend) {
  if (count < 3 || !vertices) return;
  if (!validItem(itemVertices) || count % itemVertices != 0) {
    itemVertices = 3;  // not a grouping into polygons: its triangles
    count -= count % 3;
  }
  if (texture && (texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0)) return;
  const PixelRect box = boxOf(vertices, count, clip_);
  if (box.empty()) return;

  bool opaqueColours = true;
  for (int i = 0; i < count; ++i) opaqueColours = opaqueColours && vertices[i].color.a == 255;
  Call call{texture,
            texture ? texture->serial() : 0,
            blend,
            clip_,
            static_cast<uint32_t>(vertices_.size()),
            static_cast<uint32_t>(count),
            static_cast<uint32_t>(itemVertices),
            box,
            static_cast<uint32_t>(itemBoxes_.size()),
            kHashSeed,
            texture && texture->opaque() && opaqueColours && blend == BlendFunc::normal()};
  call.hash = hashValue(call.hash, call.textureSerial);
  call.hash = hashValue(call.hash, blend.src);
  call.hash = hashValue(call.hash, blend.dst);
  for (int c = clip_; c >= 0; c = clips_[static_cast<size_t>(c)].parent)
    call.hash = hashValue(call.hash, clips_[static_cast<size_t>(c)].design);
  call.hash = hashBytes(call.hash, vertices, sizeof(Vertex) * static_cast<size_t>(count));
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  if (itemVertices < count)
    for (int i = 0; i < count; i += itemVertices) itemBoxes_.push_back(boxOf(vertices + i, itemVertices, clip_));
  calls_.push_back(call);
}

// Walks both chains from the innermost clip outwards. They must match at each step and end
// together, so a chain of two never equals a chain of three.
bool DrawList::sameClip(int a, const DrawList& other, int b) const {
  while (a >= 0 && b >= 0) {
    const Clip& ca = clips_[static_cast<size_t>(a)];
    const Clip& cb = other.clips_[static_cast<size_t>(b)];
    if (!(ca.design == cb.design)) return false;
    a = ca.parent;
    b = cb.parent;
  }
  return a < 0 && b < 0;
}

// Different hashes reject most pairs cheaply; equal ones are still checked in full, so a hash
// collision cannot pass for an unchanged call.
bool DrawList::same(const Call& a, const DrawList& other, const Call& b) const {
  return a.hash == b.hash && a.textureSerial == b.textureSerial && a.blend == b.blend && a.count == b.count &&
         sameClip(a.clip, other, b.clip) &&
         std::memcmp(vertices_.data() + a.first, other.vertices_.data() + b.first, sizeof(Vertex) * a.count) == 0;
}

bool DrawList::alike(const Call& a, const DrawList& other, const Call& b) const {
  return a.textureSerial == b.textureSerial && a.blend == b.blend && a.count == b.count &&
         a.itemVertices == b.itemVertices && sameClip(a.clip, other, b.clip);
}

void DrawList::boxesOf(const Call& call, std::vector<PixelRect>& out) const {
  if (call.itemVertices == call.count) {
    out.push_back(call.box);
    return;
  }
  const auto items = itemBoxes_.begin() + call.itemBoxes;
  out.insert(out.end(), items, items + call.count / call.itemVertices);
}

void DrawList::changedItems(const Call& a, const DrawList& other, const Call& b, std::vector<PixelRect>& out) const {
  const Vertex* va = vertices_.data() + a.first;
  const Vertex* vb = other.vertices_.data() + b.first;
  const bool single = a.itemVertices == a.count;  // its box is the call's
  for (uint32_t i = 0, item = 0; i < a.count; i += a.itemVertices, ++item) {
    if (std::memcmp(va + i, vb + i, sizeof(Vertex) * a.itemVertices) == 0) continue;
    out.push_back(single ? a.box : itemBoxes_[a.itemBoxes + item]);
    out.push_back(single ? b.box : other.itemBoxes_[b.itemBoxes + item]);
  }
}

bool DrawList::touches(const Call& call, const PixelRect& region) const {
  if (!call.box.intersects(region)) return false;
  // The region widened as the boxes are, by a pixel on every side: a triangle that keeps clear
  // of it shades no pixel of it (nor does linear filtering reach it).
  const double x0 = region.x - 1.0, y0 = region.y - 1.0, x1 = region.right() + 1.0, y1 = region.bottom() + 1.0;
  const Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  auto at = [&](uint32_t i) {
    const Vertex& v = vertices_[i];
    return Point{v.x * scaleX_, (designH_ - v.y) * scaleY_};
  };
  // A triangle misses the rectangle when one of its edges has the whole rectangle outside it
  // (the rectangle's own sides were tried by the item's box).
  auto triangleMisses = [&](const Point (&t)[3]) {
    const double turn = cross(t[0], t[1], t[2]);
    if (turn == 0) return false;  // degenerate: left to its box
    for (int e = 0; e < 3; ++e) {
      const Point& a = t[e];
      const Point& b = t[(e + 1) % 3];
      bool allOutside = true;
      for (const Point& c : corners) allOutside = allOutside && cross(a, b, c) * turn < 0;
      if (allOutside) return true;
    }
    return false;
  };
  const bool single = call.itemVertices == call.count;
  for (uint32_t i = 0, item = call.itemBoxes; i < call.count; i += call.itemVertices, ++item) {
    if (!single && !itemBoxes_[item].intersects(region)) continue;
    for (uint32_t t = i; t < i + call.itemVertices; t += 3) {
      const Point tri[3] = {at(call.first + t), at(call.first + t + 1), at(call.first + t + 2)};
      if (!triangleMisses(tri)) return true;
    }
  }
  return false;
}

// Counts the equal calls at the start of both lists, stopping at the first difference even if
// later calls match again.
size_t DrawList::sameBottom(const DrawList& other) const {
  size_t n = 0;
  while (n < calls_.size() && n < other.calls_.size() && same(calls_[n], other, other.calls_[n])) ++n;
  return n;
}

bool DrawList::covers(const Call& call, const PixelRect& region) const {
  if (!call.opaque || !(call.box.intersection(region) == region)) return false;
  if (call.clip >= 0 && !(clips_[static_cast<size_t>(call.clip)].pixels.intersection(region) == region)) return false;
  const Point corners[4] = {{region.x + 0.5, region.y + 0.5},
                            {region.right() - 0.5, region.y + 0.5},
                            {region.right() - 0.5, region.bottom() - 0.5},
                            {region.x + 0.5, region.bottom() - 0.5}};
  auto at = [&](uint32_t i) {
    const Vertex& v = vertices_[i];
    return Point{v.x * scaleX_, (designH_ - v.y) * scaleY_};
  };
  // Each item is one convex polygon; one that is not (turned inside out) is its triangles.
  const ItemCorners& item = itemCorners(call.itemVertices);
  std::vector<Point> polygon(static_cast<size_t>(item.count));
  for (uint32_t first = call.first; first < call.first + call.count; first += call.itemVertices) {
    for (int k = 0; k < item.count; ++k)
      polygon[static_cast<size_t>(k)] = at(first + static_cast<uint32_t>(item.at[k]));
    if (convex(polygon)) {
      if (insideConvex(polygon, corners, 4)) return true;
      continue;
    }
    for (uint32_t t = first; t < first + call.itemVertices; t += 3)
      if (insideConvex({at(t), at(t + 1), at(t + 2)}, corners, 4)) return true;
  }
  return false;
}

std::optional<size_t> DrawList::topCover(const PixelRect& region) const {
  for (size_t i = calls_.size(); i-- > 0;)
    if (calls_[i].box.intersects(region) && covers(calls_[i], region)) return i;
  return std::nullopt;
}

int64_t DrawList::replay(Renderer& out, const PixelRect& region, size_t first, size_t last) const {
  int64_t covered = 0;
  int current = -1;  // the clip chain pushed on `out`
  int depth = 0;
  std::vector<int> chain;
  std::vector<Vertex> scratch;
  for (size_t i = first; i < std::min(last, calls_.size()); ++i) {
    const Call& call = calls_[i];
    const PixelRect cut = call.box.intersection(region);
    if (cut.empty()) continue;
    if (call.clip != current) {
      for (; depth > 0; --depth) out.popClip();
      chain.clear();
      for (int c = call.clip; c >= 0; c = clips_[static_cast<size_t>(c)].parent) chain.push_back(c);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it, ++depth)
        out.pushClip(clips_[static_cast<size_t>(*it)].design);
      current = call.clip;
    }
    const Vertex* v = vertices_.data() + call.first;
    const int n = static_cast<int>(call.itemVertices);
    if (call.itemVertices < call.count && !(cut == call.box)) {
      // A batch spread wider than the region (particles): only its items that reach it.
      scratch.clear();
      for (uint32_t i = 0, item = call.itemBoxes; i < call.count; i += call.itemVertices, ++item)
        if (itemBoxes_[item].intersects(region)) scratch.insert(scratch.end(), v + i, v + i + n);
      if (!scratch.empty())
        out.drawItems(call.texture, scratch.data(), static_cast<int>(scratch.size()), n, call.blend);
    } else {
      out.drawItems(call.texture, v, static_cast<int>(call.count), n, call.blend);
    }
    covered += cut.area();
  }
  for (; depth > 0; --depth) out.popClip();
  return covered;
}

}  // namespace eng
