// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/activities/common/activity_scene.h"

#include "engine/scene/director.h"
#include "game/app/touch_feedback.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/hand_indication.h"
#include "game/app/language.h"
#include "game/menus/setting_panel.h"

namespace game {

namespace {

// With the anchor at the top centre, a vertical scale below 1 squeezes the scene towards the
// top edge of the screen and leaves the bottom strip to the banner.
constexpr eng::Vec2 kSqueezeAnchor{0.5, 1.0};
constexpr const char* kViewScaleKey = "viewScale";
constexpr const char* kSoundAllowKey = "Sound_Allow";
// The feedback draws over the scene's content and the hint (under bedtime's panel, 1050); its
// listener's node lies under everything, so it is asked last.
constexpr int kFeedbackZ = 1040;
constexpr int kFeedbackEarZ = -100000;
constexpr int kFeedbackWatchZ = 100000;  // over everything: it hears every touch first

}  // namespace

bool ActivityScene::initActivity() {
  setName(values_.className);
  if (values_.order == CreationOrder::PanelFlagHint) {
    createPanel();
    createHint();
  } else {
    createHint();
    createPanel();
  }
  createFeedback();
  return true;
}

void ActivityScene::createFeedback() {
  Hand_Indication* hint = values_.hintGlobal ? *values_.hintGlobal : nullptr;
  auto feedback = TouchFeedback::create(hint, [this] { return touchesEnabled(); });
  touch_feedback = addChild(std::move(feedback), kFeedbackZ);
  touch_feedback->listenOn(addChild(std::make_unique<eng::Node>(), kFeedbackEarZ));
  touch_feedback->watchOn(addChild(std::make_unique<eng::Node>(), kFeedbackWatchZ));
}

void ActivityScene::createPanel() {
  auto panel = setting_panel::create();
  if (!panel) return;
  setting_panel* raw = addChild(std::move(panel), values_.panelZ);
  if (values_.panelGlobal) *values_.panelGlobal = raw;
  // The new panel has cleared all five flags; this scene is now the current one.
  if (values_.viewFlag) *values_.viewFlag = true;
}

void ActivityScene::createHint() {
  auto hint = Hand_Indication::create();
  if (!hint) return;
  Hand_Indication* raw = addChild(std::move(hint), values_.hintZ);
  if (values_.hintGlobal) *values_.hintGlobal = raw;
}

void ActivityScene::finishActivity() {
  setAnchorPoint(kSqueezeAnchor);
  Scale_View();
}

// ------------------------------------------------------------------------- banner squeeze

void ActivityScene::viewScale() { setScaleY(BridgeClass::scaleMyView()); }

void ActivityScene::Scale_Full() {
  unschedule(kViewScaleKey);
  setScaleY(1.0);
}

void ActivityScene::Scale_View() {
  viewScale();
  scheduleEveryFrame(kViewScaleKey, [this](double) { viewScale(); });
}

// ------------------------------------------------------------------------------- touches

void ActivityScene::listenToTouches() {
  auto listener = std::make_unique<eng::TouchListener>();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](const eng::Touch& t) {
    // What the finger lands on is read before the handler can change it.
    const TouchFeedback::Landing landing = touch_feedback->land(layerPoint(t));
    const bool follow = onTouchesBegan(t);
    touch_feedback->answer(landing);
    return follow;
  };
  listener->onTouchMoved = [this](const eng::Touch& t) { onTouchesMoved(t); };
  listener->onTouchEnded = [this](const eng::Touch& t) { onTouchesEnded(t); };
  touch_listener = eng::Director::get().events().addTouchListener(this, std::move(listener));
  setTouchesEnabled(true);
}

void ActivityScene::setTouchesEnabled(bool on) {
  if (touch_listener) touch_listener->setEnabled(on);
}

bool ActivityScene::touchesEnabled() const { return touch_listener && touch_listener->isEnabled(); }

eng::Vec2 ActivityScene::layerPoint(const eng::Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }

// ---------------------------------------------------------------------- idle and sounds

int ActivityScene::scheduleIdle(std::function<void()> idle) {
  if (!values_.idleKey) return 0;
  const int seconds = eng::Director::get().random().intInRange(values_.idleMin, values_.idleMax);
  schedule(values_.idleKey, [idle = std::move(idle)](double) { idle(); }, seconds);
  return seconds;
}

void ActivityScene::cancelIdle() {
  if (values_.idleKey) unschedule(values_.idleKey);
}

void ActivityScene::appriciation() {
  const int drawn = eng::Director::get().random().intInRange(1, 10);
  if (const char* voice = kPraiseSounds[drawn - 1]) playVoice(voiceFile(voice));
}

bool ActivityScene::startRubSound(bool& lock, eng::AudioEngine::EffectId& soundId, const RubSound& sound,
                                  std::function<void()> soundAllow) {
  if (lock) return false;
  lock = true;
  soundId = playSound(sound.file);
  scheduleOnce(kSoundAllowKey, [allow = std::move(soundAllow)](double) { allow(); }, sound.allowDelay);
  return true;
}

}  // namespace game
