// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime scene as it is built, the tools arriving, and the night lamp that ends it with the
// overlay panel still drawn over the dark room.
#include <array>
#include <cstdlib>

#include "bedtime_fixture.h"
#include "engine/particles/particle_system.h"

namespace game::test {
namespace {

using Bedtime = BedtimeFixture;

TEST_F(Bedtime, BuildsTheRoomWithNothingWornAndTheListsOffScreen) {
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(issleepView);
  ASSERT_NE(sleeping_setting, nullptr);
  ASSERT_NE(sleeping_hint, nullptr);
  EXPECT_EQ(sleeping_setting->parent(), scene);
  EXPECT_EQ(sleeping_setting->localZOrder(), 1050);
  EXPECT_EQ(sleeping_hint->localZOrder(), 100);

  for (int k = 1; k <= sleeping_baby::kChoiceCount; ++k) {
    EXPECT_EQ(slotAlpha(sleeping_baby::filled(sleeping_baby::kPacifierSlotFormat, k)), 0) << k;
    EXPECT_EQ(slotAlpha(sleeping_baby::filled(sleeping_baby::kToySlotFormat, k)), 0) << k;
  }
  EXPECT_EQ(slotAlpha(sleeping_baby::kMilkMarkSlot), 0);
  EXPECT_EQ(scene->baby->currentAnimation(), "Idle");

  EXPECT_EQ(scene->pacifier_list->position(), eng::Vec2(-200, 315));
  EXPECT_EQ(scene->toy_list->position(), eng::Vec2(-200, 315));
  EXPECT_EQ(scene->milk_layer->scaleX(), 0);
  EXPECT_EQ(scene->night_overlay->opacity(), 0);
  EXPECT_FALSE(scene->star_particle->isEmitting());
  EXPECT_EQ(scene->star_particle->texture(), director.textures().get("starShadow.png"));
  EXPECT_FALSE(scene->feeding_bottle->isVisible());

  // Ten buttons a list, stacked upward from the first one's height, the first half a button
  // above the list's bottom edge.
  const double h = scene->pacifier_buttons[1]->contentSize().height;
  EXPECT_EQ(scene->pacifier_buttons[1]->position(), eng::Vec2(60, h / 2));
  EXPECT_EQ(scene->pacifier_buttons[10]->position(), eng::Vec2(60, h / 2 + 9 * std::floor(h)));
  EXPECT_EQ(scene->pacifier_list->innerContainerSize().height, h / 2 + 10 * std::floor(h));
  EXPECT_EQ(scene->toy_buttons[4]->tag(), 4);
}

TEST_F(Bedtime, ToolsCanBeTouchedOnlyOnceGrownAndOnlyTheMilkBottleIsActive) {
  wait(0.9);
  tap(scene->tool_home[0]);  // still at scale 0: nothing to touch
  EXPECT_EQ(logs("which_tool 0"), 0u);

  wait(1.6);
  for (int i = 1; i < sleeping_baby::kToolCount; ++i) {
    EXPECT_EQ(scene->tools[i]->opacity(), 150) << i;
    EXPECT_EQ(scene->tools[i]->scaleX(), 1) << i;
    EXPECT_EQ(scene->tools[i]->position(), scene->tool_home[i]) << i;
    tap(scene->tool_home[i]);  // dimmed tools ignore touches
  }
  EXPECT_TRUE(events("log").empty());
  EXPECT_EQ(scene->tools[0]->opacity(), 255);
  EXPECT_GT(scene->tools[0]->numberOfRunningActions(), 0);  // the pulse

  tap(scene->tool_home[0]);
  EXPECT_EQ(logs("which_tool 0"), 1u);
  EXPECT_EQ(effectsOf("tap button.mp3"), 1u);
}

TEST_F(Bedtime, TheLampPutsTheBabyToSleepAndTheOverlayPanelStaysAboveTheNight) {
  wait(2.5);
  const size_t storeWritesBefore = events("store_set").size();
  scene->check_opecatity(0, 4);  // the night step, as after the toy
  tap(scene->tool_home[4]);

  EXPECT_EQ(logs("which_tool 4"), 1u);
  EXPECT_EQ(scene->tools[4]->opacity(), 254);
  EXPECT_EQ(scene->tools[4]->imageFile(), "sleping_view_lamp_on.png");
  EXPECT_EQ(scene->blanket->imageFile(), "blanketOpen.png");
  EXPECT_EQ(scene->baby->currentAnimation(), "Sleep");
  EXPECT_TRUE(scene->star_particle->isEmitting());
  EXPECT_FALSE(scene->isScheduled("idel_baby"));

  wait(1.0);
  EXPECT_EQ(scene->night_overlay->opacity(), 255);
  tap(scene->tool_home[4]);  // used: no longer reacts
  EXPECT_EQ(logs("which_tool 4"), 1u);
  wait(2.0);
  EXPECT_TRUE(sleeping_setting->panel_open);
  EXPECT_GT(sleeping_setting->level_item->numberOfRunningActions(), 0);
  // The last activity's own key, the fifth, marks it done (this fixture has no store to write).
  EXPECT_EQ(events("store_set").size(), storeWritesBefore);
  EXPECT_TRUE(activityDone(4));
  EXPECT_EQ(isWhichLevel, 1);

  // The same frame drawn with and without the night (stars aside): the room darkens, the
  // panel does not.
  scene->star_particle->setVisible(false);
  auto pixel = [](const eng::Image& img, eng::Vec2 p) {
    const uint8_t* px = img.at(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
    return std::array<int, 3>{px[0], px[1], px[2]};
  };
  auto night = director.renderToImage(*director.runningScene(), 768, 1024);
  scene->night_overlay->setVisible(false);
  auto day = director.renderToImage(*director.runningScene(), 768, 1024);
  ASSERT_TRUE(night && day);
  const eng::Vec2 settings = BedtimeFixture::centreOf(sleeping_setting->settings_item);
  const eng::Vec2 wall{384, 900};
  const auto litPanel = pixel(*day, settings), darkPanel = pixel(*night, settings);
  for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(litPanel[c] - darkPanel[c]), 2) << c;
  const auto litWall = pixel(*day, wall), darkWall = pixel(*night, wall);
  EXPECT_LT(darkWall[0] + darkWall[1] + darkWall[2], litWall[0] + litWall[1] + litWall[2] - 60);
  // The lit lamp shines above the night: at night it is as bright as by day.
  const eng::Vec2 lamp = BedtimeFixture::centreOf(scene->tools[4]);
  const auto dayLamp = pixel(*day, lamp), nightLamp = pixel(*night, lamp);
  EXPECT_GE(nightLamp[0] + nightLamp[1] + nightLamp[2], dayLamp[0] + dayLamp[1] + dayLamp[2] - 30);
  ASSERT_NE(scene->lamp_light, nullptr);
  EXPECT_GT(scene->lamp_light->localZOrder(), scene->night_overlay->localZOrder());
  EXPECT_LT(scene->lamp_light->localZOrder(), sleeping_setting->localZOrder());
}

TEST_F(Bedtime, TheLampsHintHandIsWhollyOnTheScreen) {
  wait(2.5);
  scene->check_tool_toy();  // the night step, with its hint 2 s later
  wait(2.6);
  const eng::Sprite* hand = sleeping_hint->hand;
  ASSERT_GT(hand->opacity(), 0);
  const eng::Rect box = hand->boundingBox();  // the hint layer lies at the scene's origin
  EXPECT_GE(box.minX(), 0);
  EXPECT_LE(box.maxX(), 768);
  EXPECT_GE(box.minY(), 0);
  EXPECT_LE(box.maxY(), 1024);
}

}  // namespace
}  // namespace game::test
