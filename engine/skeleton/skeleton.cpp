// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Holds the pose built from shared skeleton data and turns the bones' local values into world
// transforms. The constructor pairs each bone and slot with the data entry of the same index,
// applies the setup pose and computes the transforms once; later changes to local values reach the
// world values only when updateWorldTransform() runs again. Setup and skin changes both resolve
// attachments through setAttachment(), which keeps a slot's key, pointer and index in step.
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones().size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // Points into the shared data, which data_ keeps alive as long as this skeleton.
    bones_[i].data = &data_->bones()[i];
    bones_[i].parent = bones_[i].data->parent;
  }
  slots_.resize(data_->slots().size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots()[i];
  // Must come before setToSetupPose(), which already looks attachments up in the default skin.
  defaultSkin_ = data_->findSkin("default");
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
  int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::setToSetupPose() {
  for (Bone& b : bones_) setBoneToSetup(b);
  for (Slot& s : slots_) setSlotToSetup(s);
}

void Skeleton::setBoneToSetup(Bone& bone) {
  const BoneData& d = *bone.data;
  bone.x = d.x;
  bone.y = d.y;
  bone.rotation = d.rotation;
  bone.scaleX = d.scaleX;
  bone.scaleY = d.scaleY;
  bone.shearX = d.shearX;
  bone.shearY = d.shearY;
}

void Skeleton::setSlotToSetup(Slot& slot) {
  slot.color = slot.data->color;
  // The slot's number is worked out from where its data lies in the array, so slot.data must point
  // into this skeleton's own data.
  setAttachment(static_cast<int>(slot.data - data_->slots().data()), slot.data->attachment);
}

void Skeleton::setAttachment(int slotIndex, int key) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size()) return;
  Slot& slot = slots_[static_cast<size_t>(slotIndex)];
  // The key is kept even when no skin has it, so that setSkin() can look it up again later.
  slot.attachmentKey = key;
  slot.attachment = nullptr;
  slot.attachmentIndex = -1;
  if (key < 0) return;
  int found = SkinData::kAbsent;
  if (skin_ >= 0) found = data_->skins()[static_cast<size_t>(skin_)].find(slotIndex, key);
  // Only kAbsent goes on to the default skin; any other result from the active skin stands, even
  // one with nothing to draw.
  if (found == SkinData::kAbsent && defaultSkin_ >= 0)
    found = data_->skins()[static_cast<size_t>(defaultSkin_)].find(slotIndex, key);
  if (found >= 0) {
    slot.attachmentIndex = found;
    slot.attachment = &data_->attachments()[static_cast<size_t>(found)];
  }
}

bool Skeleton::setSkin(std::string_view name) {
  int skin = data_->findSkin(name);
  if (skin < 0) return false;
  skin_ = skin;
  for (size_t i = 0; i < slots_.size(); ++i) setAttachment(static_cast<int>(i), slots_[i].attachmentKey);
  return true;
}

void Skeleton::updateWorldTransform() {
  for (Bone& b : bones_) {
    // The two axes get their own angles, so shearX turns only the x axis and shearY only the y
    // axis. Without rotation or shear and at scale 1 the angles are 0 and 90 degrees, which gives
    // the identity matrix.
    const double rx = (b.rotation + b.shearX) * kDegToRad;
    const double ry = (b.rotation + 90 + b.shearY) * kDegToRad;
    const double la = std::cos(rx) * b.scaleX, lb = std::cos(ry) * b.scaleY;
    const double lc = std::sin(rx) * b.scaleX, ld = std::sin(ry) * b.scaleY;
    if (b.parent < 0) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld;
      b.worldX = b.x;
      b.worldY = b.y;
      continue;
    }
    const Bone& p = bones_[static_cast<size_t>(b.parent)];
    // A parent at world (10, 0) turned 90 degrees has a = 0, b = -1, c = 1, d = 0, so a child at
    // local (5, 0) lands at (10, 5).
    b.worldX = p.a * b.x + p.b * b.y + p.worldX;
    b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    b.a = p.a * la + p.b * lc;
    b.b = p.a * lb + p.b * ld;
    b.c = p.c * la + p.d * lc;
    b.d = p.c * lb + p.d * ld;
  }
}

void resetBoneToSetup(Bone& bone, uint8_t keyed) {
  const BoneData& d = *bone.data;
  // A property's enum value is its bit number, the same rule by which readAnimation() fills
  // boneKeyed.
  const auto has = [keyed](BoneProperty p) { return (keyed & (1u << static_cast<unsigned>(p))) != 0; };
  if (has(BoneProperty::Rotate)) bone.rotation = d.rotation;
  if (has(BoneProperty::TranslateX)) bone.x = d.x;
  if (has(BoneProperty::TranslateY)) bone.y = d.y;
  if (has(BoneProperty::ScaleX)) bone.scaleX = d.scaleX;
  if (has(BoneProperty::ScaleY)) bone.scaleY = d.scaleY;
  if (has(BoneProperty::ShearX)) bone.shearX = d.shearX;
  if (has(BoneProperty::ShearY)) bone.shearY = d.shearY;
}

}  // namespace eng
