// SPDX-License-Identifier: GPL-3.0-or-later
// The checkup played in-process: each step's drag and target, letting go early, the clamps at
// the screen edges, the cream's 50 rubs, the rubbing sounds, the pauses between the steps, the
// towel over the drops and the end of the activity.
#include "checkup_fixture.h"
#include "engine/widgets/menu_item_image.h"
#include "game/app/game_audio.h"
#include "game/menus/setting_panel.h"

namespace game::test {
namespace {

using CheckupSteps = CheckupFixture;

TEST_F(CheckupSteps, PillLetGoShortOfTheMouthIsHiddenAndPutBack) {
  start();
  down(grip(checkup_view::kPill));
  EXPECT_EQ(logs("which_tool 0"), 1u);
  EXPECT_TRUE(view->pill->isVisible());
  EXPECT_EQ(view->pill->localZOrder(), 150);
  slide({300, 400});
  EXPECT_EQ(view->pill->position(), eng::Vec2(300, 450));     // 50 points above the finger
  EXPECT_EQ(view->tools[0]->position(), view->tool_home[0]);  // the box stays on the bar
  letGo();
  EXPECT_FALSE(view->pill->isVisible());
  EXPECT_EQ(view->pill->position(), eng::Vec2(56, 118));
  EXPECT_EQ(view->tools[0]->localZOrder(), 4);
  EXPECT_EQ(view->tools[0]->numberOfRunningActions(), 1);  // pulsing again
  EXPECT_EQ(effectsOf("eating.mp3"), 0u);

  // And again, all the way: the pill flies into the mouth and shrinks away.
  play(checkup_view::kPill);
  EXPECT_FALSE(view->tool_dragging);
  wait(1.4);
  EXPECT_EQ(view->pill->position(), eng::Vec2(395, 647));
  EXPECT_EQ(view->pill->scaleX(), 0);
  EXPECT_EQ(effectsOf("eating.mp3"), 1u);
  EXPECT_EQ(view->mom->currentAnimation(), "Eat");
  EXPECT_EQ(view->tools[0]->opacity(), 150);
  EXPECT_EQ(view->tools[1]->opacity(), 255);
}

// Each tool let go before its target: home, its bar picture, its z, pulsing, and the step can
// be done after all.
TEST_F(CheckupSteps, EveryToolLetGoEarlyGoesHomeAndTheStepCanBeRetried) {
  const char* inUse[] = {"checkup_panel_tool_1.png", "checkup_panel_tool_2.png", "creamIn_use.png",
                         "ultrasoundWire_use.png",   "stethoscope_use.png",      "no2_mask_up.png",
                         "towel_image.png"};
  start();
  for (int i = 0; i < checkup_view::kToolCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(waitForTool(i));
    eng::Sprite* tool = view->tools[i];
    const std::string barImage = tool->imageFile();
    down(grip(i));
    EXPECT_EQ(tool->localZOrder(), 100);
    EXPECT_EQ(tool->imageFile(), inUse[i]);
    slide(i == checkup_view::kMask ? eng::Vec2{200, 500} : kAside);
    EXPECT_TRUE(view->tool_dragging);
    letGo();
    EXPECT_FALSE(view->tool_dragging);
    EXPECT_EQ(tool->position(), view->tool_home[i]);
    EXPECT_EQ(tool->imageFile(), barImage);
    EXPECT_EQ(tool->localZOrder(), 4);
    EXPECT_EQ(tool->opacity(), 255);
    wait(0.5);
    EXPECT_NEAR(tool->scaleX(), 1.1, 1e-6);
    play(i);
    EXPECT_FALSE(view->tool_dragging) << "the step did not end";
    letGo();
  }
  EXPECT_EQ(view->wiped_drops, checkup_view::kDropCount);
}

struct ClampCase {
  int tool;
  double fingerX;
  double pictureX;
};

TEST_F(CheckupSteps, WireAndStethoscopeStopAtTheLeftEdgeAndTheMaskAtTheRight) {
  const ClampCase cases[] = {
      {checkup_view::kWire, 100, 451}, {checkup_view::kWire, 66, 417},         {checkup_view::kWire, 65, 417},
      {checkup_view::kWire, 5, 417},   {checkup_view::kStethoscope, 120, 471}, {checkup_view::kStethoscope, 20, 417},
      {checkup_view::kMask, 600, 259}, {checkup_view::kMask, 656, 315},        {checkup_view::kMask, 657, 315},
      {checkup_view::kMask, 760, 315},
  };
  start();
  int reached = 0;
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " finger x " << c.fingerX);
    if (c.tool != reached) {
      playTo(c.tool, reached);
      reached = c.tool;
    }
    const double y = c.tool == checkup_view::kMask ? 300 : 150;  // away from the targets
    down(grip(c.tool));
    move({c.fingerX, y});
    ASSERT_TRUE(view->tool_dragging);
    const double dy = c.tool == checkup_view::kMask ? -280 : 0;
    EXPECT_EQ(view->tools[c.tool]->position(), eng::Vec2(c.pictureX, y + dy));
    letGo();
  }
}

TEST_F(CheckupSteps, CreamNeedsFiftyRubsOverTheBellyAndNoneElsewhere) {
  start();
  playTo(checkup_view::kCream);
  down(grip(checkup_view::kCream));
  for (int k = 0; k < 30; ++k) move(kAside);
  EXPECT_EQ(view->cream_layer->opacity(), 0);
  EXPECT_GE(effectsOf("Cream_mask.mp3"), 1u);  // the sound plays wherever the cream rubs
  for (int k = 0; k < 49; ++k) move(kCreamOnBelly);
  EXPECT_EQ(view->cream_layer->opacity(), 245);
  EXPECT_TRUE(view->tool_dragging);
  EXPECT_EQ(logs("245 opacity"), 1u);
  move(kCreamOnBelly);
  EXPECT_EQ(logs("250 opacity"), 1u);
  EXPECT_FALSE(view->tool_dragging);
  EXPECT_EQ(view->tools[checkup_view::kCream]->position(), view->tool_home[checkup_view::kCream]);
  EXPECT_EQ(view->tools[checkup_view::kCream]->imageFile(), "checkup_panel_tool_3.png");
  EXPECT_EQ(view->tools[checkup_view::kWire]->opacity(), 255);
  // The cream shows fully, stays 2 s and fades away.
  wait(0.3);
  EXPECT_EQ(view->cream_layer->opacity(), 255);
  wait(4);
  EXPECT_EQ(view->cream_layer->opacity(), 0);
}

TEST_F(CheckupSteps, CreamSoundRestartsOnlyAfterItsLockAndStopsWhenTheFingerLifts) {
  start();
  playTo(checkup_view::kCream);
  down(grip(checkup_view::kCream));
  const double began = director.time();
  std::vector<double> starts;
  for (int k = 0; k < 150; ++k) {
    const size_t before = effectsOf("Cream_mask.mp3");
    move(kAside);
    if (effectsOf("Cream_mask.mp3") > before) starts.push_back(director.time() - began);
  }
  ASSERT_GE(starts.size(), 2u);
  EXPECT_NEAR(starts[1] - starts[0], 1.06, 1.5 / 60);
  const unsigned last = idsOf("Cream_mask.mp3").back();
  const size_t from = mark();
  letGo();
  const auto stops = since(from, "effect_stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0]["id"], last);
}

// The mask's hint silences the heartbeat only: a touch answered in the same frame keeps its sound.
TEST_F(CheckupSteps, TheMaskHintStopsTheHeartbeatAndNoSoundStartedWithIt) {
  start();
  view->heart_count();
  const unsigned heart = idsOf("heartbeat speeding.mp3").back();
  playSound("tap button.mp3");
  const size_t from = mark();
  view->oxygen_hint();
  EXPECT_TRUE(since(from, "effects_stop_all").empty());
  const auto stops = since(from, "effect_stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0]["id"], heart);
}

// Each step's operation switches touches off for its pause; the next tool can be taken only
// once they are back (the oxygen step keeps them on, but nothing is offered until the towel).
TEST_F(CheckupSteps, TouchesPauseAfterEachStep) {
  struct Pause {
    int tool;
    double seconds;
  };
  const Pause pauses[] = {
      {checkup_view::kPill, 3},  {checkup_view::kCuff, 5},        {checkup_view::kCream, 2},
      {checkup_view::kWire, 12}, {checkup_view::kStethoscope, 5}, {checkup_view::kMask, 0},
  };
  start();
  for (const Pause& p : pauses) {
    SCOPED_TRACE(p.tool);
    ASSERT_TRUE(waitForTool(p.tool));
    play(p.tool);
    const double done = director.time();
    if (p.seconds == 0) {
      EXPECT_TRUE(view->touch_listener->isEnabled());
    } else {
      EXPECT_FALSE(view->touch_listener->isEnabled());
      while (!view->touch_listener->isEnabled() && director.time() - done < 20) frames(1);
      EXPECT_NEAR(director.time() - done, p.seconds, 1.5 / 60);
    }
    letGo();
  }
}

struct HandOver {
  int from;      // the step just done
  int next;      // the tool offered next
  double after;  // seconds from the end of the step
};

TEST_F(CheckupSteps, EachStepOffersTheNextToolOnTime) {
  const HandOver handOvers[] = {
      {checkup_view::kPill, checkup_view::kCuff, 0},
      {checkup_view::kCuff, checkup_view::kCream, 3},
      {checkup_view::kCream, checkup_view::kWire, 0},
      {checkup_view::kWire, checkup_view::kStethoscope, 5},    // the wire's five moves
      {checkup_view::kStethoscope, checkup_view::kMask, 3.6},  // three rounds of the heart rate
      {checkup_view::kMask, checkup_view::kTowel, 5.4},        // the mask's sequence
  };
  start();
  for (const HandOver& h : handOvers) {
    SCOPED_TRACE(h.from);
    ASSERT_TRUE(waitForTool(h.from));
    play(h.from);
    const double done = director.time();
    while (view->tools[h.next]->opacity() != 255 && director.time() - done < 20) frames(1);
    EXPECT_NEAR(director.time() - done, h.after, 1.5 / 60);
    for (int i = 0; i < h.next; ++i) EXPECT_EQ(view->tools[i]->opacity(), 150) << "tool " << i;
    letGo();
  }
}

TEST_F(CheckupSteps, TheUltrasoundMonitorArrivesWhollyOnThePicture) {
  start();
  for (int tool : {checkup_view::kPill, checkup_view::kCuff, checkup_view::kCream, checkup_view::kWire}) {
    ASSERT_TRUE(waitForTool(tool));
    play(tool);
    if (tool != checkup_view::kWire) letGo();
  }
  wait(1.1);  // the monitor's slide
  const eng::Rect box = view->ultra_monitor->boundingBox();
  EXPECT_GE(box.minX(), 0);
  EXPECT_LE(box.maxX(), 768);
  EXPECT_GE(box.minY(), 0);
  EXPECT_LE(box.maxY(), 1024);
  letGo();
}

TEST_F(CheckupSteps, NothingCanBeTakenDuringTheOxygenSequence) {
  start();
  playTo(checkup_view::kMask);
  play(checkup_view::kMask);
  letGo();
  EXPECT_EQ(view->which_tool, checkup_view::kMask);
  EXPECT_EQ(visibleDrops(), checkup_view::kDropCount);
  wait(1);
  for (int i = 0; i < checkup_view::kToolCount; ++i) {
    SCOPED_TRACE(i);
    tap(grip(i));
    tap(view->tools[i]->position());
    EXPECT_FALSE(view->tool_dragging);
  }
  EXPECT_EQ(logs("which_tool 6"), 0u);
  wait(4.5);
  EXPECT_FALSE(view->face_mask->isVisible());
  EXPECT_EQ(view->tools[checkup_view::kTowel]->position(), view->tool_home[checkup_view::kTowel]);
  down(grip(checkup_view::kTowel));
  EXPECT_TRUE(view->tool_dragging);
  EXPECT_EQ(logs("which_tool 6"), 1u);
}

TEST_F(CheckupSteps, AWipedDropCountsOnceAndTheSeventhEndsTheCheckup) {
  start();
  playTo(checkup_view::kTowel);
  down(grip(checkup_view::kTowel));
  // Each move wipes the drops on the towel's way there too; none is counted twice.
  const auto wiped = [this] { return checkup_view::kDropCount - visibleDrops(); };
  for (int k = 0; k < 5; ++k) wipeOnly(0);
  EXPECT_EQ(view->wiped_drops, wiped());
  EXPECT_FALSE(view->drops[0]->isVisible());
  EXPECT_EQ(view->drops[0]->numberOfRunningActions(), 0);
  for (int d = 1; d < checkup_view::kDropCount && view->tool_dragging; ++d) {
    wipeOnly(d);
    wipeOnly(d);
    EXPECT_EQ(view->wiped_drops, wiped()) << d;
    if (wiped() == checkup_view::kDropCount) break;
    // Until the seventh, the checkup goes on.
    EXPECT_TRUE(view->tool_dragging) << d;
    EXPECT_TRUE(events("store_set").empty()) << d;
    EXPECT_FALSE(islevelOpen[3]) << d;
  }
  EXPECT_EQ(view->wiped_drops, 7);
  EXPECT_FALSE(view->tool_dragging);
  const auto sets = events("store_set");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]["key"], "islevel3");
  EXPECT_EQ(sets[0]["value"], true);
  EXPECT_TRUE(store.getBool("islevel3"));
  EXPECT_TRUE(islevelOpen[3]);
  EXPECT_EQ(view->tools[checkup_view::kTowel]->position(), kOutOfSight);
  EXPECT_EQ(view->tools[checkup_view::kTowel]->imageFile(), "sleping_view_Tissue_Box.png");
  EXPECT_EQ(view->tools[checkup_view::kTowel]->opacity(), 150);
  EXPECT_EQ(checkup_setting->level_item->numberOfRunningActions(), 1);  // the panel's call

  // The towel's sound stops with the finger; the stars come 2 s after the last drop.
  const unsigned rub = idsOf("towel RUB.mp3").back();
  const size_t from = mark();
  letGo();
  const auto stops = since(from, "effect_stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0]["id"], rub);
  wait(1.9);
  EXPECT_EQ(view->star_particle, nullptr);
  wait(0.1);
  ASSERT_NE(view->star_particle, nullptr);
  EXPECT_TRUE(view->star_particle->isEmitting());
  EXPECT_EQ(view->star_particle->file(), "fullscreen_star.plist");

  // Later rubs with the finger do nothing more.
  down(view->drops[3]->position());
  wipe(view->drops[3]);
  letGo();
  EXPECT_EQ(events("store_set").size(), 1u);
}

}  // namespace
}  // namespace game::test
