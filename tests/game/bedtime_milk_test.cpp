// SPDX-License-Identifier: GPL-3.0-or-later
// The milk station: pieces let go off the target go back, the pauses after the spoon and jug
// drops, the cap becoming pickable when the bottle is full, and the milk bottle tool touched
// before the milk is made.
#include <algorithm>

#include "bedtime_fixture.h"

namespace game::test {
namespace {

using BedtimeMilk = BedtimeFixture;

// Drags a piece from `from` to a place far from the target and lets it go; returns the highest
// z-order the piece had on the way.
int missWith(BedtimeFixture& f, eng::Node* piece, eng::Vec2 from, eng::Vec2 to) {
  int highest = piece->localZOrder();
  f.drag({from, to}, 20, [&] {
    highest = std::max(highest, piece->localZOrder());
    return false;
  });
  return highest;
}

TEST_F(BedtimeMilk, PiecesLetGoOffTheTargetGoBackAndDropsPauseTheTouches) {
  openStation();
  EXPECT_EQ(scene->milk_layer->scaleX(), 1);

  // The spoon: lifted while dragged, back to its place and z-order when let go elsewhere.
  EXPECT_EQ(missWith(*this, scene->spoon, {633, 151}, {600, 700}), 1000);
  EXPECT_EQ(scene->spoon->position(), eng::Vec2(633, 151));
  EXPECT_EQ(scene->spoon->localZOrder(), 2);
  EXPECT_EQ(scene->spoon->opacity(), 255);
  EXPECT_FALSE(scene->milk_dragging);

  dropSpoon();
  EXPECT_EQ(scene->spoon->imageFile(), "Spooan_with_powder.png");
  EXPECT_FALSE(touchesOn());
  const size_t bottleTouches = logs("which_tool 0");
  wait(4.8);
  tap(scene->tool_home[0]);  // touches are still off
  EXPECT_EQ(logs("which_tool 0"), bottleTouches);
  wait(0.2);
  EXPECT_TRUE(touchesOn());
  EXPECT_EQ(effectsOf("powder pour 2.mp3"), 1u);

  // The jug slides in 5 s after the drop and parks beside the bottle, where it goes back to.
  wait(1.2);
  EXPECT_EQ(scene->jug->position(), eng::Vec2(138, 234));
  EXPECT_EQ(scene->bottle_powder->percentage(), 100);
  EXPECT_EQ(scene->spoon->opacity(), 0);
  EXPECT_EQ(missWith(*this, scene->jug, {138, 234}, {600, 800}), 1000);
  EXPECT_EQ(scene->jug->position(), eng::Vec2(138, 234));
  EXPECT_EQ(scene->jug->localZOrder(), 1);

  // The bottle is full 0.12 s + 2.4 s after the jug drop, but touches only come back at 5 s:
  // the cap is offered (pickable, pulsing, pointed at) only then.
  dropJug();
  EXPECT_FALSE(touchesOn());
  int offeredEarly = 0;  // frames with the cap pickable, pulsing or pointed at
  waitChecking(4.8, [&] {
    const bool offered = scene->bottle_cap->opacity() == 255 || scene->bottle_cap->numberOfRunningActions() > 0 ||
                         sleeping_hint->hand->opacity() > 0;
    if (offered && !touchesOn()) ++offeredEarly;
  });
  EXPECT_EQ(offeredEarly, 0);
  EXPECT_EQ(scene->bottle_water->percentage(), 100);
  EXPECT_FALSE(touchesOn());
  wait(0.2);
  EXPECT_TRUE(touchesOn());
  EXPECT_EQ(scene->bottle_cap->opacity(), 255);
  EXPECT_GT(scene->bottle_cap->numberOfRunningActions(), 0);
  wait(0.3);
  EXPECT_GT(sleeping_hint->hand->opacity(), 0);

  EXPECT_EQ(missWith(*this, scene->bottle_cap, {631, 264}, {200, 800}), 1000);
  EXPECT_EQ(scene->bottle_cap->position(), eng::Vec2(319, 161));
  EXPECT_EQ(scene->bottle_cap->localZOrder(), 1);

  // On the neck of the bottle; touches stay on through the shaking; the milk 3 s later.
  dropCap();
  EXPECT_EQ(scene->bottle_cap->position(), eng::Vec2(84, 260));
  EXPECT_EQ(scene->bottle_cap->localZOrder(), 10);
  EXPECT_TRUE(touchesOn());
  wait(2.8);
  EXPECT_EQ(scene->milk_ready, 0);
  wait(0.2);
  EXPECT_EQ(scene->milk_ready, 1);
  EXPECT_EQ(scene->bottle_water->imageFile(), "sleep_view_jug_milk.png");
  EXPECT_EQ(scene->bottle_powder->opacity(), 0);
  wait(2.6);
  EXPECT_EQ(scene->milk_layer->scaleX(), 0);
}

// Where the hint hand's slide goes farthest from `from`, watched for 3 s.
eng::Vec2 hintEnd(BedtimeFixture& f, eng::Vec2 from) {
  eng::Vec2 end = from;
  f.waitChecking(3, [&] {
    const eng::Sprite* hand = sleeping_hint->hand;
    if (!hand->isVisible() || hand->opacity() == 0) return;
    const eng::Vec2 at = sleeping_hint->convertToWorldSpace(hand->position());
    if ((at - from).length() > (end - from).length()) end = at;
  });
  return end;
}

// Followed as they are shown, the jug's and the cap's hints do their step: the piece taken
// where the hand's slide starts and let go where it goes farthest.
TEST_F(BedtimeMilk, TheJugAndTheCapDoTheirStepWhereTheirHintsSlideTo) {
  openStation();
  dropSpoon();
  wait(6.5);
  const eng::Vec2 jugHome = scene->jug->position();
  const eng::Vec2 jugEnd = hintEnd(*this, jugHome);
  ASSERT_GT((jugEnd - jugHome).length(), 100);
  drag({jugHome, jugEnd}, 30, [this] { return scene->jug->imageFile() != "jug_milk.png"; });
  EXPECT_NE(scene->jug->imageFile(), "jug_milk.png");
  wait(5.2);
  EXPECT_EQ(scene->bottle_water->percentage(), 100);

  const eng::Vec2 capFrom{635, 226};  // the cap's slide starts on the cap
  const eng::Vec2 capEnd = hintEnd(*this, capFrom);
  ASSERT_GT((capEnd - capFrom).length(), 100);
  drag({capFrom, capEnd}, 30, [this] { return scene->bottle_cap->opacity() == 254; });
  EXPECT_EQ(scene->bottle_cap->opacity(), 254);
}

TEST_F(BedtimeMilk, TheBottleToolIsCoveredByTheOpenStation) {
  openStation();
  tap(scene->tool_home[0]);
  EXPECT_EQ(logs("which_tool 0"), 1u);
  wait(1.0);
  EXPECT_EQ(scene->milk_layer->scaleX(), 1);
  EXPECT_GT(sleeping_hint->hand->numberOfRunningActions(), 0);  // the spoon hint goes on
  EXPECT_GT(scene->spoon->numberOfRunningActions(), 0);

  // Nor can it be dragged to the baby.
  drag({scene->tool_home[0], {390, 530}}, 20);
  EXPECT_EQ(scene->tools[0]->position(), scene->tool_home[0]);
  EXPECT_FALSE(scene->tool_dragging);
  EXPECT_FALSE(scene->feeding_bottle->isVisible());
  EXPECT_NE(scene->baby->currentAnimation(), "Eat");
  EXPECT_EQ(scene->milk_ready, 0);
}

}  // namespace
}  // namespace game::test
