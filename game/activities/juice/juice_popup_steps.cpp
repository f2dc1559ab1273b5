// SPDX-License-Identifier: GPL-3.0-or-later
// The juice-making steps: touch handlers and the timed operations of the fruits, the milk, the
// mixing, the pouring, the cream and the hand-over to a new feeding scene.
#include <cstdio>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/juice/juice_popup.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/scene_registry.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

constexpr const char* kTapSound = "tap button.mp3";
constexpr int kDragZ = 100;
// Opacity doubles as a state flag: a fruit, the bottle or the button answers a touch only while
// its opacity is exactly 255. At 254 an item looks the same to the eye but fails that test, while
// 150 also dims the finished fruits visibly. Fading one of these items for looks alone would
// therefore also switch it off.
constexpr uint8_t kUsable = 255, kFruitsDone = 150, kUsedUp = 254;

// Targets (design rectangles: lower-left corner and size).
constexpr eng::Rect kBlenderMouth{375, 375, 50, 50};    // scene layer
// Given in the blender's space because the jar it is compared with is positioned there too; the
// other two targets are compared with items placed in the layer.
constexpr eng::Rect kGlassMouth{650, 390, 40, 40};      // blender's space
constexpr eng::Rect kGlassTop{576.68, 448.11, 20, 20};  // scene layer
constexpr eng::Size kBottleCentreBox{30, 30};
constexpr eng::Size kJarCentreBox{40, 40};

// Rest points on release (design points; the jar's in the blender's space).
constexpr eng::Vec2 kBottleRest{181.33, 220.48};
constexpr eng::Vec2 kJarRest{381, 270.4};
constexpr eng::Vec2 kWhipperRest{197.31, 243.44};

// Fruits.
constexpr double kFruitLift = 20;  // the dragged fruit rides this far above the finger
constexpr double kPieceJump = 0.3, kPieceJumpHeight = 5, kPieceJumpRise = 5, kPieceBack = 0.3;
constexpr int kPieceJumps = 2;
// Touches stay off this long after a fruit goes in. It outlasts the piece's hop and return (0.3 +
// 0.3 = 0.6 s) and the start of the burst at 1.0 s.
constexpr double kFruitPause = 1.2;
constexpr float kFruitBurstDelay = 1.0f;

// Milk.
constexpr double kBottlePress = 0.3, kBottlePressScale = 0.95;
constexpr double kBottleGrow = 1.0;
constexpr eng::Vec2 kBottleHintTo{390, 425};
constexpr eng::Vec2 kBottlePour{338.08, 430.13};
constexpr double kBottleMove = 1.0, kBottleTilt = 110, kBottleTiltTime = 1.0, kBottleHold = 2.2;
constexpr double kStreamDelay = 1.9, kStreamFill = 1.5, kStreamHold = 1.0;
constexpr double kMilkDelay = 2.0, kMilkFill = 2.5, kMilkAfter = 0.2;
constexpr float kMilkBurstDelay = 4.0f;
// Counted from the drop. The pour takes 1.0 + 1.0 + 2.2 + 1.0 = 5.2 s, so this must stay above
// that sum or the bottle would be sent away while still turning.
constexpr double kBottleOutside = 6.0;
constexpr eng::Vec2 kBottleAway{1500, 522};
constexpr double kBottleAwayTime = 1.0;
constexpr double kLidBack = 1.0;
constexpr double kMilkPauseAfter = 3.0;

// Mixing.
constexpr double kShakeStep = 0.1, kShakeScale = 1.05;
constexpr unsigned kShakes = 5;
constexpr double kMixFade = 2.0;
constexpr double kGlassArrives = 3.0;
constexpr eng::Vec2 kBigGlassIn{636.58, 306.34};
constexpr double kBigGlassMove = 0.7;
constexpr eng::Vec2 kJarHintTo{630.59, 356.26};

// Pouring.
constexpr eng::Vec2 kJarPour{516.78, 438.12};  // blender's space
constexpr double kJarMove = 1.0, kJarTilt = 60, kJarTiltTime = 1.0, kJarHold = 2.2, kJarBack = 0.5;
// Also tied to another sum: the jar is back in place after 1.0 + 1.0 + 2.2 + 0.5 + 0.5 = 5.2 s,
// and the blender must not leave before that.
constexpr double kBlenderLeaveDelay = 5.5, kBlenderLeave = 0.5;
constexpr eng::Vec2 kBlenderLeaveBy{-1024, 0};  // points, not scaled
constexpr double kFlowShow = 2.0, kFlowHold = 1.5;
constexpr double kFlowAnimateDelay = 2.1, kFlowFrame = 0.3;
constexpr unsigned kFlowLoops = 5;
constexpr const char* kFlowFrames[2] = {"gray_jug_water_flow_1.png", "gray_jug_water_flow_2.png"};
constexpr double kGlassFillDelay = 2.1, kGlassFill = 0.79, kGlassFullHold = 3.0;
constexpr double kPourPause = 3.0;

// Cream.
constexpr double kWhipperIn = 1.0;
constexpr eng::Vec2 kWhipperHintTo{648.56, 403.18};
constexpr eng::Vec2 kWhipperAt{589.66, 450.1};
constexpr double kWhipperMove = 1.0, kWhipperTilt = 90, kWhipperTiltTime = 1.0, kWhipperHold = 1.0;
constexpr eng::Vec2 kWhipperAway{1200, 450};
constexpr double kCreamDelay = 2.0, kCreamFade = 0.6;
constexpr float kCreamBurstDelay = 3.0f;
constexpr double kBackToFeeding = 5.0;

constexpr int kHintRotation = 90;
constexpr float kHintDelay = 2.0f, kHintScale = 0.65f;
constexpr int kHintEndless = -1;

// x and width follow the horizontal factor, y and height the vertical one, so a target keeps
// covering the same part of the picture when the two factors differ.
eng::Rect scaled(const eng::Rect& r) {
  const ScreenScale s = ScreenScale::current();
  return {r.origin.x * s.sx, r.origin.y * s.sy, r.size.width * s.sx, r.size.height * s.sy};
}

// A box of `size` (design points, scaled) whose lower-left corner is the centre of `node`'s box.
eng::Rect centreBox(const eng::Node* node, eng::Size size) {
  // At scale 1 a 30-point box reaches from the node's centre c to c + 30. Against the blender
  // mouth, which spans 375 to 425 on both axes, it therefore overlaps while c lies between about
  // 345 and 425 on each axis.
  const ScreenScale s = ScreenScale::current();
  const eng::Rect box = node->boundingBox();
  return {box.midX(), box.midY(), size.width * s.sx, size.height * s.sy};
}

// The lambda keeps the bare pointer until the action runs, so `file` must outlive the sequence;
// the callers pass string literals.
std::unique_ptr<eng::CallFunc> play(const char* file) {
  return eng::CallFunc::create([file] { playSound(file); });
}

// Starts `make()`'s action on `part`. A part that shows only a while after the touch that sets it
// going (the milk stream, the pour, the cream) is left alone until it shows: the scene, which is
// seen, does the waiting, so nothing hidden answers the touch.
template <class Make>
std::unique_ptr<eng::CallFunc> startOn(eng::Node* part, Make make) {
  // `make` is called when the delay is over, not when the sequence is built, so it must not hold
  // references to the caller's locals. The new action then runs on `part` by itself, and the
  // surrounding sequence goes on without waiting for it.
  return eng::CallFunc::create([part, make] { part->runAction(make()); });
}

}  // namespace

eng::Rect juice_popup::blenderMouthRect() { return scaled(kBlenderMouth); }
eng::Rect juice_popup::glassMouthRect() { return scaled(kGlassMouth); }
eng::Rect juice_popup::glassTopRect() { return scaled(kGlassTop); }

// ------------------------------------------------------------------------------ touch began

bool juice_popup::onTouchesBegan(const eng::Touch& touch) {
  // Each touch is kept in two spaces: the layer's for the fruits, bottle, button and whipper, and
  // the blender's for the jar. Both are refreshed in all three handlers, before anything is tested
  // or moved.
  touch_point = layerPoint(touch);
  blender_touch = blender->convertToNodeSpace(touch.getLocation());
  const ScreenScale s = ScreenScale::current();

  // A fruit still held by a touch whose end never came goes home before anything is taken.
  shelveFruit();
  for (int n = 1; n <= kFruitCount; ++n) {
    eng::Sprite* fruit = fruits[n];
    // An accepted fruit keeps opacity 255 until the recipe is complete; until then it is its zero
    // scale, which shrinks its box to nothing, that keeps it from being picked up again.
    if (!fruitUsable(n) || !fruit->boundingBox().containsPoint(touch_point)) continue;
    juice_hint->HideHand();
    // Fruit numbers start at 1, so 0 can mean that no fruit is held.
    selected_fruit = n;
    fruit->setLocalZOrder(kDragZ);
    playSound(kTapSound);
    eng::Director::get().trace().log("move fruit tag " + std::to_string(fruit->tag()));
  }

  // From here on one chain decides, and the first match wins, so a touch takes at most one of
  // bottle, button, jar and whipper. That is why a single `held_item` and a single `saved_z` serve
  // all of them.
  if (milk_bottle->opacity() == kUsable && milk_bottle->boundingBox().containsPoint(touch_point)) {
    juice_hint->HideHand();
    playSound(kTapSound);
    saved_z = milk_bottle->localZOrder();
    milk_bottle->setLocalZOrder(kDragZ);
    // The bottle may still be growing from fruit_enter_glass(). Without this stop two scale
    // actions would compete; the press ends at full scale, so cutting the growth short loses
    // nothing.
    milk_bottle->stopAllActions();
    milk_bottle->runAction(
        eng::Sequence::create(eng::ScaleTo::create(kBottlePress, kBottlePressScale * s.sx, kBottlePressScale * s.sy),
                              eng::ScaleTo::create(kBottlePress, s.sx, s.sy)));
    // `held_item` is 1 for the bottle, 2 for the jar, 3 for the whipper and 0 for none.
    // onTouchesMoved() and onTouchesEnded() branch on the same numbers.
    held_item = 1;
  } else if (blender_button->opacity() == kUsable && blender_lid->isVisible() &&
             blender_button->boundingBox().containsPoint(touch_point)) {
    juice_hint->HideHand();
    playSound("mixer on off.mp3");
    blender_button->setTexture("blender_onButton.png");
    // Touches stay on while the blender runs, so this is what stops a second press from starting
    // the mixing again.
    blender_button->setOpacity(kUsedUp);
    mix_fruit();
    playSound("Mixer run.mp3");
    auto shake = [&](double fx, double fy) {
      return eng::EaseBackOut::create(eng::ScaleTo::create(kShakeStep, fx * s.sx, fy * s.sy));
    };
    // Four steps of 0.1 s make one shake, and five shakes last 2.0 s, the same as the cross-fade
    // started by mix_fruit(). Change one and the other should follow.
    blender->runAction(eng::Repeat::create(
        eng::Sequence::create(shake(kShakeScale, 1), shake(1, 1), shake(1, kShakeScale), shake(1, 1)), kShakes));
  } else if (glass_ready == 1 && blender_glass->boundingBox().containsPoint(blender_touch)) {
    // The jar is tested with `blender_touch` because its box is in the blender's space.
    // `glass_ready` is 1 only between enter_glass() and glass_action().
    playSound(kTapSound);
    juice_hint->HideHand();
    held_item = 2;
    saved_z = blender_glass->localZOrder();
    blender_glass->setLocalZOrder(kDragZ);
    blender_lid->setScale(0);  // the lid comes off
  } else if (whipper_ready == 1 && whipper->boundingBox().containsPoint(touch_point)) {
    playSound(kTapSound);
    juice_hint->HideHand();
    whipper->stopAllActions();  // taken as it slides in: it follows the finger, not the slide
    held_item = 3;
    saved_z = whipper->localZOrder();
    whipper->setLocalZOrder(kDragZ);
  }
  return true;
}

// ------------------------------------------------------------------------------ touch moved

void juice_popup::onTouchesMoved(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  blender_touch = blender->convertToNodeSpace(touch.getLocation());
  const ScreenScale s = ScreenScale::current();

  if (selected_fruit > 0) {
    eng::Sprite* fruit = fruits[selected_fruit];
    fruit->setPosition(touch_point.x, touch_point.y + kFruitLift * s.sy);
    // acceptFruit() clears `selected_fruit`, so one drag delivers one fruit. The bound on
    // `next_piece` keeps it from indexing `fruit_pieces` past the last recipe slot.
    if (fruit->boundingBox().intersectsRect(blenderMouthRect()) && next_piece <= kRecipeCount) acceptFruit();
  }

  switch (held_item) {
    case 1:
      milk_bottle->setPosition(touch_point);
      // Only a small box at the bottle's centre counts, not its whole outline, so the bottle has
      // to be brought well over the mouth before the pour starts.
      if (centreBox(milk_bottle, kBottleCentreBox).intersectsRect(blenderMouthRect())) {
        milk_work();
        // Letting go here hands the bottle to its pouring action: further moves no longer drag it,
        // and the end of the touch does not throw it back to its rest point.
        held_item = 0;
      }
      break;
    case 2:
      blender_glass->setPosition(blender_touch);
      if (centreBox(blender_glass, kJarCentreBox).intersectsRect(glassMouthRect())) {
        // Touches return after 3.0 s, while the jar is still pouring (its run takes 5.2 s). The
        // jar cannot be grabbed again then, because glass_action() has already cleared
        // `glass_ready`.
        glass_action();
        touch_off(0);
        scheduleOnce(
            "touch_on", [this](double dt) { touch_on(static_cast<float>(dt)); }, kPourPause);
        held_item = 0;
      }
      break;
    case 3:
      whipper->setPosition(touch_point);
      if (whipper->boundingBox().intersectsRect(glassTopRect())) {
        cone_action();
        held_item = 0;
      }
      break;
    default: break;
  }
}

bool juice_popup::inRecipe(int n) const {
  // Fruits are matched by tag, not by pointer, and empty recipe slots are skipped.
  for (const eng::Sprite* wanted : recipe_fruits)
    if (wanted && wanted->tag() == fruits[n]->tag()) return true;
  return false;
}

bool juice_popup::fruitUsable(int n) const { return fruits[n]->opacity() == kUsable && inRecipe(n); }

// Called at the start of a touch, at its end and when a fruit is accepted. It does nothing when no
// fruit is held, so callers need not check first.
void juice_popup::shelveFruit() {
  if (selected_fruit <= 0) return;
  fruits[selected_fruit]->setPosition(fruit_home[selected_fruit]);
  fruits[selected_fruit]->setLocalZOrder(kFruitZ);
  selected_fruit = 0;
}

// Only a fruit of the recipe is picked up (any other answers "not yet"), and taken in once.
void juice_popup::acceptFruit() {
  // Fetched before shelveFruit() runs, since that resets `selected_fruit` to 0 and the index would
  // be lost.
  eng::Sprite* fruit = fruits[selected_fruit];

  const ScreenScale s = ScreenScale::current();
  eng::Director::get().trace().log("Done-----");
  // The fruit is let go at once, folded away at its home: the rest of the drag (its end comes
  // while touches are off) must not move a fruit no one can see.
  fruit->setScale(0);
  shelveFruit();

  dropped_fruit = fruit->tag();
  eng::Sprite* piece = fruit_pieces[next_piece];
  piece->setVisible(true);
  char image[32];
  // The tag picks the picture: tag 3 gives "fruit_use_3.png". Even the longest int needs only 26
  // bytes with the closing NUL, so 32 are enough.
  std::snprintf(image, sizeof image, "fruit_use_%d.png", dropped_fruit);
  piece->setTexture(image);
  // Read before the jump starts, because JumpBy leaves the piece displaced and MoveTo needs the
  // original point to bring it back.
  const eng::Vec2 rest = piece->position();
  piece->runAction(eng::Sequence::create(
      eng::JumpBy::create(kPieceJump, {0, rest.y + kPieceJumpRise}, kPieceJumpHeight * s.sy, kPieceJumps),
      eng::MoveTo::create(kPieceBack, rest)));

  // Must come before fruit_enter_glass(), which recognises the last fruit by `next_piece` having
  // reached kRecipeCount + 1.
  ++next_piece;
  touch_off(0);
  scheduleOnce(
      "touch_on", [this](double dt) { touch_on(static_cast<float>(dt)); }, kFruitPause);
  juice_hint->Particle(blender_glass->position(), kFruitBurstDelay, false);
  fruit_enter_glass();
}

// ------------------------------------------------------------------------------ touch ended

void juice_popup::onTouchesEnded(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  blender_touch = blender->convertToNodeSpace(touch.getLocation());
  const ScreenScale s = ScreenScale::current();

  shelveFruit();
  // Still holding an item here means it did not reach its target, as a delivery clears `held_item`
  // during the move. The item jumps straight back to its rest point and its former z-order, ready
  // for another try.
  if (held_item > 0) {
    eng::Node* item = held_item == 1   ? static_cast<eng::Node*>(milk_bottle)
                      : held_item == 2 ? static_cast<eng::Node*>(blender_glass)
                                       : static_cast<eng::Node*>(whipper);
    const eng::Vec2 rest = held_item == 1 ? kBottleRest : held_item == 2 ? kJarRest : kWhipperRest;
    item->setPosition(s.at(rest));
    item->setLocalZOrder(saved_z);
    held_item = 0;
  }
}

// ------------------------------------------------------------------------- step operations

void juice_popup::fruit_enter_glass() {
  // Until the recipe is in, the hand shows the next fruit still on the shelf.
  if (next_piece != kRecipeCount + 1) return hintFruit();
  const ScreenScale s = ScreenScale::current();
  appriciation();
  // Below 255, no fruit passes fruitUsable() any more, which closes the fruit step for good.
  for (int n = 1; n <= kFruitCount; ++n) fruits[n]->setOpacity(kFruitsDone);
  milk_bottle->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kBottleGrow, s.sx, s.sy)));
  juice_hint->OneWayMove(milk_bottle->position(), s.at(kBottleHintTo), kHintRotation, kHintDelay, kHintScale,
                         kHintEndless);
}

void juice_popup::milk_work() {
  const ScreenScale s = ScreenScale::current();
  milk_bottle->setLocalZOrder(1);
  milk_bottle->setTexture("milk_bottle_open.png");
  // Timeline from the drop: the bottle arrives at 1.0 s, is fully tilted at 2.0 s, starts to right
  // itself at 4.2 s and is upright at 5.2 s. The stream shows from 1.9 to 4.4 s and the level
  // rises from 2.0 to 4.5 s, so changing one duration means rechecking the others.
  milk_bottle->runAction(eng::Sequence::create(
      eng::MoveTo::create(kBottleMove, s.at(kBottlePour)), eng::RotateTo::create(kBottleTiltTime, kBottleTilt),
      eng::DelayTime::create(kBottleHold), eng::RotateTo::create(kBottleTiltTime, 0)));

  runAction(eng::Sequence::create(eng::DelayTime::create(kStreamDelay),
                                  startOn(milk_stream,
                                          [] {
                                            return eng::Sequence::create(
                                                eng::Show::create(), eng::ProgressTo::create(kStreamFill, 100),
                                                eng::DelayTime::create(kStreamHold), eng::Hide::create());
                                          }),
                                  play("Pour water.mp3")));
  milk_level->runAction(eng::Sequence::create(
      eng::DelayTime::create(kMilkDelay), eng::Show::create(), eng::ProgressTo::create(kMilkFill, 100),
      eng::CallFunc::create([this] { appriciation(); }), eng::DelayTime::create(kMilkAfter)));

  // Nothing in this method turns touches back on. milk_bottle_outside() does so, 6.0 + 3.0 = 9.0 s
  // after the drop.
  touch_off(0);
  juice_hint->Particle(blender_glass->position(), kMilkBurstDelay, false);
  scheduleOnce(
      "milk_bottle_outside", [this](double) { milk_bottle_outside(); }, kBottleOutside);
}

void juice_popup::milk_bottle_outside() {
  const ScreenScale s = ScreenScale::current();
  milk_bottle->setTexture("milk_bottle_close.png");
  // The opacity changes only once the bottle has gone, after 1.0 s. Touches are off until 3.0 s,
  // so it cannot be picked up on its way out.
  milk_bottle->runAction(eng::Sequence::create(eng::MoveTo::create(kBottleAwayTime, s.at(kBottleAway)),
                                               eng::CallFunc::create([this] { milk_bottle->setOpacity(kUsedUp); })));
  scheduleOnce(
      "touch_on", [this](double dt) { touch_on(static_cast<float>(dt)); }, kMilkPauseAfter);
  // The button answers only while the lid is visible. The lid is shown at 1.0 s, well before
  // touches return at 3.0 s.
  blender_lid->runAction(eng::Sequence::create(eng::DelayTime::create(kLidBack), eng::Show::create()));
  juice_hint->HideHand();
  // The hand shows when touches are back, so the button answers the touch it asks for.
  juice_hint->Blink(blender_button->position(), kHintRotation, kMilkPauseAfter, kHintScale, kHintEndless);
}

void juice_popup::mix_fruit() {
  // Pieces and milk fade out over the same 2.0 s in which the mixed juice fades in, so one picture
  // turns into the other. enter_glass() follows at 3.0 s, a second after the fades end.
  for (int k = 1; k <= kRecipeCount; ++k) fruit_pieces[k]->runAction(eng::FadeTo::create(kMixFade, 0));
  juice_mix->runAction(eng::FadeTo::create(kMixFade, 255));
  milk_level->runAction(eng::FadeTo::create(kMixFade, 0));
  scheduleOnce(
      "enter_glass", [this](double) { enter_glass(); }, kGlassArrives);
}

void juice_popup::enter_glass() {
  const ScreenScale s = ScreenScale::current();
  // Cuts off effects still playing, such as the mixer sound started by the button. The audio
  // engine may be absent, hence the check.
  if (eng::AudioEngine* audio = eng::Director::get().audio()) audio->stopAllEffects();
  juice_glass->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kBigGlassMove, s.at(kBigGlassIn))));
  juice_hint->HideHand();
  juice_hint->TowWayMove(blender_glass->position(), s.at(kJarHintTo), kHintRotation, kHintDelay, kHintScale,
                         kHintEndless);
  glass_ready = 1;
}

void juice_popup::glass_action() {
  const ScreenScale s = ScreenScale::current();
  blender_glass->runAction(eng::Sequence::create(
      eng::MoveTo::create(kJarMove, s.at(kJarPour)), eng::RotateTo::create(kJarTiltTime, kJarTilt),
      eng::DelayTime::create(kJarHold), eng::RotateTo::create(kJarBack, 0),
      eng::MoveTo::create(kJarBack, s.at(kJarRest)), eng::CallFunc::create([this] { appriciation(); })));
  // The jar is placed in the blender's space, so it travels out with the blender. The move starts
  // at 5.5 s, 0.3 s after the jar is back in place.
  blender->runAction(eng::Sequence::create(eng::DelayTime::create(kBlenderLeaveDelay),
                                           eng::MoveBy::create(kBlenderLeave, kBlenderLeaveBy)));

  runAction(eng::Sequence::create(eng::DelayTime::create(kFlowShow), startOn(pour_flow, [] {
                                    return eng::Sequence::create(eng::Show::create(), eng::DelayTime::create(kFlowHold),
                                                                 eng::Hide::create());
                                  })));
  // A second sequence, so that the frames change while the first one is holding the flow visible.
  // The first alone decides when the flow disappears, at 2.0 + 1.5 = 3.5 s.
  runAction(
      eng::Sequence::create(eng::DelayTime::create(kFlowAnimateDelay), startOn(pour_flow, [] {
                              return eng::Animate::create({kFlowFrames[0], kFlowFrames[1]}, kFlowFrame, kFlowLoops);
                            })));

  // The glass is full at 2.1 + 0.79 = 2.89 s. After the hold, mixture_outside() runs at 5.89 s,
  // when the blender is already on its way out.
  glass_drink->runAction(
      eng::Sequence::create(eng::DelayTime::create(kGlassFillDelay), play("Mixture pour in bowl.mp3"),
                            eng::ProgressTo::create(kGlassFill, 100), eng::DelayTime::create(kGlassFullHold),
                            eng::CallFunc::create([this] { mixture_outside(); })));
  glass_ready = 0;
}

void juice_popup::mixture_outside() {
  const ScreenScale s = ScreenScale::current();
  whipper->runAction(eng::MoveTo::create(kWhipperIn, s.at(kWhipperRest)));
  whipper_ready = 1;
  // The hint starts from the rest point rather than from the whipper's current position, since the
  // whipper has only just begun to slide in.
  juice_hint->OneWayMove(s.at(kWhipperRest), s.at(kWhipperHintTo), kHintRotation, kHintDelay, kHintScale, kHintEndless);
}

void juice_popup::cone_action() {
  const ScreenScale s = ScreenScale::current();
  whipper_ready = 0;  // busy with the cream, then gone
  // The whipper is tilted from 2.0 to 3.0 s, and the cream fades in within that time, from 2.0 to
  // 2.6 s. It is upright at 4.0 s and gone at 5.0 s, just when change_view() is due; a longer run
  // here would be cut off by the scene change.
  whipper->runAction(eng::Sequence::create(
      eng::MoveTo::create(kWhipperMove, s.at(kWhipperAt)), eng::RotateTo::create(kWhipperTiltTime, kWhipperTilt),
      eng::DelayTime::create(kWhipperHold), eng::RotateTo::create(kWhipperTiltTime, 0),
      eng::CallFunc::create([this] { appriciation(); }), eng::MoveTo::create(kWhipperMove, s.at(kWhipperAway))));
  runAction(eng::Sequence::create(eng::DelayTime::create(kCreamDelay), play("cream put in cup cake stand.mp3"),
                                  startOn(ice_cream, [] { return eng::FadeTo::create(kCreamFade, 255); })));
  juice_hint->Particle(juice_glass->position(), kCreamBurstDelay, false);
  is_juice_done = 1;
  scheduleOnce(
      "change_view", [this](double) { change_view(); }, kBackToFeeding);
}

void juice_popup::change_view() { eng::Director::get().replaceScene(createActivityScene("feeding")); }

}  // namespace game
