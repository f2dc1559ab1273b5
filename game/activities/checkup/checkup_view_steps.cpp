// SPDX-License-Identifier: GPL-3.0-or-later
// checkup_view's steps: the touch handlers, the operation that plays out each step, and the
// hints that lead from one step to the next. Positions are design points (placed at x·sx, y·sy),
// durations seconds.

#include <iterator>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/activities/checkup/checkup_view.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/scene_registry.h"
#include "game/app/screen_scale.h"
#include "game/menus/setting_panel.h"

namespace game {

namespace {

constexpr const char* kTapSound = "tap button.mp3";
// A held tool rises above the step pictures, which lie at depth 10, and the drops at 5. The pill
// needs the higher value below because its box is also raised to 100 when it is touched.
constexpr int kHeldZ = 100;
constexpr int kHeldPillZ = 150;
// Endless, as the bar's pulse: the largest count a repeat takes.
constexpr unsigned kPulseRepeats = 4294967295u;
constexpr double kReleasePulseFactor = 1.1, kReleasePulseHalf = 0.5;

// Must stay equal to the pill's place in the layout's kProps table: putBack returns an unswallowed
// pill here, and a different value would leave it away from its box.
constexpr eng::Vec2 kPillHome{56, 118};

// --- where a held tool goes, relative to the finger ------------------------------------------
// Pill, cuff, cream and towel ride 50 points above the finger.
constexpr double kAboveFinger = 50;
// The wire and the stethoscope hang to the right of the finger (their head is under it) and
// stop at the left edge; the mask hangs below-left (its tube reaches the tank) and stops at the
// right edge.
struct HeldOffset {
  eng::Vec2 offset;
  // In design points, as are the offset and stoppedX; heldToolPoint scales all three before it
  // compares or adds them to the finger's screen position.
  double limitX;    // the finger's x beyond which the picture stops
  bool limitBelow;  // true: stops when the finger's x is below limitX; false: above it
  double stoppedX;  // where the picture's x stops
};
// stoppedX is limitX plus the x offset, 66 + 351 = 417, so the picture stops without a jump as the
// finger crosses the limit. The mask row keeps the same rule with 656 - 341 = 315. Change one of
// the three numbers and another has to follow.
constexpr HeldOffset kWireAndStethoscopeHold{{351, 0}, 66, true, 417};
constexpr HeldOffset kMaskHold{{-341, -280}, 656, false, 315};
constexpr const HeldOffset& holdOf(int tool) {
  return tool == checkup_view::kMask ? kMaskHold : kWireAndStethoscopeHold;
}
// The invisible probe that the wire, stethoscope and mask test with, relative to the finger.
constexpr eng::Vec2 kProbeOffsetWire{50, 50};
constexpr eng::Vec2 kProbeOffsetOther{50, 60};

// --- targets (lower-left corner and size, design points) -------------------------------------
constexpr eng::Rect kMouthTarget{386, 646, 20, 20};
constexpr eng::Rect kArmTarget{380, 386, 20, 20};
constexpr eng::Rect kBellyTarget{381, 347, 20, 20};
constexpr eng::Rect kMaskTarget{390, 664, 20, 20};
constexpr double kRubSquare = 30;

// --- 1 pill ---------------------------------------------------------------------------------
constexpr eng::Vec2 kMouth{395, 647};
// The pill travels for 0.3 s and then shrinks for 1 s, so the eating sound starts at 0.3 s and the
// praise comes at 1.3 s. The hint is scheduled at 2 s, before touches return at 3 s, which is why
// its hand waits one more second.
constexpr double kPillToMouth = 0.3, kPillShrink = 1;
constexpr const char* kEatingSound = "eating.mp3";
constexpr double kEatAnimationDelay = 0.43;
constexpr float kPillBurstDelay = 2;
constexpr double kPillHintDelay = 2, kPillTouchPause = 3;
// Each step offers the next tool (full opacity) at its own time, but the tool pulses, and the
// hand points at it, only once the step's touch pause is over: an invitation is always answered.
constexpr double kCuffPulseDelay = kPillTouchPause;

// --- 2 blood pressure --------------------------------------------------------------------------
constexpr const char* kPressureSound = "Pressure.mp3";
constexpr const char* kPressureFrames[] = {"happy_1.png", "happy_2.png"};
// Two faces of 0.5 s, eight times over, make 8 s, while the screen that carries them is hidden
// after 4 s. The animation therefore does not set the length of the display; kPressureShown does.
constexpr double kPressureFrameTime = 0.5;
constexpr unsigned kPressureLoops = 8;
constexpr double kPressureShown = 4;
constexpr eng::Vec2 kPressureBurst{396, 350};
constexpr float kPressureBurstDelay = 4;
constexpr double kCreamHintDelay = 3, kPressureTouchPause = 5;
// Counted from hint_cream, which runs 3 s into the step: 5 - 3 = 2 s later the cream pulses, just
// as touches return.
constexpr double kCreamPulseDelay = kPressureTouchPause - kCreamHintDelay;  // from the hint

// --- 3 cream ----------------------------------------------------------------------------------
constexpr int kCreamStep = 5;
// From 0 in steps of 5, the fiftieth raise reaches 250 and the next is refused. The limit also
// protects the byte: the largest value still raised is 249, and 249 + 5 = 254 fits in a uint8_t. A
// larger step needs a lower limit.
constexpr uint8_t kCreamRaiseLimit = 249, kCreamDone = 250;
constexpr double kCreamFadeIn = 0.2, kCreamShown = 2, kCreamFadeOut = 2;
constexpr eng::Vec2 kCreamBurst{371, 345};
constexpr float kCreamBurstDelay = 0.1f;
constexpr double kUltraHintDelay = 0.5, kCreamTouchPause = 2;
constexpr double kWirePulseDelay = kCreamTouchPause;
constexpr double kWireHintPulseDelay = kCreamTouchPause - kUltraHintDelay;  // from the hint

// --- 4 ultrasound --------------------------------------------------------------------------------
constexpr const char* kUltraSound = "x-ray.mp3";
// In, the monitor (323 points wide) stands whole by the right edge.
constexpr eng::Vec2 kMonitorIn{598, 694}, kMonitorOut{1500, 694};
constexpr double kMonitorSlide = 1;
constexpr double kUltraBabyDelay = 1, kUltraBabyFade = 3;
// The wire's path over the belly: x·sx + 351 (the 351 unscaled), y·sy; one second a leg.
constexpr double kWirePathShift = 351;
constexpr eng::Vec2 kWirePath[] = {{325, 266}, {392, 309}, {296, 215}, {292, 298}, {302, 286}};
constexpr double kWireLeg = 1;
constexpr double kWirePathTime = std::size(kWirePath) * kWireLeg;
constexpr eng::Vec2 kUltraBurst{366, 345};
constexpr float kUltraBurstDelay = 5;
constexpr double kUltraTouchPause = 12;
// Five legs of one second bring the wire to its end 5 s into the step, which leaves 12 - 5 = 7 s
// of the pause. Adding a leg to kWirePath shortens this by itself.
constexpr double kStethoscopePulseDelay = kUltraTouchPause - kWirePathTime;  // from the wire's arrival

// --- congratulation picture -------------------------------------------------------------------
constexpr eng::Vec2 kCongoCentre{384, 512};
constexpr double kCongoDelay = 1, kCongoDrop = 0.5, kCongoShown = 5, kCongoShrink = 1;
constexpr double kRayTurn = 360, kRayTurnTime = 1;
constexpr unsigned kRayTurns = 5;

// --- 5 heart ----------------------------------------------------------------------------------
constexpr const char* kHeartSound = "heartbeat speeding.mp3";
constexpr eng::Vec2 kStethoscopeIn{120, 576}, kStethoscopeOut{-220, 576};
constexpr double kStethoscopeSlide = 1, kStethoscopeShown = 4;
constexpr const char* kHeartRateFrames[] = {"heartRate_baby_1.png", "heartRate_baby_2.png", "heartRate_baby_3.png",
                                            "heartRate_baby_4.png"};
constexpr double kHeartRateFrameTime = 0.3;
constexpr unsigned kHeartRateLoops = 3;
// Four pictures of 0.3 s, three times over, take 3.6 s. oxygen_hint runs at that moment, so the
// mask's pulse waits the remaining 5 - 3.6 = 1.4 s of the pause.
constexpr double kHeartRateTime = std::size(kHeartRateFrames) * kHeartRateFrameTime * kHeartRateLoops;
constexpr double kHeartBeatHalf = 0.5;
constexpr unsigned kHeartBeats = 3;
constexpr eng::Vec2 kHeartBurst{352, 361};
constexpr float kHeartBurstDelay = 4;
constexpr double kHeartTouchPause = 5;
constexpr double kMaskPulseDelay = kHeartTouchPause - kHeartRateTime;  // from the heart rate's end

// --- 6 oxygen ----------------------------------------------------------------------------------
constexpr const char* kOxygenSound = "oxygen mask.mp3";
constexpr double kMaskPop = 1.02, kMaskPopHalf = 0.2, kMaskOn = 4, kMaskAway = 1;
constexpr eng::Vec2 kMaskGone{-150, 360};
// Each drop: fade in, slide down, fade out, slide back; each duration drawn once per drop.
constexpr double kDropFadeMin = 0.5, kDropFadeMax = 0.7, kDropSlideMin = 0.4, kDropSlideMax = 0.6;
constexpr double kDropSlide = 5;

// --- 7 towel ------------------------------------------------------------------------------------
constexpr eng::Vec2 kTowelBurst{395, 681};
constexpr float kTowelBurstDelay = 0.5f;
constexpr double kStarsDelay = 2;

// --- hints ---------------------------------------------------------------------------------------
struct Hint {
  int tool;  // slides from this tool's home
  eng::Vec2 to;
  // Counted from the call to slideHand, not from the start of the step. The cream's hint, for
  // example, is called at 3 s and waits 2, which lands on the end of the 5 s pause.
  float delay;
};
// The cuff's hand waits out the pill's pause.
constexpr Hint kPressureHint{checkup_view::kCuff, {395, 350}, static_cast<float>(kPillTouchPause - kPillHintDelay)};
constexpr Hint kCreamHint{checkup_view::kCream, {389, 350}, 2};
constexpr Hint kUltraHint{checkup_view::kWire, {389, 350}, 2};
// The 7 is written out here but has to match kStethoscopePulseDelay, 12 - 5. If the ultrasound
// pause or the number of wire legs changes, this value must be changed by hand or the hand and the
// pulse drift apart.
constexpr Hint kHeartHint{checkup_view::kStethoscope, {387, 343}, 7};
constexpr Hint kOxygenHint{checkup_view::kMask, {388, 669}, 2};
constexpr Hint kTowelHint{checkup_view::kTowel, {344, 669}, 2};
constexpr int kHintRotation = 80;
constexpr float kHintScale = 0.65f;
constexpr int kHintRepeat = -1;

template <size_t N>
std::vector<std::string> frames(const char* const (&names)[N]) {
  return {std::begin(names), std::end(names)};
}

std::unique_ptr<eng::CallFunc> call(std::function<void()> fn) { return eng::CallFunc::create(std::move(fn)); }

// home is already in screen points, as tool_home holds it, while hint.to is a design point and is
// scaled here. Scaling home as well would start the hand in the wrong place on a screen whose
// scale is not 1.
void slideHand(const Hint& hint, eng::Vec2 home) {
  if (!checkup_hint) return;
  const ScreenScale s = ScreenScale::current();
  checkup_hint->OneWayMove(home, s.at(hint.to), kHintRotation, hint.delay, kHintScale, kHintRepeat);
}

}  // namespace

// ------------------------------------------------------------------------------ touches

bool checkup_view::onTouchesBegan(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  // A tool still held here means the last touch's lift never arrived: let that tool go first,
  // or it would jump under this finger.
  if (tool_dragging) {
    stopRubSound();
    // This has to come before the hit test: putBack finds the old tool through which_tool, which a
    // new hit overwrites. The old tool is then home at full opacity, so this same touch can pick
    // it up again.
    putBack();
  }
  // The lowest index wins where boxes overlap, and a dimmed tool is passed over, which is what
  // keeps the steps in order. For the pill it is the box on the bar that is hit, not the separate
  // pill. With no hit, tool_dragging stays false and the moves that follow are ignored.
  int hit = -1;
  for (int i = 0; i < kToolCount && hit < 0; ++i)
    if (tools[i]->boundingBox().containsPoint(touch_point) && tools[i]->opacity() == kToolActive) hit = i;
  if (hit < 0) return true;

  const ScreenScale s = ScreenScale::current();
  eng::Sprite* tool = tools[hit];
  which_tool = hit;
  eng::Director::get().trace().log("which_tool " + std::to_string(which_tool));
  // Ends the endless pulse, so that putBack can start a new one without two running on the same
  // tool. It also drops this tool's own delayed firstHighlight, but the other tools still carry
  // theirs, so firstHighlight has to check for a held pill itself.
  tool->stopAllActions();
  // Read before the tool is raised; the other way round, putBack would restore 100 instead of the
  // bar depth.
  saved_z = tool->localZOrder();
  tool->setLocalZOrder(kHeldZ);
  tool_dragging = true;
  playSound(kTapSound);
  if (checkup_hint) {
    checkup_hint->HideHand();
    checkup_hint->stop_image_zoom(tool);
  }
  if (hit == kPill) {
    pill->setVisible(true);
    pill->setLocalZOrder(kHeldPillZ);
  }
  if (const char* inUse = inUseImage(hit)) tool->setTexture(inUse);
  // The wire, the stethoscope and the mask hang at their offset from the finger at once.
  if (hit == kWire || hit == kStethoscope || hit == kMask) tool->setPosition(touch_point + s.at(holdOf(hit).offset));
  return true;
}

// The stop affects x alone; y follows the finger throughout. At scale 1 a wire with the finger at
// x 100 goes to 451, and with the finger at 40 it stays at 417. For the mask, a finger at 500
// gives 159 and one at 700 gives 315.
eng::Vec2 checkup_view::heldToolPoint(int tool, eng::Vec2 finger) const {
  const ScreenScale s = ScreenScale::current();
  const HeldOffset& hold = holdOf(tool);
  eng::Vec2 at = finger + s.at(hold.offset);
  const double limit = hold.limitX * s.sx;
  if (hold.limitBelow ? finger.x < limit : finger.x > limit) at.x = hold.stoppedX * s.sx;
  return at;
}

void checkup_view::onTouchesMoved(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  // Kept for rubCream, which raises the cream on the finger's real moves and not on the points
  // filled in between them.
  touch_between = touch.between;
  if (!tool_dragging) return;
  const ScreenScale s = ScreenScale::current();
  const eng::Vec2 above{touch_point.x, touch_point.y + kAboveFinger * s.sy};
  // The hit tests run on each move, so a step that starts must clear tool_dragging; otherwise the
  // next move would start it again and drag the tool out of its animation.
  switch (which_tool) {
    case kPill:
      pill->setPosition(above);
      if (pill->boundingBox().intersectsRect(target(kMouthTarget))) capsule_eat();
      break;
    case kCuff:
      tools[kCuff]->setPosition(above);
      if (tools[kCuff]->boundingBox().intersectsRect(target(kArmTarget))) check_blood_pressure();
      break;
    case kCream:
      tools[kCream]->setPosition(above);
      rubCream();
      break;
    case kWire:
      tools[kWire]->setPosition(heldToolPoint(kWire, touch_point));
      probe->setPosition(touch_point + s.at(kProbeOffsetWire));
      // The test uses the probe near the finger because the wire's picture is placed 351 points to
      // the right of it. The probe also keeps following the finger when the picture has stopped at
      // its limit.
      if (probe->boundingBox().intersectsRect(target(kBellyTarget))) check_ultra_monitor();
      break;
    case kStethoscope:
      tools[kStethoscope]->setPosition(heldToolPoint(kStethoscope, touch_point));
      probe->setPosition(touch_point + s.at(kProbeOffsetOther));
      if (probe->boundingBox().intersectsRect(target(kBellyTarget))) heart_count();
      break;
    case kMask:
      tools[kMask]->setPosition(heldToolPoint(kMask, touch_point));
      probe->setPosition(touch_point + s.at(kProbeOffsetOther));
      if (probe->boundingBox().intersectsRect(target(kMaskTarget))) {
        // oxygen_mask does not call endDrag, so the drag is ended here. Without this the next move
        // would start the step again, and the lift would put the mask back with a pulse.
        tool_dragging = false;
        oxygen_mask();
      }
      break;
    case kTowel:
      tools[kTowel]->setPosition(above);
      rubTowel();
      break;
    default: break;
  }
}

void checkup_view::onTouchesEnded(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  // Whatever was rubbing stops with the finger.
  stopRubSound();
  // After a finished step the drag is already over, so the lift leaves the tool where the step put
  // it.
  if (tool_dragging) putBack();
}

// sound_busy is left as it is; Sound_Allow, handed to startRubSound, is what clears it. There may
// be no audio engine, hence the test.
void checkup_view::stopRubSound() {
  if (eng::AudioEngine* audio = eng::Director::get().audio()) audio->stopEffect(rub_sound_id);
}

// The tool keeps its full opacity, so it can be taken again at once. The pictures are restored
// from kCream up because those are the tools with an in-use picture in the layout table; giving
// the cuff one would mean widening this test. endDrag comes last because it resets which_tool,
// which the lines before it still read.
void checkup_view::putBack() {
  const ScreenScale s = ScreenScale::current();
  eng::Sprite* tool = tools[which_tool];
  if (which_tool == kPill) {
    pill->setVisible(false);
    pill->setPosition(s.at(kPillHome));
  } else if (which_tool >= kCream) {
    tool->setTexture(tool_images[which_tool]);
  }
  tool->setPosition(tool_home[which_tool]);
  tool->setLocalZOrder(saved_z);
  auto pulse = eng::Sequence::create(
      eng::ScaleTo::create(kReleasePulseHalf, kReleasePulseFactor * s.sx, kReleasePulseFactor * s.sy),
      eng::ScaleTo::create(kReleasePulseHalf, s.sx, s.sy));
  tool->runAction(eng::Repeat::create(std::move(pulse), kPulseRepeats));
  endDrag();
}

// ------------------------------------------------------------------------------ rubbing

void checkup_view::rubCream() {
  // Requested on each move of the held cream, before the position test, so the sound does not
  // depend on the cream having reached its target.
  startRubSound(sound_busy, rub_sound_id, kCreamRubSound, [this] { Sound_Allow(); });
  const eng::Rect square = squareFromCentre(cream_layer->boundingBox(), kRubSquare);
  // Rubbed in per move of the finger, not per step of a far one.
  if (touch_between || !tools[kCream]->boundingBox().intersectsRect(square) ||
      cream_layer->opacity() > kCreamRaiseLimit)
    return;
  cream_layer->setOpacity(static_cast<uint8_t>(cream_layer->opacity() + kCreamStep));
  eng::Director::get().trace().log(std::to_string(cream_layer->opacity()) + " opacity");
  // Called after each raise, but it returns at once until the layer has reached 250.
  apply_cream();
}

void checkup_view::rubTowel() {
  startRubSound(sound_busy, rub_sound_id, kTowelRubSound, [this] { Sound_Allow(); });
  // Here the square belongs to the moving towel, whereas rubCream measures it from the fixed cream
  // layer. The wiping part is thus a small patch up and to the right of the towel's centre, not
  // its whole picture, and one move can wipe several drops.
  const eng::Rect square = squareFromCentre(tools[kTowel]->boundingBox(), kRubSquare);
  for (eng::Sprite* drop : drops) {
    // A wiped drop is invisible and is never counted again.
    if (!drop->isVisible() || !drop->boundingBox().intersectsRect(square)) continue;
    // Stops the endless fade and slide from oxygen_mask. The count must go up before towel_action,
    // which compares it with the total. A drop that has faded to opacity 0 can still be wiped,
    // since the test above looks at the visible flag.
    drop->stopAllActions();
    drop->setVisible(false);
    ++wiped_drops;
    towel_action();
  }
}

// ------------------------------------------------------------------------------ steps

void checkup_view::capsule_eat() {
  const ScreenScale s = ScreenScale::current();
  pill->runAction(eng::Sequence::create(eng::MoveTo::create(kPillToMouth, s.at(kMouth)),
                                        call([] { playSound(kEatingSound); }), eng::ScaleTo::create(kPillShrink, 0),
                                        call([this] { appriciation(); })));
  // Ending the drag here keeps later moves from pulling the pill away from its flight to the
  // mouth, and keeps the lift from hiding it halfway.
  endDrag();
  scheduleOnce(
      "eat_animation", [this](double) { eat_animation(); }, kEatAnimationDelay);
  burst(kMouth, kPillBurstDelay);
  check_opecatity(kCuffPulseDelay, kCuff);
  later("hint_tool_blood_pressure", kPillHintDelay, &checkup_view::hint_tool_blood_pressure);
  touchPause(kPillTouchPause);
}

void checkup_view::check_blood_pressure() {
  ohh_animation();
  tools[kCuff]->setPosition(tool_home[kCuff]);
  tools[kCuff]->setOpacity(kToolDimmed);
  pressure_screen->setVisible(true);
  playSound(kPressureSound);
  pressure_face->runAction(eng::Animate::create(frames(kPressureFrames), kPressureFrameTime, kPressureLoops));
  // Hiding, praise and the star burst all fall at 4 s. The cream is already offered at 3 s by
  // hint_cream, and touches return at 5 s.
  pressure_screen->runAction(eng::Sequence::create(eng::DelayTime::create(kPressureShown), eng::Hide::create(),
                                                   call([this] { appriciation(); })));
  burst(kPressureBurst, kPressureBurstDelay);
  later("hint_cream", kCreamHintDelay, &checkup_view::hint_cream);
  endDrag();
  touchPause(kPressureTouchPause);
}

// Once past the test, the cream fades up in 0.2 s, stays for 2 s and fades out in 2 s, 4.2 s in
// all. Touches return after 2 s, so the wire may be taken while the cream is still fading. endDrag
// stops further moves from raising the opacity against these fades.
void checkup_view::apply_cream() {
  if (cream_layer->opacity() < kCreamDone) return;
  cream_layer->runAction(eng::Sequence::create(eng::FadeTo::create(kCreamFadeIn, 255),
                                               eng::DelayTime::create(kCreamShown),
                                               eng::FadeTo::create(kCreamFadeOut, 0)));
  tools[kCream]->setPosition(tool_home[kCream]);
  tools[kCream]->setTexture(tool_images[kCream]);
  burst(kCreamBurst, kCreamBurstDelay);
  check_opecatity(kWirePulseDelay, kWire);
  endDrag();
  later("hint_ultra_monitor", kUltraHintDelay, &checkup_view::hint_ultra_monitor);
  touchPause(kCreamTouchPause);
}

void checkup_view::check_ultra_monitor() {
  const ScreenScale s = ScreenScale::current();
  pain_animation();
  playSound(kUltraSound);
  ultra_monitor->runAction(eng::EaseBackIn::create(eng::MoveTo::create(kMonitorSlide, s.at(kMonitorIn))));
  ultra_baby->runAction(
      eng::Sequence::create(eng::DelayTime::create(kUltraBabyDelay), eng::FadeTo::create(kUltraBabyFade, 255)));
  std::vector<eng::ActionPtr> path;
  // The first leg starts from wherever the wire was held. At scale 1 the first point gives x 325 +
  // 351 = 676; at scale 2 it gives 650 + 351 = 1001, because the shift is added after scaling.
  for (eng::Vec2 p : kWirePath)
    path.push_back(eng::MoveTo::create(kWireLeg, {p.x * s.sx + kWirePathShift, p.y * s.sy}));
  path.push_back(call([this] { appriciation(); }));
  path.push_back(call([this] { congo_popup_come(); }));
  tools[kWire]->runAction(std::make_unique<eng::Sequence>(std::move(path)));
  burst(kUltraBurst, kUltraBurstDelay);
  endDrag();
  touchPause(kUltraTouchPause);
}

void checkup_view::congo_popup_come() {
  const ScreenScale s = ScreenScale::current();
  ultra_monitor->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kMonitorSlide, s.at(kMonitorOut))));
  tools[kWire]->setTexture(tool_images[kWire]);
  congo_popup->runAction(eng::Sequence::create(
      eng::DelayTime::create(kCongoDelay), eng::MoveTo::create(kCongoDrop, s.at(kCongoCentre)),
      eng::DelayTime::create(kCongoShown), eng::EaseBackOut::create(eng::ScaleTo::create(kCongoShrink, 0))));
  congo_ray->runAction(eng::Repeat::create(eng::RotateBy::create(kRayTurnTime, kRayTurn), kRayTurns));
  check_opecatity(kStethoscopePulseDelay, kStethoscope);
  slideHand(kHeartHint, tool_home[kStethoscope]);
}

void checkup_view::heart_count() {
  const ScreenScale s = ScreenScale::current();
  pain_animation();
  // The slide in, the stay and the slide out take 1 + 4 + 1 = 6 s. The heart rate and the heart
  // are children of this picture and start with it, so their first second plays while it is still
  // sliding in.
  big_stethoscope->runAction(eng::Sequence::create(
      eng::EaseBackIn::create(eng::MoveTo::create(kStethoscopeSlide, s.at(kStethoscopeIn))),
      eng::DelayTime::create(kStethoscopeShown), eng::MoveTo::create(kStethoscopeSlide, s.at(kStethoscopeOut))));
  heart_sound_id = playSound(kHeartSound);
  // The next hint silences the heartbeat, so the praise starts after it, in the same frame,
  // and is heard.
  heart_rate->runAction(
      eng::Sequence::create(eng::Animate::create(frames(kHeartRateFrames), kHeartRateFrameTime, kHeartRateLoops),
                            call([this] { oxygen_hint(); }), call([this] { appriciation(); })));
  const double m = s.avg;
  // The heart is created at scale 0, so the first beat grows it to half size and then to full; the
  // next two shrink it to half and bring it back. It ends at full size after 3 s.
  heart_icon->runAction(eng::Repeat::create(
      eng::Sequence::create(eng::ScaleTo::create(kHeartBeatHalf, m / 2), eng::ScaleTo::create(kHeartBeatHalf, m)),
      kHeartBeats));
  burst(kHeartBurst, kHeartBurstDelay);
  endDrag();
  touchPause(kHeartTouchPause);
}

void checkup_view::oxygen_mask() {
  const ScreenScale s = ScreenScale::current();
  playSound(kOxygenSound);
  ohh_animation();
  const double m = s.avg;
  // The steps add up to 0.2 + 0.2 + 4 + 1 = 5.4 s before the praise, and towel_hint follows in the
  // same sequence. No touch pause is set for this step.
  face_mask->runAction(eng::Sequence::create(
      eng::Show::create(), eng::ScaleTo::create(kMaskPopHalf, kMaskPop * m), eng::ScaleTo::create(kMaskPopHalf, m),
      eng::DelayTime::create(kMaskOn), eng::MoveTo::create(kMaskAway, s.at(kMaskGone)),
      call([this] { appriciation(); }), eng::Hide::create(), call([this] { towel_hint(); })));
  tools[kMask]->setPosition(tool_home[kMask]);
  tools[kMask]->setTexture(tool_images[kMask]);
  tools[kMask]->setOpacity(kToolDimmed);
  eng::Random& random = eng::Director::get().random();
  for (eng::Sprite* drop : drops) {
    drop->setVisible(true);
    // Drawn per drop, so the drops fall out of step with each other; one cycle lasts between 1.8
    // and 2.6 s. Separate statements fix the order of the draws, which C++ leaves open among
    // function arguments. The two slides cancel out, so a drop does not wander.
    const double fadeIn = random.realInRange(kDropFadeMin, kDropFadeMax);
    const double slideDown = random.realInRange(kDropSlideMin, kDropSlideMax);
    const double fadeOut = random.realInRange(kDropFadeMin, kDropFadeMax);
    const double slideBack = random.realInRange(kDropSlideMin, kDropSlideMax);
    drop->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeTo::create(fadeIn, 255), eng::MoveBy::create(slideDown, {0, -kDropSlide * s.sy}),
        eng::FadeTo::create(fadeOut, 0), eng::MoveBy::create(slideBack, {0, kDropSlide * s.sy}))));
  }
  // which_tool stays on the mask, with no drag: every tool is dimmed until the towel comes.
}

void checkup_view::towel_action() {
  // Called once per wiped drop; the first six calls end here.
  if (wiped_drops != kDropCount) return;
  appriciation();
  burst(kTowelBurst, kTowelBurstDelay);
  tools[kTowel]->setOpacity(kToolDimmed);
  tools[kTowel]->setPosition(kOutOfSight);
  tools[kTowel]->setTexture(tool_images[kTowel]);
  endDrag();
  scheduleOnce(
      "full_particle", [this](double) { full_particle(); }, kStarsDelay);
  // The panel may be absent; the next activity is opened either way.
  if (checkup_setting) checkup_setting->levelComplete();
  openNextActivity("checkup");
}

// ------------------------------------------------------------------------------ hints

void checkup_view::hint_tool_blood_pressure() {
  // Moves the hand alone: the cuff's pulse was already requested by capsule_eat, unlike
  // hint_cream, which asks for both.
  if (checkup_hint) checkup_hint->HideHand();
  slideHand(kPressureHint, tool_home[kCuff]);
}

void checkup_view::hint_cream() {
  if (checkup_hint) checkup_hint->HideHand();
  slideHand(kCreamHint, tool_home[kCream]);
  check_opecatity(kCreamPulseDelay, kCream);
}

void checkup_view::hint_ultra_monitor() {
  slideHand(kUltraHint, tool_home[kWire]);
  check_opecatity(kWireHintPulseDelay, kWire);
}

void checkup_view::oxygen_hint() {
  // The heartbeat alone: a touch's answer started in this frame (a tap, a "not yet") is heard.
  if (eng::AudioEngine* audio = eng::Director::get().audio()) audio->stopEffect(heart_sound_id);
  // heart_count leaves the in-use picture on the tool, so the bar picture comes back here, 3.6 s
  // later.
  tools[kStethoscope]->setTexture(tool_images[kStethoscope]);
  check_opecatity(kMaskPulseDelay, kMask);
  slideHand(kOxygenHint, tool_home[kMask]);
}

void checkup_view::towel_hint() {
  // The towel has been parked out of sight since the layout was built, so it must come home before
  // it is offered. Its pulse needs no delay because the oxygen step leaves touches on.
  tools[kTowel]->setPosition(tool_home[kTowel]);
  check_opecatity(0, kTowel);
  if (checkup_hint) checkup_hint->HideHand();
  slideHand(kTowelHint, tool_home[kTowel]);
}

// ------------------------------------------------------------------------------ helpers

void checkup_view::endDrag() {
  // 0 is also kPill, so which_tool alone cannot tell whether something is held; tool_dragging has
  // to be read with it.
  which_tool = 0;
  tool_dragging = false;
}

void checkup_view::touchPause(double seconds) {
  Touch_Disable();
  scheduleOnce(
      "Touch_Enable", [this](double) { Touch_Enable(); }, seconds);
}

void checkup_view::burst(eng::Vec2 at, float delay) {
  if (checkup_hint) checkup_hint->Particle(ScreenScale::current().at(at), delay, false);
}

void checkup_view::later(const char* key, double delay, void (checkup_view::*hint)()) {
  scheduleOnce(
      key, [this, hint](double) { (this->*hint)(); }, delay);
}

// With a scale of 2 both ways, the mouth target {386, 646, 20, 20} becomes {772, 1292, 40, 40},
// comparable with the bounding boxes, which are in screen points.
eng::Rect checkup_view::target(const eng::Rect& design) {
  const ScreenScale s = ScreenScale::current();
  return {design.origin.x * s.sx, design.origin.y * s.sy, design.size.width * s.sx, design.size.height * s.sy};
}

eng::Rect checkup_view::squareFromCentre(const eng::Rect& box, double k) {
  const ScreenScale s = ScreenScale::current();
  // The box is already in screen points, so just the side is scaled. A box centred on (100, 200)
  // with k 30 at scale 1 gives 100 to 130 across and 200 to 230 up.
  return {box.midX(), box.midY(), k * s.sx, k * s.sy};
}

}  // namespace game
