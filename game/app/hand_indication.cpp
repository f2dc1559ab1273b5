// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/hand_indication.h"

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/game_audio.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// The hand: its picture's point 30 % across its top edge is the point that is placed.
constexpr eng::Vec2 kHandAnchor{0.3, 1.0};
constexpr int kHandZ = 0;
constexpr int kBurstZ = 0;

// Hint timings, in seconds.
constexpr double kSlideTime = 1.0;     // one way of a slide
constexpr double kSlideFadeOut = 0.5;  // fade after a one-way slide
constexpr double kBlinkHalf = 0.5;     // fade in, and again fade out
constexpr double kZoomHalf = 0.5;      // grow, and again shrink back
constexpr double kZoomFactor = 1.1;
// Marks the reminder's action, so that cancelPointAgain can stop it without touching others on the
// hand.
constexpr int kPointAgainTag = 0x70a1;

// A hint's count: the signed value the scenes pass, read as unsigned (−1 = endless).
unsigned times(int repeat) { return static_cast<unsigned>(repeat); }

std::unique_ptr<eng::CallFunc> opacityNow(eng::Node* node, uint8_t opacity) {
  return eng::CallFunc::create([node, opacity] { node->setOpacity(opacity); });
}

// The end of every hint: invisible, out of sight.
std::unique_ptr<eng::Sequence> putAway(eng::Node* hand) {
  return eng::Sequence::create(opacityNow(hand, 0), eng::Place::create(kOutOfSight));
}

}  // namespace

std::unique_ptr<Hand_Indication> Hand_Indication::create() {
  auto layer = std::make_unique<Hand_Indication>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool Hand_Indication::init() {
  setName("Hand_Indication");

  auto picture = eng::Sprite::create(kHandImage);
  picture->setName("hand");
  picture->setScale(0);
  picture->setAnchorPoint(kHandAnchor);
  picture->setPosition(kOutOfSight);
  picture->setOpacity(0);
  hand = addChild(std::move(picture), kHandZ);

  auto listener = std::make_unique<eng::TouchListener>();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](const eng::Touch& t) {
    // Touches arrive in another space than the layer's, so each is converted before it is kept and
    // can be compared with hint positions.
    touch_point = convertToNodeSpace(t.getLocation());
    return true;  // follow the touch to its end; without swallowing, nothing below loses it
  };
  listener->onTouchMoved = [this](const eng::Touch& t) { touch_point = convertToNodeSpace(t.getLocation()); };
  listener->onTouchEnded = [this](const eng::Touch& t) { touch_point = convertToNodeSpace(t.getLocation()); };
  eng::Director::get().events().addTouchListener(this, std::move(listener));
  return true;
}

void Hand_Indication::poseHand(eng::Vec2 pos, int rotation, float scale) {
  // Must come before the new pose: cancelling moves the hand out of sight and would undo a
  // position set earlier.
  cancelPointAgain();
  last_rotation_ = rotation;
  // Kept without the screen factor. pointAgain passes it through poseHand again, and a stored
  // product would be multiplied by `avg` twice.
  last_scale_ = scale;
  hand->setPosition(pos);
  hand->setRotation(rotation);
  hand->setScale(scale * ScreenScale::current().avg);
}

void Hand_Indication::OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat) {
  poseHand(from, rotation, scale);
  // Each cycle ends faded out at `to`, so the next must make the hand opaque again, and Place
  // brings it back to `from` while it is invisible.
  auto cycle = eng::Sequence::create(opacityNow(hand, 255), eng::MoveTo::create(kSlideTime, to),
                                     eng::FadeTo::create(kSlideFadeOut, 0), eng::Place::create(from));
  // The delay stands outside the Repeat, so it is waited once, not before each cycle. putAway
  // follows only when a finite count has run out.
  hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                        eng::Repeat::create(std::move(cycle), times(repeat)), putAway(hand)));
}

void Hand_Indication::TowWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat) {
  poseHand(from, rotation, scale);
  auto cycle = eng::Sequence::create(eng::MoveTo::create(kSlideTime, to), eng::MoveTo::create(kSlideTime, from));
  // Made visible once, after the delay and outside the Repeat, because this cycle has no fade. Two
  // repeats take 4 s after the delay, with the hand back at `from` before it is put away.
  hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay), opacityNow(hand, 255),
                                        eng::Repeat::create(std::move(cycle), times(repeat)), putAway(hand)));
}

void Hand_Indication::Blink(eng::Vec2 pos, int rotation, float delay, float scale, int repeat) {
  poseHand(pos, rotation, scale);
  // The fade in starts from the opacity the hand already has, which is 0 after HideHand or a
  // finished hint. Each cycle ends at 0 again, ready for the next.
  auto cycle = eng::Sequence::create(eng::FadeTo::create(kBlinkHalf, 255), eng::FadeTo::create(kBlinkHalf, 0));
  hand->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                        eng::Repeat::create(std::move(cycle), times(repeat)), putAway(hand)));
}

void Hand_Indication::HideHand() {
  // Cleared here because stopping the actions also drops the reminder's closing callback, which
  // would otherwise clear it.
  pointing_again_ = false;
  hand->stopAllActions();
  hand->setOpacity(0);
  hand->setPosition(kOutOfSight);
}

bool Hand_Indication::isHinting() const { return hand->numberOfRunningActions() > 0; }

bool Hand_Indication::pointAgain(eng::Vec2 pos) {
  // A hint still in its delay counts as running, and so does an earlier reminder, so a second call
  // within that second returns false.
  if (isHinting()) return false;
  poseHand(pos, last_rotation_, last_scale_);
  // The callback stands last, so the flag holds until the hand has been put away. A hint begun
  // after that finds it false and has nothing to cancel.
  auto blink = eng::Sequence::create(eng::FadeTo::create(kBlinkHalf, 255), eng::FadeTo::create(kBlinkHalf, 0),
                                     putAway(hand), eng::CallFunc::create([this] { pointing_again_ = false; }));
  hand->runAction(std::move(blink))->setTag(kPointAgainTag);
  pointing_again_ = true;
  return true;
}

void Hand_Indication::cancelPointAgain() {
  // Without a reminder this returns at once, so an ordinary hint already on the hand keeps running
  // when another is started.
  if (!pointing_again_) return;
  pointing_again_ = false;
  hand->stopActionByTag(kPointAgainTag);
  hand->setOpacity(0);
  hand->setPosition(kOutOfSight);
}

void Hand_Indication::Particle(eng::Vec2 pos, float delay, bool skip) {
  if (skip) return;
  auto system = eng::ParticleSystem::create(kBurstFile);
  system->setScale(ScreenScale::current().avg);
  system->setPosition(pos);
  // Held still until the delayed callback resets it, so that no stars show before the sound.
  system->stop();
  // Only the system held in `burst` carries the member's name; earlier ones stay, unnamed.
  if (burst) burst->setName("");
  system->setName("burst");
  burst = addChild(std::move(system), kBurstZ);

  // Run on the layer, not on the hand, so HideHand does not cancel a waiting burst. `burst` is
  // read when the delay ends: after two calls with delays 1 and 2, both callbacks restart the
  // second system, and the sound plays twice.
  runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] {
                                    if (burst) burst->reset();
                                    playSound(kBurstSound);
                                  })));
}

void Hand_Indication::zoom_image(eng::Sprite* image, float scale, float repeat) {
  if (!image) return;
  const ScreenScale s = ScreenScale::current();
  // Width and height take their own screen factors. With scale 1, sx 0.5 and sy 0.6 the image
  // grows to 0.55 by 0.66, then returns to 0.5 by 0.6.
  auto pulse = [&] {
    return eng::Sequence::create(
        eng::ScaleTo::create(kZoomHalf, kZoomFactor * scale * s.sx, kZoomFactor * scale * s.sy),
        eng::ScaleTo::create(kZoomHalf, scale * s.sx, scale * s.sy));
  };
  // The sign is tested before the cast, since converting a negative float such as −1 to unsigned
  // is undefined. A fraction is cut off: 2.7 pulses twice.
  if (repeat < 0)
    image->runAction(eng::RepeatForever::create(pulse()));
  else
    image->runAction(eng::Repeat::create(pulse(), static_cast<unsigned>(repeat)));
}

// The scale is not set back here, so a caller that stops in mid-pulse must restore the size
// itself.
void Hand_Indication::stop_image_zoom(eng::Sprite* image) {
  if (image) image->stopAllActions();
}

}  // namespace game
