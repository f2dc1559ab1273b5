// SPDX-License-Identifier: GPL-3.0-or-later
// bath_view's steps: the touch handlers, the washing steps and their hand-overs, the shower,
// the drops, and the toy panel that finishes the activity.

#include <cstdio>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/list_view.h"
#include "game/activities/bath/bath_view.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/scene_registry.h"
#include "game/app/screen_scale.h"
#include "game/menus/setting_panel.h"

namespace game {

namespace {

// --- sounds -------------------------------------------------------------------------------
constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kRubSound = "shampoo rub.mp3";
constexpr const char* kShowerSound = "shower.mp3";

// --- picking up and putting down ----------------------------------------------------------
constexpr int kHeldZ = 1000;
constexpr int kRestZ = 8;          // a tool back on the bar once its step is done
constexpr double kHoldAbove = 50;  // a held tool hangs this far above the finger
// The picture of a tool while it is held (the shower stick and the toy keep theirs).
constexpr const char* kInUseImages[bath_view::kToolCount] = {"shampoo_use.png", "soap_use.png", "towel_unfold.png",
                                                             nullptr, nullptr};
// The side of the square a held tool rubs with, from the centre of its box.
constexpr double kRubSquare[bath_view::kToolCount] = {3, 4, 5, 0, 0};
// The shampoo, the soap and the towel follow the finger and rub; the shower stick and the toy
// box stay where they are.
bool rubs(int tool) { return tool == bath_view::kShampoo || tool == bath_view::kSoap || tool == bath_view::kTowel; }
// A tool put down before its step is done pulses at home, 0.5 s each way.
constexpr double kReleasePulse = 1.1, kReleasePulseHalf = 0.5;

// --- the rub sound's cooldown on the background ---------------------------------------------
constexpr double kRubCooldown = 1.0;
constexpr uint8_t kBgReady = 255, kBgDone = 254;

// --- foam -----------------------------------------------------------------------------------
constexpr double kShampooWobbleStagger = 0.2;  // bubble i waits 0.2·i s
constexpr double kShampooWobbleMin = 0.65, kShampooWobbleMax = 0.75;
constexpr double kShampooSquashMin = 0.85, kShampooSquashMax = 0.95;
constexpr double kSoapWobbleStagger = 0.2;
constexpr double kSoapWobbleMin = 0.65, kSoapWobbleMax = 0.75;  // durations and squash alike
constexpr int kDirtRubbed = 10;                                 // opacity a patch loses per move over it
constexpr uint8_t kDirtFaintest = 5;                            // a patch fades no further than this

// --- step ends ----------------------------------------------------------------------------
constexpr eng::Vec2 kShampooDoneBurst{393, 635};  // over the head
constexpr eng::Vec2 kSoapDoneBurst{388, 456};
constexpr eng::Vec2 kTowelDoneBurst{388, 456};
constexpr eng::Vec2 kShowerDoneBurst{385, 487};
constexpr int kDropsToWipe = 14;  // of the 15: the last one goes with the rest

// --- the shower -----------------------------------------------------------------------------
constexpr uint8_t kStickRunning = ToolBarActivity::kToolUsed, kStickIdle = ToolBarActivity::kToolDimmed;
constexpr double kShowerRun = 5.0;
constexpr int kStickAfterShowerZ = 4;
constexpr double kShampooRinseStagger = 0.2, kShampooRinseMin = 0.5, kShampooRinseMax = 0.7;
constexpr double kSoapRinseStagger = 0.1, kSoapRinseMin = 0.3, kSoapRinseMax = 0.4;
constexpr eng::Vec2 kRinsedAway{1256204, 5462252};  // far off screen (not scaled)

// --- drops ----------------------------------------------------------------------------------
constexpr double kDropFadeMin = 0.5, kDropFadeMax = 0.7;
constexpr double kDropSlideMin = 0.4, kDropSlideMax = 0.6;
constexpr double kDropSlide = 5;

// --- toy panel ------------------------------------------------------------------------------
constexpr eng::Vec2 kSidePanelOpen{96, 533};
constexpr eng::Vec2 kToyListOpen{0, 246};
constexpr double kToyPanelSlide = 0.4;
constexpr const char* kFloatingToyFormat = "use_toy_%d.png";

// --- hints: from, to, delay (rotation 90, scale 0.65, without end) ----------------------------
struct Hint {
  eng::Vec2 from, to;
  float delay;
};
constexpr Hint kShowerHint{{379, 822}, {379, 822}, 0.0f};
constexpr Hint kTowelHint{{482, 104}, {397, 473}, 2.0f};
constexpr Hint kSoapHint{{267, 115}, {397, 473}, 2.0f};
constexpr int kHintRotation = 90;
constexpr float kHintScale = 0.65f;
constexpr int kHintRepeat = -1;
constexpr float kTowelHighlightDelay = 1.0f, kSoapHighlightDelay = 1.0f;

// The largest repeat count the engine takes: in effect without end.
constexpr unsigned kEndless = eng::Node::kRepeatForever;

const char* const kStopShowerKey = "stop_shower_particle";
const char* const kStopRubKeyPrefix = "stop_rub_sound_";  // + the effect's id

void log(const std::string& text) { eng::Director::get().trace().log(text); }

template <class... A>
std::string format(const char* fmt, A... args) {
  char text[128];
  std::snprintf(text, sizeof text, fmt, args...);
  return text;
}

double uniform(double lo, double hi) { return eng::Director::get().random().realInRange(lo, hi); }

void showHint(const Hint& hint) {
  if (!bath_hint) return;
  const ScreenScale s = ScreenScale::current();
  bath_hint->OneWayMove(s.at(hint.from), s.at(hint.to), kHintRotation, hint.delay, kHintScale, kHintRepeat);
}

void restartAt(eng::ParticleSystem* system, eng::Vec2 design) {
  system->setPosition(ScreenScale::current().at(design));
  system->reset();
}

}  // namespace

// ------------------------------------------------------------------------------ touches

bool bath_view::onTouchesBegan(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  // A tool still held belongs to a touch whose end never came: it is let go first, as a lifted
  // finger would, so that it neither hangs in the air nor follows the new finger.
  putDown();
  // Every tool is tested; none stops the search.
  for (int i = 0; i < kToolCount; ++i)
    if (tools[i]->boundingBox().containsPoint(touch_point) && tools[i]->opacity() == kToolActive) pickUp(i);
  return true;
}

void bath_view::pickUp(int tool) {
  which_tool = tool;
  log(format("which_tool %d", tool));
  eng::Sprite* sprite = tools[tool];
  sprite->stopAllActions();
  saved_z = sprite->localZOrder();
  sprite->setLocalZOrder(kHeldZ);
  tool_dragging = true;
  playSound(kTapSound);
  if (bath_hint) bath_hint->HideHand();
  if (kInUseImages[tool]) sprite->setTexture(kInUseImages[tool]);
  if (tool == kShowerStick) startShowerWater();
  if (tool == kToy) openToyPanel();
}

void bath_view::onTouchesMoved(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  touch_between = touch.between;
  if (!tool_dragging || which_tool < 0) return;
  last_move_frame = eng::Director::get().frame();
  if (rubs(which_tool))
    tools[which_tool]->setPosition(touch_point.x, touch_point.y + kHoldAbove * ScreenScale::current().sy);
  switch (which_tool) {
    case kShampoo: rubShampoo(); break;
    case kSoap: rubSoap(); break;
    case kTowel: rubTowel(); break;
    default: break;  // the shower stick and the toy stay where they are
  }
}

void bath_view::onTouchesEnded(const eng::Touch& touch) {
  touch_point = layerPoint(touch);
  putDown();
}

void bath_view::putDown() {
  foamed_on_the_way = false;
  if (!tool_dragging || which_tool < 0 || which_tool == kShowerStick) return;
  const int held = which_tool;
  const ScreenScale s = ScreenScale::current();
  eng::Sprite* tool = tools[held];
  if (rubs(held)) tool->setTexture(tool_images[held]);
  tool->setPosition(tool_home[held]);
  tool->setLocalZOrder(saved_z);
  // A tool whose step is not done pulses at home to be picked up again; the used toy box
  // (dimmed as it opened the panel) rests still, as it will not answer a touch.
  if (tool->opacity() == kToolActive) {
    auto pulse = eng::Sequence::create(
        eng::ScaleTo::create(kReleasePulseHalf, kReleasePulse * s.sx, kReleasePulse * s.sy),
        eng::ScaleTo::create(kReleasePulseHalf, s.sx, s.sy));
    tool->runAction(eng::RepeatForever::create(std::move(pulse)));
  }
  which_tool = 0;
  tool_dragging = false;
  // Only a rubbing tool has a sound of its own to stop: the toy box leaves a running shower's.
  if (!rubs(held)) return;
  const eng::AudioEngine::EffectId id = tool_sound_id;
  auto stop = [id] {
    if (auto* audio = eng::Director::get().audio()) audio->stopEffect(id);
  };
  // A move of this same frame may just have started the sound: it then stops on the next
  // frame, so that it is not cut in the frame it began.
  if (last_move_frame != eng::Director::get().frame())
    stop();
  else
    scheduleOnce(
        kStopRubKeyPrefix + std::to_string(id), [stop](double) { stop(); }, 0);
}

eng::Rect bath_view::hitRect(int tool) const {
  const ScreenScale s = ScreenScale::current();
  const eng::Rect box = tools[tool]->boundingBox();
  const double k = kRubSquare[tool];
  return {box.midX(), box.midY(), k * s.sx, k * s.sy};
}

// ------------------------------------------------------------------------------ rubbing

void bath_view::rubSound() {
  if (bath_bg->numberOfRunningActions() != 0) return;
  tool_sound_id = playSound(kRubSound);
  // A plain wait: the background's opacity is the completion mark, which no rub may undo.
  bath_bg->runAction(eng::DelayTime::create(kRubCooldown));
}

void bath_view::rubSoundAfter(bool foamed) {
  // A far move's steps foam on the way; its sound waits for its last, so that a step ending
  // the washing step later in the same move does not cut it as it starts.
  if (touch_between) {
    foamed_on_the_way = foamed_on_the_way || foamed;
    return;
  }
  if ((foamed || foamed_on_the_way) && tool_dragging) rubSound();
  foamed_on_the_way = false;
}

void bath_view::rubShampoo() {
  const ScreenScale s = ScreenScale::current();
  const eng::Rect rub = hitRect(kShampoo);
  bool foamed = false;
  for (int i = 0; i < kShampooBubbleCount; ++i) {
    eng::Sprite* bubble = shampoo_bubbles[i];
    if (bubble->isVisible() || !bubble->boundingBox().intersectsRect(rub)) continue;
    foamed = true;
    bubble->setVisible(true);
    const double d1 = uniform(kShampooWobbleMin, kShampooWobbleMax);
    const double d2 = uniform(kShampooWobbleMin, kShampooWobbleMax);
    const double a = uniform(kShampooSquashMin, kShampooSquashMax);
    const double b = uniform(kShampooSquashMin, kShampooSquashMax);
    auto wobble = eng::Sequence::create(eng::ScaleTo::create(d1, s.sx * a, s.sy * b),
                                        eng::ScaleTo::create(d2, s.sx, s.sy));
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(kShampooWobbleStagger * i),
                                            eng::Repeat::create(std::move(wobble), kEndless)));
    ++rub_count;
    log(format("counter------------%d", rub_count));
    if (rub_count == kShampooBubbleCount) {
      tools[kShampoo]->setLocalZOrder(kRestZ);
      tools[kShampoo]->setTexture(tool_images[kShampoo]);
      restartAt(tool_done_particle, kShampooDoneBurst);
      appriciation();
      ++bath_step;
      start_shower();
    }
  }
  // The rub sound once the move's bubbles are counted: the move that ends the step starts
  // none, since the step's end stops it in the same frame.
  rubSoundAfter(foamed);
}

void bath_view::rubSoap() {
  const ScreenScale s = ScreenScale::current();
  const eng::Rect rub = hitRect(kSoap);
  bool foamed = false;
  for (int i = 0; i < kSoapBubbleCount; ++i) {
    eng::Sprite* bubble = soap_bubbles[i];
    if (bubble->isVisible() || !bubble->boundingBox().intersectsRect(rub)) continue;
    which_bubble = i;
    foamed = true;
    bubble->setVisible(true);
    const double d1 = uniform(kSoapWobbleMin, kSoapWobbleMax);
    const double d2 = uniform(kSoapWobbleMin, kSoapWobbleMax);
    const double a = uniform(kSoapWobbleMin, kSoapWobbleMax);
    const double b = uniform(kSoapWobbleMin, kSoapWobbleMax);
    const double f = soap_bubble_scale[i];
    auto wobble = eng::Sequence::create(eng::ScaleTo::create(d1, s.sx * a, s.sy * b),
                                        eng::ScaleTo::create(d2, s.sx * f, s.sy * f));
    bubble->runAction(eng::Sequence::create(eng::DelayTime::create(kSoapWobbleStagger * i),
                                            eng::Repeat::create(std::move(wobble), kEndless)));
    ++rub_count;
    log(format("counter----------%d and which_bubble------------%d", rub_count, which_bubble));
    if (rub_count > kSoapBubbleCount - 1) {
      tools[kSoap]->setLocalZOrder(kRestZ);
      tools[kSoap]->setTexture(tool_images[kSoap]);
      appriciation();
      restartAt(tool_done_particle, kSoapDoneBurst);
      ++bath_step;
      start_shower();
      for (int n = 1; n <= kDirtCount; ++n) dirt[n]->setVisible(false);
    }
  }
  rubSoundAfter(foamed);  // as with the shampoo
  for (int n = 1; n <= kDirtCount; ++n) {
    eng::Sprite* patch = dirt[n];
    // Worn down per move of the finger, not per step of a far one.
    if (touch_between || !patch->boundingBox().intersectsRect(rub) || patch->opacity() <= kDirtFaintest) continue;
    patch->setOpacity(static_cast<uint8_t>(patch->opacity() - kDirtRubbed));
    if (rub_count > kSoapBubbleCount - 1)
      for (int m = 1; m <= kDirtCount; ++m) dirt[m]->setVisible(false);
  }
}

void bath_view::rubTowel() {
  const eng::Rect rub = hitRect(kTowel);
  for (int i = 0; i < kDropCount; ++i) {
    eng::Sprite* drop = drops[i];
    if (!drop->isVisible() || !drop->boundingBox().intersectsRect(rub)) continue;
    drop->setVisible(false);
    ++rub_count;
    log(format("counter------------%d", rub_count));
    if (rub_count > kDropsToWipe - 1) {
      restartAt(tool_done_particle, kTowelDoneBurst);
      for (eng::Sprite* d : drops) d->setVisible(false);
      appriciation();
      if (auto* audio = eng::Director::get().audio()) audio->stopEffect(tool_sound_id);
      ++bath_step;
      tool_dragging = false;
      eng::Sprite* towel = tools[kTowel];
      towel->setLocalZOrder(kRestZ);
      towel->setTexture(tool_images[kTowel]);
      towel->setPosition(tool_home[kTowel]);
      towel->setOpacity(kToolDimmed);
      start_soap();
    }
  }
  // The towel sounds on every move, over drops or not, but the move that ends the drying stops
  // it: that one starts none (nor does a far move that ends it on the way).
  if (tool_dragging && !touch_between)
    startRubSound(towel_sound_lock, tool_sound_id, kTowelRubSound, [this] { Sound_Allow(); });
}

void bath_view::Sound_Allow() { towel_sound_lock = false; }

// ------------------------------------------------------------------------------ step hand-overs

void bath_view::check_opecatity(float delay, int tool) {
  // The shampoo is highlighted again as each tool arrives on the bar; bubbles a quick player
  // raised before that still count, or the step could never reach its 41.
  rub_count = 0;
  if (tool == kShampoo && bath_step == 0)
    for (eng::Sprite* bubble : shampoo_bubbles)
      if (bubble->isVisible()) ++rub_count;
  ToolBarActivity::check_opecatity(delay, tool);
}

void bath_view::start_shower() {
  if (auto* audio = eng::Director::get().audio()) audio->stopEffect(tool_sound_id);
  tool_dragging = false;
  check_opecatity(0, kShowerStick);
  rub_count = 0;
  showHint(kShowerHint);
}

void bath_view::start_soap() {
  if (bath_step != 2) return;  // after the second drying no tool is highlighted any more
  check_opecatity(kSoapHighlightDelay, kSoap);
  showHint(kSoapHint);
}

void bath_view::temp() { shower_particle->reset(); }

void bath_view::startShowerWater() {
  temp();
  tool_sound_id = playSound(kShowerSound);
  eng::Sprite* stick = tools[kShowerStick];
  stick->runAction(eng::Sequence::create(eng::FadeTo::create(0, kStickRunning), eng::DelayTime::create(kShowerRun),
                                         eng::FadeTo::create(0, kStickIdle)));
  if (bath_step == 1) {
    show_facedrop();
    for (int i = 0; i < kShampooBubbleCount; ++i)
      shampoo_bubbles[i]->runAction(
          eng::Sequence::create(eng::DelayTime::create(kShampooRinseStagger * i),
                                eng::FadeTo::create(uniform(kShampooRinseMin, kShampooRinseMax), 0)));
    scheduleOnce(
        kStopShowerKey, [this](double) { stop_shower_particle(); }, kShowerRun);
  }
  if (bath_step == 3) {
    for (int i = 0; i < kSoapBubbleCount; ++i)
      soap_bubbles[i]->runAction(eng::Sequence::create(eng::DelayTime::create(kSoapRinseStagger * i),
                                                       eng::FadeTo::create(uniform(kSoapRinseMin, kSoapRinseMax), 0),
                                                       eng::MoveTo::create(0, kRinsedAway)));
    scheduleOnce(
        kStopShowerKey, [this](double) { stop_shower_particle(); }, kShowerRun);
  }
}

void bath_view::stop_shower_particle() {
  restartAt(tool_done_particle, kShowerDoneBurst);
  appriciation();
  if (auto* audio = eng::Director::get().audio()) audio->stopEffect(tool_sound_id);
  shower_particle->stop();
  tools[kShowerStick]->setLocalZOrder(kStickAfterShowerZ);
  if (bath_step == 3) show_facedrop();
  if (bath_step == 1 || bath_step == 3) {
    check_opecatity(kTowelHighlightDelay, kTowel);
    showHint(kTowelHint);
  }
}

void bath_view::show_facedrop() {
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < kDropCount; ++i) {
    eng::Sprite* drop = drops[i];
    // The second shower shows the drops again: their first run (still going while hidden) makes
    // way for the new one rather than fading them against it.
    drop->stopAllActions();
    drop->setPosition(dropPoint(i));
    drop->setVisible(true);
    const double d1 = uniform(kDropFadeMin, kDropFadeMax);
    const double d2 = uniform(kDropSlideMin, kDropSlideMax);
    const double d3 = uniform(kDropFadeMin, kDropFadeMax);
    const double d4 = uniform(kDropSlideMin, kDropSlideMax);
    drop->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(d1, 255), eng::MoveBy::create(d2, {0, -kDropSlide * s.sy}),
                              eng::FadeTo::create(d3, 0), eng::MoveBy::create(d4, {0, kDropSlide * s.sy}))));
  }
}

// ------------------------------------------------------------------------------ toys

void bath_view::openToyPanel() {
  const ScreenScale s = ScreenScale::current();
  tools[kToy]->setOpacity(kToolDimmed);  // the panel stays open: the toy tool is done with
  side_panel->runAction(eng::MoveTo::create(kToyPanelSlide, s.at(kSidePanelOpen)));
  toy_list->runAction(eng::MoveTo::create(kToyPanelSlide, s.at(kToyListOpen)));
}

void bath_view::toy_click(eng::Button* sender, eng::Button::TouchEventType event) {
  if (event != eng::Button::TouchEventType::Ended) return;
  log("Button clicked ENDED");
  playSound(kTapSound);  // as every toy list does: a choice is heard as well as seen
  floating_toy->setTexture(format(kFloatingToyFormat, sender->tag()));
  if (bath_bg->opacity() == kBgReady) completeBath();
}

void bath_view::completeBath() {
  bath_bg->setOpacity(kBgDone);
  star_particle->reset();
  if (bath_setting) bath_setting->levelComplete();
  openNextActivity("bath");
}

}  // namespace game
