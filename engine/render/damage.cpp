// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/damage.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

// The key of a call: its hash and how many equal hashes came before it in its list, so that
// repeated calls pair first with first, second with second.
struct Key {
  uint64_t hash;
  uint32_t occurrence;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    return static_cast<size_t>(k.hash ^ (uint64_t{k.occurrence} * 0x9e3779b97f4a7c15ull));
  }
};

std::vector<Key> keysOf(const DrawList& list) {
  std::unordered_map<uint64_t, uint32_t> seen;
  std::vector<Key> keys;
  keys.reserve(list.calls().size());
  for (const DrawList::Call& c : list.calls()) keys.push_back({c.hash, seen[c.hash]++});
  return keys;
}

// Indices into `seq` of a longest strictly increasing subsequence.
std::vector<size_t> longestIncreasing(const std::vector<size_t>& seq) {
  std::vector<size_t> tails;               // index into seq of the smallest tail of each length
  std::vector<size_t> before(seq.size());  // previous element of the chain ending here
  for (size_t i = 0; i < seq.size(); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), seq[i], [&](size_t t, size_t v) { return seq[t] < v; });
    before[i] = it == tails.begin() ? SIZE_MAX : *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  std::vector<size_t> out;
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i]) out.push_back(i);
  std::reverse(out.begin(), out.end());
  return out;
}

// What merging `a` and `b` adds to the area drawn.
int64_t mergeCost(const PixelRect& a, const PixelRect& b) { return a.united(b).area() - a.area() - b.area(); }

// A rectangle being merged, by its edges and with its area, so that trying a box against it
// (which a merge does thousands of times a frame) is a few integer operations.
struct Edges {
  int x0, y0, x1, y1;
  int64_t area;
  explicit Edges(const PixelRect& r) : x0(r.x), y0(r.y), x1(r.right()), y1(r.bottom()), area(r.area()) {}
  Edges united(const Edges& o) const {
    return Edges(PixelRect{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1) - std::min(x0, o.x0),
                           std::max(y1, o.y1) - std::min(y0, o.y0)});
  }
  int64_t mergeCost(const Edges& o) const {
    return int64_t{std::max(x1, o.x1) - std::min(x0, o.x0)} * (std::max(y1, o.y1) - std::min(y0, o.y0)) - area -
           o.area;
  }
  PixelRect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// Merging by cost looks at every pair: the boxes it starts from, beyond kMostBoxes, and the
// rectangles it leaves, beyond kMostRects, are first joined by place on a grid of tiles, so
// that thousands of scattered boxes (particles spread over the screen) cost no more than a few
// hundred. A tile is about the slack's side: joining what lies in one adds about what a
// rectangle more would cost.
constexpr size_t kMostBoxes = 2048, kMostRects = 128;
constexpr int64_t kTile = 64;
// Tiles of a grid at most: a grid over a larger span has larger tiles.
constexpr int64_t kMostTiles = 64 * 64;

// The rectangles whose centres lie in the same tile of `tile` pixels joined into one, in rows
// of tiles. Only neighbours are joined: boxes far apart (down the two edges of the frame) stay
// apart however many there are. With `onlyFitting`, a rectangle larger than a tile is left as
// it is rather than joined with what lies around its centre.
std::vector<PixelRect> joinByTile(const std::vector<PixelRect>& rects, int64_t tile, bool onlyFitting) {
  std::vector<PixelRect> out;
  if (rects.empty()) return out;
  auto centre = [](const PixelRect& r) { return std::pair(int64_t{r.x} + r.w / 2, int64_t{r.y} + r.h / 2); };
  int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (const PixelRect& r : rects) {
    const auto [cx, cy] = centre(r);
    x0 = std::min(x0, cx), y0 = std::min(y0, cy), x1 = std::max(x1, cx), y1 = std::max(y1, cy);
  }
  int64_t size = tile, cols = 0, rows = 0;
  for (;; size *= 2) {
    cols = (x1 - x0) / size + 1;
    rows = (y1 - y0) / size + 1;
    if (cols * rows <= kMostTiles) break;
  }
  std::vector<PixelRect> grid(static_cast<size_t>(cols * rows));
  for (const PixelRect& r : rects) {
    if (onlyFitting && (r.w > size || r.h > size)) {
      out.push_back(r);
      continue;
    }
    const auto [cx, cy] = centre(r);
    PixelRect& cell = grid[static_cast<size_t>((cy - y0) / size * cols + (cx - x0) / size)];
    cell = cell.united(r);
  }
  for (const PixelRect& cell : grid)
    if (!cell.empty()) out.push_back(cell);
  return out;
}

}  // namespace

std::vector<PixelRect> mergeRects(const std::vector<PixelRect>& boxes, size_t maxRects, int64_t slack) {
  std::vector<PixelRect> out;
  std::vector<PixelRect> todo;
  for (const PixelRect& b : boxes)
    if (!b.empty()) todo.push_back(b);
  if (todo.size() > kMostBoxes) todo = joinByTile(todo, kTile, true);
  if (todo.size() > kMostBoxes) todo = joinByTile(todo, kTile, false);  // thousands of large ones
  // Each box joins the first rectangle it is cheap enough with; the grown rectangle is then
  // tried again against the others, since it may now reach them.
  // Boxes that come one after the other and are cheap together (an item's place in the frame
  // before and in this one) are joined first, in one pass.
  std::vector<Edges> pending, merged;
  pending.reserve(todo.size());
  for (const PixelRect& b : todo) {
    const Edges e(b);
    if (!pending.empty() && pending.back().mergeCost(e) <= slack)
      pending.back() = pending.back().united(e);
    else
      pending.push_back(e);
  }
  while (!pending.empty()) {
    const Edges box = pending.back();
    pending.pop_back();
    auto it = std::find_if(merged.begin(), merged.end(), [&](const Edges& r) { return r.mergeCost(box) <= slack; });
    if (it == merged.end()) {
      merged.push_back(box);
      continue;
    }
    pending.push_back(it->united(box));
    merged.erase(it);
  }
  for (const Edges& e : merged) out.push_back(e.rect());
  for (int64_t tile = kTile; out.size() > kMostRects; tile *= 2) out = joinByTile(out, tile, false);
  maxRects = std::max<size_t>(maxRects, 1);
  while (out.size() > maxRects) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j)
        if (int64_t c = mergeCost(out[i], out[j]); c < best) {
          best = c;
          bi = i;
          bj = j;
        }
    out[bi] = out[bi].united(out[bj]);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  return out;
}

std::vector<PixelRect> damageBetween(const DrawList& before, const DrawList& after, size_t maxRects, int64_t slack) {
  if (!(before.frameRect() == after.frameRect())) return {after.frameRect()};
  const auto& old = before.calls();
  const auto& now = after.calls();
  std::unordered_map<Key, size_t, KeyHash> oldAt;
  oldAt.reserve(old.size());
  const std::vector<Key> oldKeys = keysOf(before);
  for (size_t i = 0; i < old.size(); ++i) oldAt.emplace(oldKeys[i], i);
  const std::vector<Key> nowKeys = keysOf(after);

  // Calls of `after` with an equal call in `before`, in `after`'s order.
  std::vector<size_t> pairedNow, pairedOld;
  for (size_t j = 0; j < now.size(); ++j) {
    auto it = oldAt.find(nowKeys[j]);
    if (it != oldAt.end() && after.same(now[j], before, old[it->second])) {
      pairedNow.push_back(j);
      pairedOld.push_back(it->second);
    }
  }
  std::vector<bool> keptOld(old.size()), keptNow(now.size());
  for (size_t k : longestIncreasing(pairedOld)) {
    keptOld[pairedOld[k]] = true;
    keptNow[pairedNow[k]] = true;
  }
  // Between two kept calls, a call of each frame drawing the same items (some moved: a
  // skeleton's triangles, particles) damages only the items that changed. Pairs are taken in order,
  // so that the matched calls stay in the same order on both sides.
  std::vector<PixelRect> boxes;
  size_t i = 0, j = 0;
  while (i < old.size() || j < now.size()) {
    if (i < old.size() && keptOld[i] && j < now.size() && keptNow[j]) {
      ++i;
      ++j;
      continue;
    }
    const size_t gapOld = i, gapNow = j;
    size_t endOld = i, endNow = j;
    while (endOld < old.size() && !keptOld[endOld]) ++endOld;
    while (endNow < now.size() && !keptNow[endNow]) ++endNow;
    size_t o = gapOld;
    for (size_t n = gapNow; n < endNow; ++n) {
      size_t k = o;
      while (k < endOld && !after.alike(now[n], before, old[k])) ++k;
      if (k == endOld) {
        after.boxesOf(now[n], boxes);
        continue;
      }
      for (; o < k; ++o) before.boxesOf(old[o], boxes);
      after.changedItems(now[n], before, old[k], boxes);
      o = k + 1;
    }
    for (; o < endOld; ++o) before.boxesOf(old[o], boxes);
    i = endOld;
    j = endNow;
  }
  return mergeRects(boxes, maxRects, slack);
}

}  // namespace eng
