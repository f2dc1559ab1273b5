// SPDX-License-Identifier: GPL-3.0-or-later
// checkup_view: the doctor checkup (activity 2). The mother sits behind the tool bar; the
// player gives her a pill, takes her blood pressure, creams her face, looks at the baby with the
// ultrasound probe, listens to its heart with the stethoscope, gives her oxygen and wipes the
// sweat drops off her face with a towel from the tissue box, in the order the pointing hand
// leads.
//
// Contract:
// - Layout (checkup_view_layout.cpp): everything the scene builds at creation, from tables in
//   the order it builds them. Steps (checkup_view_steps.cpp): the touch handlers, the step
//   operations and the hints between them.
// - There is no step counter: the tool at opacity 255 is the step. `which_tool` and
//   `tool_dragging` describe the drag in progress; every step operation ends the drag itself,
//   so the release that follows does nothing but stop the rubbing sound.
// - After a step, touches pause while its result plays. The next tool may be offered (opacity
//   255) during the pause, but it pulses, and the hand points at it, only once touches are
//   back: whatever invites a touch answers it.
// - A tool let go before its step is done goes home with its bar picture and pulses again
//   (the pill is hidden and put back beside its box); the step can be tried again. A touch
//   that begins while a tool is still held (the lift never arrived) lets that tool go first.
// - Tool 6 (the towel) is parked out of sight until the towel step and again after it.
// - The seventh wiped drop finishes the activity: the bath activity's completion key is
//   written, `islevelOpen[3]` set, the overlay panel's `levelComplete` runs, and the full-screen
//   stars come 2 s later. The scene keeps running until the panel leaves it.
// - Every node kept in a member is named after it; arrays as `member[i]` from 0.
#pragma once

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/rect.h"
#include "game/activities/common/mom_activity.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

namespace game {

class checkup_view : public MomActivity {
 public:
  // Tool indices on the bar, in step order.
  static constexpr int kPill = 0, kCuff = 1, kCream = 2, kWire = 3, kStethoscope = 4, kMask = 5, kTowel = 6;
  static constexpr int kToolCount = 7;
  static constexpr int kDropCount = 7;

  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<checkup_view> create();

  checkup_view();
  ~checkup_view() override;
  bool init();

  // Touches (checkup_view_steps.cpp).
  bool onTouchesBegan(const eng::Touch& touch) override;
  void onTouchesMoved(const eng::Touch& touch) override;
  void onTouchesEnded(const eng::Touch& touch) override;

  // The mother's one-shot animations (the shared idle cycle comes back after each).
  void eat_animation();
  void ohh_animation();
  void pain_animation();

  // Step operations.
  void capsule_eat();
  void check_blood_pressure();
  void apply_cream();
  void check_ultra_monitor();
  void congo_popup_come();
  void heart_count();
  void oxygen_mask();
  void towel_action();

  // Hints between the steps.
  void hint_tool_blood_pressure();
  void hint_cream();
  void hint_ultra_monitor();
  void oxygen_hint();
  void towel_hint();

  void full_particle();
  void Sound_Allow() { sound_busy = false; }
  void Touch_Enable() { setTouchesEnabled(true); }
  void Touch_Disable() { setTouchesEnabled(false); }

  // The scene's state, public so that tests can read what a player would see.
  eng::Sprite* checkup_bg = nullptr;
  eng::Sprite* tool_bar = nullptr;
  eng::Sprite* tissue_box = nullptr;
  eng::Sprite* oxygen_tank = nullptr;
  eng::Sprite* probe = nullptr;
  bool sound_busy = false;
  eng::AudioEngine::EffectId rub_sound_id = 0;
  eng::AudioEngine::EffectId heart_sound_id = 0;  // the heartbeat, stopped as the mask is offered
  eng::Sprite* pill = nullptr;
  eng::Sprite* pressure_screen = nullptr;
  eng::Sprite* pressure_face = nullptr;
  eng::Sprite* cream_layer = nullptr;
  eng::Sprite* ultra_monitor = nullptr;
  eng::Sprite* ultra_baby = nullptr;
  eng::Sprite* congo_popup = nullptr;
  eng::Sprite* congo_ray = nullptr;
  eng::Sprite* big_stethoscope = nullptr;
  eng::Sprite* heart_rate = nullptr;
  eng::Sprite* heart_icon = nullptr;
  eng::Sprite* face_mask = nullptr;
  eng::Sprite* drops[kDropCount] = {};
  int wiped_drops = 0;
  eng::ParticleSystem* star_particle = nullptr;
  int which_tool = 0;
  int saved_z = 0;
  bool tool_dragging = false;

 private:
  // Layout pieces, in the order init() runs them.
  void addBackdrop();
  void addTools();
  void addProps();
  void addFirstHint();
  void addStepPictures();
  void addDrops();
  // The timed highlight of the pill box 1.1 s after creation, unless the pill is already in
  // the hand or given.
  void firstHighlight();

  // The picture of a tool while it is held; nullptr when it keeps its bar picture.
  static const char* inUseImage(int tool);

  // Step pieces.
  // Switches touches off now and back on after `seconds`.
  void touchPause(double seconds);
  // A star burst from the hint layer at a design point after `delay`.
  void burst(eng::Vec2 at, float delay);
  // Runs `hint` once after `delay` seconds.
  void later(const char* key, double delay, void (checkup_view::*hint)());
  // The drag is over: no tool is held.
  void endDrag();
  // The held tool let go short of its target: home, bar picture and depth, pulsing again.
  void putBack();
  void stopRubSound();
  void rubCream();
  void rubTowel();
  // Where the dragged wire, stethoscope or mask goes for a finger at `finger`.
  eng::Vec2 heldToolPoint(int tool, eng::Vec2 finger) const;
  // A target rectangle given in design points, scaled onto the screen.
  static eng::Rect target(const eng::Rect& design);
  // The k × k square whose lower-left corner is the centre of `box`.
  static eng::Rect squareFromCentre(const eng::Rect& box, double k);
};

}  // namespace game
