// SPDX-License-Identifier: GPL-3.0-or-later
// bath_view: the bath activity (activity 3). The baby sits in a tub; the player washes it with
// the tools of the bar, in the order the pointing hand leads: shampoo over the head (41 foam
// bubbles), the shower, the towel over the wet face and chest (14 of 15 drops), the soap over the
// face and chest (35 bubbles, the dirt fading), the shower again, the towel again. The toy tool
// opens a side panel of ten toys; choosing one puts it in the water and finishes the activity.
//
// Contract:
// - Layout (bath_view_layout.cpp): everything the scene builds at creation, from tables in the
//   order it builds them. Steps (bath_view_steps.cpp): the touch handlers and step operations.
// - Opacity is the tools' state: 255 can be picked up, 150 is not in use, 254 marks the shower
//   stick while the water runs (it then ignores touches for 5 s). Handlers test exact values.
// - `bath_step` only grows: 0 → 1 shampoo done → 2 first drying → 3 soap → 4 second drying.
//   `rub_count` counts the current step's progress (bubbles shown, drops wiped); a tool put
//   down before its step is done keeps the progress and pulses at home until picked up again.
//   The used toy box rests dimmed and still. A touch that begins while a tool is held (its end
//   never came) lets that tool go first.
// - `bath_bg`'s opacity and actions double as two flags: while it runs an action (a 1 s wait
//   started with each rub sound) no new rub sound starts, so the rub sound starts at most once
//   a second; a toy choice finishes the activity only while it is at 255, and finishing sets
//   it to 254 for good, so the activity finishes once per scene.
// - The towel's sound starts at most once per 0.79 s (`towel_sound_lock`). The move that ends
//   a rubbing step starts no rub sound, since the step's end stops it.
// - Letting go of a rubbing tool stops its sound (on the next frame if a move of the same frame
//   may have just started it); letting go of the toy box stops nothing.
// - Finishing writes the bedtime activity's completion key and `islevelOpen[4]`, and hands over
//   to the overlay panel's `levelComplete`; the scene keeps running until the panel leaves it.
// - Every node kept in a member is named after it; arrays as `member[i]` (`dirt` and
//   `toy_buttons` from 1, the others from 0).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/rect.h"
#include "engine/widgets/button.h"
#include "game/activities/common/tool_bar_activity.h"

namespace eng {
class ListView;
class ParticleSystem;
class SkeletonNode;
class Sprite;
}  // namespace eng

namespace game {

class bath_view : public ToolBarActivity {
 public:
  // Tool indices on the bar.
  static constexpr int kShampoo = 0, kSoap = 1, kTowel = 2, kShowerStick = 3, kToy = 4;
  static constexpr int kToolCount = 5;
  static constexpr int kShampooBubbleCount = 41;
  static constexpr int kSoapBubbleCount = 35;
  static constexpr int kDirtCount = 6;
  static constexpr int kDropCount = 15;
  static constexpr int kToyCount = 10;

  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<bath_view> create();

  bath_view();
  ~bath_view() override;
  bool init();

  // Touches (bath_view_steps.cpp).
  bool onTouchesBegan(const eng::Touch& touch) override;
  void onTouchesMoved(const eng::Touch& touch) override;
  void onTouchesEnded(const eng::Touch& touch) override;
  virtual void toy_click(eng::Button* sender, eng::Button::TouchEventType event);

  // Tool highlight: clears `rub_count` first, then the common highlight.
  void check_opecatity(float delay, int tool) override;

  void idel_baby();
  void temp();
  void start_shower();
  void start_soap();
  void stop_shower_particle();
  void show_facedrop();
  void Sound_Allow();
  void Touch_Enable() { setTouchesEnabled(true); }
  void Touch_Disable() { setTouchesEnabled(false); }

  // The scene's state, public so that tests can read what a player would see.
  eng::SkeletonNode* baby = nullptr;
  bool towel_sound_lock = false;
  eng::Sprite* bath_bg = nullptr;
  eng::Sprite* tool_bar = nullptr;
  eng::Sprite* tub = nullptr;
  eng::Sprite* back_water = nullptr;
  eng::Sprite* front_water = nullptr;
  eng::Sprite* tub_rim = nullptr;
  eng::Sprite* side_panel = nullptr;
  eng::ListView* toy_list = nullptr;
  eng::Button* toy_buttons[kToyCount + 1] = {};  // 1..10
  int which_tool = 0;
  int saved_z = 0;
  bool tool_dragging = false;
  eng::AudioEngine::EffectId tool_sound_id = 0;
  int rub_count = 0;
  bool foamed_on_the_way = false;  // a step of the far move under way foamed (rubSoundAfter)
  int bath_step = 0;
  eng::ParticleSystem* tool_done_particle = nullptr;
  eng::ParticleSystem* star_particle = nullptr;
  eng::Sprite* shampoo_bubbles[kShampooBubbleCount] = {};
  eng::Sprite* soap_bubbles[kSoapBubbleCount] = {};
  float soap_bubble_scale[kSoapBubbleCount] = {};
  int which_bubble = 0;
  eng::Sprite* dirt[kDirtCount + 1] = {};  // 1..6
  eng::Sprite* drops[kDropCount] = {};
  eng::ParticleSystem* shower_particle = nullptr;
  eng::Sprite* floating_toy = nullptr;

 private:
  // Layout pieces, in the order init() runs them.
  void addBackground();
  void addBaby();
  void addDirt();
  void addTub();
  void addToolBar();
  void addTools();
  void addBubbles();
  void addShower();
  void addDrops();
  void addParticles();
  void addFloatingToy();
  void addToyPanel();

  // Step pieces.
  void pickUp(int tool);
  // The held tool let go: back home at its own z, pulsing if it can still be used.
  void putDown();
  void openToyPanel();
  void startShowerWater();
  void rubSound();
  // The rub sound after a move that foamed, once the far move it is a step of has ended.
  void rubSoundAfter(bool foamed);
  void rubShampoo();
  void rubSoap();
  void rubTowel();
  // The toy choice that finishes the activity.
  void completeBath();
  // Where drop i sits when it is shown.
  static eng::Vec2 dropPoint(int i);
  // The box a held tool rubs with: k × k points from the centre of its box.
  eng::Rect hitRect(int tool) const;

  // The frame of the last move of a held tool (a let-go in that frame stops its sound a frame
  // later).
  uint64_t last_move_frame = UINT64_MAX;
};

}  // namespace game
