// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay panel under quick and mistimed touches: double taps on the settings button, taps
// during the open and close slides, and the automatic opening at the end of an activity racing
// a tap. Whatever the order, the row buttons only ever travel between their home and open
// points, and the panel comes to rest open or closed with the buttons and locks to match.
#include <cmath>
#include <vector>

#include "panel_fixture.h"

namespace game::test {
namespace {

enum class Op {
  Settings,       // a tap on the settings button
  SettingsTwice,  // two taps on it within one frame
  LevelComplete,  // the activity is finished (checkup, bath, bedtime)
  OpenPannal,     // the activity is finished (feeding)
};

struct Step {
  double after;  // seconds after the previous step
  Op op;
};

struct RaceFixture : PanelFixture {
  // The first frame at which a row button left the strip between its home and open points (a
  // jump taken over in the air may hop up to twice the jump height); -1 while none has.
  double strayAt = -1;

  void frame() {
    frames(1);
    const std::array<eng::Vec2, 3> r = row();
    for (int b = 0; b < 3; ++b) {
      const bool inStrip = r[b].x >= panel->stack_point.x - 1e-6 && r[b].x <= opened()[b].x + 1e-6 &&
                           r[b].y >= panel->stack_point.y - 1e-6 && r[b].y <= panel->stack_point.y + 2 * 15 + 1e-6;
      if (!inStrip && strayAt < 0) strayAt = director.frame() / 60.0;
    }
  }
  void advance(double seconds) {
    for (long i = std::lround(seconds * 60); i > 0; --i) frame();
  }
  void run(Op op) {
    const eng::Vec2 p = onScreen(panel->settings_menu);
    switch (op) {
      case Op::Settings:
        director.queueTouch(eng::TouchPhase::Began, p);
        frame();
        director.queueTouch(eng::TouchPhase::Ended, p);
        frame();
        break;
      case Op::SettingsTwice:
        for (int i = 0; i < 2; ++i) {
          director.queueTouch(eng::TouchPhase::Began, p);
          director.queueTouch(eng::TouchPhase::Ended, p);
        }
        frame();
        break;
      case Op::LevelComplete: panel->levelComplete(); break;
      case Op::OpenPannal: panel->OpenSetting_Pannal(); break;
    }
  }
};

TEST_F(RaceFixture, TheRowSettlesAtItsHomeOrOpenPointsWhateverTheOrderOfTaps) {
  struct Case {
    const char* what;
    bool openFirst;
    std::vector<Step> steps;
    bool endsOpen;
  };
  const Case cases[] = {
      {"opened by a tap in the wait before the automatic opening",
       false,
       {{0, Op::LevelComplete}, {0.5, Op::Settings}},
       true},
      {"opened by a tap just before the automatic opening", false, {{0, Op::LevelComplete}, {1.3, Op::Settings}}, true},
      {"closed by a tap in the wait before the automatic opening",
       true,
       {{0, Op::LevelComplete}, {0.5, Op::Settings}},
       true},
      {"closed by a tap just before the automatic opening", true, {{0, Op::LevelComplete}, {1.3, Op::Settings}}, true},
      {"finished while a tap's opening runs", false, {{0, Op::Settings}, {0.1, Op::LevelComplete}}, true},
      {"finished while a tap's closing runs", true, {{0, Op::Settings}, {0.2, Op::LevelComplete}}, true},
      {"finished twice", false, {{0, Op::LevelComplete}, {0.7, Op::LevelComplete}}, true},
      {"closed by a tap while the feeding's opening runs", false, {{0, Op::OpenPannal}, {0.75, Op::Settings}}, false},
      {"closed by a tap late in the feeding's opening", false, {{0, Op::OpenPannal}, {1.4, Op::Settings}}, false},
      {"feeding finished while a tap's closing runs", true, {{0, Op::Settings}, {0.8, Op::OpenPannal}}, true},
      {"double tap", false, {{0, Op::Settings}, {0, Op::Settings}}, true},
      {"double tap on an open panel", true, {{0, Op::Settings}, {0.05, Op::Settings}}, false},
      {"double tap within one frame", false, {{0, Op::SettingsTwice}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (panel)
      restart();
    else
      start();
    strayAt = -1;
    if (c.openFirst) {
      run(Op::Settings);
      advance(1.8);
      ASSERT_TRUE(rowAt(opened()));
    }
    for (const Step& step : c.steps) {
      advance(step.after);
      run(step.op);
    }
    advance(4.0);
    EXPECT_LT(strayAt, 0) << "a row button left its path at t " << strayAt;
    EXPECT_EQ(panel->panel_open, c.endsOpen);
    EXPECT_TRUE(rowAt(c.endsOpen ? opened() : stacked()));
    EXPECT_EQ(enabled(), c.endsOpen ? (Enabled{true, true, true, true}) : (Enabled{true, false, false, false}));
    // The settings button has stopped upright at its own size.
    EXPECT_EQ(panel->settings_item->numberOfRunningActions(), 0);
    EXPECT_NEAR(std::remainder(panel->settings_item->rotation(), 360.0), 0, 1e-6);
    EXPECT_DOUBLE_EQ(panel->settings_item->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(panel->settings_item->scaleY(), 1.0);
  }
}

}  // namespace
}  // namespace game::test
