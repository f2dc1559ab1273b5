// SPDX-License-Identifier: GPL-3.0-or-later
// juice_popup: the juice-making scene, opened from the feeding scene. Three fruits of a random
// recipe go into the blender, then milk; the blender mixes, the jar is poured into the big
// glass, the whipper puts cream on it, and 5 s later a new feeding scene starts at its drinking
// step (`is_juice_done` = 1, the glass tinted by `juice_color`).
//
// Files: juice_popup_layout.cpp builds the scene, juice_popup_steps.cpp holds the touch
// handlers and step operations.
//
// - The recipe (`fruit_order`, first three) comes from a 48-bit linear congruential generator
//   seeded with the wall clock in whole seconds, so two scenes created in the same second share
//   it; `juice_color` (1..6) comes from the engine's generator.
// - The step lies in `next_piece` (1..3 fruits in so far + 1; 4 when all are in), `held_item`
//   (0 none, 1 milk bottle, 2 blender jar, 3 whipper), `selected_fruit`, `glass_ready`,
//   `whipper_ready`, the opacities (255 usable, 150 fruits done, 254 bottle and button used
//   up), `blender_lid`'s visibility and the touch switch (off during the step animations).
// - Only recipe fruits are picked up and accepted, each once (another one wobbles "not yet"
//   and the hand points at a recipe fruit); the blender button works only once the lid is
//   back; the jar can be picked up from the big glass's arrival until it has poured; the
//   whipper from the moment it is called in (taking it stops its slide) until it reaches the
//   glass top, and never while it puts the cream on.
// - A fruit is above the blender only while it is held: let go, or left by a touch whose end
//   never came (touches off mid-drag), it is back on its shelf under the blender.
// - A hint hand shows only on something that answers: the blender button's hand waits until
//   touches are back after the milk. Until the recipe is in, the hand slides from the next
//   recipe fruit on the shelf to the blender, again after each fruit taken in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/vec2.h"
#include "engine/scene/scene.h"
#include "game/activities/common/activity_scene.h"

namespace eng {
class Layer;
class ProgressBar;
class Sprite;
}  // namespace eng

namespace game {

// The generator of the recipe order: X ← (0x5DEECE66D·X + 0xB) mod 2^48, seeded with
// X = seed·2^16 + 0x330E (the low 32 bits of the seed), each draw the top 31 bits of X.
class Lcg48 {
 public:
  explicit Lcg48(int64_t seed) { this->seed(seed); }
  void seed(int64_t seed) { x_ = ((static_cast<uint64_t>(seed) & 0xffffffffu) << 16) | 0x330e; }
  // A number in 0 .. 2^31 − 1.
  long next() {
    x_ = (kA * x_ + kC) & kMask;
    return static_cast<long>(x_ >> 17);
  }

 private:
  static constexpr uint64_t kA = 0x5deece66dULL, kC = 0xb, kMask = (1ULL << 48) - 1;
  uint64_t x_ = 0;
};

class juice_popup : public ActivityScene {
 public:
  static constexpr int kFruitCount = 6;
  static constexpr int kRecipeCount = 3;
  static constexpr int kFruitZ = 0;  // on the shelves, under the blender (z 2)

  static std::unique_ptr<eng::Scene> createScene();
  static std::unique_ptr<juice_popup> create();

  juice_popup();
  bool init();

  // Fills `fruit_order` with a random order of 1..n, from the clock-seeded generator.
  void generate_random(int n);

  bool onTouchesBegan(const eng::Touch& touch) override;
  void onTouchesMoved(const eng::Touch& touch) override;
  void onTouchesEnded(const eng::Touch& touch) override;

  void touch_on(float dt);
  void touch_off(float dt);

  // Step operations.
  void fruit_enter_glass();
  // The first recipe fruit still on the shelf (one taken in is shrunk to nothing), or null.
  eng::Sprite* nextFruit() const;
  // The hand slides from that fruit to the blender.
  void hintFruit();
  void milk_work();
  void milk_bottle_outside();
  void mix_fruit();
  void enter_glass();
  void glass_action();
  void mixture_outside();
  void cone_action();
  void change_view();

  // Target rectangles, in layer points (the glass mouth in the blender's space).
  static eng::Rect blenderMouthRect();
  static eng::Rect glassMouthRect();
  static eng::Rect glassTopRect();

  eng::Sprite* juice_bg = nullptr;
  eng::Sprite* fruits[kFruitCount + 1] = {};   // 1..6
  eng::Vec2 fruit_home[kFruitCount + 1] = {};  // 1..6
  eng::Sprite* recipe_fruits[kRecipeCount] = {};
  eng::Layer* blender = nullptr;
  eng::Sprite* blender_glass = nullptr;
  eng::Sprite* blender_glass_rim = nullptr;
  eng::Sprite* blender_base = nullptr;
  eng::Sprite* blender_button = nullptr;
  eng::Sprite* blender_lid = nullptr;
  eng::ProgressBar* milk_level = nullptr;
  eng::Sprite* juice_mix = nullptr;
  eng::Color3B juice_colours[kFruitCount + 1] = {};  // 1..6
  int selected_fruit = 0;
  eng::Sprite* fruit_pieces[kRecipeCount + 1] = {};  // 1..3
  int next_piece = 0;
  int dropped_fruit = 0;
  eng::Sprite* milk_bottle = nullptr;
  eng::ProgressBar* milk_stream = nullptr;
  int held_item = 0;
  eng::Vec2 blender_touch;
  eng::Sprite* juice_glass = nullptr;
  eng::ProgressBar* glass_drink = nullptr;
  eng::Sprite* ice_cream = nullptr;
  eng::Sprite* pour_flow = nullptr;
  int glass_ready = 0;
  int saved_z = 0;
  eng::Sprite* whipper = nullptr;
  int whipper_ready = 0;
  int fruit_order[kFruitCount] = {};

 private:
  void buildFruits();
  void buildBlender();
  void buildGlass();
  eng::Color3B juiceColour(int index) const;
  // The fruit being dragged reached the blender mouth.
  void acceptFruit();
  // Fruit n (1..6) is one of the recipe's; it can be picked up now.
  bool inRecipe(int n) const;
  bool fruitUsable(int n) const;
  // The fruit held (if any) back on its shelf, under the blender.
  void shelveFruit();
};

}  // namespace game
