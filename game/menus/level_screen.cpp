// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/level_screen.h"

#include <cstdio>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/touch_feedback.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/press_action.h"
#include "game/app/scene_registry.h"
#include "game/app/screen_scale.h"
#include "game/menus/main_screen.h"

namespace game {

namespace {

// --- layout, in the order the screen builds it (design points, seconds) ---------------------
constexpr const char* kBgImage = "LS_BgNew.png";
constexpr eng::Vec2 kBgPos{384, 512};

constexpr const char* kRaysImage = "LS_Rays.png";
constexpr eng::Vec2 kRaysPos{384, 512};
constexpr double kRaysStartDelay = 1.0;
// Five breaths of 1.0 s down and 1.0 s up take 10 s, the same as the turn's 3.5 s + 6.5 s. Breath
// and turn run side by side in one cycle, so changing one sum needs the same change to the other,
// or the shorter part stands still until the longer one ends.
constexpr int kRaysBreaths = 5;          // per 10 s cycle
constexpr double kRaysBreathHalf = 1.0;  // to 0.75·avg, then back to avg
constexpr double kRaysBreathScale = 0.75;
constexpr double kRaysTurn = 270, kRaysTurnOut = 3.5, kRaysTurnBack = 6.5;

constexpr const char* kHomeImage = "Btn_Home.png";
constexpr eng::Vec2 kHomePos{51, 965};

constexpr const char* kIconImageFormat = "LS_Icon_%d.png";
constexpr eng::Vec2 kIconPos{384, 550};
// The sticker of a finished activity, at the icon's bottom right (the lights hang over its top),
// in the icon's own points.
constexpr const char* kStickerImage = "LS_Done.png";
constexpr eng::Vec2 kStickerAt{0.86, 0.14};  // of the icon's size

constexpr const char* kNextImage = "LS_next.png";
constexpr eng::Vec2 kNextStart{1400, 512}, kNextPos{723, 512};
constexpr const char* kPrevImage = "LS_Pre.png";
constexpr eng::Vec2 kPrevStart{-200, 512}, kPrevPos{45, 512};
constexpr double kArrowSlide = 1.0;

constexpr const char* kLightImage = "LS_Light_1.png";
constexpr eng::Vec2 kLightPos{384, 660};
// The round ends on the picture the sprite was created with, so 2, 3, 1 continues smoothly from
// the start; one round takes 1.5 s.
constexpr const char* kLightFrames[] = {"LS_Light_2.png", "LS_Light_3.png", "LS_Light_1.png"};
constexpr double kLightFrameSeconds = 0.5;

constexpr const char* kTapParticle = "toolComplete.plist";
constexpr int kTapParticleZ = 10;
constexpr int kFeedbackZ = 20;

constexpr double kFullAdDelay = 0.0;  // the next frame
constexpr double kBackKeyDelay = 2.0;
constexpr double kTouchDelay = 1.0;

// --- touch ---------------------------------------------------------------------------------
constexpr uint8_t kLive = 255, kNoPage = 180, kTapped = 254;
constexpr double kPressHalf = 0.2;
constexpr double kArrowRest = 0.5;  // after its press, so an arrow is busy for 0.9 s
constexpr double kIconSwap = 0.5;   // the shown icon shrinks away; the next grows in after it
constexpr double kOpenDelay = 0.5;
constexpr double kHomeFade = 1.0;

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kParticleSound = "tool_particle.mp3";

std::string iconImage(int n) {
  char name[32];
  std::snprintf(name, sizeof name, kIconImageFormat, n);
  return name;
}

// Expects `pos` already multiplied by the screen factors. The parent takes ownership of the
// sprite, so the returned pointer must not be deleted.
eng::Sprite* addSprite(eng::Node& parent, const char* image, const char* name, eng::Vec2 pos,
                       const ScreenScale& s, int z = 0) {
  auto sprite = eng::Sprite::create(image);
  sprite->setName(name);
  sprite->setPosition(pos);
  sprite->setScale(s.sx, s.sy);
  return parent.addChild(std::move(sprite), z);
}

}  // namespace

std::unique_ptr<eng::Scene> Level_Screen::createScene() {
  auto scene = eng::Scene::create();
  if (auto layer = create()) scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<Level_Screen> Level_Screen::create() {
  auto layer = std::make_unique<Level_Screen>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool Level_Screen::init() {
  setName("Level_Screen");
  activity_count = kActivityCount;
  const ScreenScale s = ScreenScale::current();

  ls_bg = addSprite(*this, kBgImage, "ls_bg", s.at(kBgPos), s);

  rays = addSprite(*this, kRaysImage, "rays", s.at(kRaysPos), s);
  {
    auto breath = eng::Sequence::create(eng::ScaleTo::create(kRaysBreathHalf, kRaysBreathScale * s.avg),
                                        eng::ScaleTo::create(kRaysBreathHalf, s.avg));
    auto cycle = eng::Spawn::create(eng::Repeat::create(std::move(breath), kRaysBreaths),
                                    eng::Sequence::create(eng::RotateBy::create(kRaysTurnOut, kRaysTurn),
                                                          eng::RotateBy::create(kRaysTurnBack, -kRaysTurn)));
    // The largest repeat count the engine takes: the rays turn for as long as anyone watches.
    rays->runAction(eng::Sequence::create(eng::DelayTime::create(kRaysStartDelay),
                                          eng::Repeat::create(std::move(cycle), eng::Node::kRepeatForever)));
  }

  home_button = addSprite(*this, kHomeImage, "home_button", s.at(kHomePos), s);

  for (int n = 1; n <= activity_count; ++n) {
    const std::string image = iconImage(n);
    const std::string name = "activity_icons[" + std::to_string(n) + "]";
    activity_icons[n] = addSprite(*this, image.c_str(), name.c_str(), s.at(kIconPos), s);
    activity_icons[n]->setScale(n == isWhichLevel ? s.avg : 0.0);
    const eng::Size size = activity_icons[n]->contentSize();
    auto sticker = eng::Sprite::create(kStickerImage);
    sticker->setName("activity_stickers[" + std::to_string(n) + "]");
    sticker->setPosition(size.width * kStickerAt.x, size.height * kStickerAt.y);
    sticker->setVisible(activityDone(n));
    activity_stickers[n] = activity_icons[n]->addChild(std::move(sticker), 1);
  }

  next_arrow = addSprite(*this, kNextImage, "next_arrow", s.at(kNextStart), s);
  next_arrow->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(kArrowSlide, s.at(kNextPos))));
  prev_arrow = addSprite(*this, kPrevImage, "prev_arrow", s.at(kPrevStart), s);
  prev_arrow->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(kArrowSlide, s.at(kPrevPos))));
  if (isWhichLevel >= activity_count) next_arrow->setOpacity(kNoPage);
  if (isWhichLevel < 2) prev_arrow->setOpacity(kNoPage);

  light = addSprite(*this, kLightImage, "light", s.at(kLightPos), s);
  light->runAction(eng::RepeatForever::create(eng::Animate::create(
      std::vector<std::string>(std::begin(kLightFrames), std::end(kLightFrames)), kLightFrameSeconds)));

  {
    auto particle = eng::ParticleSystem::create(kTapParticle);
    particle->setName("tap_particle");
    particle->setScale(s.avg);
    particle->setPosition(kOutOfSight);
    particle->stop();
    tap_particle = addChild(std::move(particle), kTapParticleZ);
  }

  addFeedback();

  scheduleOnce("FullAds", [this](double) { FullAds(); }, kFullAdDelay);
  scheduleOnce("KeyBackOn", [this](double) { KeyBackOn(); }, kBackKeyDelay);

  setAnchorPoint({0.5, 1.0});
  viewScale();
  scheduleEveryFrame("viewScale", [this](double) { viewScale(); });

  auto listener = std::make_unique<eng::TouchListener>();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](const eng::Touch& t) {
    // What the finger lands on is read before the handler can change it.
    const TouchFeedback::Landing landing = touch_feedback->land(toLayerSpace(t));
    const bool follow = onTouchesBegan(t);
    touch_feedback->answer(landing);
    return follow;
  };
  listener->onTouchMoved = [this](const eng::Touch& t) { onTouchesMoved(t); };
  listener->onTouchEnded = [this](const eng::Touch& t) { onTouchesEnded(t); };
  touch_listener = eng::Director::get().events().addTouchListener(this, std::move(listener));

  // The back key is heard from the start but honoured only once KeyBackOn has run.
  auto keys = std::make_unique<eng::KeyListener>();
  keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
  keys->setEnabled(false);
  key_listener = eng::Director::get().events().addKeyListener(this, std::move(keys));

  Touch_Disable();
  scheduleOnce("Touch_Enable", [this](double) { Touch_Enable(); }, kTouchDelay);
  return true;
}

void Level_Screen::addFeedback() {
  touch_feedback = addChild(TouchFeedback::create(nullptr, nullptr), kFeedbackZ);
  touch_feedback->addTool(home_button, [this] { return !opening(); });
  for (eng::Sprite* arrow : {next_arrow, prev_arrow})
    touch_feedback->addTool(arrow, [this, arrow] {
      return !opening() && arrow->opacity() == kLive && arrow->numberOfRunningActions() == 0;
    });
  for (int n = 1; n <= activity_count; ++n)
    touch_feedback->addTool(activity_icons[n], [this, n] {
      return !opening() && n == isWhichLevel && activity_icons[n]->opacity() == kLive;
    });
}

// The children's bounding boxes are in this layer's own coordinates, and the layer may be squeezed
// vertically, so a screen point has to be converted before it is compared with them.
eng::Vec2 Level_Screen::toLayerSpace(const eng::Touch& touch) const {
  return convertToNodeSpace(touch.getLocation());
}

bool Level_Screen::onTouchesBegan(const eng::Touch& touch) {
  touch_point = toLayerSpace(touch);
  // Once an activity is opening nothing else is taken: a press of home or of an arrow would be
  // cut off by the new scene before it ends, and home's would leave the whole dispatch off.
  if (opening()) return true;
  const ScreenScale s = ScreenScale::current();

  if (home_button->boundingBox().containsPoint(touch_point)) {
    Tap_Sound();
    Touch_Disable();
    home_button->runAction(pressAction(s, kPressHalf, [this] {
      Touch_Enable();
      Replace_Home();
    }));
    return true;
  }
  if (next_arrow->boundingBox().containsPoint(touch_point) && next_arrow->numberOfRunningActions() == 0) {
    if (next_arrow->opacity() == kLive) page(next_arrow, prev_arrow, +1);
    return true;
  }
  if (prev_arrow->boundingBox().containsPoint(touch_point) && prev_arrow->numberOfRunningActions() == 0) {
    if (prev_arrow->opacity() == kLive) page(prev_arrow, next_arrow, -1);
    return true;
  }
  eng::Sprite* shown = icon(isWhichLevel);
  if (shown && shown->boundingBox().containsPoint(touch_point) && shown->opacity() == kLive) {
    Tap_Sound();
    shown->setOpacity(kTapped);
    playSound(kParticleSound);
    tap_particle->setPosition(shown->position());
    tap_particle->reset();
    scheduleOnce("Replace_PlayArea", [this](double) { Replace_PlayArea(); }, kOpenDelay);
  }
  return true;
}

// Turns to the neighbouring page. From 3 with step +1 and four activities, the previous arrow
// becomes live, next runs its press, icon 3 shrinks, icon 4 grows, isWhichLevel becomes 4 and next
// is dimmed.
void Level_Screen::page(eng::Sprite* pressed, eng::Sprite* other, int step) {
  const int from = isWhichLevel;
  const int to = from + step;
  // A live arrow always has a page behind it; an out-of-range number is left alone.
  if (!icon(from) || !icon(to)) return;
  const ScreenScale s = ScreenScale::current();

  Tap_Sound();
  other->setOpacity(kLive);
  // The rest belongs to the same sequence as the press, so numberOfRunningActions() stays above
  // zero through both and one check in onTouchesBegan covers the whole busy time.
  pressed->runAction(eng::Sequence::create(pressAction(s, kPressHalf), eng::DelayTime::create(kArrowRest)));
  // A page turned while the last turn still slides replaces every icon's slide instead of
  // adding to it, or two icons end up grown and the one drawn on top is not the one a tap opens.
  // Whatever shows and is not the new page shrinks away; the new page grows once that is gone,
  // or at once when it is the icon still showing.
  bool otherShowing = false;
  for (int n = 1; n <= activity_count; ++n) {
    eng::Sprite* each = icon(n);
    each->stopAllActions();
    if (n == to || each->scaleX() == 0) continue;
    each->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kIconSwap, 0.0)));
    otherShowing = true;
  }
  // Turning from 2 to 3, icon 2 is gone at 0.5 s and icon 3 is full size at 1.0 s. If the previous
  // arrow is tapped 0.2 s into that, icon 3 is still at 0 and icon 2 is the target, so icon 2
  // grows back without a wait.
  auto grow = eng::EaseBackOut::create(eng::ScaleTo::create(kIconSwap, s.avg));
  if (otherShowing)
    icon(to)->runAction(eng::Sequence::create(eng::DelayTime::create(kIconSwap), std::move(grow)));
  else
    icon(to)->runAction(std::move(grow));
  isWhichLevel = to;
  const bool lastPage = step > 0 ? isWhichLevel >= activity_count : isWhichLevel <= 1;
  if (lastPage) pressed->setOpacity(kNoPage);
}

void Level_Screen::onTouchesMoved(const eng::Touch& touch) { touch_point = toLayerSpace(touch); }
void Level_Screen::onTouchesEnded(const eng::Touch& touch) { touch_point = toLayerSpace(touch); }

void Level_Screen::onKeyReleased(int keyCode) {
  if (keyCode != eng::kKeyBack || opening()) return;
  Touch_Disable();
  key_listener->setEnabled(false);
  Replace_Home();
}

void Level_Screen::Touch_Enable() { eng::Director::get().setDispatchEnabled(true); }
void Level_Screen::Touch_Disable() { eng::Director::get().setDispatchEnabled(false); }
void Level_Screen::KeyBackOn() { key_listener->setEnabled(true); }
void Level_Screen::Tap_Sound() { playSound(kTapSound); }
void Level_Screen::FullAds() { BridgeClass::admobFullAd(); }
void Level_Screen::viewScale() { setScaleY(BridgeClass::scaleMyView()); }

void Level_Screen::Replace_Home() {
  eng::Director::get().replaceScene(main_screen::createScene(), eng::Director::Transition::fade(kHomeFade));
}

// Runs from the timer set by the icon tap. The number is read now rather than at the tap, but
// page() cannot have changed it, because touches are ignored while that timer is pending. If the
// registry makes no scene, this screen stays.
void Level_Screen::Replace_PlayArea() {
  if (isWhichLevel < 1 || isWhichLevel > kActivityCount) return;
  if (auto scene = createActivityScene(isWhichLevel)) eng::Director::get().replaceScene(std::move(scene));
}

}  // namespace game
