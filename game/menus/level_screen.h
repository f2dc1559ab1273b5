// SPDX-License-Identifier: GPL-3.0-or-later
// Level_Screen: the activity selection screen. One activity at a time is shown as a large icon;
// the arrows page to the previous or next one, the home button (and the back key) go back to
// the title screen, and a tap on the icon opens that activity 0.5 s later.
//
// - `isWhichLevel` is the activity shown; it survives the screen, so the screen reopens on the
//   activity shown last (or, after an activity was finished, on the next). Every activity can
//   be opened at any time.
// - Progress: each icon of an activity played to its end (`activityDone`, from the stored
//   keys) wears a small sticker, `activity_stickers[n]`, at its bottom right.
// - Opacity carries state: an arrow at 255 can be used, at 180 there is no page that way; an
//   icon at 254 has been tapped already. An arrow is busy (running its press) for 0.9 s after
//   each use; a tap on a busy arrow falls through to the icon test.
// - Paging: the shown icon shrinks away in 0.5 s, then the new one grows in. A page turned while
//   icons still slide takes over their slides, so never more than one icon shows and, at rest,
//   the one that shows is the one a tap opens.
// - Input: the engine's whole event dispatch is off for the first 1.0 s and during the home
//   button's press; the back key is honoured from 2.0 s on. Every touch the screen does not
//   take is answered by the touch feedback (touch_feedback.h): the background sparkles, a
//   dimmed or busy arrow and an icon already opening answer "not yet".
// - Each arrival requests the full-screen ad on the next frame.
#pragma once

#include <memory>

#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

namespace game {

class TouchFeedback;

class Level_Screen : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<Level_Screen> create();

  bool init();

  bool onTouchesBegan(const eng::Touch& touch);
  void onTouchesMoved(const eng::Touch& touch);
  void onTouchesEnded(const eng::Touch& touch);

  void Touch_Enable();
  void Touch_Disable();
  void KeyBackOn();
  void Tap_Sound();
  void FullAds();
  void viewScale();
  void Replace_Home();
  void Replace_PlayArea();

  // Icon n (1..activity count) and its sticker; null for any other n.
  eng::Sprite* icon(int n) const { return n >= 1 && n <= kActivityCount ? activity_icons[n] : nullptr; }
  eng::Sprite* sticker(int n) const { return n >= 1 && n <= kActivityCount ? activity_stickers[n] : nullptr; }

 private:
  void onKeyReleased(int keyCode);
  // One page towards `step` (+1 next, −1 previous) from the arrow `pressed`.
  void page(eng::Sprite* pressed, eng::Sprite* other, int step);
  eng::Vec2 toLayerSpace(const eng::Touch& touch) const;
  void addFeedback();
  bool opening() const { return isScheduled("Replace_PlayArea"); }

  int activity_count = 0;
  eng::Sprite* ls_bg = nullptr;
  eng::Sprite* rays = nullptr;
  eng::Sprite* home_button = nullptr;
  eng::Sprite* activity_icons[kActivityCount + 1] = {};  // 1..4
  eng::Sprite* activity_stickers[kActivityCount + 1] = {};  // 1..4, children of the icons
  eng::Sprite* next_arrow = nullptr;
  eng::Sprite* prev_arrow = nullptr;
  eng::Sprite* light = nullptr;
  eng::ParticleSystem* tap_particle = nullptr;
  eng::Vec2 touch_point;
  eng::TouchListener* touch_listener = nullptr;
  eng::KeyListener* key_listener = nullptr;
  TouchFeedback* touch_feedback = nullptr;
};

}  // namespace game
