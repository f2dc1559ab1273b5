// SPDX-License-Identifier: GPL-3.0-or-later
// Hand_Indication: the transparent full-screen layer with the pointing hand that every activity
// scene adds on top of its content (and keeps in its hint global) to show the player what to
// do next.
//
// Contract:
// - Positions are points in the layer's own space, which is the activity layer's space: the
//   hint layer sits at the activity layer's origin and is never moved or scaled.
// - Each operation builds one timed action sequence; the layer keeps no step state (only the
//   turn and size of the last hint, which `pointAgain` reuses).
// - `repeat` of the hand operations is a signed count taken as unsigned, so −1 repeats without
//   end. A hand operation does not stop one already running: a hint started without `HideHand`
//   runs together with the old one on the same picture. When its repeats are used up the hand
//   ends invisible and out of sight, as after `HideHand`.
// - `Particle` adds a new star burst system each call and keeps every earlier one in the layer;
//   the burst that fires after the delay is the system held in `burst` at that moment.
// - `zoom_image` runs on the caller's sprite, not on the hint layer, so `HideHand` leaves it.
// - `pointAgain` is the touch feedback's reminder: one blink on a point with the turn and size
//   of the last hint, only while no hint runs or waits, so it never stacks with one; every
//   hint operation and `HideHand` cancel it first and find the hand as they would without it.
// - A one-touch listener records the last touch in `touch_point`; it follows touches without
//   swallowing, so it never keeps a touch from anything below it.
#pragma once

#include <memory>

#include "engine/base/vec2.h"
#include "engine/scene/layer.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

namespace game {

class Hand_Indication final : public eng::Layer {
 public:
  static constexpr const char* kHandImage = "Hand_Indication.png";
  static constexpr const char* kBurstFile = "toolComplete.plist";
  static constexpr const char* kBurstSound = "tool_particle.mp3";
  static constexpr float kReminderScale = 0.65f;  // before any hint has set one

  // A hint layer with the hand hidden and out of sight; nothing if the set-up fails.
  static std::unique_ptr<Hand_Indication> create();
  bool init();

  // Slides the hand from `from` to `to` in 1.0 s, fades it out in 0.5 s, and starts again from
  // `from`; 1.5 s a cycle, after `delay` seconds.
  void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  // Slides the hand to `to` and back in 1.0 s each way, visible all along; 2.0 s a cycle.
  void TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  // Fades the hand in and out on `pos`, 0.5 s each way.
  void Blink(eng::Vec2 pos, int rotation, float delay, float scale, int repeat);
  // Stops every hint of the hand and hides it out of sight.
  void HideHand();
  // One fade in and out on `pos` (1 s) with the last hint's turn and size, when the hand is
  // idle; true when it started.
  bool pointAgain(eng::Vec2 pos);
  // True while a hint runs or waits on the hand (a reminder from pointAgain included).
  bool isHinting() const;
  // A star burst with its sound at `pos` after `delay` seconds; nothing when `skip` is true.
  void Particle(eng::Vec2 pos, float delay, bool skip);
  // Makes `image` pulse between 1.1·scale and scale (screen-relative), 1 s a cycle, `repeat`
  // times; a negative `repeat` pulses without end.
  void zoom_image(eng::Sprite* image, float scale, float repeat);
  // Stops every action of `image` (the pulse, and anything else the scene runs on it).
  void stop_image_zoom(eng::Sprite* image);

  eng::Sprite* hand = nullptr;
  eng::ParticleSystem* burst = nullptr;
  eng::Vec2 touch_point;

 private:
  // Step 1 of every hand operation: place, turn and size the hand.
  void poseHand(eng::Vec2 pos, int rotation, float scale);
  // Stops a reminder of pointAgain and puts the hand away as the reminder found it.
  void cancelPointAgain();

  int last_rotation_ = 0;
  float last_scale_ = kReminderScale;
  bool pointing_again_ = false;
};

}  // namespace game
