// SPDX-License-Identifier: GPL-3.0-or-later
// sleeping_baby's steps: the tools' part of the three touch handlers (the milk station's part
// follows it, milk_station.cpp), the feeding, the wiping, the pacifier and toy choices, the
// night lamp that ends the activity, and the baby's idle animation.
//
// Steps, each entered when its tool becomes the active one (opacity 255, pulsing):
//   make milk (0) → feed (0, milk_ready 1) → wipe (1) → pacifier (2) → toy (3) → night (4).
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/list_view.h"
#include "game/activities/bedtime/sleeping_baby.h"
#include "game/app/game_audio.h"
#include "game/app/hand_indication.h"
#include "game/app/scene_registry.h"
#include "game/app/screen_scale.h"
#include "game/menus/setting_panel.h"

namespace game {

namespace {

enum Tool { kMilkBottle = 0, kTissue = 1, kPacifier = 2, kToy = 3, kLamp = 4 };

constexpr int kDragZ = 1000;
constexpr double kToolLift = 10;  // a dragged tool rides this far above the finger (design)

// Stars and praise over the baby's mouth; hints.
constexpr eng::Vec2 kBurstPos{366, 516};
constexpr float kBurstSoon = 0.2f, kBurstAfterDrink = 2.0f;
constexpr float kHintScale = 0.65f;
constexpr int kHintForever = -1;

// --- the choice lists slide in from the left, and out again ----------------------------------
constexpr eng::Vec2 kThumbPanelIn{76, 617}, kThumbPanelOut{-190, 617};
constexpr eng::Vec2 kListIn{4, 315}, kListOut{-200, 315};
constexpr double kListSlide = 0.4;
constexpr double kToyListStays = 5.0;
constexpr int kListLeaveTag = 801;  // the toy list's (and its strip's) pending slide out

// --- feeding -----------------------------------------------------------------------------
constexpr eng::Rect kMouthBox{368, 517, 50, 50};  // design
constexpr const char* kEat = "Eat";
constexpr const char* kIdle = "Idle";
constexpr uint8_t kBottleEmpty = 100;  // tool 0 while the baby drinks
constexpr const char* kDrinkFrames[] = {"milk_bottle_4.png", "milk_bottle_3.png", "milk_bottle_2.png",
                                        "milk_bottle_1.png"};
constexpr double kDrinkFrameTime = 0.5;
constexpr float kNextToolPulse = 2.0f;
constexpr eng::Vec2 kTowelHintTo{366, 518};
constexpr float kTowelHintDelay = 1.0f;

// --- wiping ----------------------------------------------------------------------------------
constexpr const char* kTowelImage = "towel_image.png";
constexpr double kWipeSquare = 20;  // design
constexpr float kWipeStep = 0.02f;
constexpr float kMarkStillThere = 0.1f;  // wiping acts only while the mark is more visible than this
constexpr float kMarkGone = 0.2f;        // below this the mouth is clean
constexpr int kTapHintRotation = 90;
constexpr float kPacifierHintDelay = 1.0f;

// --- choices and the night -----------------------------------------------------------------
constexpr double kNextToolDelay = 5.0;
constexpr float kChoiceHintDelay = 2.0f;
constexpr int kLampHintRotation = -45;  // from the lower right: the lamp stands by the left edge
constexpr const char* kBlanketOpenImage = "blanketOpen.png";
constexpr const char* kLampOnImage = "sleping_view_lamp_on.png";
constexpr double kNightFall = 1.0;
// The lit lamp shines above the night (under the panel), breathing softly.
constexpr int kLampLightZ = 1020;
constexpr double kLampGlow = 1.06, kLampGlowHalf = 1.2;
constexpr const char* kSleep = "Sleep";

// --- idle ------------------------------------------------------------------------------------
struct IdlePair {
  const char* once;
  const char* then;  // looping
};
constexpr IdlePair kIdleTable[10] = {
    {"Down", "Idle"},     {"Idle_Left", "Idle_EB"}, {"Idle_Right", "Idle"}, {"Tap_1", "Idle"},
    {"Tap_2", "Idle_EB"}, {"Idle", "Idle_EB"},      {"Idle_EB", "Idle"},    {"Idle", "Idle_EB"},
    {"Idle_EB", "Idle"},  {nullptr, nullptr},  // 10: nothing
};

void log(const std::string& text) { eng::Director::get().trace().log(text); }

}  // namespace

// ------------------------------------------------------------------------------ touches

bool sleeping_baby::onTouchesBegan(const eng::Touch& touch) {
  // This handler keeps its point to itself; `touch_point` is the moves' and the end's.
  const eng::Vec2 point = layerPoint(touch);
  toolsBegan(point);
  milkBegan(point);
  return true;
}

void sleeping_baby::onTouchesMoved(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  touch_between = touch.between;
  toolsMoved();
  milkMoved();
}

void sleeping_baby::onTouchesEnded(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  toolsEnded();
  milkEnded();
}

void sleeping_baby::toolsBegan(eng::Vec2 point) {
  // The station covers the tool bar from the moment it starts to grow until it has shrunk
  // away; a tool under it is not on screen and takes no touch.
  if (stationOverToolBar()) return;
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < kToolCount; ++i) {
    eng::Sprite* tool = tools[i];
    if (!tool->boundingBox().containsPoint(point) || tool->opacity() != kToolActive) continue;
    which_tool = i;
    log("which_tool " + std::to_string(i));
    tool->stopAllActions();
    saved_z = tool->localZOrder();
    playSound(kTapSound);
    sleeping_hint->HideHand();
    sleeping_hint->stop_image_zoom(tool);

    switch (i) {
      case kMilkBottle:
        if (milk_ready == 0) {
          openMilkStation();
        } else {
          tool->setLocalZOrder(kDragZ);
          tool_dragging = true;
        }
        break;
      case kTissue:
        tool_dragging = true;
        saved_z = tool->localZOrder();
        tool->setLocalZOrder(kDragZ);
        tool->setTexture(kTowelImage);
        break;
      case kPacifier:
        tool->setOpacity(kToolDimmed);
        thumb_panel->runAction(eng::MoveTo::create(kListSlide, s.at(kThumbPanelIn)));
        pacifier_list->runAction(eng::MoveTo::create(kListSlide, s.at(kListIn)));
        break;
      case kToy:
        tool->setOpacity(kToolDimmed);
        // The toy step has begun: a pacifier hand-over still pending would make this used tool
        // the active one again, and the leaving pacifier list no longer takes a choice.
        unschedule("check_tool_pacifier");
        endChoices(pacifier_buttons);
        thumb_panel->runAction(eng::MoveTo::create(kListSlide, s.at(kThumbPanelIn)));
        toy_list->runAction(eng::MoveTo::create(kListSlide, s.at(kListIn)));
        pacifier_list->runAction(eng::MoveTo::create(kListSlide, s.at(kListOut)));
        break;
      case kLamp: goodNight(); break;
      default: break;
    }
  }
}

void sleeping_baby::toolsMoved() {
  if (!tool_dragging || which_tool < 0) return;
  const ScreenScale s = ScreenScale::current();
  eng::Sprite* tool = tools[which_tool];
  tool->setPosition(touch_point.x, touch_point.y + kToolLift * s.sy);

  if (which_tool == kMilkBottle) {
    const eng::Rect mouth(kMouthBox.minX() * s.sx, kMouthBox.minY() * s.sy, kMouthBox.size.width * s.sx,
                          kMouthBox.size.height * s.sy);
    if (tool->boundingBox().intersectsRect(mouth)) baby_drink_milk();
  } else if (which_tool == kTissue) {
    // The rubbing sound plays wherever the tissue is, at most once every 0.79 s.
    startRubSound(sound_busy, rub_sound_id, kTowelRubSound, [this] { Sound_Allow(); });
    const eng::Rect box = tool->boundingBox();
    const eng::Rect square(box.midX(), box.midY(), kWipeSquare * s.sx, kWipeSquare * s.sy);
    eng::Slot* mark = baby->findSlot(kMilkMarkSlot);
    // Wiped per move of the finger, not per step of a far one.
    if (mark && !touch_between && square.intersectsRect(mouth_target->boundingBox()) &&
        mark->color.a > kMarkStillThere) {
      dirt_wiped += kWipeStep;
      char text[64];
      std::snprintf(text, sizeof text, "%f..........set_opacity_dirt", dirt_wiped);
      log(text);
      baby->setSlotAlpha(kMilkMarkSlot, 1 - dirt_wiped);
      if (mark->color.a < kMarkGone) mouthClean();
    }
  }
}

void sleeping_baby::toolsEnded() {
  if (!tool_dragging) return;
  // Let go anywhere but on its goal: back home with its old z-order.
  if (which_tool == kMilkBottle || which_tool == kTissue) {
    eng::Sprite* tool = tools[which_tool];
    tool->setPosition(tool_home[which_tool]);
    tool->setLocalZOrder(saved_z);
    if (which_tool == kTissue) tool->setTexture(tool_images[kTissue]);
  }
  which_tool = 0;
  tool_dragging = false;
}

// ------------------------------------------------------------------------------ feeding

void sleeping_baby::baby_drink_milk() {
  const ScreenScale s = ScreenScale::current();
  // The drag ends here: the rest of this touch no longer moves the bottle.
  tool_dragging = false;
  which_tool = 0;

  baby->clearTrack(0);
  baby->setAnimation(0, kEat, false);
  baby->addAnimation(0, kIdle, true, 0);
  cancelIdle();

  feeding_bottle->setVisible(true);
  tools[kMilkBottle]->setPosition(tool_home[kMilkBottle]);
  tools[kMilkBottle]->setOpacity(kBottleEmpty);
  feeding_bottle->runAction(eng::Sequence::create(
      eng::Animate::create(std::vector<std::string>(std::begin(kDrinkFrames), std::end(kDrinkFrames)), kDrinkFrameTime,
                           1),
      eng::CallFunc::create([this] { appriciation(); }), eng::Hide::create(),
      eng::CallFunc::create([this] { hint_towel(); })));

  startIdle();
  sleeping_hint->Particle(s.at(kBurstPos), kBurstAfterDrink, false);
  baby->setSlotAlpha(kMilkMarkSlot, 1);
  check_opecatity(kNextToolPulse, kTissue);
}

void sleeping_baby::hint_towel() {
  // A quick tissue may have wiped the mouth clean before the bottle is drunk up; the hand then
  // already shows the pacifier.
  if (tools[kTissue]->opacity() != kToolActive) return;
  const ScreenScale s = ScreenScale::current();
  sleeping_hint->HideHand();
  sleeping_hint->OneWayMove(tool_home[kTissue], s.at(kTowelHintTo), 0, kTowelHintDelay, kHintScale, kHintForever);
}

void sleeping_baby::mouthClean() {
  const ScreenScale s = ScreenScale::current();
  baby->setSlotAlpha(kMilkMarkSlot, 0);
  appriciation();
  eng::Sprite* tissue = tools[kTissue];
  tissue->setTexture(tool_images[kTissue]);
  tissue->setPosition(tool_home[kTissue]);  // its z-order stays 1000
  sleeping_hint->Particle(s.at(kBurstPos), kBurstSoon, false);
  tool_dragging = false;
  which_tool = 0;
  check_opecatity(kNextToolPulse, kPacifier);
  sleeping_hint->HideHand();
  sleeping_hint->OneWayMove(tool_home[kPacifier], tool_home[kPacifier], kTapHintRotation, kPacifierHintDelay,
                            kHintScale, kHintForever);
}

// ------------------------------------------------------------------------------ choices

void sleeping_baby::Pacifier_click(eng::Button* sender, eng::Button::TouchEventType type) {
  if (type != eng::Button::TouchEventType::Ended || !sender) return;
  const ScreenScale s = ScreenScale::current();
  const int k = sender->tag();
  log(std::to_string(k) + " Button clicked ENDED");
  playSound(kTapSound);
  showOnly(kPacifierSlotFormat, k);
  sleeping_hint->Particle(s.at(kBurstPos), kBurstSoon, false);
  scheduleOnce(
      "check_tool_pacifier", [this](double) { check_tool_pacifier(); }, kNextToolDelay);
  appriciation();
}

void sleeping_baby::check_tool_pacifier() {
  check_opecatity(0, kToy);
  sleeping_hint->HideHand();
  sleeping_hint->OneWayMove(tool_home[kToy], tool_home[kToy], kTapHintRotation, kChoiceHintDelay, kHintScale,
                            kHintForever);
}

void sleeping_baby::toy_click(eng::Button* sender, eng::Button::TouchEventType type) {
  if (type != eng::Button::TouchEventType::Ended || !sender) return;
  const ScreenScale s = ScreenScale::current();
  const int k = sender->tag();
  showOnly(kToySlotFormat, k);
  sleeping_hint->Particle(s.at(kBurstPos), kBurstSoon, false);
  log(std::to_string(k) + " Button clicked ENDED");
  playSound(kTapSound);
  // Another toy picked while the list is shown puts its leaving off too: it leaves together
  // with the lamp becoming active.
  const auto leaveLater = [&](eng::Node* node, eng::Vec2 out) {
    node->stopActionByTag(kListLeaveTag);
    auto leave = eng::Sequence::create(eng::DelayTime::create(kToyListStays), eng::MoveTo::create(kListSlide, out));
    leave->setTag(kListLeaveTag);
    node->runAction(std::move(leave));
  };
  leaveLater(thumb_panel, s.at(kThumbPanelOut));
  leaveLater(toy_list, s.at(kListOut));
  scheduleOnce(
      "check_tool_toy", [this](double) { check_tool_toy(); }, kNextToolDelay);
  appriciation();
}

void sleeping_baby::check_tool_toy() {
  // The toy list leaves now; a toy picked on its way out would put the lamp step off again
  // after the lamp may already have been used.
  endChoices(toy_buttons);
  check_opecatity(0, kLamp);
  sleeping_hint->HideHand();
  sleeping_hint->OneWayMove(tool_home[kLamp], tool_home[kLamp], kLampHintRotation, kChoiceHintDelay, kHintScale,
                            kHintForever);
}

// ------------------------------------------------------------------------------- the end

void sleeping_baby::goodNight() {
  blanket->setTexture(kBlanketOpenImage);
  eng::Sprite* lamp = tools[kLamp];
  lamp->setOpacity(kToolUsed);
  lamp->setTexture(kLampOnImage);
  night_overlay->runAction(eng::FadeTo::create(kNightFall, 255));
  if (!lamp_light) {
    auto light = eng::Sprite::create(kLampOnImage);
    light->setName("lamp_light");
    light->setPosition(lamp->position());
    light->setScale(lamp->scaleX(), lamp->scaleY());
    light->setOpacity(0);
    lamp_light = addChild(std::move(light), kLampLightZ);
    const double gx = kLampGlow * lamp->scaleX(), gy = kLampGlow * lamp->scaleY();
    lamp_light->runAction(eng::FadeTo::create(kNightFall, 255));
    lamp_light->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(kLampGlowHalf, gx, gy),
                              eng::ScaleTo::create(kLampGlowHalf, lamp->scaleX(), lamp->scaleY()))));
  }
  star_particle->reset();
  // Bedtime is the last activity: its key is the one after the last, and the selection screen
  // shows the first again.
  if (sleeping_setting) sleeping_setting->levelComplete();
  openNextActivity("bedtime");
  cancelIdle();
  baby->clearTracks();
  baby->setAnimation(0, kSleep, true);
  appriciation();
}

// --------------------------------------------------------------------------------- idle

void sleeping_baby::idel_baby() {
  const int drawn = eng::Director::get().random().intInRange(1, 10);
  const IdlePair& pair = kIdleTable[drawn - 1];
  if (!pair.once) return;
  baby->clearTrack(0);
  baby->setAnimation(0, pair.once, false);
  baby->addAnimation(0, pair.then, true, 0);
}

}  // namespace game
