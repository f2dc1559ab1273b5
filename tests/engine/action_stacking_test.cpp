// SPDX-License-Identifier: GPL-3.0-or-later
// Moves and jumps on the same node at the same time add up instead of overriding each other.
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

using Stacking = EngineFixture;

TEST_F(Stacking, AJumpInPlaceDuringAMoveHopsAlongIt) {
  node->setPosition(0, 100);
  node->runAction(MoveTo::create(1.0, {0, 0}));
  node->runAction(Sequence::create(DelayTime::create(0.5), JumpBy::create(1.0, {0, 0}, 10, 1)));
  frames(60);  // the move is done, the hop half way: its top
  EXPECT_NEAR(node->position().y, 10, 1e-6);
  frames(30);
  EXPECT_NEAR(node->position().y, 0, 1e-6);
}

TEST_F(Stacking, AMoveCarriesAlongAPositionSetMeanwhile) {
  node->runAction(MoveBy::create(1.0, {60, 0}));
  frames(30);
  node->setPosition(node->position().x, 40);
  frames(30);
  EXPECT_NEAR(node->position().x, 60, 1e-6);
  EXPECT_NEAR(node->position().y, 40, 1e-6);
}

}  // namespace
}  // namespace eng::test
