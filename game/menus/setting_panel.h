// SPDX-License-Identifier: GPL-3.0-or-later
// setting_panel: the small button panel in the top-left corner of every activity scene, and the
// object an activity drives when it is finished.
//
// Contract:
// - Closed, it shows the settings button with the level, sound, share and grown-ups buttons
//   lying exactly under it. Tapping settings spins it and the four jump out into a row to its
//   right; tapping again brings them back. The settings button is locked for 1.8 s after every use; the row
//   buttons are usable only while the panel is open (after its 1.8 s opening).
// - An opening or closing started while another is under way (a tap racing the automatic
//   opening at the end of an activity) takes it over: the row buttons come to rest only at their
//   home or open points, the settings button upright, and an opening cut short by a closing
//   does not switch the row on under the closed panel.
// - Each button sits alone in its own menu; the menu is what is placed and moved, and it
//   swallows the taps on its enabled item only, so every other tap reaches the activity below.
// - Level button: the selection screen, no transition. Back key (from 2 s after creation): the
//   engine's whole event dispatch off, then the selection screen with a 1.0 s fade.
// - Sound button: the game's one mute (game_audio.h): off, both volumes 0; on, the grown-up's
//   levels (the music at 0.2 unless set), never louder. A new panel applies the mix as it is.
// - Grown-ups button (a padlock, last in the row, jumping 1.3 s after the opening starts): asks
//   the host for the grown-ups' page, which the host puts behind its gate.
// - Share button: captures the running scene at full height without the panel into
//   "ScreenShot.png" in the app's writable folder (bracketed by the activity's `Scale_Full` and,
//   0.1 s later, `Scale_View`), then hands the file to the host to share. The capture is drawn
//   in the tap's frame; its encoding and writing run off the main thread (capture_writer.h), and
//   the hand-over 0.1 s later waits for them and logs the "screenshot" event or the error.
// - Completion (level_complete.cpp): `levelComplete` pulses the level button and opens the
//   panel 1.5 s later, even when already open; `OpenSetting_Pannal` opens it at once unless it
//   is open, and pulses the level button slowly.
// - Creating a panel clears the five view flags; the activity creating it sets its own.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>

#include "engine/base/vec2.h"
#include "engine/scene/layer.h"
#include "game/app/game_audio.h"
#include "game/menus/capture_writer.h"

namespace eng {
class KeyListener;
class Menu;
class MenuItemImage;
}  // namespace eng

namespace game {

class SqueezedView;

class setting_panel : public eng::Layer {
 public:
  static constexpr const char* kTapSound = "tap button.mp3";
  static constexpr const char* kSpeakerOn = "Speaker_On.png";
  static constexpr const char* kSpeakerOff = "Speaker_OFF.png";

  static std::unique_ptr<setting_panel> create();
  bool init();

  // Opening and closing.
  void settingAction();
  void SettingON();
  void SettingOFF();

  // The row buttons.
  void soundAction();
  void shareAction();
  void ShareDelay();
  void levelAction();
  void grownupsAction();
  void replace_level();

  void enableAllButton();
  void disbleAllButton();
  void enable_setting(float dt);
  void disble_setting(float dt);
  void KeyBackOn();

  // Called by an activity when it is finished (level_complete.cpp).
  void levelComplete();
  void OpenSetting_Pannal();

  eng::MenuItemImage* settings_item = nullptr;
  eng::Menu* settings_menu = nullptr;
  eng::MenuItemImage* share_item = nullptr;
  eng::Menu* share_menu = nullptr;
  eng::MenuItemImage* level_item = nullptr;
  eng::Menu* level_menu = nullptr;
  eng::MenuItemImage* sound_item = nullptr;
  eng::Menu* sound_menu = nullptr;
  eng::MenuItemImage* grownups_item = nullptr;
  eng::Menu* grownups_menu = nullptr;

  eng::Vec2 stack_point;
  eng::Vec2 level_point;
  eng::Vec2 sound_point;
  eng::Vec2 share_point;
  eng::Vec2 grownups_point;
  bool panel_open = false;

 private:
  // The running activity chosen by the view flags (and found as the panel's parent), if any.
  SqueezedView* currentActivity() const;
  // Captures the running scene and starts writing it; nullopt (and one error line) when there is
  // nothing to write.
  std::optional<std::shared_future<CaptureWriter::Result>> startScreenshot();
  // Waits for a capture's write: true (and the "screenshot" event) once it is on disk, false
  // (and one error line) when it could not be written.
  bool screenshotWritten(const std::shared_future<CaptureWriter::Result>& written);
  // The row buttons.jump, one after another, out to their open points or home.
  void jumpRow(bool out);
  void spinSettings(double degrees, bool disableRowAfterSpin);

  eng::KeyListener* key_listener_ = nullptr;
  bool key_back_on_ = false;
  // Share captures that have not been handed over yet (each gets its own ShareDelay).
  uint64_t shares_started_ = 0;
  CaptureWriter capture_writer_;  // last, so gone first: a write under way is waited for
  SoundWatch sound_watch_;  // the speaker shows the mute, whoever changes it
};

}  // namespace game
