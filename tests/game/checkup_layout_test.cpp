// SPDX-License-Identifier: GPL-3.0-or-later
// The checkup scene as it is built: what stands where at the start, which tool is offered and
// when, and the pictures that wait off screen for their steps.
#include "checkup_fixture.h"

namespace game::test {
namespace {

using CheckupLayout = CheckupFixture;

TEST_F(CheckupLayout, OnlyThePillBoxIsOfferedAndItPulsesFrom1_1s) {
  start(0);
  ASSERT_EQ(view->tools.size(), static_cast<size_t>(checkup_view::kToolCount));
  frames(1);
  for (int i = 1; i < checkup_view::kToolCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view->tools[i]->scaleX(), 0);  // nothing to touch before the bar fills
    EXPECT_EQ(view->tools[i]->opacity(), 150);
  }
  EXPECT_EQ(view->tools[0]->opacity(), 255);

  wait(0.9);
  for (int i = 1; i < checkup_view::kToolCount; ++i) EXPECT_EQ(view->tools[i]->scaleX(), 0) << i;
  // From 1.1 s the pill box's only action is the highlight's pulse, to 1.1 and back.
  wait(0.3);
  EXPECT_EQ(view->tools[0]->numberOfRunningActions(), 1);
  EXPECT_EQ(view->tools[0]->opacity(), 255);
  double low = 2, high = 0;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    low = std::min(low, view->tools[0]->scaleX());
    high = std::max(high, view->tools[0]->scaleX());
  }
  EXPECT_NEAR(high, 1.1, 1e-6);
  EXPECT_NEAR(low, 1.0, 1e-6);

  wait(0.7);  // tool i has grown in by 1 + 0.3·i s; still every other tool is dimmed
  for (int i = 1; i < checkup_view::kToolCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view->tools[i]->scaleX(), 1);
    EXPECT_EQ(view->tools[i]->opacity(), 150);
    EXPECT_EQ(view->tools[i]->numberOfRunningActions(), 0);
  }
  // A touch on a dimmed tool takes nothing.
  down(grip(checkup_view::kCuff));
  EXPECT_FALSE(view->tool_dragging);
  EXPECT_EQ(logs("which_tool 1"), 0u);
}

TEST_F(CheckupLayout, TheTowelWaitsOutOfSightWhileTheTissueBoxStandsAtItsHome) {
  start(3);
  EXPECT_EQ(view->tools[checkup_view::kTowel]->position(), kOutOfSight);
  EXPECT_EQ(view->tissue_box->position(), view->tool_home[checkup_view::kTowel]);
  EXPECT_TRUE(view->tissue_box->isVisible());
  down(view->tool_home[checkup_view::kTowel]);
  EXPECT_FALSE(view->tool_dragging);
}

TEST_F(CheckupLayout, StepPicturesWaitHiddenOrOffScreen) {
  start(3);
  const eng::Rect screen{0, 0, 768, 1024};
  // Off screen: the monitor to the right, the congratulation picture above, the big
  // stethoscope to the left.
  for (eng::Sprite* away : {view->ultra_monitor, view->congo_popup, view->big_stethoscope}) {
    SCOPED_TRACE(away->name());
    EXPECT_FALSE(away->boundingBox().intersectsRect(screen));
  }
  for (eng::Sprite* hidden : {view->pill, view->pressure_screen, view->face_mask}) {
    SCOPED_TRACE(hidden->name());
    EXPECT_FALSE(hidden->isVisible());
  }
  EXPECT_EQ(view->cream_layer->opacity(), 0);
  EXPECT_EQ(view->ultra_baby->opacity(), 0);
  EXPECT_EQ(view->heart_icon->scaleX(), 0);
  EXPECT_EQ(visibleDrops(), 0);
  // The probe is only a box: drawn behind the background, which covers the whole screen.
  EXPECT_LT(view->probe->localZOrder(), 0);
  EXPECT_TRUE(view->checkup_bg->boundingBox().intersectsRect(view->probe->boundingBox()));
  EXPECT_EQ(view->star_particle, nullptr);
}

TEST_F(CheckupLayout, ThePanelIsDrawnAboveTheHandHint) {
  start(0);
  ASSERT_NE(checkup_hint, nullptr);
  ASSERT_NE(checkup_setting, nullptr);
  EXPECT_TRUE(ischeckViews);
  auto kids = view->children();
  const auto at = [&](const eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  EXPECT_GT(at(checkup_setting), at(checkup_hint));
  EXPECT_EQ(view->name(), "checkup_view");
}

TEST_F(CheckupLayout, MomIdlesEveryFourOrFiveSeconds) {
  start(0);
  EXPECT_EQ(view->mom->currentAnimation(), "Idel");
  // Over 60 s, the idle cycle plays a one-shot row 12 to 15 times: track 0 changes then.
  int changes = 0;
  std::string last = view->mom->currentAnimation() + "|" + view->mom->queuedAnimation();
  for (int f = 0; f < 60 * 60; ++f) {
    frames(1);
    const std::string now = view->mom->currentAnimation() + "|" + view->mom->queuedAnimation();
    if (now != last && !view->mom->queuedAnimation().empty()) ++changes;
    last = now;
  }
  EXPECT_GE(changes, 12);
  EXPECT_LE(changes, 15);
}

}  // namespace
}  // namespace game::test
