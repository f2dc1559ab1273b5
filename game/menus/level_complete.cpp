// SPDX-License-Identifier: GPL-3.0-or-later
// The completion flow: what the overlay panel does when its activity is finished. The level
// button starts to pulse and the panel opens, inviting the player to choose the next activity.
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/widgets/menu_item_image.h"
#include "game/app/screen_scale.h"
#include "game/menus/setting_panel.h"

namespace game {

namespace {

constexpr double kCompleteOpenDelay = 1.5;  // levelComplete: the panel opens after this
constexpr double kCompletePulseHalf = 0.3;  // levelComplete's pulse, each way
constexpr double kOpenPulseHalf = 1.0;      // OpenSetting_Pannal's pulse, each way
constexpr double kPulseFactor = 0.9;

// The level button's pulse, without end: to 0.9·(sx, sy) and back, `half` seconds each way.
std::unique_ptr<eng::RepeatForever> pulse(double half) {
  const ScreenScale s = ScreenScale::current();
  return eng::RepeatForever::create(eng::Sequence::create(
      eng::ScaleTo::create(half, kPulseFactor * s.sx, kPulseFactor * s.sy), eng::ScaleTo::create(half, s.sx, s.sy)));
}

}  // namespace

void setting_panel::levelComplete() {
  level_item->runAction(pulse(kCompletePulseHalf));
  // Opens even when already open: the opening sequence then simply runs again. As with a tap,
  // the settings button is locked too, so no button of the panel can be used while it opens.
  scheduleOnce(
      "SettingON",
      [this](double) {
        disble_setting(0);
        SettingON();
      },
      kCompleteOpenDelay);
}

void setting_panel::OpenSetting_Pannal() {
  // Opens at once without locking the settings button first, unlike a tap.
  if (!panel_open) SettingON();
  level_item->runAction(pulse(kOpenPulseHalf));
}

}  // namespace game
