// SPDX-License-Identifier: GPL-3.0-or-later
// sleeping_baby: the bedtime activity. The player makes a bottle of milk at the milk station
// (spoon of powder, water from the jug, the cap, shaking), feeds the baby, wipes its mouth with
// a tissue, chooses a pacifier and a toy from two sliding lists, and switches the night lamp on,
// after which the room goes dark, stars fall and the baby sleeps.
//
// Files:
//   sleeping_baby.cpp        creation of the room, the baby, the tool bar, the lists, the night
//   milk_station.cpp         the milk station: its pieces, its part of the touches, its drops
//   sleeping_baby_steps.cpp  the tools' part of the touches and every step after the milk
//
// Contract:
// - Tools 0..4: milk bottle, tissue box, pacifier, toy, night lamp. Only a tool at opacity 255
//   reacts to a touch; check_opecatity makes one tool at a time so (pulse factor 1.1). While the
//   milk station is over the tool bar (from its opening until it has shrunk away) no tool
//   reacts at all.
// - Each step is entered once: touching the toy tool drops a pending pacifier hand-over, and a
//   list takes choices only until it starts to leave (the pacifiers when the toy tool is
//   touched, the toys when the lamp becomes active), so nothing can wake a used tool.
// - Each touch handler runs the tools' part first, then the milk station's part. The began
//   handler always follows the touch.
// - The station's pieces may be picked up only at opacity 255 (254: used); a piece let go off
//   the target goes back to its place with its old z-order.
// - The baby's look changes only through skeleton slot alpha: one "Dress/pacifier/%d", one
//   "Dress/Toy/%d" and the milk mark "milk_mouth_dirt" (all hidden at creation).
// - No completion key is written for this activity; its end calls `levelComplete` on the
//   overlay panel, which stays drawn above the night overlay (z 1050 over 1010); the lit lamp
//   shines between them (`lamp_light`, z 1020), so it still looks lit.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/vec2.h"
#include "engine/widgets/button.h"
#include "game/activities/common/tool_bar_activity.h"

namespace eng {
class Layer;
class ListView;
class ParticleSystem;
class ProgressBar;
class Scene;
class SkeletonNode;
class Sprite;
}  // namespace eng

namespace game {

class sleeping_baby : public ToolBarActivity {
 public:
  static constexpr int kToolCount = 5;
  static constexpr int kChoiceCount = 10;  // pacifiers, and toys; numbered 1..10

  // Station pieces, by `milk_item`.
  static constexpr int kSpoon = 0, kJug = 1, kCap = 2;

  // The baby's slots that the activity shows and hides (formats take 1..10).
  static constexpr const char* kPacifierSlotFormat = "Dress/pacifier/%d";
  static constexpr const char* kToySlotFormat = "Dress/Toy/%d";
  static constexpr const char* kMilkMarkSlot = "milk_mouth_dirt";
  static constexpr const char* kTapSound = "tap button.mp3";

  // `format` filled with the number k ("panel_Pacifier_%d.png", "Dress/Toy/%d", ...).
  static std::string filled(const char* format, int k);

  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<sleeping_baby> create();

  sleeping_baby() : ToolBarActivity(kSleepingBabyValues) {}
  ~sleeping_baby() override = default;
  bool init();

  // Touches (the tools' part, then the station's part).
  bool onTouchesBegan(const eng::Touch& touch) override;
  void onTouchesMoved(const eng::Touch& touch) override;
  void onTouchesEnded(const eng::Touch& touch) override;
  // Buttons of the two lists; they act on the ended event only and read the button's tag.
  virtual void Pacifier_click(eng::Button* sender, eng::Button::TouchEventType type);
  virtual void toy_click(eng::Button* sender, eng::Button::TouchEventType type);

  void Touch_Enable() { setTouchesEnabled(true); }
  void Touch_Disable() { setTouchesEnabled(false); }
  void Sound_Allow() { sound_busy = false; }

  // Milk station (milk_station.cpp).
  void create_milk();
  void action_spoon();
  void action_jug();
  void action_bottle_cover();
  void change_milk();
  void change_powder_zoder();
  void jug_hint();
  void bottle_hint();
  void milk_drink_hint();

  // Steps after the milk (sleeping_baby_steps.cpp).
  void baby_drink_milk();
  void hint_towel();
  void check_tool_pacifier();
  void check_tool_toy();
  void idel_baby();

  // --- state ---------------------------------------------------------------------------
  bool sound_busy = false;
  eng::AudioEngine::EffectId rub_sound_id = 0;
  int which_tool = 0;
  bool tool_dragging = false;
  int saved_z = 0;
  float dirt_wiped = 0;

  // --- the room --------------------------------------------------------------------------
  eng::Sprite* room_bg = nullptr;
  eng::Sprite* bed = nullptr;
  eng::SkeletonNode* baby = nullptr;
  eng::Sprite* blanket = nullptr;
  eng::Sprite* tool_bar = nullptr;
  eng::Sprite* lamp_table = nullptr;
  eng::Sprite* drop_target = nullptr;
  eng::Sprite* feeding_bottle = nullptr;
  eng::Sprite* mouth_target = nullptr;
  eng::Sprite* thumb_panel = nullptr;
  eng::ListView* pacifier_list = nullptr;
  std::array<eng::Button*, kChoiceCount + 1> pacifier_buttons{};  // 1..10, by tag
  eng::ListView* toy_list = nullptr;
  std::array<eng::Button*, kChoiceCount + 1> toy_buttons{};       // 1..10, by tag
  eng::Sprite* night_overlay = nullptr;
  eng::Sprite* lamp_light = nullptr;  // the lit lamp over the night, from goodNight on
  eng::ParticleSystem* star_particle = nullptr;

  // --- the milk station --------------------------------------------------------------------
  eng::Layer* milk_layer = nullptr;
  eng::Sprite* milk_bg = nullptr;
  eng::Sprite* powder_box = nullptr;
  eng::Sprite* spoon = nullptr;
  eng::Sprite* bottle = nullptr;
  eng::Sprite* powder_fall = nullptr;
  eng::Sprite* bottle_back = nullptr;
  eng::ProgressBar* bottle_powder = nullptr;
  eng::Sprite* jug = nullptr;
  eng::Sprite* jug_stream = nullptr;
  eng::ProgressBar* bottle_water = nullptr;
  eng::Sprite* bottle_cap = nullptr;
  eng::Vec2 milk_touch;
  int milk_item = 0;
  bool milk_dragging = false;
  int milk_ready = 0;

 private:
  // The tools' and the station's parts of the three handlers.
  void toolsBegan(eng::Vec2 point);
  void toolsMoved();
  void toolsEnded();
  void milkBegan(eng::Vec2 point);
  void milkMoved();
  void milkEnded();
  // The milk bottle tool touched before the milk is made: the station grows over the room.
  void openMilkStation();
  // True from the station's opening until it has shrunk away (its own closing included).
  bool stationOverToolBar() const;
  // The tissue has wiped the milk mark away.
  void mouthClean();
  // The lamp touched: night falls, the activity is complete.
  void goodNight();
  // Sets the alpha of slot format % k (k = 1..10) to 1 and of its nine siblings to 0.
  void showOnly(const char* slotFormat, int k);
  // A list's buttons take no more choices (a touch on one in progress is cancelled).
  void endChoices(const std::array<eng::Button*, kChoiceCount + 1>& buttons);
  // The baby's idle animation, again every 4 or 5 s.
  void startIdle();
};

}  // namespace game
