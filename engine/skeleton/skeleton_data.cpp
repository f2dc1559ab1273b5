// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

using JsonIn = nlohmann::json;

namespace {

// Builds an immutable SkeletonData from skeleton JSON and answers name lookups and curve samples
// on it. SkeletonData::parse() hands the parsed document to a SkeletonReader, which fills the
// object through friendship: bones, then slots, skins and animations, because later parts refer to
// earlier ones by index. A problem in the document is thrown as a ReadError from wherever it is
// found and caught in parse(), which drops the half-filled object. Each curve timeline goes
// through readCurveFrames(), then unwrapRotation() for old rotate keys, then finishCurves(); these
// share the `normalised_` flags, so one timeline must be finished before the next is read.
struct ReadError {
  std::string what;
};

// Being noreturn, it lets callers use a checked pointer or index right after the test, with no
// return path of their own.
[[noreturn]] void fail(const std::string& what) { throw ReadError{what}; }

// A JSON null counts as a missing field, so `"x": null` takes the caller's fallback. The pointer
// refers into the document and is good only as long as that document lives.
const JsonIn* member(const JsonIn& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// The fallback covers a missing field only; a field that is there with the wrong type fails
// instead of being replaced quietly. Integers are accepted and converted.
double number(const JsonIn& obj, const char* key, double fallback, const std::string& where) {
  const JsonIn* v = member(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) fail(where + ": '" + key + "' is not a number");
  double d = v->get<double>();
  if (!std::isfinite(d)) fail(where + ": '" + key + "' is not finite");
  return d;
}

std::string text(const JsonIn& obj, const char* key, const std::string& fallback, const std::string& where) {
  const JsonIn* v = member(obj, key);
  if (!v) return fallback;
  if (!v->is_string()) fail(where + ": '" + key + "' is not a string");
  return v->get<std::string>();
}

// Hands its argument back so the check can sit inside a range-for or a call. The result is a
// reference to that same value, which must outlive the loop using it.
const JsonIn& expectObject(const JsonIn& v, const std::string& where) {
  if (!v.is_object()) fail(where + " is not an object");
  return v;
}

const JsonIn& expectArray(const JsonIn& v, const std::string& where) {
  if (!v.is_array()) fail(where + " is not an array");
  return v;
}

// "RRGGBBAA" or "RRGGBB" (alpha FF), case-insensitive.
SkeletonColor parseHexColor(const std::string& hex, const std::string& where) {
  if (hex.size() != 8 && hex.size() != 6) fail(where + ": bad colour '" + hex + "'");
  // Channels start at 1, so six digits, which fill three of them, leave alpha opaque.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int v = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = hex[i * 2 + k];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) fail(where + ": bad colour '" + hex + "'");
      // Two digits make one byte, high digit first: "80" gives 8 * 16 + 0 = 128, stored as 128 /
      // 255, about 0.502.
      v = v * 16 + d;
    }
    ch[i] = static_cast<float>(v) / 255.f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

// A missing field gives the default SkeletonColor, opaque white, which leaves a tinted image
// unchanged.
SkeletonColor colorField(const JsonIn& obj, const char* key, const std::string& where) {
  const JsonIn* v = member(obj, key);
  if (!v) return {};
  if (!v->is_string()) fail(where + ": '" + key + "' is not a string");
  return parseHexColor(v->get<std::string>(), where);
}

// Cubic Bézier in one dimension: p0 at s = 0, p3 at s = 1, with p1 and p2 pulling between.
// sample() uses it once for time and once for value with the same s.
double cubic(double p0, double p1, double p2, double p3, double s) {
  double r = 1 - s;
  return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// The largest "time" of any key anywhere under an animation, timelines this runtime skips included,
// so that loops and queued entries keep the length the artist gave the animation.
double largestKeyTime(const JsonIn& v) {
  // Starting from 0 means an animation without keys lasts 0 seconds and negative times do not
  // count. A "time" that is not a number is passed over here; the timeline readers are the ones
  // that reject it.
  double best = 0;
  if (v.is_object()) {
    auto t = v.find("time");
    if (t != v.end() && t->is_number()) best = std::max(best, t->get<double>());
    for (const auto& item : v.items()) best = std::max(best, largestKeyTime(item.value()));
  } else if (v.is_array()) {
    for (const JsonIn& e : v) best = std::max(best, largestKeyTime(e));
  }
  return std::isfinite(best) ? best : 0;
}

// One row tells readAnimation() how to read a bone timeline. `fallback` is the neutral value: 0
// for offsets and angles, 1 for scales, so a scale key holding only "x": 2 reads as (2, 1).
struct BoneTimelineKind {
  const char* name;
  int channels;
  BoneProperty property[2];
  const char* keys[2];  // key fields per channel
  double fallback;      // value of a field left out
  bool length;          // multiplied by the load scale
};

// One-channel rows leave the second property at zero, which equals Rotate, and the second key name
// null, so loops over a row must stop at `channels`. Only the translate rows are lengths. The
// rotate row's field name is not used, since readAnimation() picks between two spellings itself.
constexpr BoneTimelineKind kBoneTimelines[] = {
    {"rotate", 1, {BoneProperty::Rotate}, {"value"}, 0, false},
    {"translate", 2, {BoneProperty::TranslateX, BoneProperty::TranslateY}, {"x", "y"}, 0, true},
    {"translatex", 1, {BoneProperty::TranslateX}, {"value"}, 0, true},
    {"translatey", 1, {BoneProperty::TranslateY}, {"value"}, 0, true},
    {"scale", 2, {BoneProperty::ScaleX, BoneProperty::ScaleY}, {"x", "y"}, 1, false},
    {"scalex", 1, {BoneProperty::ScaleX}, {"value"}, 1, false},
    {"scaley", 1, {BoneProperty::ScaleY}, {"value"}, 1, false},
    {"shear", 2, {BoneProperty::ShearX, BoneProperty::ShearY}, {"x", "y"}, 0, false},
    {"shearx", 1, {BoneProperty::ShearX}, {"value"}, 0, false},
    {"sheary", 1, {BoneProperty::ShearY}, {"value"}, 0, false},
};

// `channels` is how many values each key stores, and is also the stride of the values and curve
// numbers in CurveFrames.
struct ColorTimelineKind {
  const char* name;
  ColorTimeline::Kind kind;
  int channels;
};

// "color" and "rgba" are two spellings of the same four-channel timeline.
constexpr ColorTimelineKind kColorTimelines[] = {
    {"color", ColorTimeline::Kind::Rgba, 4},
    {"rgba", ColorTimeline::Kind::Rgba, 4},
    {"rgb", ColorTimeline::Kind::Rgb, 3},
    {"alpha", ColorTimeline::Kind::Alpha, 1},
};

constexpr std::pair<const char*, SlotBlend> kBlends[] = {
    {"normal", SlotBlend::Normal},
    {"additive", SlotBlend::Additive},
    {"multiply", SlotBlend::Multiply},
    {"screen", SlotBlend::Screen},
};

// These names serve the error text alone: a listed mode is reported as not supported and other
// words as unknown, but both stop the read.
constexpr const char* kOtherInheritModes[] = {"onlyTranslation", "noRotationOrReflection", "noScale",
                                              "noScaleOrReflection"};

}  // namespace

// Reads the JSON document into a SkeletonData; throws ReadError with the first problem found.
class SkeletonReader {
 public:
  SkeletonReader(SkeletonData& data, double scale) : d_(data), scale_(scale) {}

  void read(const JsonIn& root) {
    expectObject(root, "the file");
    if (const JsonIn* info = member(root, "skeleton")) {
      // The version has to be known before animations are read, because it decides how rotate keys
      // and four-number curves are understood.
      std::string version = text(expectObject(*info, "'skeleton'"), "spine", "", "'skeleton'");
      if (!version.empty()) {
        // atoi() stops at the first character that is not a digit, so "3.8.99" gives 3. Text that
        // does not start with a number gives 0, and the default major version stays.
        int major = std::atoi(version.c_str());
        if (major > 0) d_.major_ = major;
      }
    }
    // This order is required: slots look up bones, skins look up slots, and animations look up
    // both.
    readBones(root);
    readSlots(root);
    if (const JsonIn* skins = member(root, "skins")) readSkins(*skins);
    if (const JsonIn* anims = member(root, "animations")) {
      // nlohmann::json keeps object members sorted by key, so animations are stored in name order,
      // not in the order of the file.
      for (const auto& [name, anim] : expectObject(*anims, "'animations'").items()) readAnimation(name, anim);
    }
  }

 private:
  void readBones(const JsonIn& root) {
    const JsonIn* bones = member(root, "bones");
    if (!bones) fail("no bones");
    expectArray(*bones, "'bones'");
    // At least one bone is required, while slots, skins and animations may be left out.
    if (bones->empty()) fail("no bones");
    for (const JsonIn& b : *bones) {
      std::string where = "bone " + std::to_string(d_.bones_.size());
      expectObject(b, where);
      BoneData bone;
      bone.name = text(b, "name", "", where);
      if (bone.name.empty()) fail(where + " has no name");
      where = "bone '" + bone.name + "'";
      if (d_.findBone(bone.name) >= 0) fail(where + " is defined twice");
      std::string parent = text(b, "parent", "", where);
      if (!parent.empty()) {
        // Only bones already stored can be found here, so a parent's index is lower than its
        // child's, and a bone naming itself as parent fails. Code that computes world transforms
        // in one forward pass depends on this order.
        bone.parent = d_.findBone(parent);
        if (bone.parent < 0) fail(where + ": parent '" + parent + "' is not a bone defined before it");
      }
      // Lengths take the load scale as they are read: with scale 0.5, an x of 40 is stored as 20.
      // Angles and scale factors below stay as written.
      bone.length = number(b, "length", 0, where) * scale_;
      bone.x = number(b, "x", 0, where) * scale_;
      bone.y = number(b, "y", 0, where) * scale_;
      bone.rotation = number(b, "rotation", 0, where);
      bone.scaleX = number(b, "scaleX", 1, where);
      bone.scaleY = number(b, "scaleY", 1, where);
      bone.shearX = number(b, "shearX", 0, where);
      bone.shearY = number(b, "shearY", 0, where);
      // The mode can stand under either of two field names, so both are checked; a missing one
      // reads as "normal".
      for (const char* key : {"transform", "inherit"}) {
        std::string mode = text(b, key, "normal", where);
        if (mode == "normal") continue;
        bool known = std::find_if(std::begin(kOtherInheritModes), std::end(kOtherInheritModes),
                                  [&](const char* m) { return mode == m; }) != std::end(kOtherInheritModes);
        fail(where + ": inherit mode '" + mode + (known ? "' is not supported (only 'normal')" : "' is unknown"));
      }
      // Stored last, so the duplicate and parent lookups above see earlier bones only.
      d_.bones_.push_back(std::move(bone));
    }
  }

  void readSlots(const JsonIn& root) {
    const JsonIn* slots = member(root, "slots");
    if (!slots) return;
    for (const JsonIn& s : expectArray(*slots, "'slots'")) {
      std::string where = "slot " + std::to_string(d_.slots_.size());
      expectObject(s, where);
      SlotData slot;
      slot.name = text(s, "name", "", where);
      if (slot.name.empty()) fail(where + " has no name");
      where = "slot '" + slot.name + "'";
      if (d_.findSlot(slot.name) >= 0) fail(where + " is defined twice");
      std::string bone = text(s, "bone", "", where);
      // Slots keep the bone's index, not its name, which is why bones must not be reordered once
      // slots are read.
      slot.bone = d_.findBone(bone);
      if (slot.bone < 0) fail(where + ": bone '" + bone + "' does not exist");
      slot.color = colorField(s, "color", where);
      std::string attachment = text(s, "attachment", "", where);
      // Interning gives the name a number even though no skin has been read yet. Whether a skin
      // has an attachment under that key is not checked.
      if (!attachment.empty()) slot.attachment = d_.internKey(attachment);
      std::string blend = text(s, "blend", "normal", where);
      auto it = std::find_if(std::begin(kBlends), std::end(kBlends), [&](const auto& b) { return blend == b.first; });
      if (it == std::end(kBlends)) fail(where + ": unknown blend '" + blend + "'");
      slot.blend = it->second;
      d_.slots_.push_back(std::move(slot));
    }
  }

  // Both layouts end in readSkin(), which sees the same slot-to-attachments object either way.
  void readSkins(const JsonIn& skins) {
    if (skins.is_object()) {  // 3.7 and earlier: { skinName: { slot: { key: {...} } } }
      for (const auto& [name, content] : skins.items()) readSkin(name, content);
    } else if (skins.is_array()) {  // 3.8 and 4.x: [ { name, attachments } ]
      for (const JsonIn& s : skins) {
        expectObject(s, "a skin");
        std::string name = text(s, "name", "", "a skin");
        if (name.empty()) fail("a skin has no name");
        const JsonIn* attachments = member(s, "attachments");
        // A skin without attachments is still stored, so it can be found by name. The conditional
        // yields a temporary, which lives until readSkin() returns.
        readSkin(name, attachments ? *attachments : JsonIn::object());
      }
    } else {
      fail("'skins' is neither an object nor an array");
    }
  }

  void readSkin(const std::string& name, const JsonIn& content) {
    std::string where = "skin '" + name + "'";
    expectObject(content, where);
    SkinData skin;
    skin.name = name;
    for (const auto& [slotName, keys] : content.items()) {
      int slot = d_.findSlot(slotName);
      if (slot < 0) fail(where + ": slot '" + slotName + "' does not exist");
      for (const auto& [key, att] : expectObject(keys, where + " slot '" + slotName + "'").items()) {
        std::string at = where + " attachment '" + key + "'";
        expectObject(att, at);
        // Kept when the type is not "region": the entry is then present but not drawable, which
        // SkinData::find() reports differently from a missing entry.
        int index = SkinData::kNotDrawn;
        std::string type = text(att, "type", "region", at);
        if (type == "region") {
          RegionAttachment r;
          // Name falls back to the key, and path to the name. Key "head" with name "head-blue" and
          // no path therefore refers to atlas region "head-blue".
          r.name = text(att, "name", key, at);
          r.path = text(att, "path", r.name, at);
          r.x = number(att, "x", 0, at) * scale_;
          r.y = number(att, "y", 0, at) * scale_;
          r.rotation = number(att, "rotation", 0, at);
          r.scaleX = number(att, "scaleX", 1, at);
          r.scaleY = number(att, "scaleY", 1, at);
          r.width = number(att, "width", 0, at) * scale_;
          r.height = number(att, "height", 0, at) * scale_;
          r.color = colorField(att, "color", at);
          // The size before the push is the index the new attachment will have.
          index = static_cast<int>(d_.attachments_.size());
          d_.attachments_.push_back(std::move(r));
        }
        // The slot is part of the lookup key, so two slots can use the same attachment name for
        // different attachments.
        skin.entries[SkinData::entryKey(slot, d_.internKey(key))] = index;
      }
    }
    d_.skins_.push_back(std::move(skin));
  }

  void readAnimation(const std::string& name, const JsonIn& anim) {
    std::string where = "animation '" + name + "'";
    expectObject(anim, where);
    Animation a;
    a.name = name;
    a.duration = largestKeyTime(anim);
    // One mask per bone and per slot, zero meaning untouched. The indices used below come from
    // findBone() and findSlot(), so they stay within these sizes.
    a.boneKeyed.assign(d_.bones_.size(), 0);
    a.slotKeyed.assign(d_.slots_.size(), 0);

    if (const JsonIn* bones = member(anim, "bones")) {
      for (const auto& [boneName, timelines] : expectObject(*bones, where + " 'bones'").items()) {
        int bone = d_.findBone(boneName);
        if (bone < 0) fail(where + ": bone '" + boneName + "' does not exist");
        std::string bw = where + " bone '" + boneName + "'";
        for (const auto& [tlName, keys] : expectObject(timelines, bw).items()) {
          // The lambda copies the structured binding into a reference of its own, because
          // capturing such a binding directly is not accepted by every compiler or C++ version.
          auto kind = std::find_if(std::begin(kBoneTimelines), std::end(kBoneTimelines),
                                   [&name = tlName](const BoneTimelineKind& k) { return name == k.name; });
          if (kind == std::end(kBoneTimelines)) continue;  // not animated by this runtime
          BoneTimeline tl;
          tl.bone = bone;
          // Sets one bit per property: "translate" covers TranslateX (1) and TranslateY (2),
          // giving the bits 2 | 4 = 6.
          for (int c = 0; c < kind->channels; ++c) {
            tl.property[c] = kind->property[c];
            a.boneKeyed[static_cast<size_t>(bone)] |= static_cast<uint8_t>(1u << static_cast<int>(kind->property[c]));
          }
          bool rotate = kind->property[0] == BoneProperty::Rotate;
          tl.frames = readCurveFrames(
              keys, kind->channels, bw + " " + tlName, [&](const JsonIn& key, double* out, const std::string& kw) {
                for (int c = 0; c < kind->channels; ++c) {
                  double v;
                  if (rotate)  // 3.x writes "angle", 4.x "value"; accept both
                    v = member(key, "value") ? number(key, "value", 0, kw) : number(key, "angle", 0, kw);
                  else
                    v = number(key, kind->keys[c], kind->fallback, kw);
                  // Keys of length timelines are scaled here. Absolute curve values are still in
                  // file units at this point and are scaled in finishCurves().
                  out[c] = kind->length ? v * scale_ : v;
                }
              });
          // Must come before finishCurves(), which places normalised control points between the
          // two end values. For keys 350 and 10 a control value of 0.5 belongs at 360, halfway to
          // the unwrapped 370; with the raw values it would land at 180.
          if (rotate && d_.major_ < 4) unwrapRotation(tl.frames);
          finishCurves(tl.frames, kind->length);
          if (!tl.frames.times.empty()) a.bones.push_back(std::move(tl));
        }
      }
    }

    if (const JsonIn* slots = member(anim, "slots")) {
      for (const auto& [slotName, timelines] : expectObject(*slots, where + " 'slots'").items()) {
        int slot = d_.findSlot(slotName);
        if (slot < 0) fail(where + ": slot '" + slotName + "' does not exist");
        std::string sw = where + " slot '" + slotName + "'";
        for (const auto& [tlName, keys] : expectObject(timelines, sw).items()) {
          std::string tw = sw + " " + tlName;
          // Attachment keys are names that switch at once, so they have no curves and take a
          // separate path from the colour timelines.
          if (tlName == "attachment") {
            a.attachments.push_back(readAttachmentTimeline(slot, keys, tw));
            a.slotKeyed[static_cast<size_t>(slot)] |= kKeysAttachment;
            continue;
          }
          auto kind = std::find_if(std::begin(kColorTimelines), std::end(kColorTimelines),
                                   [&name = tlName](const ColorTimelineKind& k) { return name == k.name; });
          if (kind == std::end(kColorTimelines)) continue;  // two-colour tints and the like
          ColorTimeline tl;
          tl.slot = slot;
          tl.kind = kind->kind;
          tl.frames = readCurveFrames(keys, kind->channels, tw,
                                      [&](const JsonIn& key, double* out, const std::string& kw) {
                                        if (kind->kind == ColorTimeline::Kind::Alpha) {
                                          // Alpha timelines store their single value in channel 0,
                                          // not in the position alpha has in an RGBA key.
                                          out[0] = number(key, "value", 0, kw);
                                          return;
                                        }
                                        std::string hex = text(key, "color", "", kw);
                                        SkeletonColor c = hex.empty() ? SkeletonColor{} : parseHexColor(hex, kw);
                                        const float ch[4] = {c.r, c.g, c.b, c.a};
                                        // An Rgb timeline copies three channels, so alpha digits
                                        // in its colour are parsed but not kept.
                                        for (int i = 0; i < kind->channels; ++i) out[i] = ch[i];
                                      });
          // Colours are not lengths, so their curve values must not take the load scale.
          finishCurves(tl.frames, false);
          if (tl.frames.times.empty()) continue;
          // Set after the check for an empty timeline, so a colour timeline without keys does not
          // mark its slot as keyed. Rgba sets both bits, 2 | 4 = 6.
          a.slotKeyed[static_cast<size_t>(slot)] |= tl.kind == ColorTimeline::Kind::Rgba  ? (kKeysRgb | kKeysAlpha)
                                                    : tl.kind == ColorTimeline::Kind::Rgb ? kKeysRgb
                                                                                          : kKeysAlpha;
          a.colors.push_back(std::move(tl));
        }
      }
    }
    d_.animations_.push_back(std::move(a));
  }

  // `times` and `keys` grow together, one entry per key. A name is interned even if no skin holds
  // it, and -1 stands for hiding.
  AttachmentTimeline readAttachmentTimeline(int slot, const JsonIn& keys, const std::string& where) {
    AttachmentTimeline tl;
    tl.slot = slot;
    for (const JsonIn& key : expectArray(keys, where)) {
      std::string kw = where + " key " + std::to_string(tl.times.size());
      expectObject(key, kw);
      double t = keyTime(key, tl.times, kw);
      std::string name = text(key, "name", "", kw);  // null or absent hides the slot
      tl.times.push_back(t);
      tl.keys.push_back(name.empty() ? -1 : d_.internKey(name));
    }
    return tl;
  }

  // A missing time means 0, so it is accepted on later keys only while the times before are not
  // above 0. Equal times pass, which allows a sudden jump; falling times fail, because sample()
  // searches the list by halving.
  static double keyTime(const JsonIn& key, const std::vector<double>& times, const std::string& where) {
    double t = number(key, "time", 0, where);
    if (!times.empty() && t < times.back()) fail(where + ": keys are not in time order");
    return t;
  }

  // Reads keys with `channels` values each and their curve descriptions. Bézier control points
  // are kept as read (normalised 0..1 or absolute) until finishCurves() knows both ends.
  template <class ReadValues>
  CurveFrames readCurveFrames(const JsonIn& keys, int channels, const std::string& where, ReadValues readValues) {
    CurveFrames f;
    f.channels = channels;
    // The flags describe one timeline at a time. Calling this again before finishCurves() would
    // lose those of the previous timeline.
    normalised_.clear();
    for (const JsonIn& key : expectArray(keys, where)) {
      std::string kw = where + " key " + std::to_string(f.times.size());
      expectObject(key, kw);
      f.times.push_back(keyTime(key, f.times, kw));
      // Four is the largest channel count in the two timeline tables; a wider timeline would need
      // more room here and in readCurve().
      double v[4] = {0, 0, 0, 0};
      readValues(key, v, kw);
      f.values.insert(f.values.end(), v, v + channels);
      readCurve(key, channels, kw, f);
    }
    return f;
  }

  // Appends one segment, one flag and four numbers per channel for each key, whatever the curve,
  // so the arrays in CurveFrames can be indexed by key number.
  void readCurve(const JsonIn& key, int channels, const std::string& where, CurveFrames& f) {
    double pts[16];
    bool normalised = false;
    CurveFrames::Segment seg = CurveFrames::Segment::Linear;
    const JsonIn* curve = member(key, "curve");
    if (!curve) {
    } else if (curve->is_string()) {
      std::string s = curve->get<std::string>();
      if (s == "stepped")
        seg = CurveFrames::Segment::Stepped;
      else if (s != "linear")
        fail(where + ": unknown curve '" + s + "'");
    } else if (curve->is_number()) {  // 3.8: cx1 here, then c2, c3, c4
      seg = CurveFrames::Segment::Bezier;
      normalised = true;
      // Missing parts take 0, 1 and 1: a "curve" of 0.25 with "c3" of 0.75 becomes (0.25, 0, 0.75,
      // 1), shared by all channels.
      const double one[4] = {curve->get<double>(), number(key, "c2", 0, where), number(key, "c3", 1, where),
                             number(key, "c4", 1, where)};
      for (int c = 0; c < channels; ++c) std::copy(one, one + 4, pts + c * 4);
    } else if (curve->is_array()) {
      size_t n = curve->size();
      // Four numbers are one normalised curve for every channel (3.7), except on a one-channel
      // timeline of a 4.x file, where they are that channel's absolute curve.
      if (n == 4 && (channels > 1 || d_.major_ < 4)) {
        normalised = true;
      } else if (n != static_cast<size_t>(4 * channels)) {
        fail(where + ": curve has " + std::to_string(n) + " numbers, expected " + std::to_string(4 * channels));
      }
      for (size_t i = 0; i < n; ++i) {
        const JsonIn& p = (*curve)[i];
        if (!p.is_number() || !std::isfinite(p.get<double>())) fail(where + ": curve holds a non-number");
        pts[i] = p.get<double>();
      }
      if (normalised)
        for (int c = 1; c < channels; ++c) std::copy(pts, pts + 4, pts + c * 4);
      seg = CurveFrames::Segment::Bezier;
    } else {
      fail(where + ": 'curve' has the wrong type");
    }
    f.segments.push_back(seg);
    normalised_.push_back(normalised);
    // Linear and stepped segments store zeros as padding, since `pts` has not been filled for
    // them.
    for (int c = 0; c < channels; ++c)
      for (int k = 0; k < 4; ++k) f.bezier.push_back(seg == CurveFrames::Segment::Bezier ? pts[c * 4 + k] : 0.0);
  }

  // Normalised curves become absolute using both ends of their segment; absolute (4.x) curve
  // values of a length timeline are in file units and take the load scale like the keys.
  void finishCurves(CurveFrames& f, bool lengthScaled) {
    const int n = f.channels;
    const size_t keys = f.times.size();
    for (size_t i = 0; i < keys; ++i) {
      if (f.segments[i] != CurveFrames::Segment::Bezier) continue;
      // There is no next key to read an end time and value from, so the segment is made linear
      // before anything looks past the end of the arrays.
      if (i + 1 == keys) {  // a curve on the last key shapes nothing
        f.segments[i] = CurveFrames::Segment::Linear;
        continue;
      }
      double t0 = f.times[i], t1 = f.times[i + 1];
      for (int c = 0; c < n; ++c) {
        // Start of the four numbers for this key and channel: with 2 channels, key 3 and channel
        // 1, that is (3 * 2 + 1) * 4 = 28.
        double* p = &f.bezier[(i * n + c) * 4];
        double v0 = f.values[i * n + c], v1 = f.values[(i + 1) * n + c];
        // From time 1 to 3 and value 10 to 20, (0.25, 0, 0.75, 1) becomes (1.5, 10, 2.5, 20). The
        // end values already carry the load scale, so the result does too.
        if (normalised_[i]) {
          p[0] = t0 + p[0] * (t1 - t0);
          p[1] = v0 + p[1] * (v1 - v0);
          p[2] = t0 + p[2] * (t1 - t0);
          p[3] = v0 + p[3] * (v1 - v0);
        } else if (lengthScaled) {
          p[1] *= scale_;
          p[3] *= scale_;
        }
      }
    }
  }

  // 3.x turns the short way between keys: rewrite each key so that it differs from the one
  // before by at most half a turn (the same angle, as far as the pose is concerned).
  static void unwrapRotation(CurveFrames& f) {
    // Differences are taken between the raw angles and added to the rewritten ones, so full turns
    // carry over to later keys. This treats `values` as one number per key, which holds for rotate
    // timelines.
    double prevRaw = f.values.empty() ? 0 : f.values[0];
    for (size_t i = 1; i < f.values.size(); ++i) {
      double raw = f.values[i];
      double delta = raw - prevRaw;
      // Brings the difference into -180 up to, but not including, 180. From 350 to 10 it is -340;
      // the floor gives -1, so it becomes 20 and the key is stored as 370. Exactly half a turn
      // comes out as -180 in both directions.
      delta -= 360 * std::floor(delta / 360 + 0.5);
      f.values[i] = f.values[i - 1] + delta;
      prevRaw = raw;
    }
  }

  SkeletonData& d_;
  double scale_;
  std::vector<bool> normalised_;  // per key of the timeline being read
};

// Gives an attachment index, kNotDrawn for an entry that exists but is not drawn, or kAbsent,
// which lets a caller tell when to try another skin.
int SkinData::find(int slot, int key) const {
  auto it = entries.find(entryKey(slot, key));
  return it == entries.end() ? kAbsent : it->second;
}

// `out` needs room for `channels` values. Times must be in rising order, as keyTime() ensures.
bool CurveFrames::sample(double time, double* out) const {
  const size_t n = times.size();
  // Written as a negated comparison so that a NaN time also returns false.
  if (n == 0 || !(time >= times[0])) return false;
  const size_t ch = static_cast<size_t>(channels);
  // From the last key on its values are held, so the code below can count on a key after the one
  // it finds.
  if (time >= times[n - 1]) {
    std::copy_n(&values[(n - 1) * ch], ch, out);
    return true;
  }
  // Finds the last key at or before `time`. With times 0, 1, 1, 2 and time 1 it picks index 2, the
  // later of the equal keys. The next key is strictly later, so t1 - t0 below is not zero.
  size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
  const double t0 = times[i], t1 = times[i + 1];
  const double* v0 = &values[i * ch];
  const double* v1 = &values[(i + 1) * ch];
  switch (segments[i]) {
    case Segment::Stepped: std::copy_n(v0, ch, out); break;
    case Segment::Linear: {
      double f = (time - t0) / (t1 - t0);
      for (size_t c = 0; c < ch; ++c) out[c] = v0[c] + (v1[c] - v0[c]) * f;
      break;
    }
    case Segment::Bezier:
      // Each channel has its own control points, so the s that matches `time` is searched for
      // separately.
      for (size_t c = 0; c < ch; ++c) {
        const double* p = &bezier[(i * ch + c) * 4];
        // x(s) rises from t0 to t1: find the s where it reaches `time` by bisection.
        double lo = 0, hi = 1;
        // Thirty halvings narrow s to about one part in a billion, at a fixed cost per channel.
        for (int it = 0; it < 30; ++it) {
          double mid = (lo + hi) / 2;
          (cubic(t0, p[0], p[2], t1, mid) < time ? lo : hi) = mid;
        }
        // The value curve is evaluated at the s found on the time curve, which turns the two
        // one-dimensional curves into value as a function of time.
        out[c] = cubic(v0[c], p[1], p[3], v1[c], (lo + hi) / 2);
      }
      break;
  }
  return true;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view json, double scale, std::string* error) {
  // NaN or infinity would spread into every length, so such a scale is replaced by 1. Other
  // values, zero and negative included, are used as given.
  if (!std::isfinite(scale)) scale = 1;
  // The last argument turns off exceptions for syntax errors; the parser then returns a discarded
  // value, tested next.
  JsonIn root = JsonIn::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  try {
    SkeletonReader(*data, scale).read(root);
  } catch (const ReadError& e) {
    if (error) *error = e.what;
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  // The pointer becomes one to const here, so the data can be shared between skeletons without one
  // changing it for another. `error` is left as it was on success.
  return data;
}

// Makes a new object on each call, with no bones, slots, skins or animations and the default major
// version.
std::shared_ptr<const SkeletonData> SkeletonData::empty() { return std::make_shared<SkeletonData>(); }

// Scans in order, so cost grows with the number of bones. The reader also calls this while the
// list is still growing and relies on seeing just the bones stored so far.
int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Skin names are not checked for duplicates on reading; if two match, the first one stored is
// returned.
int SkeletonData::findSkin(std::string_view name) const {
  for (size_t i = 0; i < skins_.size(); ++i)
    if (skins_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into this object's own list, so it is good only while the SkeletonData is
// kept alive.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const Animation& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

// The map is keyed by std::string without a mixed-type lookup, so the view is copied into a string
// for the search. Unlike internKey(), this adds nothing for an unknown name.
int SkeletonData::findKey(std::string_view name) const {
  auto it = keyIds_.find(std::string(name));
  return it == keyIds_.end() ? -1 : it->second;
}

// Numbers are handed out in order of first use: the third distinct name gets 2, and repeating a
// name returns its existing number. emplace() inserts only a new name, and the push keeps
// keyNames_[id] matching the map.
int SkeletonData::internKey(const std::string& name) {
  auto [it, added] = keyIds_.emplace(name, static_cast<int>(keyNames_.size()));
  if (added) keyNames_.push_back(name);
  return it->second;
}

}  // namespace eng
