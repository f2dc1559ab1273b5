// SPDX-License-Identifier: GPL-3.0-or-later
// Skeleton JSON: the reader, then every animation it holds posed at a few moments.
#include <string_view>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "fuzz/fuzz_target.h"

// Parses the input as skeleton JSON at scale 0.5, then plays each animation in turn on one shared
// pose and state, so each starts from what the previous one left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto skeleton = eng::SkeletonData::parse(std::string_view(reinterpret_cast<const char*>(data), size), 0.5, &error);
  if (!skeleton) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  eng::Skeleton pose(skeleton);
  eng::AnimationState state(*skeleton);
  for (const auto& animation : skeleton->animations()) {
    FUZZ_CHECK(state.setAnimation(0, animation.name, true));
    // These are steps, not moments: they add up to 0, 0.1, 0.47 and 1.97.
    for (double dt : {0.0, 0.1, 0.37, 1.5}) {
      state.update(dt);
      state.apply(pose);
      pose.updateWorldTransform();
    }
  }
  pose.setToSetupPose();
  return 0;
}
