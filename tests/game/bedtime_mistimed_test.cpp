// SPDX-License-Identifier: GPL-3.0-or-later
// Bedtime played the way a small child plays it: touches on the tool bar while the milk station
// covers it, a choice tapped on a list on its way out, a tissue faster than the bottle. Whatever
// the timing, the hand shows on screen, a used tool stays still, and the night falls once.
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bedtime_fixture.h"

namespace game::test {
namespace {

using BedtimeMistimed = BedtimeFixture;

// A table's row names its gtest case.
template <class Row>
std::string caseName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.id;
}

constexpr eng::Vec2 kBottleTool{158, 65};
constexpr eng::Vec2 kMouth{390, 530};

// --- the tool bar under the milk station ------------------------------------------------------

enum class Moment { Grown, Growing, SpoonStep, JugStep, Shaking, Shrinking };

struct StationPoke {
  const char* id;
  const char* name;
  Moment when;
  std::vector<eng::Vec2> path;  // one point: a tap; more: a drag along them
};

const StationPoke kStationPokes[] = {
    // The first touch itself, as soon as the bottle has grown and before the tools settle.
    {"AsSoonAsGrown", "the bottle tool as soon as it has grown", Moment::Grown, {}},
    {"Growing", "the bottle tool again while the station grows", Moment::Growing, {kBottleTool}},
    {"SpoonStep", "the bottle tool in the spoon step", Moment::SpoonStep, {kBottleTool}},
    {"SpoonStepDrag", "the bottle dragged to the baby in the spoon step", Moment::SpoonStep, {kBottleTool, kMouth}},
    {"BelowTheJug", "just below the jug", Moment::JugStep, {{150, 120}}},
    {"Shaking", "the bottle tool while the bottle is shaken", Moment::Shaking, {kBottleTool}},
    {"Shrinking", "the bottle to the baby while the station shrinks", Moment::Shrinking, {kBottleTool, kMouth}},
};

void PrintTo(const StationPoke& row, std::ostream* os) { *os << row.name; }

struct BedtimeStationPoke : BedtimeFixture, ::testing::WithParamInterface<StationPoke> {};

TEST_P(BedtimeStationPoke, TheToolBarUnderTheStationTakesNoTouchAndEveryHintStaysOnScreen) {
  const StationPoke& row = GetParam();
  SCOPED_TRACE(row.name);
  const auto poke = [&](Moment m) {
    if (row.when == m) drag(row.path, 30);
  };
  const eng::Size win = director.winSize();
  int handOff = 0, bottlePulsing = 0;
  const auto handOnScreen = [&] {
    const eng::Vec2 p = sleeping_hint->hand->position();
    if (sleeping_hint->hand->opacity() > 0 && (p.x < 0 || p.x > win.width || p.y < 0 || p.y > win.height)) ++handOff;
  };

  // The milk made with the poke at its moment; only the first touch of the bottle tool counts.
  wait(row.when == Moment::Grown ? 1.2 : 2.5);
  tap(kBottleTool);
  poke(Moment::Growing);
  waitChecking(1.2, handOnScreen);
  poke(Moment::SpoonStep);
  dropSpoon();
  waitChecking(6.5, handOnScreen);
  poke(Moment::JugStep);
  waitChecking(2.5, handOnScreen);
  dropJug();
  waitChecking(5.2, handOnScreen);
  dropCap();
  waitChecking(1.5, handOnScreen);
  poke(Moment::Shaking);
  waitChecking(3.6, handOnScreen);  // the station starts to shrink 5.0 s after the cap drop
  poke(Moment::Shrinking);
  waitChecking(1.0, handOnScreen);
  EXPECT_EQ(logs("which_tool 0"), 1u);
  EXPECT_EQ(scene->milk_layer->scaleX(), 0);
  EXPECT_EQ(scene->milk_ready, 1);
  EXPECT_NE(scene->baby->currentAnimation(), "Eat");
  EXPECT_EQ(scene->tools[0]->opacity(), 255);
  EXPECT_EQ(scene->tools[0]->position(), scene->tool_home[0]);

  // The feeding hint, alone, from the bottle tool to the mouth; the bottle runs its one pulse.
  bool handShown = false;
  int bottleActions = 0;  // frames with other than one action on the bottle tool
  waitChecking(2.0, [&] {
    handOnScreen();
    handShown = handShown || sleeping_hint->hand->opacity() > 0;
    if (scene->tools[0]->numberOfRunningActions() != 1) ++bottleActions;
  });
  EXPECT_TRUE(handShown);
  EXPECT_EQ(handOff, 0);
  EXPECT_EQ(bottleActions, 0);

  // Fed; through the wipe step the used bottle stays dimmed and still.
  feed();
  EXPECT_EQ(logs("which_tool 0"), 2u);
  waitChecking(3.0, [&] {
    if (scene->tools[0]->opacity() != 150 || scene->tools[0]->numberOfRunningActions() > 0) ++bottlePulsing;
  });
  EXPECT_EQ(bottlePulsing, 0);
  EXPECT_EQ(scene->tools[1]->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Table, BedtimeStationPoke, ::testing::ValuesIn(kStationPokes), caseName<StationPoke>);

// --- choices tapped at the edges of their steps ---------------------------------------------

struct ChoicePlay {
  const char* id;
  const char* name;
  // Played from the pacifier 8 just picked; ends with the lamp touched once it is active.
  void (*play)(BedtimeFixture& f, const std::function<void(double)>& wait);
  int pacifierShown, toyShown;
};

void tapToy(BedtimeFixture& f, int k) { f.tap(BedtimeFixture::centreOf(f.scene->toy_buttons[k])); }
void tapPacifier(BedtimeFixture& f, int k) { f.tap(BedtimeFixture::centreOf(f.scene->pacifier_buttons[k])); }

const ChoicePlay kChoicePlays[] = {
    {"SecondToyWhileTheListLeaves", "a second toy while the toy list slides out, then the lamp",
     [](BedtimeFixture& f, const std::function<void(double)>& wait) {
       wait(5.1);
       f.tap(f.scene->tool_home[3]);
       wait(0.5);
       tapToy(f, 5);
       wait(5.05);  // the lamp is active, the list on its way out
       ASSERT_GT(BedtimeFixture::centreOf(f.scene->toy_buttons[7]).x, 0);
       tapToy(f, 7);
       wait(1.0);
       f.tap(f.scene->tool_home[4]);
     },
     8, 5},
    {"PacifierWhileTheListLeaves", "another pacifier while the pacifier list slides out",
     [](BedtimeFixture& f, const std::function<void(double)>& wait) {
       wait(5.1);
       f.tap(f.scene->tool_home[3]);
       f.frames(3);
       ASSERT_GT(BedtimeFixture::centreOf(f.scene->pacifier_buttons[6]).x, 0);
       tapPacifier(f, 6);
       wait(1.0);
       tapToy(f, 5);
       wait(5.2);
       f.tap(f.scene->tool_home[4]);
     },
     8, 5},
    {"PacifierOnceTheToyIsActive", "another pacifier once the toy tool is active, then the toy tool",
     [](BedtimeFixture& f, const std::function<void(double)>& wait) {
       wait(5.2);
       tapPacifier(f, 6);  // the list is still shown: a new choice
       wait(0.3);
       f.tap(f.scene->tool_home[3]);
       wait(0.5);
       tapToy(f, 5);
       wait(5.2);
       f.tap(f.scene->tool_home[4]);
     },
     6, 5},
    {"SecondToyBeforeTheListLeaves", "a second toy before the list leaves",
     [](BedtimeFixture& f, const std::function<void(double)>& wait) {
       wait(5.1);
       f.tap(f.scene->tool_home[3]);
       wait(0.5);
       tapToy(f, 5);
       wait(3.0);
       tapToy(f, 7);
       wait(4.5);  // the first toy's 5 s are over: the list stays with the lamp still dimmed
       EXPECT_EQ(f.scene->toy_list->position(), eng::Vec2(4, 315));
       EXPECT_EQ(f.scene->tools[4]->opacity(), 150);
       wait(0.6);
       EXPECT_EQ(f.scene->tools[4]->opacity(), 255);
       f.tap(f.scene->tool_home[4]);
     },
     8, 7},
};

void PrintTo(const ChoicePlay& row, std::ostream* os) { *os << row.name; }

struct BedtimeChoicePlay : BedtimeFixture, ::testing::WithParamInterface<ChoicePlay> {};

TEST_P(BedtimeChoicePlay, AUsedToolStaysStillAndTheNightFallsOnce) {
  const ChoicePlay& row = GetParam();
  SCOPED_TRACE(row.name);
  // A tool is used from its first answered touch on: from then it is never active or moving.
  std::set<int> woken;
  const auto usedToolsStill = [&] {
    for (int i = 2; i < sleeping_baby::kToolCount; ++i) {
      const bool used = logs("which_tool " + std::to_string(i)) > 0;
      eng::Sprite* tool = scene->tools[i];
      if (used && (tool->opacity() == 255 || tool->numberOfRunningActions() > 0)) woken.insert(i);
    }
  };
  const auto wait = [&](double s) { waitChecking(s, usedToolsStill); };

  wait(2.5);
  scene->check_opecatity(0, 2);  // the pacifier step, as after the wipe
  tap(scene->tool_home[2]);
  wait(0.5);
  tapPacifier(*this, 8);
  row.play(*this, wait);
  wait(7.0);
  tap(scene->tool_home[4]);  // used: nothing
  wait(1.0);

  EXPECT_TRUE(woken.empty()) << *woken.begin();
  EXPECT_EQ(logs("which_tool 4"), 1u);
  EXPECT_EQ(scene->tools[4]->opacity(), 254);
  EXPECT_EQ(scene->baby->currentAnimation(), "Sleep");
  EXPECT_EQ(slotAlpha(sleeping_baby::filled(sleeping_baby::kPacifierSlotFormat, row.pacifierShown)), 1);
  EXPECT_EQ(slotAlpha(sleeping_baby::filled(sleeping_baby::kToySlotFormat, row.toyShown)), 1);
  EXPECT_EQ(scene->toy_list->position(), eng::Vec2(-200, 315));
  EXPECT_EQ(scene->pacifier_list->position(), eng::Vec2(-200, 315));
  EXPECT_EQ(sleeping_hint->hand->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BedtimeChoicePlay, ::testing::ValuesIn(kChoicePlays), caseName<ChoicePlay>);

// --- a tissue faster than the bottle -----------------------------------------------------

TEST_F(BedtimeMistimed, AMouthWipedBeforeTheBottleIsEmptyKeepsThePacifierHint) {
  makeMilk();
  drag({scene->tool_home[0], kMouth}, 30, [this] { return !scene->tool_dragging; });
  ASSERT_EQ(scene->tools[1]->opacity(), 255);

  // Straight to the mouth and back and forth over it, one move a frame: clean within 2 s.
  std::vector<eng::Vec2> path{scene->tool_home[1]};
  for (int i = 0; i < 30; ++i) path.push_back(i % 2 ? eng::Vec2{370, 495} : eng::Vec2{330, 495});
  drag(path, 2, [this] { return !scene->tool_dragging; });
  ASSERT_EQ(slotAlpha(sleeping_baby::kMilkMarkSlot), 0);
  ASSERT_TRUE(scene->feeding_bottle->isVisible());  // still drinking

  wait(2.5);  // the bottle is empty
  EXPECT_FALSE(scene->feeding_bottle->isVisible());
  EXPECT_EQ(sleeping_hint->hand->rotation(), 90);  // the tap on the pacifier tool, not the wipe
  EXPECT_GT(sleeping_hint->hand->numberOfRunningActions(), 0);
  EXPECT_EQ(scene->tools[2]->opacity(), 255);
}

}  // namespace
}  // namespace game::test
