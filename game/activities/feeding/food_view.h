// SPDX-License-Identifier: GPL-3.0-or-later
// food_view: the feeding activity (activity 1). The player takes the empty glass (which opens
// the juice scene), brings the filled glass back to the mother's mouth, opens the food bowl and
// feeds her one item from the sliding side panel, then gives her the phone, whose small music
// player opens and ends the activity.
//
// Files: food_view_layout.cpp builds the scene, food_view_steps.cpp holds the touch handlers and
// step operations, music_player.cpp the phone's player.
//
// State: there is no step variable. The step follows from which tool is at opacity 255, from
// `tool_dragging`, `glass_dragging`, `selected_food` and from `is_juice_done` (a scene created
// after the juice was made starts at the drinking step, its glass tinted by `juice_color`).
// - Tools (index = `which_tool`): 0 phone, 1 empty glass, 2 food bowl. Opacity 255 = can be
//   picked up, 150 = not in use, 254 = used.
// - Nothing invisible is ever hit: the glass tool, hidden at the drinking step, cannot be
//   picked up even when the tool highlight has made it the active tool.
// - Food items are numbered 1..10; 1..5 are the side panel's first page, 6..10 its second.
//   One page shows at a time, however fast the arrows are tapped. Items and arrows answer only
//   while the panel is in and at rest (not while it slides in or out); items at scale 0 (the
//   hidden page) or invisible (eaten) cannot be picked up. The panel leaving takes only the
//   items seen along; the eaten one and the hidden page stay where they are, never shown again.
// - Releasing the phone or the juice glass away from its target sends it home and ends the drag;
//   it follows the finger again only once it is touched again. A held phone that the tool
//   highlight dims is let go the same way.
// - The phone is given once (`phone_given`): the activity completes once, and the phone is not
//   made the active tool again after the food step.
// - Player: `which_song` 1..4; previous is dimmed (150) at song 1, next at song 4. A button
//   answers where it is drawn, whatever tool was used last: never while the player is at
//   scale 0, and where the panel's scale puts it while it pops open. Play after a song change
//   while paused, or after a song has run to its end, plays the song the player shows from its
//   start.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/vec2.h"
#include "engine/scene/scene.h"
#include "game/activities/common/mom_activity.h"

namespace eng {
class Label;
class Layer;
class ProgressBar;
class Sprite;
}  // namespace eng

namespace game {

class food_view : public MomActivity {
 public:
  static constexpr int kFoodCount = 10;
  static constexpr int kFoodPage = 5;
  static constexpr int kSongCount = 4;
  static constexpr int kPhone = 0, kGlassTool = 1, kBowl = 2;

  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<food_view> create();

  food_view();
  ~food_view() override;
  void onExit() override;
  bool init();

  // Touch handlers (the began handler claims every touch).
  bool onTouchesBegan(const eng::Touch& touch) override;
  void onTouchesMoved(const eng::Touch& touch) override;
  void onTouchesEnded(const eng::Touch& touch) override;

  // Step operations.
  void food_eat();
  void panel_go_out(float delta);
  void open_phone();

  // The mother's one-shot animations.
  void eat_animation();
  void Eye_Close_animation();

  void touch_on();
  void touch_off();

  // The tool highlight; a held phone that it dims is let go.
  void check_opecatity(float delay, int tool) override;

  // The music player.
  void check_issong_done();

  // The design rectangles of the two targets, in layer points.
  static eng::Rect mouthRect();
  static eng::Rect phoneTargetRect();

  eng::Sprite* food_bg = nullptr;
  eng::Sprite* tool_bar = nullptr;

  // The phone's music player.
  eng::Layer* music_panel = nullptr;
  eng::Sprite* use_headphone = nullptr;
  eng::Sprite* main_phone = nullptr;
  eng::Sprite* song_icon = nullptr;
  eng::Label* song_name_label = nullptr;
  eng::Label* song_time_label = nullptr;
  std::string song_names[10];
  float song_lengths[10] = {};
  int which_song = 0;
  eng::Sprite* song_next = nullptr;
  eng::Sprite* song_prev = nullptr;
  eng::Sprite* song_play = nullptr;
  eng::ProgressBar* song_progress = nullptr;
  eng::Sprite* progress_icon = nullptr;
  int song_playing = 0;
  eng::AudioEngine::EffectId song_sound_id = 0;
  float song_percent = 0;
  // The song whose effect `song_sound_id` names (0: none loaded yet).
  int loaded_song = 0;

  eng::Sprite* juice_glass = nullptr;
  eng::Sprite* glass_straw = nullptr;
  eng::Sprite* glass_up = nullptr;
  eng::Sprite* ice_cream = nullptr;
  eng::ProgressBar* glass_drink = nullptr;
  eng::Color3B juice_colours[10] = {};
  int glass_dragging = 0;

  eng::Sprite* side_panel = nullptr;
  eng::Sprite* food_items[kFoodCount + 1] = {};  // 1..10
  eng::Vec2 food_home[kFoodCount + 1] = {};      // 1..10
  eng::Sprite* arrow_down = nullptr;
  eng::Sprite* arrow_up = nullptr;
  int selected_food = 0;
  int which_tool = 0;
  int saved_z = 0;
  bool tool_dragging = false;
  bool phone_given = false;

 private:
  // Layout (food_view_layout.cpp).
  void buildLayout();
  void buildTools();
  void buildSidePanel();
  void buildMusicPlayer();
  void buildJuiceGlass();
  void prepareDrinking();
  eng::Color3B juiceColour(int index) const;

  // Steps (food_view_steps.cpp).
  void pickUpTools();
  // The side panel is in and at rest: its arrows and items answer.
  bool panelIn() const;
  void turnPage();
  void pickUpFood();
  void drink();

  // The music player (music_player.cpp).
  void fillSongTable();
  void musicButtons();
  void playPressed();
  void showSong();
  void startSong();
  void loadSongPaused();
};

}  // namespace game
