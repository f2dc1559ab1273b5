// SPDX-License-Identifier: GPL-3.0-or-later
// A test activity with its overlay panel running, and the questions the panel tests ask.
#pragma once

#include <array>

#include "engine/widgets/menu.h"
#include "engine/widgets/menu_item_image.h"
#include "framework_fixture.h"

namespace game::test {

using Enabled = std::array<bool, 4>;  // settings, level, sound, share

struct PanelFixture : GameFixture {
  test_activity* activity = nullptr;
  setting_panel* panel = nullptr;

  void start(const ActivityValues& values = kBathViewValues) {
    director.runWithScene(test_activity::createScene(values, &activity));
    panel = *values.panelGlobal;
    ASSERT_NE(panel, nullptr);
  }
  // A fresh activity replacing the running one, as when the player comes back later.
  void restart(const ActivityValues& values = kBathViewValues) {
    director.replaceScene(test_activity::createScene(values, &activity));
    frames(1);
    panel = *values.panelGlobal;
  }
  // Where a button's menu is on the screen (the activity may be squeezed).
  eng::Vec2 onScreen(const eng::Menu* menu) const { return panel->convertToWorldSpace(menu->position()); }
  void press(const eng::Menu* menu) { tap(onScreen(menu)); }

  Enabled enabled() const {
    return {panel->settings_menu->isEnabled(), panel->level_menu->isEnabled(), panel->sound_menu->isEnabled(),
            panel->share_menu->isEnabled()};
  }
  // Where the level, sound and share menus are.
  std::array<eng::Vec2, 3> row() const {
    return {panel->level_menu->position(), panel->sound_menu->position(), panel->share_menu->position()};
  }
  std::array<eng::Vec2, 3> stacked() const { return {panel->stack_point, panel->stack_point, panel->stack_point}; }
  std::array<eng::Vec2, 3> opened() const { return {panel->level_point, panel->sound_point, panel->share_point}; }
  bool rowAt(const std::array<eng::Vec2, 3>& where) const {
    auto r = row();
    for (int i = 0; i < 3; ++i)
      if ((r[i] - where[i]).length() > 1e-6) return false;
    return true;
  }

  // The value of the last trace line of kind `ev` (volumes).
  double lastValue(const std::string& ev) const {
    auto lines = events(ev);
    return lines.empty() ? -1 : lines.back()["value"].get<double>();
  }
  size_t taps() const { return effectsOf(setting_panel::kTapSound); }
};

}  // namespace game::test
