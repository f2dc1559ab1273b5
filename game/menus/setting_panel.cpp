// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/setting_panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/pixel_density.h"
#include "engine/scene/director.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/menu_item_image.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/host_services.h"
#include "game/app/press_action.h"
#include "game/app/screen_scale.h"
#include "game/app/squeezed_view.h"
#include "game/app/touch_feedback.h"
#include "game/menus/level_screen.h"

namespace game {

namespace {

// Design points of the panel, in the order the panel places them.
constexpr eng::Vec2 kStackPoint{51, 968};  // the settings button; the row buttons while closed
constexpr eng::Vec2 kLevelPoint{151, 968};
constexpr eng::Vec2 kSoundPoint{251, 968};
constexpr eng::Vec2 kSharePoint{351, 968};
constexpr eng::Vec2 kGrownupsPoint{451, 968};  // the last of the row, for the grown-ups

// Buttons: picture and z-order, in the order they are built.
constexpr const char* kSettingsImage = "setting.png";
constexpr int kSettingsZ = 100;
constexpr const char* kShareImage = "share.png";
constexpr int kShareZ = 99;
constexpr const char* kLevelImage = "Menu.png";
constexpr int kLevelZ = 98;
constexpr int kSoundZ = 97;
constexpr const char* kGrownupsImage = "Grownups.png";
constexpr int kGrownupsZ = 96;

// Timings in seconds.
constexpr double kKeyBackDelay = 2.0;
constexpr double kLockTime = 1.8;  // the settings button (and, opening, the row) after a use
constexpr double kSpinTime = 0.7;
constexpr double kBounceHalf = 0.1;  // settings button: to 1.1 and back
constexpr double kBounceFactor = 1.1;
constexpr double kPressHalf = 0.1;  // row buttons' press: to 0.9 and back
constexpr double kJumpTime = 0.5;
constexpr double kJumpHeight = 15;  // × sy
constexpr int kJumps = 3;
constexpr double kLevelJumpDelay = 0.2;
constexpr double kSoundJumpDelay = 0.7;
constexpr double kShareJumpDelay = 1.2;
constexpr double kGrownupsJumpDelay = 1.3;  // lands as the row is switched on
constexpr double kShareHandOver = 0.1;
constexpr double kBackFade = 1.0;

constexpr const char* kScreenshotLog = "File path ::  ";

void playTap() { playSound(setting_panel::kTapSound); }

// The settings button's bounce: to 1.1·(sx, sy) and back, 0.1 s each way.
std::unique_ptr<eng::Sequence> bounce() {
  const ScreenScale s = ScreenScale::current();
  return eng::Sequence::create(eng::ScaleTo::create(kBounceHalf, kBounceFactor * s.sx, kBounceFactor * s.sy),
                               eng::ScaleTo::create(kBounceHalf, s.sx, s.sy));
}

}  // namespace

std::unique_ptr<setting_panel> setting_panel::create() {
  auto panel = std::make_unique<setting_panel>();
  if (!panel->init()) return nullptr;
  return panel;
}

bool setting_panel::init() {
  setName("setting_panel");
  isJuicePop = isFoodView = ischeckViews = isbathView = issleepView = false;

  const ScreenScale s = ScreenScale::current();
  stack_point = s.at(kStackPoint);
  level_point = s.at(kLevelPoint);
  sound_point = s.at(kSoundPoint);
  share_point = s.at(kSharePoint);
  grownups_point = s.at(kGrownupsPoint);

  // One button alone in its own menu, at the stack point; the menu is what moves.
  auto makeButton = [&](const char* name, const std::string& normal, void (setting_panel::*action)(), int z,
                        eng::MenuItemImage*& item, eng::Menu*& menu) {
    auto made = eng::MenuItemImage::create(normal, normal, [this, action](eng::MenuItemImage*) { (this->*action)(); });
    made->setName(std::string(name) + "_item");
    made->setScale(s.sx, s.sy);
    item = made.get();
    auto holder = eng::Menu::createWithItem(std::move(made));
    holder->setName(std::string(name) + "_menu");
    holder->setPosition(stack_point);
    menu = addChild(std::move(holder), z);
  };
  makeButton("settings", kSettingsImage, &setting_panel::settingAction, kSettingsZ, settings_item, settings_menu);
  makeButton("share", kShareImage, &setting_panel::shareAction, kShareZ, share_item, share_menu);
  makeButton("level", kLevelImage, &setting_panel::levelAction, kLevelZ, level_item, level_menu);
  makeButton("sound", isSound == 0 ? kSpeakerOff : kSpeakerOn, &setting_panel::soundAction, kSoundZ, sound_item,
             sound_menu);
  makeButton("grownups", kGrownupsImage, &setting_panel::grownupsAction, kGrownupsZ, grownups_item, grownups_menu);
  applySoundMix();
  sound_watch_ = SoundWatch([this](bool on) { sound_item->setNormalImage(on ? kSpeakerOn : kSpeakerOff); });

  auto keys = std::make_unique<eng::KeyListener>();
  keys->onKeyReleased = [this](int code) {
    if (code != eng::kKeyBack || !key_back_on_) return;
    eng::Director& director = eng::Director::get();
    director.setDispatchEnabled(false);
    key_back_on_ = false;
    director.replaceScene(Level_Screen::createScene(), eng::Director::Transition::fade(kBackFade));
  };
  key_listener_ = eng::Director::get().events().addKeyListener(this, std::move(keys));

  scheduleOnce(
      "KeyBackOn", [this](double) { KeyBackOn(); }, kKeyBackDelay);
  enableAllButton();
  return true;
}

// ------------------------------------------------------------------------ opening, closing

void setting_panel::spinSettings(double degrees, bool disableRowAfterSpin) {
  settings_item->stopAllActions();
  // A spin cut short by the next one (the automatic opening racing a tap) is made up for, so
  // that the button always stops upright.
  const double turn = degrees - std::remainder(settings_item->rotation(), 360.0);
  if (disableRowAfterSpin)
    settings_item->runAction(eng::Sequence::create(eng::RotateBy::create(kSpinTime, turn),
                                                   eng::CallFunc::create([this] { disbleAllButton(); })));
  else
    settings_item->runAction(eng::RotateBy::create(kSpinTime, turn));
  settings_item->runAction(bounce());
}

void setting_panel::jumpRow(bool out) {
  const double height = kJumpHeight * ScreenScale::current().sy;
  struct RowButton {
    eng::Menu* menu;
    double delay;
    eng::Vec2 open;
  };
  const RowButton buttons[] = {{level_menu, kLevelJumpDelay, level_point},
                               {sound_menu, kSoundJumpDelay, sound_point},
                               {share_menu, kShareJumpDelay, share_point},
                               {grownups_menu, kGrownupsJumpDelay, grownups_point}};
  for (const RowButton& b : buttons) {
    // The new jump replaces the one the button may still be making: jumps carry each other
    // along, so two at once would land it beyond its point, and there it would stay. A button
    // caught between its points jumps on at once rather than hang in the air for its turn.
    const eng::Vec2 at = b.menu->position();
    const bool between = at != stack_point && at != b.open;
    b.menu->stopAllActions();
    const eng::Vec2 to = out ? b.open : stack_point;
    b.menu->runAction(eng::Sequence::create(eng::DelayTime::create(between ? 0.0 : b.delay),
                                            eng::JumpTo::create(kJumpTime, to, height, kJumps)));
  }
}

void setting_panel::SettingON() {
  panel_open = true;
  disbleAllButton();
  spinSettings(-360, false);
  jumpRow(true);
  scheduleOnce(
      "enable_setting", [this](double dt) { enable_setting(static_cast<float>(dt)); }, kLockTime);
  scheduleOnce(
      "enableAllButton", [this](double) { enableAllButton(); }, kLockTime);
}

void setting_panel::SettingOFF() {
  panel_open = false;
  spinSettings(360, true);
  disbleAllButton();
  // An opening still under way (the feeding's opens without locking the settings button) must
  // not switch the row on under the closed panel.
  unschedule("enableAllButton");
  jumpRow(false);
  scheduleOnce(
      "enable_setting", [this](double dt) { enable_setting(static_cast<float>(dt)); }, kLockTime);
}

void setting_panel::settingAction() {
  if (settings_item->numberOfRunningActions() > 0) return;
  playTap();
  disble_setting(0);
  if (panel_open)
    SettingOFF();
  else
    SettingON();
}

void setting_panel::enableAllButton() {
  share_menu->setEnabled(true);
  level_menu->setEnabled(true);
  sound_menu->setEnabled(true);
  grownups_menu->setEnabled(true);
}

void setting_panel::disbleAllButton() {
  share_menu->setEnabled(false);
  level_menu->setEnabled(false);
  sound_menu->setEnabled(false);
  grownups_menu->setEnabled(false);
}

void setting_panel::enable_setting(float) { settings_menu->setEnabled(true); }
void setting_panel::disble_setting(float) { settings_menu->setEnabled(false); }
void setting_panel::KeyBackOn() { key_back_on_ = true; }

// ------------------------------------------------------------------------------- buttons

void setting_panel::soundAction() {
  playTap();
  sound_item->runAction(pressAction(ScreenScale::current(), kPressHalf));
  // On again, the sound comes back at the grown-up's levels, as it was before it went off.
  setSoundOn(isSound == 0);  // the watch turns the picture
}

void setting_panel::grownupsAction() {
  playTap();
  grownups_item->runAction(pressAction(ScreenScale::current(), kPressHalf));
  BridgeClass::openGrownupsPage();
}

void setting_panel::levelAction() {
  disbleAllButton();
  playTap();
  level_item->runAction(pressAction(ScreenScale::current(), kPressHalf, [this] { replace_level(); }));
}

void setting_panel::replace_level() { eng::Director::get().replaceScene(Level_Screen::createScene()); }

SqueezedView* setting_panel::currentActivity() const {
  // The flags in the order the activities are looked for; the activity is the panel's parent.
  const bool flags[] = {isJuicePop, isFoodView, ischeckViews, isbathView, issleepView};
  for (bool flag : flags)
    if (flag) return dynamic_cast<SqueezedView*>(parent());
  return nullptr;
}

void setting_panel::shareAction() {
  playTap();
  share_item->runAction(pressAction(ScreenScale::current(), kPressHalf));
  if (SqueezedView* activity = currentActivity()) activity->Scale_Full();
  std::optional<std::shared_future<CaptureWriter::Result>> written = startScreenshot();
  // Each share hands over its own capture, so two quick taps share twice.
  const std::string key = "ShareDelay" + std::to_string(++shares_started_);
  scheduleOnce(
      key,
      [this, written](double) {
        if (written && screenshotWritten(*written)) {
          ShareDelay();
        } else if (SqueezedView* activity = currentActivity()) {
          // Nothing to share: only give the scene its squeeze back.
          activity->Scale_View();
        }
      },
      kShareHandOver);
}

std::optional<std::shared_future<CaptureWriter::Result>> setting_panel::startScreenshot() {
  eng::Director& director = eng::Director::get();
  HostServices* host = BridgeClass::host();
  eng::Scene* scene = director.runningScene();
  if (!host || !scene) {
    director.trace().error("screenshot: no running scene or no writable folder");
    return std::nullopt;
  }
  // At the resolution the scene is drawn at (never below the design size), so a share from a
  // tablet's sharp screen is as sharp as what the child saw.
  const eng::Size win = director.winSize(), frame = director.frameSize();
  const double k = std::max(1.0, eng::pixelsPerPoint(frame.width, frame.height));
  // The picture is of the scene the child made: without the panel, the hint hand and the
  // touch feedback's sparkles.
  std::vector<eng::Node*> hidden{this};
  if (eng::Node* activity = parent())
    for (eng::Node* sibling : activity->children())
      if (sibling->isVisible() && (dynamic_cast<Hand_Indication*>(sibling) || dynamic_cast<TouchFeedback*>(sibling)))
        hidden.push_back(sibling);
  for (eng::Node* node : hidden) node->setVisible(false);
  std::optional<eng::Image> picture = director.renderToImage(*scene, static_cast<int>(std::lround(win.width * k)),
                                                             static_cast<int>(std::lround(win.height * k)));
  for (eng::Node* node : hidden) node->setVisible(true);
  const std::string path = eng::joinPath(host->dataDir(), BridgeClass::kScreenshotFile);
  director.trace().log(kScreenshotLog + path);
  if (!picture || picture->empty()) {
    director.trace().error("screenshot: the scene could not be drawn");
    return std::nullopt;
  }
  // Only into a folder that is the user's own, and read back by the share only as written; the
  // encoding and the write leave this frame.
  return capture_writer_.write(director.ownFiles(), host->dataDir(), BridgeClass::kScreenshotFile,
                               std::move(*picture));
}

bool setting_panel::screenshotWritten(const std::shared_future<CaptureWriter::Result>& written) {
  eng::Director& director = eng::Director::get();
  HostServices* host = BridgeClass::host();
  const std::string path = host ? eng::joinPath(host->dataDir(), BridgeClass::kScreenshotFile)
                                : std::string(BridgeClass::kScreenshotFile);
  capture_writer_.finish();  // the share reads the file: no later capture may be replacing it
  if (const CaptureWriter::Result& why = written.get()) {
    director.trace().error("screenshot: cannot write " + path + ": " + *why);
    return false;
  }
  director.trace().emit("screenshot", {{"file", path}});
  return true;
}

void setting_panel::ShareDelay() {
  if (SqueezedView* activity = currentActivity()) activity->Scale_View();
  BridgeClass::ShareMyImage();
}

}  // namespace game
