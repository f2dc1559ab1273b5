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

TEST_F(SceneRegistry, FinishingOpensOnlyTheNextActivity) {
  struct Case {
    const char* finished;
    int opens;  // 0: none
  };
  const Case cases[] = {{"feeding", 2}, {"checkup", 3}, {"bath", 4}, {"bedtime", 0}, {"juice", 0}, {"nope", 0}};
  for (const Case& c : cases) {
    for (int n = 1; n <= kActivityCount; ++n) {
      islevelOpen[n] = false;
      store.setBool(levelKey(n), false);
    }
    openNextActivity(c.finished);
    for (int n = 1; n <= kActivityCount; ++n) {
      EXPECT_EQ(islevelOpen[n], n == c.opens) << c.finished << " " << n;
      EXPECT_EQ(store.getBool(levelKey(n)), n == c.opens) << c.finished << " " << n;
    }
  }
}

}  // namespace
}  // namespace game::test
