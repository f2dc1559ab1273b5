// SPDX-License-Identifier: GPL-3.0-or-later
// The press animation of a tapped button: down to 0.9 of its scale and back, `half` seconds
// each way (0.2 s on the menu screens, 0.1 s on the overlay panel), then `then` if given.
#pragma once

#include <functional>
#include <memory>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "game/app/screen_scale.h"

namespace game {

inline std::unique_ptr<eng::Sequence> pressAction(const ScreenScale& s, double half, std::function<void()> then = {}) {
  std::vector<eng::ActionPtr> steps;
  steps.push_back(eng::ScaleTo::create(half, 0.9 * s.sx, 0.9 * s.sy));
  steps.push_back(eng::ScaleTo::create(half, s.sx, s.sy));
  if (then) steps.push_back(eng::CallFunc::create(std::move(then)));
  return std::make_unique<eng::Sequence>(std::move(steps));
}

}  // namespace game
