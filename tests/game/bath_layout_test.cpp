// SPDX-License-Identifier: GPL-3.0-or-later
// What the bath builds at creation: the tools' arrival and the shampoo highlight, the soap
// bubbles' own sizes, the toy list's stacking, the toy's swim, and the names the runner dumps.
#include <set>

#include "bath_fixture.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/list_view.h"

namespace game::test {
namespace {

// Samples the tools on both sides of their arrival: at 1.5 s none is at its resting place yet, and
// 0.1 s later every one is exactly there.
TEST_F(BathFixture, ToolsArriveAfterOnePointSixSecondsWithOnlyTheShampooHighlighted) {
  start(1.5);
  // Indexed like `tools`: the first and last are at full opacity and the three between are dimmed
  // to 150. The same values must hold before and after the arrival, so moving in may not change
  // them.
  const uint8_t startOpacity[] = {255, 150, 150, 150, 255};
  for (int i = 0; i < bath_view::kToolCount; ++i) {
    EXPECT_NE(bath->tools[i]->position(), bath->tool_home[i]) << i;
    EXPECT_EQ(bath->tools[i]->opacity(), startOpacity[i]) << i;
  }
  wait(0.1);
  for (int i = 0; i < bath_view::kToolCount; ++i) {
    EXPECT_EQ(bath->tools[i]->position(), bath->tool_home[i]) << i;
    EXPECT_EQ(bath->tools[i]->opacity(), startOpacity[i]) << i;
  }
  EXPECT_EQ(bath->tool_bar->position(), eng::Vec2(384, 83));
  // The shampoo pulses with the bath's highlight factor; the others stand still.
  double widest = 0;
  // The scale is read once per frame over 40 frames and the largest kept. A frame may fall just
  // beside the peak of the pulse, hence the tolerance of 0.003 around 1.075.
  for (int f = 0; f < 40; ++f, frames(1)) widest = std::max(widest, bath->tools[0]->scaleX());
  EXPECT_NEAR(widest, 1.075, 0.003);
  for (int i = 1; i < bath_view::kToolCount; ++i) EXPECT_EQ(bath->tools[i]->numberOfRunningActions(), 0) << i;
  EXPECT_EQ(bath->bath_step, 0);
  EXPECT_EQ(bath->rub_count, 0);
}

// Checks the range within one bath, then builds a second one to show that the sizes are drawn anew
// each time and are not a fixed table.
TEST_F(BathFixture, EverySoapBubbleHasItsOwnSizeBetweenSixAndSevenTenths) {
  start(0);
  // Copied out of the bath, because the scene that owns the array is replaced further down.
  std::vector<float> first(std::begin(bath->soap_bubble_scale), std::end(bath->soap_bubble_scale));
  for (int i = 0; i < bath_view::kSoapBubbleCount; ++i) {
    EXPECT_GE(first[i], 0.6f);
    EXPECT_LE(first[i], 0.7f);
    EXPECT_FLOAT_EQ(bath->soap_bubbles[i]->scaleX(), first[i]);
    EXPECT_FALSE(bath->soap_bubbles[i]->isVisible());
  }
  // A few equal draws are tolerated; more than 30 different values still rule out a size shared by
  // all the bubbles.
  EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 30u);
  director.replaceScene(bath_view::createScene());
  frames(1);
  // Points `bath` at the new scene's view, since the old one must not be read after the
  // replacement. The view is expected as the scene's first child; with another type there, the
  // cast would give null.
  bath = dynamic_cast<bath_view*>(director.runningScene()->children().at(0));
  std::vector<float> second(std::begin(bath->soap_bubble_scale), std::end(bath->soap_bubble_scale));
  EXPECT_NE(first, second);
}

// Toy buttons are numbered from 1, and the number serves as index, tag and part of the picture's
// name alike.
TEST_F(BathFixture, ToyButtonsStackOneHeightApartInAListThatScrolls) {
  start(0);
  const eng::Size button = bath->toy_buttons[1]->contentSize();
  ASSERT_GT(button.height, 0);
  double y = button.height / 2;  // the first one's bottom edge on the content's
  for (int n = 1; n <= bath_view::kToyCount; ++n) {
    EXPECT_EQ(bath->toy_buttons[n]->tag(), n);
    EXPECT_EQ(bath->toy_buttons[n]->position(), eng::Vec2(60, y)) << n;
    EXPECT_EQ(bath->toy_buttons[n]->normalImageFile(), "panel_toy_" + std::to_string(n) + ".png");
    // The running height is cut to a whole number after each button. With a button 65 high the
    // centres would be 32.5, then 97 (from 97.5), then 162, so the half is lost only once and
    // later steps are exact.
    y = static_cast<int>(y + button.height);
  }
  // As wide as the tiles' right edges, and ten tiles high.
  EXPECT_EQ(bath->toy_list->contentSize(), eng::Size(60 + button.width / 2, 650));
  EXPECT_EQ(bath->toy_list->innerContainerSize().height, 10 * button.height);
  EXPECT_EQ(bath->toy_list->position(), eng::Vec2(-200, 246));  // off the left edge until opened
  EXPECT_EQ(bath->side_panel->position(), eng::Vec2(-195, 533));
}

// The waits add up: the checks fall at 0, 4, 6, 14 and 18 s. The toy is mirrored on reaching the
// far end at 6 s and turned back once home at 14 s, which is one full round.
TEST_F(BathFixture, TheFloatingToySwimsThereAndBackTurningAtTheFarEnd) {
  start(0);
  eng::Sprite* toy = bath->floating_toy;
  expectNear(toy->position(), eng::Vec2(208, 315));
  wait(4);
  expectNear(toy->position(), eng::Vec2(385, 280));
  EXPECT_FALSE(toy->isFlippedX());
  wait(2);
  expectNear(toy->position(), eng::Vec2(545, 328));
  EXPECT_TRUE(toy->isFlippedX());
  wait(8);
  expectNear(toy->position(), eng::Vec2(208, 315));
  EXPECT_FALSE(toy->isFlippedX());
  // 18 s is 4 s into the second round, so the place must match the one checked at 4 s.
  wait(4);
  expectNear(toy->position(), eng::Vec2(385, 280));  // and round again
}

TEST_F(BathFixture, TheBabyHidesTheBedtimeSlotsAndTheFirstHintPointsFromShampooToHead) {
  start(0);
  EXPECT_EQ(bath->baby->currentAnimation(), "Idle");
  EXPECT_EQ(bath->baby->position(), eng::Vec2(401, 180));
  EXPECT_DOUBLE_EQ(bath->baby->scaleX(), 0.8);
  for (const std::string slot :
       {"Dress/pacifier/1", "Dress/pacifier/10", "Dress/Toy/1", "Dress/Toy/10", "milk_mouth_dirt"}) {
    // The slot must exist before its colour is read; a renamed slot then stops the test with its
    // name. Hidden here means an alpha of 0, with the slot itself still in the skeleton.
    const eng::Slot* s = bath->baby->findSlot(slot);
    ASSERT_NE(s, nullptr) << slot;
    EXPECT_EQ(s->color.a, 0) << slot;
  }
  ASSERT_NE(bath_hint, nullptr);
  EXPECT_EQ(bath_hint->localZOrder(), 1000);
  EXPECT_EQ(bath_hint->hand->position(), eng::Vec2(86, 137));
  EXPECT_EQ(bath_hint->hand->rotation(), 90);
  wait(3.0);  // 2 s delay, then 1 s of slide
  expectNear(bath_hint->hand->position(), {398.98, 537.96});
}

// Steps one frame at a time, as the gaps between blinks are compared to the exact frame.
TEST_F(BathFixture, IdleBlinkComesBackEveryThreeOrFourSeconds) {
  start(0);
  std::vector<int> blinks;  // frames at which a new blink starts
  std::string before = bath->baby->currentAnimation();
  // 13 s are 780 frames, enough for the three blinks asked for below even at the longer gap: 240,
  // 480 and 720.
  for (int f = 1; f <= 60 * 13; ++f) {
    frames(1);
    const std::string now = bath->baby->currentAnimation();
    // Only the change into the blink counts, so one lasting several frames is recorded once.
    if (now == "Idle_EB" && before != "Idle_EB") blinks.push_back(f);
    before = now;
  }
  ASSERT_GE(blinks.size(), 3u);
  const int k = blinks[0];
  EXPECT_TRUE(k == 180 || k == 240) << k;
  // The gap may be 3 or 4 s from one bath to another, but within a bath every later gap must equal
  // the first.
  for (size_t i = 1; i < blinks.size(); ++i) EXPECT_EQ(blinks[i] - blinks[i - 1], k);
}

// Compares by inclusion: the dump may hold further names, but each one listed here must be there,
// array members with their index in brackets.
TEST_F(BathFixture, EveryMemberNodeCarriesItsNameForTheDump) {
  start(0);
  std::set<std::string> names;
  for (const eng::Json& line : director.dumpNamed({})) names.insert(line["name"].get<std::string>());
  std::vector<std::string> want = {"bath_view",
                                   "bath_bg",
                                   "baby",
                                   "tub",
                                   "back_water",
                                   "front_water",
                                   "tub_rim",
                                   "tool_bar",
                                   "shower_particle",
                                   "tool_done_particle",
                                   "star_particle",
                                   "floating_toy",
                                   "side_panel",
                                   "toy_list"};
  for (int i = 0; i < bath_view::kToolCount; ++i) want.push_back("tools[" + std::to_string(i) + "]");
  for (int i = 0; i < bath_view::kShampooBubbleCount; ++i) want.push_back("shampoo_bubbles[" + std::to_string(i) + "]");
  for (int i = 0; i < bath_view::kSoapBubbleCount; ++i) want.push_back("soap_bubbles[" + std::to_string(i) + "]");
  for (int i = 0; i < bath_view::kDropCount; ++i) want.push_back("drops[" + std::to_string(i) + "]");
  // Dirt and toy buttons count from 1 up to and including their count, unlike the arrays above,
  // which start at 0.
  for (int n = 1; n <= bath_view::kDirtCount; ++n) want.push_back("dirt[" + std::to_string(n) + "]");
  for (int n = 1; n <= bath_view::kToyCount; ++n) want.push_back("toy_buttons[" + std::to_string(n) + "]");
  for (const std::string& name : want) EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
}  // namespace game::test
