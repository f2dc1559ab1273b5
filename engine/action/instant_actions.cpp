// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

// Applies each action's whole effect in a single update call, ignoring the progress value.
void CallFunc::update(double) {
  if (fn_) fn_();
}

void Show::update(double) { target()->setVisible(true); }

void Hide::update(double) { target()->setVisible(false); }

void Place::update(double) { target()->setPosition(to_); }

void FlipX::update(double) {
  // On a node that is not a Sprite the cast gives null and nothing happens.
  if (auto* s = dynamic_cast<Sprite*>(target())) s->setFlippedX(flipped_);
}

}  // namespace eng
