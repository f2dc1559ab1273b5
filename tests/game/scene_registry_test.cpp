// SPDX-License-Identifier: GPL-3.0-or-later
// The scene registry: each number and name makes its own activity's scene, nothing else makes
// one, and a finished activity opens exactly the one after it on the selection screen.
#include <gtest/gtest.h>

#include <string>

#include "game/app/globals.h"
#include "game/app/scene_registry.h"
#include "scene_fixture.h"

namespace game::test {
namespace {

using SceneRegistry = SceneFixture;

TEST_F(SceneRegistry, NumbersAndNamesMakeTheirOwnScene) {
  struct Case {
    int number;
    const char* name;
    const char* scene;  // its trace name
  };
  const Case cases[] = {
      {1, "feeding", "food_view"}, {2, "checkup", "checkup_view"}, {3, "bath", "bath_view"},
      {4, "bedtime", "sleeping_baby"}, {0, "juice", "juice_popup"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<eng::Scene> byName = createActivityScene(c.name);
    ASSERT_NE(byName, nullptr) << c.name;
    EXPECT_EQ(byName->traceName(), c.scene) << c.name;
    if (c.number > 0) {
      std::unique_ptr<eng::Scene> byNumber = createActivityScene(c.number);
      ASSERT_NE(byNumber, nullptr) << c.number;
      EXPECT_EQ(byNumber->traceName(), c.scene) << c.number;
    }
  }
  // The juice is a side scene: no number opens it, and unknown ones open nothing.
  for (int number : {0, -1, kActivityCount + 1}) EXPECT_EQ(createActivityScene(number), nullptr) << number;
  EXPECT_EQ(createActivityScene("Juice"), nullptr);
  EXPECT_EQ(createActivityScene(""), nullptr);
}

// Finishing an activity writes the key after its own (bedtime's is the fifth), which is what
// marks it done, and the selection screen then shows the next activity (after bedtime, the
// first again); a side scene or an unknown name changes nothing.
TEST_F(SceneRegistry, FinishingMarksTheActivityDoneAndShowsTheNext) {
  struct Case {
    const char* finished;
    int opens;  // the key written; 0: none
    int shows;  // isWhichLevel after it
  };
  const Case cases[] = {{"feeding", 2, 2}, {"checkup", 3, 3}, {"bath", 4, 4},
                        {"bedtime", 5, 1}, {"juice", 0, 3},   {"nope", 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finished);
    for (int n = 1; n <= kCompletionKeys; ++n) {
      islevelOpen[n] = false;
      store.setBool(levelKey(n), false);
    }
    isWhichLevel = 3;
    openNextActivity(c.finished);
    for (int n = 1; n <= kCompletionKeys; ++n) {
      EXPECT_EQ(islevelOpen[n], n == c.opens) << n;
      EXPECT_EQ(store.getBool(levelKey(n)), n == c.opens) << n;
    }
    for (int n = 1; n <= kActivityCount; ++n) EXPECT_EQ(activityDone(n), n + 1 == c.opens) << n;
    EXPECT_EQ(isWhichLevel, c.shows);
  }
}

}  // namespace
}  // namespace game::test
