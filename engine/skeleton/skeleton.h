// SPDX-License-Identifier: GPL-3.0-or-later
// Skeleton: the changing pose of one SkeletonData: each bone's local values and world
// transform, each slot's colour and attachment.
//
// Contract:
// - Skeleton space is the skeleton file's: y up, angles counter-clockwise, the root's parent is
//   the skeleton's origin at scale 1 (the node carrying the skeleton places and scales it).
// - updateWorldTransform() recomputes every bone's world transform in file order (parents come
//   first) with the `normal` inherit rule.
// - A slot's colour is the game's to change (findSlot(name)->color.a = 0 hides its attachment);
//   only colour timelines that key that slot overwrite it.
// - Attachments are looked up by (slot, key) in the active skin, then in the default skin.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace eng {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  // Local values, in the parent's space.
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  // World transform: skeleton point = (a·px + b·py + worldX, c·px + d·py + worldY).
  double a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

// Puts the local properties named in `keyed` (bits of BoneProperty) back to the bone's setup
// pose, leaving the others as they are.
void resetBoneToSetup(Bone& bone, uint8_t keyed);

struct Slot {
  const SlotData* data = nullptr;
  SkeletonColor color;
  int attachmentKey = -1;                        // -1 = nothing shown
  const RegionAttachment* attachment = nullptr;  // null when nothing drawable is shown
  int attachmentIndex = -1;                      // index into SkeletonData::attachments()
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  // Null when there is no bone or slot of that name.
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  void setToSetupPose();
  void setBoneToSetup(Bone& bone);
  void setSlotToSetup(Slot& slot);
  // Shows the attachment `key` (-1: nothing) on slot number `slot`.
  void setAttachment(int slot, int key);
  // Makes `name` the active skin and refreshes the slots' attachments; false when unknown.
  bool setSkin(std::string_view name);

  void updateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  int skin_ = -1;  // active skin, -1 = none beyond the default
  int defaultSkin_ = -1;
};

}  // namespace eng
