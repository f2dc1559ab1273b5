// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/activities/common/tool_bar_activity.h"

#include <algorithm>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/touch_feedback.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// "In effect without end": the largest count a repeat takes.
constexpr unsigned kPulseRepeats = 4294967295u;

// The rest of tool i's grow-in, from wherever it was stopped.
std::unique_ptr<eng::FiniteTimeAction> growRest(int i, const game::ScreenScale& s) {
  return eng::EaseBackOut::create(eng::ScaleTo::create(game::ToolBarActivity::kToolGrowPerIndex * i, s.sx, s.sy));
}

}  // namespace

// Keeps the tools in three parallel vectors and moves the highlight along them. The order of
// addTool() calls fixes the index check_opecatity() takes, and initActivity() must come first
// because both use touch_feedback.
eng::Sprite* ToolBarActivity::addTool(const std::string& image, eng::Vec2 home, int z) {
  const ScreenScale s = ScreenScale::current();
  auto sprite = eng::Sprite::create(image);
  sprite->setName("tools[" + std::to_string(tools.size()) + "]");
  sprite->setPosition(home);
  sprite->setScale(s.sx, s.sy);
  eng::Sprite* raw = addChild(std::move(sprite), z);
  tools.push_back(raw);
  tool_home.push_back(home);
  tool_images.push_back(image);
  touch_feedback->addTool(raw);
  return raw;
}

void ToolBarActivity::growIn(int i) {
  if (i < 0 || static_cast<size_t>(i) >= tools.size()) return;
  tools[i]->setScale(0);
  tools[i]->runAction(eng::Sequence::create(eng::DelayTime::create(kToolGrowDelay), growRest(i, ScreenScale::current())));
}

void ToolBarActivity::check_opecatity(float delay, int tool) {
  if (tool < 0 || static_cast<size_t>(tool) >= tools.size() || tool_home.size() < tools.size()) {
    eng::Director::get().trace().error("check_opecatity: no tool " + std::to_string(tool));
    return;
  }
  for (int i = 0; i <= tool; ++i) {
    tools[i]->stopAllActions();
    tools[i]->setOpacity(kToolDimmed);
    tools[i]->setPosition(tool_home[i]);
  }
  const ScreenScale s = ScreenScale::current();
  // A step done before the bar has filled stopped the grow-in of the tools just re-homed: they
  // grow the rest of the way instead of waiting small (or unseen) on the bar.
  double pulseDelay = delay;
  for (int i = 0; i <= tool; ++i) {
    if (tools[i]->scaleX() >= s.sx - 1e-6) continue;
    tools[i]->runAction(growRest(i, s));
    if (i == tool) pulseDelay = std::max<double>(delay, kToolGrowPerIndex * i);
  }
  const double f = values().pulseFactor;
  eng::Sprite* active = tools[tool];
  active->setOpacity(kToolActive);
  touch_feedback->setNextTool([active] { return active; });
  auto pulse = eng::Sequence::create(eng::ScaleTo::create(kPulseHalf, f * s.sx, f * s.sy),
                                     eng::ScaleTo::create(kPulseHalf, s.sx, s.sy));
  active->runAction(
      eng::Sequence::create(eng::DelayTime::create(pulseDelay), eng::Repeat::create(std::move(pulse), kPulseRepeats)));
}

}  // namespace game
