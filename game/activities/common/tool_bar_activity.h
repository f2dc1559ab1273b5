// SPDX-License-Identifier: GPL-3.0-or-later
// ToolBarActivity: an activity scene with a tool bar (every activity but juice_popup): the tool
// sprites, their home points and resting pictures, and the tool highlight.
//
// Contract:
// - `tools`, `tool_home` and `tool_images` share one index from 0; addTool() fills all three,
//   adds the sprite to the layer, named "tools[i]", and gives it to the touch feedback.
// - check_opecatity(delay, n): tools 0..n have every action stopped, opacity 150 and go back to
//   their home points (even one the player is dragging); tools above n are left alone. Tool n
//   becomes the touch feedback's next tool, and
//   then gets opacity 255 and, after `delay` seconds, pulses between (f·sx, f·sy) and (sx, sy),
//   0.5 s each way, in effect without end (f the scene's pulse factor; sx, sy read at the call).
//   A stopped pulse leaves the tool at the scale it had. A tool it stops while it still grows
//   onto the bar (growIn) grows the rest of the way, in the time its grow-in takes; the active
//   one pulses only once it has grown. Scenes override it to add their own first step (the
//   bath clears its `rub_count`) and then call this one.
// - growIn(i): tool i starts at scale 0 and grows to (sx, sy) after kToolGrowDelay, in
//   kToolGrowPerIndex·i s (the bar fills from the left).
// - Opacity is the tool's state: 255 may be picked up, 150 not in use, 254 in use or used.
#pragma once

#include <string>
#include <vector>

#include "engine/base/vec2.h"
#include "game/activities/common/activity_scene.h"

namespace eng {
class Sprite;
}

namespace game {

class ToolBarActivity : public ActivityScene {
 public:
  static constexpr uint8_t kToolActive = 255;
  static constexpr uint8_t kToolDimmed = 150;
  static constexpr uint8_t kToolUsed = 254;
  static constexpr double kPulseHalf = 0.5;
  static constexpr double kToolGrowDelay = 1.0;
  static constexpr double kToolGrowPerIndex = 0.3;

  virtual void check_opecatity(float delay, int tool);

  std::vector<eng::Sprite*> tools;
  std::vector<eng::Vec2> tool_home;
  std::vector<std::string> tool_images;

 protected:
  using ActivityScene::ActivityScene;

  // Adds the next tool: a sprite of `image` at `home` (in layer points), scale (sx, sy), at z.
  eng::Sprite* addTool(const std::string& image, eng::Vec2 home, int z);
  // Tool i's grow-in onto the bar.
  void growIn(int i);
};

}  // namespace game
