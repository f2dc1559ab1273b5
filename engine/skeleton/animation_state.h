// SPDX-License-Identifier: GPL-3.0-or-later
// AnimationState: which animations play on a skeleton, on numbered tracks, and what is
// queued after them. Each frame: update(dt), then apply() to the pose.
//
// Contract:
// - Tracks are numbered from 0 and applied in ascending order; a higher track overrides only
//   what its animation keys. Entries cut from one to the next (no crossfade).
// - setAnimation plays now and drops what was queued on that track. addAnimation queues after
//   the track's last entry (on an empty track it acts like setAnimation). With delay > 0 the
//   entry starts once the previous one has played `delay` s; with delay <= 0 it starts at the
//   previous entry's end (a looping one: the end of the loop in progress when queued) plus
//   `delay`, but never before the previous entry started. Time left over in the frame when an
//   entry starts passes to it, so queued durations add up exactly.
// - A non-looping entry past its end holds its last frame; a looping one samples at
//   t mod duration.
// - When an entry replaces another on its track, whatever the old animation keyed and the new
//   one does not returns to the setup pose. clearTrack / clearTracks leave the pose as it is.
// - Unknown animation names change nothing (the caller reports them).
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace eng {

struct TrackEntry {
  const Animation* animation = nullptr;
  bool loop = false;
  double delay = 0;      // queued entries: start time on the previous entry's clock
  double trackTime = 0;  // seconds played since it started
  // Where in the animation it is: t mod duration when looping, else clamped to the duration.
  double animationTime() const;
};

class AnimationState {
 public:
  explicit AnimationState(const SkeletonData& data) : data_(&data) {}

  // False (and nothing changes) when there is no animation `name` or the track is negative.
  bool setAnimation(int track, std::string_view name, bool loop);
  bool addAnimation(int track, std::string_view name, bool loop, double delay);
  void clearTrack(int track);
  void clearTracks();

  // Advances every track by `dt` seconds and starts queued entries that are due.
  void update(double dt);
  // Poses `skeleton` (bones' local values, slots' colours and attachments) for the current
  // entries; world transforms are the caller's to update.
  void apply(Skeleton& skeleton);

  // The entry playing on `track` and the first one queued after it; null when none.
  const TrackEntry* current(int track) const;
  const TrackEntry* queued(int track) const;

 private:
  struct Track {
    std::optional<TrackEntry> current;
    std::deque<TrackEntry> queue;
    // Replacements since the last apply(): what `first` keyed and `second` does not is reset.
    std::vector<std::pair<const Animation*, const Animation*>> replaced;
  };
  Track* track(int index, bool create);
  void start(Track& t, TrackEntry entry);

  const SkeletonData* data_;
  std::vector<Track> tracks_;
};

}  // namespace eng
