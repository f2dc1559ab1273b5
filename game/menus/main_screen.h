// SPDX-License-Identifier: GPL-3.0-or-later
// main_screen: the title screen, the first scene of the game and the one the selection screen
// returns to. A background, the falling title, three animated characters (mother, doctor,
// nurse) and four buttons that pop up one after another: play (to the selection screen), sound
// on/off, rate the app, more apps. The back key asks the host to exit.
//
// - A button still at scale 0 has an empty box and cannot be hit; buttons are tested in the
//   order play, sound, rate, more apps, title, and only the first hit acts.
// - Input: the engine's whole event dispatch is off for the first 1.0 s, during the press of
//   rate and more apps, and from a tap on play until the selection screen turns it on. A tap
//   on the title locks the title alone for 2 s (play and the rest still answer). The back key
//   is honoured from 2.0 s on, once per release.
// - Every other touch is answered by the touch feedback (touch_feedback.h): the characters
//   react, the background sparkles, the locked title answers "not yet".
// - Every 3 s the mother makes one idle move (`idel_Mummy`); every frame the layer is squeezed
//   towards its top edge by the banner factor.
#pragma once

#include <memory>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/game_audio.h"

namespace eng {
class ParticleSystem;
class SkeletonNode;
class Sprite;
}  // namespace eng

namespace game {

class TouchFeedback;

class main_screen : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<main_screen> create();

  bool init();

  bool onTouchBegan(const eng::Touch& touch);
  void onTouchesMoved(const eng::Touch& touch);
  void onTouchesEnded(const eng::Touch& touch);

  void idel_Mummy();
  void ReplaceScene();
  void touch_on();
  void touch_off();
  void KeyBackOn();
  void Tap_Sound();
  void Start_Vocal();
  void Title_Sound();
  void viewScale();

 private:
  void onKeyReleased(int keyCode);
  void onPlay();
  void onSound();
  void onRate();
  void onMore();
  void onTitle();

  eng::Sprite* title_bg = nullptr;
  eng::Sprite* title_logo = nullptr;
  eng::Sprite* play_button = nullptr;
  eng::Sprite* sound_button = nullptr;
  eng::Sprite* rate_button = nullptr;
  eng::Sprite* more_button = nullptr;
  eng::ParticleSystem* tap_particle = nullptr;
  eng::SkeletonNode* mom = nullptr;
  eng::SkeletonNode* doctor = nullptr;
  eng::SkeletonNode* nurse = nullptr;
  eng::TouchListener* touch_listener = nullptr;
  eng::KeyListener* key_listener = nullptr;
  TouchFeedback* touch_feedback = nullptr;
  bool title_locked = false;  // for kTitleTapLock after a tap on it
  SoundWatch sound_watch;  // the speaker shows the mute, whoever changes it
};

}  // namespace game
