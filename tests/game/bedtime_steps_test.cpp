// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime steps after the milk: feeding, wiping the milk mark (41 moves), and the pacifier
// and toy choices with their hand-overs.
#include <string>
#include <vector>

#include "bedtime_fixture.h"

namespace game::test {
namespace {

using BedtimeSteps = BedtimeFixture;

constexpr const char* kRub = "towel RUB.mp3";

TEST_F(BedtimeSteps, FeedingShowsTheMilkMarkAndHandsOverToTheTissue) {
  makeMilk();
  ASSERT_EQ(scene->milk_ready, 1);
  ASSERT_EQ(scene->milk_layer->scaleX(), 0);

  drag({scene->tool_home[0], {390, 530}}, 30, [this] { return !scene->tool_dragging; });
  EXPECT_EQ(scene->baby->currentAnimation(), "Eat");
  EXPECT_EQ(scene->baby->queuedAnimation(), "Idle");
  EXPECT_TRUE(scene->feeding_bottle->isVisible());
  EXPECT_EQ(slotAlpha(sleeping_baby::kMilkMarkSlot), 1);
  EXPECT_EQ(scene->tools[0]->position(), scene->tool_home[0]);
  EXPECT_EQ(scene->tools[0]->opacity(), 150);
  EXPECT_EQ(scene->tools[1]->opacity(), 255);
  EXPECT_TRUE(scene->isScheduled("idel_baby"));  // drawn again

  wait(2.1);
  EXPECT_FALSE(scene->feeding_bottle->isVisible());
  EXPECT_EQ(scene->feeding_bottle->imageFile(), "milk_bottle_1.png");
  EXPECT_EQ(effectsOf("tool_particle.mp3"), 1u);
  // The bottle cannot be fed twice.
  drag({scene->tool_home[0], {390, 530}}, 20);
  EXPECT_EQ(logs("which_tool 0"), 2u);
}

TEST_F(BedtimeSteps, TheFortyFirstWipeCleansTheMouth) {
  makeMilk();
  feed();
  ASSERT_EQ(scene->tools[1]->opacity(), 255);

  // Rubbed about away from the mouth and let go: home, old z-order, the box picture again;
  // nothing wiped, but the rubbing sound plays from the first move, wherever the tissue is, and
  // restarts at most once every 0.79 s.
  bool towel = false;
  int moves = 0;
  bool rubOnFirstMove = false;
  drag({scene->tool_home[1], {600, 800}, {500, 700}, {600, 800}}, 40, [&] {
    if (++moves == 1) rubOnFirstMove = effectsOf(kRub) == 1;
    towel = towel || scene->tools[1]->imageFile() == "towel_image.png";
    return false;
  });
  EXPECT_TRUE(towel);
  EXPECT_EQ(scene->tools[1]->position(), scene->tool_home[1]);
  EXPECT_EQ(scene->tools[1]->localZOrder(), 2);
  EXPECT_EQ(scene->tools[1]->imageFile(), "sleping_view_Tissue_Box.png");
  EXPECT_EQ(scene->dirt_wiped, 0);
  const auto rubs = events("effect", "file", kRub);
  ASSERT_EQ(rubs.size(), 3u);  // 2 s of rubbing
  EXPECT_TRUE(rubOnFirstMove);
  for (size_t i = 1; i < rubs.size(); ++i)
    EXPECT_GE(rubs[i]["t"].get<double>() - rubs[i - 1]["t"].get<double>(), 0.79 - 1e-6);
  wait(1.0);

  // Back and forth over the mouth until it is clean.
  const auto wipes = [this] {
    std::vector<std::string> out;
    for (const auto& l : events("log"))
      if (l["text"].get<std::string>().find("set_opacity_dirt") != std::string::npos) out.push_back(l["text"]);
    return out;
  };
  float alphaAfter40 = -1;
  bool draggingAfter40 = false;
  std::vector<eng::Vec2> path{scene->tool_home[1]};
  for (int i = 0; i < 20; ++i) path.push_back(i % 2 ? eng::Vec2{370, 495} : eng::Vec2{330, 495});
  drag(path, 8, [&] {
    if (alphaAfter40 < 0 && wipes().size() == 40) {
      alphaAfter40 = slotAlpha(sleeping_baby::kMilkMarkSlot);
      draggingAfter40 = scene->tool_dragging;
    }
    return !scene->tool_dragging;
  });
  const auto done = wipes();
  ASSERT_EQ(done.size(), 41u);
  EXPECT_EQ(done.front(), "0.020000..........set_opacity_dirt");
  EXPECT_EQ(done.back(), "0.820000..........set_opacity_dirt");
  EXPECT_NEAR(alphaAfter40, 0.2, 1e-5);  // not yet below 0.2: still wiping
  EXPECT_TRUE(draggingAfter40);

  EXPECT_EQ(slotAlpha(sleeping_baby::kMilkMarkSlot), 0);
  EXPECT_FALSE(scene->tool_dragging);
  EXPECT_EQ(scene->tools[1]->imageFile(), "sleping_view_Tissue_Box.png");
  EXPECT_EQ(scene->tools[1]->position(), scene->tool_home[1]);
  EXPECT_EQ(scene->tools[2]->opacity(), 255);
}

TEST_F(BedtimeSteps, AnotherPacifierReplacesTheFirstAndPutsOffTheToy) {
  wait(2.5);
  scene->check_opecatity(0, 2);  // the pacifier step, as after the wipe
  tap(scene->tool_home[2]);
  wait(0.5);
  EXPECT_EQ(scene->pacifier_list->position(), eng::Vec2(4, 315));
  EXPECT_EQ(scene->thumb_panel->position(), eng::Vec2(76, 617));
  EXPECT_EQ(scene->tools[2]->opacity(), 150);

  const auto pacifier = [this](int k) {
    return slotAlpha(sleeping_baby::filled(sleeping_baby::kPacifierSlotFormat, k));
  };
  tap(centreOf(scene->pacifier_buttons[8]));
  EXPECT_EQ(logs("8 Button clicked ENDED"), 1u);
  EXPECT_EQ(pacifier(8), 1);
  wait(3.0);
  tap(centreOf(scene->pacifier_buttons[6]));
  EXPECT_EQ(pacifier(8), 0);
  EXPECT_EQ(pacifier(6), 1);
  wait(0.3);
  EXPECT_EQ(effectsOf("tool_particle.mp3"), 2u);

  // The toy tool becomes active 5 s after the last pick, not the first.
  wait(2.0);
  EXPECT_EQ(scene->tools[3]->opacity(), 150);
  wait(3.0);
  EXPECT_EQ(scene->tools[3]->opacity(), 255);

  // The toy list replaces the pacifier list; a toy in the baby's hand; both leave 5 s later
  // as the lamp becomes active.
  tap(scene->tool_home[3]);
  wait(0.5);
  EXPECT_EQ(scene->pacifier_list->position(), eng::Vec2(-200, 315));
  EXPECT_EQ(scene->toy_list->position(), eng::Vec2(4, 315));
  tap(centreOf(scene->toy_buttons[5]));
  EXPECT_EQ(slotAlpha(sleeping_baby::filled(sleeping_baby::kToySlotFormat, 5)), 1);
  EXPECT_EQ(pacifier(6), 1);
  wait(4.9);
  EXPECT_EQ(scene->tools[4]->opacity(), 150);
  wait(0.6);
  EXPECT_EQ(scene->tools[4]->opacity(), 255);
  EXPECT_EQ(scene->toy_list->position(), eng::Vec2(-200, 315));
  EXPECT_EQ(scene->thumb_panel->position(), eng::Vec2(-190, 617));
}

}  // namespace
}  // namespace game::test
