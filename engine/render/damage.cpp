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
  size_t operator()(const Key& k) const { return static_cast<size_t>(k.hash ^ (uint64_t{k.occurrence} * 0x9e3779b97f4a7c15ull)); }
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
  std::vector<size_t> tails;             // index into seq of the smallest tail of each length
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

// Merging by cost looks at every pair: the boxes it starts from, and the rectangles it leaves,
// are first joined in pairs by place (halving them each pass) beyond these many, so that
// thousands of scattered boxes (particles spread over the screen) cost no more than a few
// hundred.
constexpr size_t kMostBoxes = 2048, kMostRects = 128;

// Joins neighbours two by two, taken in bands of rows and along each band: half the boxes, each
// covering the two it was made of.
void halveByPlace(std::vector<PixelRect>& boxes) {
  constexpr int kBand = 64;
  std::sort(boxes.begin(), boxes.end(), [](const PixelRect& a, const PixelRect& b) {
    return std::pair(a.y / kBand, a.x) < std::pair(b.y / kBand, b.x);
  });
  std::vector<PixelRect> half;
  half.reserve(boxes.size() / 2 + 1);
  for (size_t i = 0; i < boxes.size(); i += 2)
    half.push_back(i + 1 < boxes.size() ? boxes[i].united(boxes[i + 1]) : boxes[i]);
  boxes = std::move(half);
}

}  // namespace

std::vector<PixelRect> mergeRects(const std::vector<PixelRect>& boxes, size_t maxRects, int64_t slack) {
  std::vector<PixelRect> out;
  std::vector<PixelRect> todo;
  for (const PixelRect& b : boxes)
    if (!b.empty()) todo.push_back(b);
  while (todo.size() > kMostBoxes) halveByPlace(todo);
  // Each box joins a rectangle it is cheap enough with; the grown rectangle is then tried
  // again against the others, since it may now reach them.
  while (!todo.empty()) {
    PixelRect box = todo.back();
    todo.pop_back();
    auto it = std::find_if(out.begin(), out.end(), [&](const PixelRect& r) { return mergeCost(r, box) <= slack; });
    if (it == out.end()) {
      out.push_back(box);
      continue;
    }
    PixelRect grown = it->united(box);
    out.erase(it);
    todo.push_back(grown);
  }
  while (out.size() > kMostRects) halveByPlace(out);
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

std::vector<PixelRect> damageBetween(const DrawList& before, const DrawList& after, size_t maxRects,
                                     int64_t slack) {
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
  // Between two kept calls, a call of each frame drawing the same triangles (some moved: a
  // skeleton's, a label's) damages only the triangles that changed. Pairs are taken in order,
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
      after.changedTriangles(now[n], before, old[k], boxes);
      o = k + 1;
    }
    for (; o < endOld; ++o) before.boxesOf(old[o], boxes);
    i = endOld;
    j = endNow;
  }
  return mergeRects(boxes, maxRects, slack);
}

}  // namespace eng
