// Bedtime played the way a small child plays it: touches on the tool bar while the milk station
// covers it, a choice tapped on a list on its way out, a tissue faster than the bottle. Whatever
// the timing, the hand shows on screen, a used tool stays still, and the night falls once.
#include <ostream>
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
    if (sleeping_hint->hand->opacity() > 0 && (p.x < 0 || p.x > win.width || p.y < 0 || p.y > win.height))
      ++handOff;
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

}  // namespace
}  // namespace game::test
