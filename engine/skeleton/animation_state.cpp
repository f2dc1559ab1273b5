// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Frame steps of 1/60 s do not add up to whole seconds exactly; an entry due at 1.0 s must
// start on the frame whose clock reads 0.99999999999.
constexpr double kTimeEpsilon = 1e-9;

// Returns to the setup pose what `from` keys and `to` does not; what both key is left for `to` to
// overwrite. A null `to` resets everything `from` keys. `to` must have an entry for each index
// visited here.
void resetToSetup(Skeleton& skeleton, const Animation& from, const Animation* to) {
  auto& bones = skeleton.bones();
  for (size_t i = 0; i < from.boneKeyed.size() && i < bones.size(); ++i) {
    // For example, bits 0x07 in `from` and 0x05 in `to` leave 0x02 to reset.
    uint8_t bits = from.boneKeyed[i] & static_cast<uint8_t>(to ? ~to->boneKeyed[i] : 0xff);
    if (bits) resetBoneToSetup(bones[i], bits);
  }
  auto& slots = skeleton.slots();
  for (size_t i = 0; i < from.slotKeyed.size() && i < slots.size(); ++i) {
    uint8_t bits = from.slotKeyed[i] & static_cast<uint8_t>(to ? ~to->slotKeyed[i] : 0xff);
    if (!bits) continue;
    Slot& s = slots[i];
    const SlotData& d = *s.data;
    if (bits & kKeysRgb) s.color.r = d.color.r, s.color.g = d.color.g, s.color.b = d.color.b;
    if (bits & kKeysAlpha) s.color.a = d.color.a;
    if (bits & kKeysAttachment) skeleton.setAttachment(static_cast<int>(i), d.attachment);
  }
}

float unit(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

// Writes the pose at `time` from the setup values, not the current ones, so applying it again does
// not accumulate: a setup rotation of 30 with a key of 15 gives 45 each time. Scales multiply
// instead, so setup 2 with key 0.5 gives 1.
void applyAnimation(Skeleton& skeleton, const Animation& anim, double time) {
  auto& bones = skeleton.bones();
  // Room for four channels, the most a colour timeline uses; a bone timeline must not have more.
  double v[4];
  for (const BoneTimeline& tl : anim.bones) {
    if (!tl.frames.sample(time, v)) continue;  // before the first key nothing changes
    Bone& b = bones[static_cast<size_t>(tl.bone)];
    const BoneData& s = *b.data;
    for (int c = 0; c < tl.frames.channels; ++c) {
      switch (tl.property[c]) {
        case BoneProperty::Rotate: b.rotation = s.rotation + v[c]; break;
        case BoneProperty::TranslateX: b.x = s.x + v[c]; break;
        case BoneProperty::TranslateY: b.y = s.y + v[c]; break;
        case BoneProperty::ScaleX: b.scaleX = s.scaleX * v[c]; break;
        case BoneProperty::ScaleY: b.scaleY = s.scaleY * v[c]; break;
        case BoneProperty::ShearX: b.shearX = s.shearX + v[c]; break;
        case BoneProperty::ShearY: b.shearY = s.shearY + v[c]; break;
      }
    }
  }
  auto& slots = skeleton.slots();
  for (const ColorTimeline& tl : anim.colors) {
    if (!tl.frames.sample(time, v)) continue;
    SkeletonColor& c = slots[static_cast<size_t>(tl.slot)].color;
    switch (tl.kind) {
      case ColorTimeline::Kind::Rgba: c = {unit(v[0]), unit(v[1]), unit(v[2]), unit(v[3])}; break;
      case ColorTimeline::Kind::Rgb: c.r = unit(v[0]), c.g = unit(v[1]), c.b = unit(v[2]); break;
      case ColorTimeline::Kind::Alpha: c.a = unit(v[0]); break;
    }
  }
  for (const AttachmentTimeline& tl : anim.attachments) {
    // Besides leaving the slot alone before the first key, this keeps the index below from going
    // under zero.
    if (tl.times.empty() || time < tl.times[0]) continue;
    // Finds the last key at or before `time`: with times 0, 0.5 and 1, a time of 0.5 gives index
    // 1. After the last key, that key holds.
    size_t i = static_cast<size_t>(std::upper_bound(tl.times.begin(), tl.times.end(), time) - tl.times.begin()) - 1;
    int key = tl.keys[i];
    if (slots[static_cast<size_t>(tl.slot)].attachmentKey != key) skeleton.setAttachment(tl.slot, key);
  }
}

}  // namespace

double TrackEntry::animationTime() const {
  // A missing animation or one of zero length reads as time 0, which also keeps fmod from dividing
  // by zero. With duration 2 and track time 5, a loop gives 1 and a single play stays at 2.
  const double duration = animation ? animation->duration : 0;
  if (duration <= 0) return 0;
  if (loop) return std::fmod(trackTime, duration);
  return std::min(trackTime, duration);
}

AnimationState::Track* AnimationState::track(int index, bool create) {
  if (index < 0) return nullptr;
  if (static_cast<size_t>(index) >= tracks_.size()) {
    if (!create) return nullptr;
    // Tracks skipped over are created empty: index 3 on an empty state makes tracks 0 to 3.
    tracks_.resize(static_cast<size_t>(index) + 1);
  }
  return &tracks_[static_cast<size_t>(index)];
}

void AnimationState::start(Track& t, TrackEntry entry) {
  // No skeleton is at hand here, so the change is only noted and apply() does the reset. Several
  // changes between two applies are all kept, in order.
  if (t.current) t.replaced.emplace_back(t.current->animation, entry.animation);
  t.current = entry;
}

bool AnimationState::setAnimation(int index, std::string_view name, bool loop) {
  const Animation* anim = data_->findAnimation(name);
  // An unknown name or a negative index leaves the track as it was, queue included.
  if (!anim || index < 0) return false;
  Track& t = *track(index, true);
  t.queue.clear();
  start(t, TrackEntry{anim, loop, 0, 0});
  return true;
}

bool AnimationState::addAnimation(int index, std::string_view name, bool loop, double delay) {
  const Animation* anim = data_->findAnimation(name);
  if (!anim || index < 0) return false;
  if (!std::isfinite(delay)) delay = 0;
  Track& t = *track(index, true);
  // On an empty track the animation starts at once and the delay is ignored.
  if (!t.current) return setAnimation(index, name, loop);
  const TrackEntry& last = t.queue.empty() ? *t.current : t.queue.back();
  // A delay of zero or less counts from the end of the entry before: after a single play of 2 s,
  // -0.5 becomes 1.5. For a loop the end is that of the current round, so duration 2 at track time
  // 3 gives 4.
  if (delay <= 0) {
    const double duration = last.animation->duration;
    double end = last.trackTime;
    if (duration > 0)
      end = last.loop ? duration * (1 + std::floor(last.trackTime / duration + kTimeEpsilon))
                      : std::max(duration, last.trackTime);
    delay = std::max(0.0, end + delay);
  }
  t.queue.push_back(TrackEntry{anim, loop, delay, 0});
  return true;
}

void AnimationState::clearTrack(int index) {
  // Pending resets go too, so clearing the track does not return its bones and slots to the setup
  // pose.
  if (Track* t = track(index, false)) *t = Track{};
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(double dt) {
  // Written as a negation so that NaN is rejected as well.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  for (Track& t : tracks_) {
    if (!t.current) continue;
    t.current->trackTime += dt;
    // The delay is measured on the current entry's own track time. A long step can pass several
    // entries: at 2.5, a next delay of 2 starts that entry at 0.5, and a following delay of 0.3
    // starts another at 0.2.
    while (!t.queue.empty() && t.current->trackTime + kTimeEpsilon >= t.queue.front().delay) {
      // Copied because pop_front() destroys the element.
      TrackEntry next = t.queue.front();
      t.queue.pop_front();
      // The clamp covers an entry started a hair early through the epsilon.
      next.trackTime = std::max(0.0, t.current->trackTime - next.delay);
      start(t, next);
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  // Resets first, on every track, so that a reset on a higher track cannot undo what a lower
  // track keys this frame.
  for (Track& t : tracks_) {
    for (const auto& [from, to] : t.replaced) resetToSetup(skeleton, *from, to);
    t.replaced.clear();
  }
  // Tracks apply in index order, so a higher track overwrites what a lower one keyed.
  for (const Track& t : tracks_)
    if (t.current) applyAnimation(skeleton, *t.current->animation, t.current->animationTime());
}

// The pointer leads into the track itself, so do not keep it across calls that change the track.
// Null means no such track or nothing playing.
const TrackEntry* AnimationState::current(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
  const Track& t = tracks_[static_cast<size_t>(index)];
  return t.current ? &*t.current : nullptr;
}

const TrackEntry* AnimationState::queued(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
  const Track& t = tracks_[static_cast<size_t>(index)];
  return t.queue.empty() ? nullptr : &t.queue.front();
}

}  // namespace eng
