// SPDX-License-Identifier: GPL-3.0-or-later
// SkeletonData: a skeleton file (JSON, 3.x and 4.x spellings) read once into immutable data:
// bones, slots, skins with their region attachments, and animations made of timelines.
//
// Contract:
// - The load scale multiplies every length: bone positions and lengths, attachment positions
//   and sizes, translate keys (and their curve values). Scale keys are ratios and stay.
// - Curves are stored in one form whatever the file's version: per segment linear, stepped, or
//   a Bézier with absolute control points (seconds, channel units) per channel. 3.x rotate keys
//   are unwrapped on reading so that each segment turns the short way.
// - Anything malformed (not JSON, a field of the wrong type, an unknown parent, bone or slot, a
//   bone inherit mode other than `normal`) makes parse() give null and one reason in `error`.
//   Attachments of kinds that are not drawn (meshes, paths, ...) and unknown timelines are
//   skipped, not errors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// A colour with float channels 0..1, as skeleton files and slot tints use them.
struct SkeletonColor {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const SkeletonColor&) const = default;
};

enum class SlotBlend : uint8_t { Normal, Additive, Multiply, Screen };

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone; -1 for the root
  double length = 0;
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  SkeletonColor color;
  int attachment = -1;  // attachment key shown in the setup pose (an interned key: findKey), -1 = none
  SlotBlend blend = SlotBlend::Normal;
};

struct RegionAttachment {
  std::string name;
  std::string path;  // the atlas region
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  SkeletonColor color;
};

struct SkinData {
  std::string name;
  // (slot, attachment key) → index into SkeletonData::attachments(), or kNotDrawn.
  std::unordered_map<uint64_t, int> entries;
  static constexpr int kAbsent = -2;
  static constexpr int kNotDrawn = -1;
  int find(int slot, int key) const;
  static uint64_t entryKey(int slot, int key) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) | static_cast<uint32_t>(key);
  }
};

enum class BoneProperty : uint8_t { Rotate, TranslateX, TranslateY, ScaleX, ScaleY, ShearX, ShearY };
// Bits of Animation::slotKeyed.
enum SlotKeyBits : uint8_t { kKeysAttachment = 1, kKeysRgb = 2, kKeysAlpha = 4 };

// Keys of one timeline: `channels` values per key and the shape of each segment.
struct CurveFrames {
  enum class Segment : uint8_t { Linear, Stepped, Bezier };
  int channels = 1;
  std::vector<double> times;
  std::vector<double> values;      // key i, channel c at i * channels + c
  std::vector<Segment> segments;   // segment from key i to key i + 1
  std::vector<double> bezier;      // key i, channel c: cx1, cy1, cx2, cy2 at (i * channels + c) * 4

  // The channels' values at `time` into `out`; false (and `out` untouched) before the first key.
  bool sample(double time, double* out) const;
};

struct BoneTimeline {
  int bone = 0;
  BoneProperty property[2] = {BoneProperty::Rotate, BoneProperty::Rotate};  // one per channel
  CurveFrames frames;
};

struct ColorTimeline {
  enum class Kind : uint8_t { Rgba, Rgb, Alpha };
  int slot = 0;
  Kind kind = Kind::Rgba;
  CurveFrames frames;
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<double> times;
  std::vector<int> keys;  // attachment key per key, -1 = hide
};

struct Animation {
  std::string name;
  double duration = 0;  // the largest key time of any timeline
  std::vector<BoneTimeline> bones;
  std::vector<ColorTimeline> colors;
  std::vector<AttachmentTimeline> attachments;
  std::vector<uint8_t> boneKeyed;  // per bone: bit (1 << BoneProperty) for each property keyed
  std::vector<uint8_t> slotKeyed;  // per slot: SlotKeyBits
};

class SkeletonData {
 public:
  // Reads skeleton JSON; null on malformed input, with the reason in `error`.
  static std::shared_ptr<const SkeletonData> parse(std::string_view json, double scale, std::string* error = nullptr);
  // A skeleton with nothing in it (what a node shows when its files cannot be read).
  static std::shared_ptr<const SkeletonData> empty();

  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkinData>& skins() const { return skins_; }
  const std::vector<RegionAttachment>& attachments() const { return attachments_; }
  const std::vector<Animation>& animations() const { return animations_; }
  // Major version of the exporting editor (3 or 4).
  int majorVersion() const { return major_; }

  int findBone(std::string_view name) const;  // -1 when absent
  int findSlot(std::string_view name) const;
  int findSkin(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  // Attachment keys are interned: slots, skins and attachment keys refer to them by number.
  int findKey(std::string_view name) const;

 private:
  friend class SkeletonReader;
  int internKey(const std::string& name);

  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkinData> skins_;
  std::vector<RegionAttachment> attachments_;
  std::vector<Animation> animations_;
  std::vector<std::string> keyNames_;
  std::unordered_map<std::string, int> keyIds_;
  int major_ = 4;
};

}  // namespace eng
