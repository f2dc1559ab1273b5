// SPDX-License-Identifier: GPL-3.0-or-later
// The completion flow: the panel opening by itself with a pulsing level button.
#include "panel_fixture.h"

namespace game::test {
namespace {

struct CompletionFixture : PanelFixture {
  void openPanel() {
    press(panel->settings_menu);
    wait(1.8);
    ASSERT_EQ(enabled(), (Enabled{true, true, true, true}));
  }
};

TEST_F(CompletionFixture, LevelCompleteOnAClosedPanelPulsesThenOpens) {
  start();
  panel->levelComplete();
  // For 1.5 s only the level button moves, pulsing under the settings button.
  double smallest = 1;
  for (int i = 0; i < 89; ++i) {
    frames(1);
    ASSERT_FALSE(panel->panel_open) << "frame " << i;
    ASSERT_TRUE(rowAt(stacked())) << "frame " << i;
    ASSERT_EQ(panel->settings_item->numberOfRunningActions(), 0) << "frame " << i;
    smallest = std::min(smallest, panel->level_item->scaleX());
  }
  EXPECT_NEAR(smallest, 0.9, 1e-3);  // reached at 0.3 s and again at 0.9 s
  frames(1);
  EXPECT_TRUE(panel->panel_open);
  EXPECT_EQ(enabled(), (Enabled{false, false, false, false}));
  wait(1.75);
  EXPECT_EQ(enabled(), (Enabled{false, false, false, false}));
  wait(0.1);
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true}));
  EXPECT_TRUE(rowAt(opened()));
  // The pulse goes on until the scene is replaced.
  wait(10.15);
  EXPECT_GT(panel->level_item->numberOfRunningActions(), 0);
  EXPECT_NEAR(panel->level_item->scaleX(), 0.9, 1e-3);
}

TEST_F(CompletionFixture, LevelCompleteOnAnOpenPanelRunsTheOpeningAgain) {
  start();
  openPanel();
  panel->levelComplete();
  wait(1.5);
  EXPECT_TRUE(panel->panel_open);
  EXPECT_GT(panel->settings_item->numberOfRunningActions(), 0);  // spins once more
  // No button of the panel can be used while it opens again; the row buttons hop in place.
  for (int i = 0; i < 107; ++i) {
    ASSERT_EQ(enabled(), (Enabled{false, false, false, false})) << "frame " << i;
    for (int b = 0; b < 3; ++b) {
      ASSERT_NEAR(row()[b].x, opened()[b].x, 1e-6) << "frame " << i;
      ASSERT_GE(row()[b].y, opened()[b].y - 1e-6) << "frame " << i;
      ASSERT_LE(row()[b].y, opened()[b].y + 15 + 1e-6) << "frame " << i;
    }
    frames(1);
  }
  EXPECT_TRUE(rowAt(opened()));
  frames(1);
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true}));
  press(panel->settings_menu);  // usable again: it closes the panel
  EXPECT_FALSE(panel->panel_open);
  EXPECT_EQ(taps(), 2u);
}

TEST_F(CompletionFixture, OpenSettingPannalOnAnOpenPanelOnlyStartsThePulse) {
  start();
  openPanel();
  panel->OpenSetting_Pannal();
  EXPECT_EQ(panel->settings_item->numberOfRunningActions(), 0);
  for (int i = 0; i < 120; ++i) {
    frames(1);
    ASSERT_EQ(enabled(), (Enabled{true, true, true, true})) << "frame " << i;
    ASSERT_TRUE(rowAt(opened())) << "frame " << i;
  }
  // The slow pulse: 0.9 at 1.0 s, back to 1 at 2.0 s.
  EXPECT_NEAR(panel->level_item->scaleX(), 1.0, 1e-3);
  wait(1.0);
  EXPECT_NEAR(panel->level_item->scaleX(), 0.9, 1e-3);
}

TEST_F(CompletionFixture, OpenSettingPannalOnAClosedPanelOpensAtOnce) {
  start();
  panel->OpenSetting_Pannal();
  EXPECT_TRUE(panel->panel_open);
  // Opened without locking the settings button first; only the row is off.
  EXPECT_EQ(enabled(), (Enabled{true, false, false, false}));
  EXPECT_GT(panel->settings_item->numberOfRunningActions(), 0);
  wait(1.8);
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true}));
  EXPECT_TRUE(rowAt(opened()));
  // The player can close it and open it again; the pulse goes on.
  press(panel->settings_menu);
  EXPECT_FALSE(panel->panel_open);
  wait(1.8);
  EXPECT_TRUE(rowAt(stacked()));
  EXPECT_GT(panel->level_item->numberOfRunningActions(), 0);
}

TEST_F(CompletionFixture, PulsingLevelButtonStillLeadsToTheSelection) {
  start();
  panel->OpenSetting_Pannal();
  wait(1.8);
  press(panel->level_menu);
  wait(0.2);
  EXPECT_EQ(events("scene", "name", "Level_Screen").size(), 1u);
}

}  // namespace
}  // namespace game::test
