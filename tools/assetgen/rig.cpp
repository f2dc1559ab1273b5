// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig.h"

#include <algorithm>
#include <cmath>

#include "engine/base/pixel_density.h"
#include "util.h"

namespace assetgen {

using json = nlohmann::ordered_json;

namespace {
constexpr int kPad = 2;  // transparent border round every region (no bleeding between regions)

// Rounds to two decimals for the file, halves away from zero: 0.126 becomes 0.13.
double r2(double v) { return std::round(v * 100) / 100; }

// Ease in-out between two keys: the control points sit a third of the way in, values held.
void easeCurve(json& key, double t0, double t1, const std::vector<std::pair<double, double>>& v) {
  // Each channel adds four numbers: time, value, time, value, in absolute seconds and units. Going
  // from 0 to 10 between times 1 and 2 gives 1.38, 0, 1.62, 10. The first handle keeps the start
  // value and the second the end value, so motion is flat at both keys.
  json c = json::array();
  const double dt = t1 - t0;
  for (auto [a, b] : v) {
    c.push_back(r2(t0 + dt * 0.38));
    c.push_back(r2(a));
    c.push_back(r2(t1 - dt * 0.38));
    c.push_back(r2(b));
  }
  key["curve"] = c;
}
}  // namespace

// Keeps the world position; write turns it into an offset from the parent. Add parents before
// children, because the file keeps this order and its readers resolve bones in one pass.
void Rig::bone(const std::string& name, const std::string& parent, double wx, double wy) {
  bones_.push_back({name, parent, wx, wy});
}

// The draw function is only stored here and runs in write, once per pixel scale, so anything it
// captures by reference must live until then.
void Rig::part(const std::string& region, double x0, double y0, double x1, double y1, Draw draw) {
  parts_.push_back({region, x0, y0, x1, y1, std::move(draw)});
}

// Slots are written in the order they are added, which is also the drawing order, back to front.
void Rig::slot(const std::string& name, const std::string& bone, const std::string& setup) {
  slots_.push_back({name, bone, setup, {}});
}

// The slot must already exist, or this throws. The region is not looked up until write, so its
// part may be added later.
void Rig::attach(const std::string& slot, const std::string& region, const std::string& key) {
  for (auto& s : slots_)
    if (s.name == slot) {
      s.attachments.push_back({key.empty() ? region : key, region});
      return;
    }
  throw BakeError("no slot " + slot);
}

const Rig::BoneDef& Rig::findBone(const std::string& name) const {
  for (auto& b : bones_)
    if (b.name == name) return b;
  throw BakeError("no bone " + name);
}

const Rig::PartDef& Rig::findPart(const std::string& region) const {
  for (auto& p : parts_)
    if (p.region == region) return p;
  throw BakeError("no part " + region);
}

std::vector<std::string> Rig::slotNames() const {
  std::vector<std::string> out;
  for (auto& s : slots_) out.push_back(s.name);
  return out;
}

// Each call appends a new entry and returns a reference into a vector, so the next call may
// invalidate it: finish one animation before starting another.
Rig::Anim& Rig::anim(const std::string& name) {
  anims_.emplace_back(name, Anim{});
  return anims_.back().second;
}

// Keys must be in time order. A curve belongs to the key that starts its span, so the last key has
// none, and neither does a span whose value stays the same. A second call for the same bone
// replaces its rotation.
void Rig::Anim::rotate(const std::string& bone, const std::vector<std::pair<double, double>>& keys) {
  json arr = json::array();
  for (size_t i = 0; i < keys.size(); ++i) {
    json k;
    k["time"] = r2(keys[i].first);
    k["value"] = r2(keys[i].second);
    if (i + 1 < keys.size() && keys[i].second != keys[i + 1].second)
      easeCurve(k, keys[i].first, keys[i + 1].first, {{keys[i].second, keys[i + 1].second}});
    arr.push_back(k);
  }
  bones[bone]["rotate"] = arr;
}

namespace {
json twoChannel(const std::vector<std::array<double, 3>>& keys) {
  json arr = json::array();
  for (size_t i = 0; i < keys.size(); ++i) {
    json k;
    k["time"] = r2(keys[i][0]);
    k["x"] = r2(keys[i][1]);
    k["y"] = r2(keys[i][2]);
    // If either channel moves, curves for both are written, x first and then y, because the format
    // expects eight numbers for a two-value key.
    if (i + 1 < keys.size() && (keys[i][1] != keys[i + 1][1] || keys[i][2] != keys[i + 1][2]))
      easeCurve(k, keys[i][0], keys[i + 1][0], {{keys[i][1], keys[i + 1][1]}, {keys[i][2], keys[i + 1][2]}});
    arr.push_back(k);
  }
  return arr;
}
}  // namespace

void Rig::Anim::translate(const std::string& bone, const std::vector<std::array<double, 3>>& keys) {
  bones[bone]["translate"] = twoChannel(keys);
}
void Rig::Anim::scale(const std::string& bone, const std::vector<std::array<double, 3>>& keys) {
  bones[bone]["scale"] = twoChannel(keys);
}

void Rig::Anim::attachment(const std::string& slot, const std::vector<std::pair<double, std::string>>& keys) {
  json arr = json::array();
  for (auto& [t, name] : keys) {
    json k;
    k["time"] = r2(t);
    // A JSON null clears the slot. Swaps happen at the key's time, so no curve is written.
    k["name"] = name.empty() ? json(nullptr) : json(name);
    arr.push_back(k);
  }
  slots[slot]["attachment"] = arr;
}

void Rig::Anim::alpha(const std::string& slot, const std::vector<std::pair<double, double>>& keys) {
  json arr = json::array();
  for (size_t i = 0; i < keys.size(); ++i) {
    json k;
    k["time"] = r2(keys[i].first);
    k["value"] = r2(keys[i].second);
    if (i + 1 < keys.size() && keys[i].second != keys[i + 1].second)
      easeCurve(k, keys[i].first, keys[i + 1].first, {{keys[i].second, keys[i + 1].second}});
    arr.push_back(k);
  }
  slots[slot]["alpha"] = arr;
}

void Rig::write(const std::string& outDir, const std::string& name) const {
  // 1. Lay the parts out: each a box of whole points with a border, shelf-packed tallest first
  // into a page 1024 (or 2048) wide.
  struct Region {
    const PartDef* part;
    int w, h, x = 0, y = 0;
  };
  std::vector<Region> regions;
  // Sizes round up to whole points before the border is added: a part 49.2 wide gets 50 + 4 = 54.
  // Step 4 repeats this sum for the attachment size, and the two must agree or the picture is
  // stretched.
  for (auto& p : parts_)
    regions.push_back({&p, int(std::ceil(p.x1 - p.x0)) + 2 * kPad, int(std::ceil(p.y1 - p.y0)) + 2 * kPad});
  // Sorting pointers leaves regions itself in the order the parts were added. The vector must not
  // grow from here on, or the pointers would dangle.
  std::vector<Region*> order;
  for (auto& r : regions) order.push_back(&r);
  // The stable sort keeps equally tall parts in their given order, so the same rig always packs
  // the same way.
  std::stable_sort(order.begin(), order.end(), [](Region* a, Region* b) { return a->h > b->h; });
  int pageW = 1024;
  for (auto* r : order) pageW = std::max(pageW, r->w + 2);
  int x = 1, y = 1, shelf = 0;
  for (auto* r : order) {
    // Starts a new shelf when the box and its one-point gap do not fit: on a 1024 page, x = 900
    // with width 130 needs 1031. The first box on a shelf is its tallest, so nothing placed later
    // reaches the next shelf.
    if (x + r->w + 1 > pageW) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    r->x = x;
    r->y = y;
    x += r->w + 1;
    shelf = std::max(shelf, r->h);
  }
  // Doubles until the last shelf fits: y = 201 with a shelf of 150 needs 352, giving 512.
  int pageH = 64;
  while (pageH < y + shelf + 1) pageH *= 2;

  // 2. Draw the page once per pixel scale, the same layout scaled, so the atlas's texture
  // coordinates (fractions of the page) hold for every set. Each part is clipped to its box so
  // nothing it draws outside reaches a neighbour.
  for (int scale : eng::kPictureScales) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW * scale, pageH * scale);
    cairo_t* pc = cairo_create(page);
    cairo_scale(pc, scale, scale);
    for (auto& r : regions) {
      cairo_save(pc);
      cairo_new_path(pc);  // a part may leave a path behind; the path outlives save/restore
      cairo_rectangle(pc, r.x, r.y, r.w, r.h);
      cairo_clip(pc);
      // Brings the part's top-left corner to kPad inside its box. With x0 = -50 and r.x = 1 the
      // shift is 53, so -50 lands at 3.
      cairo_translate(pc, r.x + kPad - r.part->x0, r.y + kPad - r.part->y0);
      r.part->draw(pc);
      cairo_restore(pc);
    }
    cairo_destroy(pc);
    savePng(page, outDir + "/" + eng::scaledFileName(name + ".png", scale));
    cairo_surface_destroy(page);
  }

  // 3. The atlas, new spelling: bounds x, y, w, h (no trimming, so no offsets).
  std::string atlas = name + ".png\nsize: " + std::to_string(pageW) + ", " + std::to_string(pageH) +
                      "\nfilter: Linear, Linear\n";
  // Bounds stay in points whatever the pixel scale, so one atlas serves every page size.
  for (auto& r : regions)
    atlas += r.part->region + "\nbounds: " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
             std::to_string(r.w) + ", " + std::to_string(r.h) + "\n";
  writeFile(outDir + "/" + name + ".atlas", atlas);

  // 4. The skeleton.
  json j;
  j["skeleton"] = {{"hash", name}, {"spine", "4.1.24"}, {"x", 0}, {"y", 0}, {"images", "./"}, {"audio", ""}};
  json jb = json::array();
  for (auto& b : bones_) {
    json o;
    o["name"] = b.name;
    double px = 0, py = 0;
    if (!b.parent.empty()) {
      o["parent"] = b.parent;
      const BoneDef& p = findBone(b.parent);
      px = p.wx;
      py = p.wy;
    }
    // Offsets that round to zero are left out, since readers take a missing one as 0.
    if (r2(b.wx - px) != 0) o["x"] = r2(b.wx - px);
    if (r2(b.wy - py) != 0) o["y"] = r2(b.wy - py);
    jb.push_back(o);
  }
  j["bones"] = jb;
  json js = json::array();
  for (auto& s : slots_) {
    json o;
    o["name"] = s.name;
    o["bone"] = s.bone;
    if (!s.setup.empty()) o["attachment"] = s.setup;
    js.push_back(o);
  }
  j["slots"] = js;
  json skinAtt = json::object();
  for (auto& s : slots_) {
    const BoneDef& b = findBone(s.bone);
    json sa = json::object();
    for (auto& a : s.attachments) {
      const PartDef& p = findPart(a.region);
      json o;
      if (a.key != a.region) o["path"] = a.region;
      o["x"] = r2((p.x0 + p.x1) / 2 - b.wx);
      // The box was given y down, so its middle is negated before the bone's height is taken off:
      // y0 = -800 and y1 = -700 give 750, and a bone at 700 leaves 50. The border is equal on both
      // sides and does not move the centre.
      o["y"] = r2(-(p.y0 + p.y1) / 2 - b.wy);
      o["width"] = int(std::ceil(p.x1 - p.x0)) + 2 * kPad;
      o["height"] = int(std::ceil(p.y1 - p.y0)) + 2 * kPad;
      sa[a.key] = o;
    }
    skinAtt[s.name] = sa;
  }
  j["skins"] = json::array({json{{"name", "default"}, {"attachments", skinAtt}}});
  json ja = json::object();
  // An animation without keys is still written, as an empty object, so its name can be found. If a
  // name was added twice, the later one replaces the earlier.
  for (auto& [n, a] : anims_) {
    json o = json::object();
    if (!a.slots.empty()) o["slots"] = a.slots;
    if (!a.bones.empty()) o["bones"] = a.bones;
    ja[n] = o;
  }
  j["animations"] = ja;
  writeFile(outDir + "/" + name + ".json", j.dump(1, '\t') + "\n");
}

}  // namespace assetgen
