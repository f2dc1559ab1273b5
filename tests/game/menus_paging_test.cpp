// SPDX-License-Identifier: GPL-3.0-or-later
// The selection screen under quick and mistimed taps, in-process and checked frame by frame:
// whatever the order and speed of arrow and icon taps, no two icons show at once, a tap opens
// the icon that shows (or nothing while the old one is leaving), and at rest exactly one icon
// shows, the one a tap opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_world.h"
#include "engine/scene/sprite.h"
#include "game/menus/level_screen.h"

namespace game::test {
namespace {

enum class Tap { Next, Prev, Icon };

struct Step {
  double after;  // seconds after the previous step
  Tap tap;
};

constexpr eng::Vec2 kNextPoint{723, 512}, kPrevPoint{45, 512}, kIconPoint{384, 550};
constexpr const char* kActivityScenes[] = {"", "food_view", "checkup_view", "bath_view", "sleeping_baby"};

struct SelectionWorld {
  GameWorld world;
  Level_Screen* screen = nullptr;
  double twoShownAt = -1;  // the first time two icons showed at once, if they did

  explicit SelectionWorld(const std::string& dataDir, int startLevel) : world(dataDir) {
    world.launch();
    isWhichLevel = startLevel;
    world.director.replaceScene(Level_Screen::createScene());
    world.frames(1);
    screen = static_cast<Level_Screen*>(world.director.runningScene()->childByName("Level_Screen"));
    world.wait(1.0);  // the arrows are in and input is on
  }

  // The icons drawn at a size above nothing; the screen stays on its own until an icon opens.
  std::vector<int> showing() const {
    std::vector<int> out;
    for (int n = 1; n <= kActivityCount; ++n)
      if (screen->icon(n)->scaleX() != 0) out.push_back(n);
    return out;
  }
  // Activities opened so far.
  std::vector<std::string> opened() const {
    std::vector<std::string> out;
    for (const eng::Json& line : world.events("scene"))
      if (line["name"] != "main_screen" && line["name"] != "Level_Screen") out.push_back(line["name"]);
    return out;
  }
  bool left() const { return !opened().empty(); }
  // One frame, then the one-icon rule.
  void frame() {
    world.frames(1);
    if (twoShownAt < 0 && !left() && showing().size() > 1) twoShownAt = world.director.frame() / 60.0;
  }
  void advance(double seconds) {
    for (long i = std::lround(seconds * 60); i > 0; --i) frame();
  }
  void tap(eng::Vec2 p) {
    world.director.queueTouch(eng::TouchPhase::Began, p);
    frame();
    world.director.queueTouch(eng::TouchPhase::Ended, p);
    frame();
  }
};

TEST(SelectionPaging, QuickAndMistimedTapsNeverShowAnIconOtherThanTheOneATapOpens) {
  struct Case {
    const char* what;
    int start;
    std::vector<Step> steps;
    int rest;  // the activity shown at rest
  };
  const Case cases[] = {
      {"next then prev while the first icon shrinks", 1, {{0, Tap::Next}, {0.2, Tap::Prev}}, 1},
      {"next then prev just before the swap", 1, {{0, Tap::Next}, {0.45, Tap::Prev}}, 1},
      {"next then prev while the second icon grows", 1, {{0, Tap::Next}, {0.6, Tap::Prev}}, 1},
      {"next, next as soon as the arrow is free", 1, {{0, Tap::Next}, {0.9, Tap::Next}}, 3},
      {"prev, next, next", 2, {{0, Tap::Prev}, {0.1, Tap::Next}, {0.9, Tap::Next}}, 3},
      {"next, prev, next", 2, {{0, Tap::Next}, {0.3, Tap::Prev}, {0.6, Tap::Next}}, 3},
      {"prev then next on the last pages", 4, {{0, Tap::Prev}, {0.2, Tap::Next}}, 4},
      {"the icon tapped while the old one leaves", 1, {{0, Tap::Next}, {0.3, Tap::Icon}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionWorld s(freshDir(std::to_string(&c - cases)), c.start);
    for (const Step& step : c.steps) {
      s.advance(step.after);
      s.tap(step.tap == Tap::Next ? kNextPoint : step.tap == Tap::Prev ? kPrevPoint : kIconPoint);
    }
    ASSERT_TRUE(s.opened().empty());  // a leaving icon opens nothing
    s.advance(2.0);
    EXPECT_LT(s.twoShownAt, 0) << "two icons showed at t " << s.twoShownAt;
    EXPECT_EQ(s.showing(), std::vector<int>{c.rest});
    EXPECT_EQ(isWhichLevel, c.rest);
    EXPECT_DOUBLE_EQ(s.screen->icon(c.rest)->scaleX(), 1.0);
    s.tap(kIconPoint);
    s.advance(0.6);
    EXPECT_EQ(s.opened(), std::vector<std::string>{kActivityScenes[c.rest]});
  }
}

TEST(SelectionPaging, TheIconTappedWhileItGrowsOpensThatIcon) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int opens;
  };
  const Case cases[] = {
      {"the new icon half grown", {{0, Tap::Next}, {0.7, Tap::Icon}}, 2},
      {"back to the first icon while it grows again", {{0, Tap::Next}, {0.2, Tap::Prev}, {0.3, Tap::Icon}}, 1},
      {"paged back while the second grew, then tapped", {{0, Tap::Next}, {0.6, Tap::Prev}, {0.8, Tap::Icon}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionWorld s(freshDir(std::to_string(&c - cases)), 1);
    std::vector<int> shownAtTap;
    for (const Step& step : c.steps) {
      s.advance(step.after);
      if (step.tap == Tap::Icon) shownAtTap = s.showing();
      s.tap(step.tap == Tap::Next ? kNextPoint : step.tap == Tap::Prev ? kPrevPoint : kIconPoint);
    }
    EXPECT_LT(s.twoShownAt, 0) << "two icons showed at t " << s.twoShownAt;
    EXPECT_EQ(shownAtTap, std::vector<int>{c.opens});
    s.advance(0.6);
    EXPECT_EQ(s.opened(), std::vector<std::string>{kActivityScenes[c.opens]});
  }
}

}  // namespace
}  // namespace game::test
