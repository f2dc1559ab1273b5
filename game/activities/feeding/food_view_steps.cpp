// SPDX-License-Identifier: GPL-3.0-or-later
// The feeding steps: the touch handlers of food_view and the operations they start (drinking,
// the food panel, eating, the phone and the end of the activity).
#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/store/store.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/feeding/food_view.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/scene_registry.h"
#include "game/app/screen_scale.h"
#include "game/app/touch_feedback.h"
#include "game/menus/setting_panel.h"

namespace game {

namespace {

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kDrinkSound = "Girl_Drink.mp3";
constexpr const char* kEatSound = "eating.mp3";
constexpr int kDragZ = 100;

// Targets (design rectangles: lower-left corner and size).
constexpr eng::Rect kMouth{393, 649, 30, 30};
constexpr eng::Rect kPhoneTarget{378, 364, 20, 20};

// Bowl: the side panel, its arrows and the items slide in.
constexpr double kPanelSlide = 1.0;
constexpr eng::Vec2 kSidePanelIn{96, 533};
constexpr eng::Vec2 kFoodHintTo{393, 644};
constexpr int kFoodHintRotation = 45;
constexpr float kFoodHintDelay = 1.5f;

// Page arrows.
constexpr double kPageGrow = 0.5;
constexpr int kPageGrowTag = 1;  // the growth of a page's items, stopped when the page turns

// Drinking.
constexpr eng::Vec2 kDrinkAt{443, 554};
constexpr double kDrinkMove = 0.3, kDrinkTime = 2.0;
constexpr eng::Vec2 kDrunkGlassAway{1452, 1452};  // layer points
constexpr double kDrinkEatDelay = 0.4;
constexpr double kStepPause = 4.0;  // touches off after drinking and after eating
constexpr eng::Vec2 kBowlHint{384, 97};
constexpr int kBowlHintRotation = 90;

// Eating.
constexpr eng::Vec2 kEatAt{395, 647};
constexpr double kEatMove = 0.3, kEatShrink = 1.0;
constexpr double kEatAnimationDelay = 0.43;
constexpr float kEatBurstDelay = 2;

// The panel leaving, and the phone step.
constexpr eng::Vec2 kSidePanelOut{-180, 574};
constexpr double kFoodHiddenOffset = 300;
constexpr eng::Vec2 kPhoneHintA{662, 175}, kPhoneHintB{398, 338};
constexpr int kPhoneHintRotation = 90;

// The end: the player pops open and the hand blinks on its play button.
constexpr eng::Vec2 kPlayHint{625, 448};
constexpr int kPlayHintRotation = -30;
constexpr float kPlayHintDelay = 0.1f, kPlayHintScale = 0.5f;
constexpr int kPlayHintRepeats = 100000;
constexpr double kPlayerPop = 1.0;
constexpr const char* kLevelDoneKey = "level_done";

constexpr float kHintDelay = 3, kHintScale = 0.65f;
constexpr int kHintEndless = -1;

eng::Rect scaled(const eng::Rect& r) {
  const ScreenScale s = ScreenScale::current();
  return {r.origin.x * s.sx, r.origin.y * s.sy, r.size.width * s.sx, r.size.height * s.sy};
}

bool hit(const eng::Node* node, eng::Vec2 p) { return node->isVisible() && node->boundingBox().containsPoint(p); }

}  // namespace

eng::Rect food_view::mouthRect() { return scaled(kMouth); }
eng::Rect food_view::phoneTargetRect() { return scaled(kPhoneTarget); }

// ------------------------------------------------------------------------------ touch began

bool food_view::onTouchesBegan(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  pickUpTools();
  musicButtons();
  if (hit(juice_glass, touch_point)) {
    playSound(kTapSound);
    food_hint->HideHand();
    glass_dragging = 1;
    juice_glass->setLocalZOrder(kDragZ);
  }
  turnPage();
  pickUpFood();
  return true;
}

void food_view::pickUpTools() {
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < 3; ++i) {
    eng::Sprite* tool = tools[i];
    if (tool->opacity() != kToolActive || !hit(tool, touch_point)) continue;
    which_tool = i;
    char line[32];
    std::snprintf(line, sizeof line, "which_tool %d", i);
    eng::Director::get().trace().log(line);

    tool->stopAllActions();
    saved_z = tool->localZOrder();
    tool->setLocalZOrder(kDragZ);
    tool_dragging = true;
    playSound(kTapSound);
    food_hint->HideHand();
    food_hint->stop_image_zoom(tool);

    if (i == kGlassTool && is_juice_done == 0) {
      tool->setOpacity(kToolDimmed);
      eng::Director::get().replaceScene(createActivityScene("juice"));
    } else if (i == kBowl && selected_food == 0) {
      tool->setOpacity(kToolDimmed);
      side_panel->runAction(eng::MoveTo::create(kPanelSlide, s.at(kSidePanelIn)));
      arrow_down->runAction(eng::ScaleTo::create(kPanelSlide, s.sx, s.sy));
      arrow_up->runAction(eng::ScaleTo::create(kPanelSlide, s.sx, s.sy));
      for (int n = 1; n <= kFoodCount; ++n)
        food_items[n]->runAction(eng::MoveTo::create(kPanelSlide, {food_home[n].x * s.sx, food_home[n].y}));
      food_hint->OneWayMove(food_home[1], s.at(kFoodHintTo), kFoodHintRotation, kFoodHintDelay, kHintScale,
                            kHintEndless);
    }
  }
}

bool food_view::panelIn() const {
  return side_panel->numberOfRunningActions() == 0 && side_panel->position() == ScreenScale::current().at(kSidePanelIn);
}

void food_view::turnPage() {
  if (!panelIn()) return;
  const ScreenScale s = ScreenScale::current();
  // A page still growing from an earlier tap stops where it is and goes, so one page shows.
  auto showPage = [&](int first) {
    for (int n = 1; n <= kFoodCount; ++n) {
      food_items[n]->stopActionByTag(kPageGrowTag);
      food_items[n]->setScale(0);
    }
    for (int n = first; n < first + kFoodPage; ++n)
      food_items[n]->runAction(eng::ScaleTo::create(kPageGrow, s.sx, s.sy))->setTag(kPageGrowTag);
  };
  if (arrow_down->opacity() == kToolActive && hit(arrow_down, touch_point)) {
    playSound(kTapSound);
    arrow_down->setOpacity(kToolDimmed);
    arrow_up->setOpacity(kToolActive);
    showPage(kFoodPage + 1);
  } else if (arrow_up->opacity() == kToolActive && hit(arrow_up, touch_point)) {
    playSound(kTapSound);
    arrow_up->setOpacity(kToolDimmed);
    arrow_down->setOpacity(kToolActive);
    showPage(1);
  }
}

void food_view::pickUpFood() {
  if (!panelIn()) return;
  for (int n = 1; n <= kFoodCount; ++n) {
    eng::Sprite* item = food_items[n];
    if (!hit(item, touch_point)) continue;  // eaten items are invisible
    playSound(kTapSound);
    food_hint->HideHand();
    selected_food = n;
    saved_z = item->localZOrder();
    item->setLocalZOrder(kDragZ);
    return;
  }
}

// ------------------------------------------------------------------------------ touch moved

void food_view::onTouchesMoved(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  const ScreenScale s = ScreenScale::current();

  if (tool_dragging && which_tool == kPhone) {
    tools[kPhone]->setPosition(touch_point);
    if (tools[kPhone]->boundingBox().intersectsRect(phoneTargetRect())) {
      food_hint->Blink(s.at(kPlayHint), kPlayHintRotation, kPlayHintDelay, kPlayHintScale, kPlayHintRepeats);
      open_phone();
    }
  }
  if (selected_food > 0) {
    food_items[selected_food]->setPosition(touch_point);
    if (food_items[selected_food]->boundingBox().intersectsRect(mouthRect())) food_eat();
  }
  if (glass_dragging == 1) {
    juice_glass->setPosition(touch_point);
    if (juice_glass->boundingBox().intersectsRect(mouthRect())) drink();
  }
}

void food_view::drink() {
  const ScreenScale s = ScreenScale::current();
  juice_glass->runAction(eng::Sequence::create(
      eng::MoveTo::create(kDrinkMove, s.at(kDrinkAt)), eng::CallFunc::create([] { playSound(kDrinkSound); }),
      eng::DelayTime::create(kDrinkTime), eng::Hide::create(), eng::CallFunc::create([this] { appriciation(); }),
      eng::Place::create(kDrunkGlassAway)));
  glass_drink->runAction(eng::ProgressTo::create(kDrinkTime, 0));

  glass_dragging = 0;
  touch_off();
  scheduleOnce(
      "eat_animation", [this](double) { eat_animation(); }, kDrinkEatDelay);
  scheduleOnce(
      "touch_on", [this](double) { touch_on(); }, kStepPause);

  // The bowl is the next tool at once, but it pulses and the hand shows only once touches are
  // back: nothing invites a touch that would not be answered.
  check_opecatity(kStepPause, kBowl);
  food_hint->Blink(s.at(kBowlHint), kBowlHintRotation, kStepPause, kHintScale, kHintEndless);
}

// ------------------------------------------------------------------------------ touch ended

void food_view::onTouchesEnded(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  if (tool_dragging && which_tool == kPhone) {
    // Home again and let go: only a touch on it picks it up again.
    tools[kPhone]->setPosition(tool_home[kPhone]);
    tools[kPhone]->setLocalZOrder(saved_z);
    tool_dragging = false;
  }
  if (selected_food > 0) {
    food_items[selected_food]->setPosition(food_home[selected_food]);
    food_items[selected_food]->setLocalZOrder(saved_z);
    selected_food = 0;
    which_tool = kPhone;
    tool_dragging = false;
  }
  if (glass_dragging == 1) {
    juice_glass->setPosition(tool_home[kGlassTool]);
    glass_dragging = 0;
  }
}

// ------------------------------------------------------------------------- step operations

void food_view::check_opecatity(float delay, int tool) {
  // After the juice the glass tool is hidden and the filled glass stands in its place: it stays
  // where it was put (nothing unseen moves), and the highlight the tool bar's arrival gives it
  // leaves it used, the next thing being the glass.
  eng::Sprite* glassTool = tools[kGlassTool];
  const eng::Vec2 hiddenAt = glassTool->position();
  ToolBarActivity::check_opecatity(delay, tool);
  if (!glassTool->isVisible()) glassTool->setPosition(hiddenAt);
  if (!glassTool->isVisible() && glassTool->opacity() == kToolActive) {
    glassTool->stopAllActions();
    glassTool->setOpacity(kToolUsed);
    touch_feedback->setNextTool([this]() -> eng::Node* { return juice_glass; });
  }
  // The highlight sent a held phone home dimmed (it was taken early): it no longer follows.
  if (tool_dragging && which_tool == kPhone && tools[kPhone]->opacity() != kToolActive) {
    tools[kPhone]->setLocalZOrder(saved_z);
    tool_dragging = false;
  }
}

void food_view::food_eat() {
  const ScreenScale s = ScreenScale::current();
  food_items[selected_food]->runAction(eng::Sequence::create(
      eng::MoveTo::create(kEatMove, s.at(kEatAt)), eng::CallFunc::create([] { playSound(kEatSound); }),
      eng::ScaleTo::create(kEatShrink, 0), eng::Hide::create(), eng::CallFunc::create([this] { appriciation(); })));
  scheduleOnce(
      "eat_animation", [this](double) { eat_animation(); }, kEatAnimationDelay);
  food_hint->Particle(s.at(kEatAt), kEatBurstDelay, false);

  selected_food = 0;
  which_tool = kPhone;
  tool_dragging = false;

  // One item per visit: touches stay off until the panel has left.
  touch_off();
  scheduleOnce(
      "touch_on", [this](double) { touch_on(); }, kStepPause);
  scheduleOnce(
      "panel_go_out", [this](double dt) { panel_go_out(static_cast<float>(dt)); }, kStepPause);
}

void food_view::panel_go_out(float) {
  const ScreenScale s = ScreenScale::current();
  side_panel->runAction(eng::MoveTo::create(kPanelSlide, s.at(kSidePanelOut)));
  arrow_down->runAction(eng::ScaleTo::create(kPanelSlide, 0));
  arrow_up->runAction(eng::ScaleTo::create(kPanelSlide, 0));
  // Only the items seen go with it: the eaten one and the hidden page never show again, and
  // are left alone so that nothing unseen moves under the touch of this frame.
  for (int n = 1; n <= kFoodCount; ++n) {
    eng::Sprite* item = food_items[n];
    if (!item->isVisible() || item->scaleX() == 0 || item->scaleY() == 0) continue;
    item->runAction(eng::MoveTo::create(kPanelSlide, {food_home[n].x - kFoodHiddenOffset * s.sx, food_home[n].y}));
  }
  food_hint->HideHand();
  if (phone_given) return;  // given early, between 1 s and 1.6 s: nothing is left to do
  check_opecatity(0, kPhone);
  food_hint->TowWayMove(s.at(kPhoneHintA), s.at(kPhoneHintB), kPhoneHintRotation, 0, 1, kHintEndless);
}

void food_view::open_phone() {
  Eye_Close_animation();
  music_panel->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPlayerPop, 1)));

  tool_dragging = false;
  which_tool = kPhone;
  phone_given = true;
  tools[kPhone]->setOpacity(kToolDimmed);
  tools[kPhone]->setPosition(tool_home[kPhone]);

  if (eng::Store* store = eng::Director::get().store()) {
    store->flush();
    store->setInt(kLevelDoneKey, 1);
  }
  loadSongPaused();
  if (food_setting) food_setting->OpenSetting_Pannal();

  openNextActivity("feeding");
}

}  // namespace game
