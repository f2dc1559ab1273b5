// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/main_screen.h"

#include <iterator>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/touch_feedback.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/host_services.h"
#include "game/app/language.h"
#include "game/app/press_action.h"
#include "game/app/screen_scale.h"
#include "game/menus/level_screen.h"

namespace game {

namespace {

// --- layout, in the order the screen builds it (design points, seconds) ---------------------
constexpr const char* kBgImage = "MS_BG.png";

constexpr const char* kTitleImage = "MS_title_1.png";
// Both points share x 384, so the title drops straight down by 360 design points.
constexpr eng::Vec2 kTitleStart{384, 1200}, kTitlePos{384, 840};  // falls in from above
constexpr double kTitleFallDelay = 0.5, kTitleFall = 1.0;
// The title's endless wobble: wait, hop three times in place, wait, tip right and back,
// wait, tip left and back.
constexpr double kTitleHopWait = 1.0, kTitleHop = 1.0, kTitleHopHeight = 10;
constexpr int kTitleHops = 3;
constexpr double kTitleTipWait = 2.0, kTitleTipRight = 5, kTitleTipRightTime = 0.5;
constexpr double kTitleTipLeftWait = 1.0, kTitleTipLeft = -5, kTitleTipLeftTime = 1.0;

constexpr int kButtonZ = 10;
// The three buttons that pop up from scale 0, then hop in place without end.
struct PopButton {
  const char* name;
  const char* image;
  eng::Vec2 pos;
  double popDelay;  // then scale to full size in kPop with back-in-out easing
  // A hop round lasts hopWait + kButtonHop + hopRest, so 3.5 s for kPlay (1.0 + 1.0 + 1.5) and 5.0
  // s for kRate (2.0 + 1.0 + 2.0).
  double hopWait, hopHeight, hopRest;
};
constexpr double kPop = 1.0, kButtonHop = 1.0;
constexpr int kButtonHops = 3;
constexpr PopButton kPlay{"play_button", "Play_main_screen.png", {366, 192}, 3.0, 1.0, 5, 1.5};
constexpr PopButton kSound{"sound_button", "Main_Sound_on.png", {700, 68}, 3.5, 1.5, 5, 1.0};
constexpr PopButton kRate{"rate_button", "Main_Rate.png", {205, 68}, 4.0, 2.0, 5, 2.0};
constexpr const char* kSoundOnImage = "Main_Sound_on.png";
constexpr const char* kSoundOffImage = "Main_Sound_off.png";

// The more-apps button slides up from below, then breathes without end.
constexpr const char* kMoreImage = "MS_moreApp.png";
constexpr eng::Vec2 kMoreStart{68, -160}, kMorePos{68, 68};
constexpr double kMoreDelay = 2.7, kMoreSlide = 0.3;
// After the slide ends at 3.0 s (2.7 + 0.3), a breath takes 2.4 s: 2.0 waiting, then 0.2 up and
// 0.2 down.
constexpr double kMoreBreathWait = 2.0, kMoreBreath = 0.2, kMoreBreathScale = 1.1;

// Below kButtonZ, so a character that overlaps a button is drawn behind it.
constexpr int kCharacterZ = 6;
struct Character {
  const char* name;
  const char* json;
  const char* atlas;
  eng::Vec2 pos;
  const char* animation;  // on track 0
  bool loop;
  const char* queued;     // looping after it on track 0, with no delay; null: none
};
constexpr Character kDoctor{"doctor", "Doctor.json", "Doctor.atlas", {384, -400}, "Idel", true, nullptr};
constexpr Character kNurse{"nurse", "Nurse.json", "Nurse.atlas", {100, -100}, "Animation_1", false, "Animation_2"};
constexpr Character kMom{"mom", "Mom.json", "Mom.atlas", {358, -250}, "Idel_EB", true, nullptr};
constexpr double kSkeletonLoadScale = 1;

constexpr const char* kTapParticle = "toolComplete.plist";
constexpr int kTapParticleZ = 10;
constexpr int kFeedbackZ = 20;  // its sparkles over the buttons

constexpr double kTouchDelay = 1.0;
constexpr double kIdleInterval = 3.0;
constexpr double kBackKeyDelay = 2.0;

// The mother's idle moves, drawn uniformly.
constexpr const char* kIdleMoves[] = {"Down", "Left", "Right", "Oh", "Happy_EB", "Happy", "Pain", "Eye_Close", "Sad"};

// --- touch ---------------------------------------------------------------------------------
constexpr double kPressHalf = 0.2;
constexpr double kSelectionFade = 1.0;
// Longer than the whole stretch, 3 × 0.5 = 1.5 s, so one stretch has ended before the next tap on
// the title counts. Keep it that way when changing kTitleStretch, or two stretches would drive the
// scale at once.
constexpr double kTitleTapLock = 2.0;
constexpr double kTitleStretch = 0.5;  // each of its three steps
constexpr double kTitleStretchX = 1.1, kTitleStretchY = 1.2;

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kParticleSound = "tool_particle.mp3";
constexpr const char* kTitleSound = "title.mp3";

// The offset is zero, so the node comes down where it took off and endless repeats do not drift.
std::unique_ptr<eng::FiniteTimeAction> hopInPlace(double seconds, double height, int hops) {
  return eng::JumpBy::create(seconds, {0, 0}, height, hops);
}

// The pop changes only the scale and the hops only the position, so the two actions can run side
// by side. The hops start counting at once, not after the pop: the play button's first hop, from
// 1.0 to 2.0 s, passes unseen at scale 0, it pops from 3.0 to 4.0 s, and the first hop anyone sees
// begins at 4.5 s.
eng::Sprite* addPopButton(eng::Node& parent, const PopButton& b, const ScreenScale& s) {
  auto sprite = eng::Sprite::create(b.image);
  sprite->setName(b.name);
  sprite->setPosition(s.at(b.pos));
  sprite->setScale(0);
  eng::Sprite* button = parent.addChild(std::move(sprite), kButtonZ);
  button->runAction(eng::Sequence::create(eng::DelayTime::create(b.popDelay),
                                          eng::EaseBackInOut::create(eng::ScaleTo::create(kPop, s.sx, s.sy))));
  button->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(b.hopWait), hopInPlace(kButtonHop, b.hopHeight, kButtonHops),
      eng::DelayTime::create(b.hopRest))));
  return button;
}

// Sets the first animation at once; a queued one follows it on the same track and loops. The nurse
// thus plays Animation_1 once and then stays in Animation_2.
eng::SkeletonNode* addCharacter(eng::Node& parent, const Character& c, const ScreenScale& s) {
  auto node = eng::SkeletonNode::create(c.json, c.atlas, kSkeletonLoadScale);
  node->setName(c.name);
  node->setPosition(s.at(c.pos));
  node->setScale(s.sx, s.sy);
  node->setAnimation(0, c.animation, c.loop);
  if (c.queued) node->addAnimation(0, c.queued, true, 0);
  return parent.addChild(std::move(node), kCharacterZ);
}

// The box is in the parent's space, so `point` must already be converted to the layer's space. It
// is the node's current box, which moves and grows with the running actions, and its empty corners
// count as hits.
bool hits(const eng::Node* node, eng::Vec2 point) { return node->boundingBox().containsPoint(point); }

}  // namespace

// Should create() return null, the caller still gets a scene, only without this layer in it.
std::unique_ptr<eng::Scene> main_screen::createScene() {
  auto scene = eng::Scene::create();
  if (auto layer = create()) scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<main_screen> main_screen::create() {
  auto layer = std::make_unique<main_screen>();
  if (!layer->init()) return nullptr;
  return layer;
}

// Builds the nodes first, because the sound watch, the touch feedback and the listeners all use
// the pointers stored here. Input is shut off near the end and comes back by timer.
bool main_screen::init() {
  setName("main_screen");
  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();

  {
    auto bg = eng::Sprite::create(kBgImage);
    bg->setName("title_bg");
    bg->setPosition(win.width / 2, win.height / 2);
    bg->setScale(s.sx, s.sy);
    title_bg = addChild(std::move(bg));
  }

  {
    auto logo = eng::Sprite::create(kTitleImage);
    logo->setName("title_logo");
    logo->setPosition(s.at(kTitleStart));
    logo->setScale(s.sx, s.sy);
    title_logo = addChild(std::move(logo));
    title_logo->runAction(eng::Sequence::create(
        eng::DelayTime::create(kTitleFallDelay),
        eng::EaseBackIn::create(eng::MoveTo::create(kTitleFall, s.at(kTitlePos)))));
    // A second action beside the fall, not a step after it: the first hop begins at 1.0 s while
    // the fall lasts until 1.5 s.
    title_logo->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kTitleHopWait), hopInPlace(kTitleHop, kTitleHopHeight, kTitleHops),
        eng::DelayTime::create(kTitleTipWait), eng::RotateTo::create(kTitleTipRightTime, kTitleTipRight),
        eng::RotateTo::create(kTitleTipRightTime, 0), eng::DelayTime::create(kTitleTipLeftWait),
        eng::RotateTo::create(kTitleTipLeftTime, kTitleTipLeft), eng::RotateTo::create(kTitleTipLeftTime, 0))));
  }

  play_button = addPopButton(*this, kPlay, s);
  sound_button = addPopButton(*this, kSound, s);
  // The button is created with the "on" picture, so a sound setting that is already off has to be
  // shown here. Later changes reach the picture through the watch below.
  if (isSound == 0) sound_button->setTexture(kSoundOffImage);
  sound_watch = SoundWatch([this](bool on) { sound_button->setTexture(on ? kSoundOnImage : kSoundOffImage); });
  rate_button = addPopButton(*this, kRate, s);

  {
    auto more = eng::Sprite::create(kMoreImage);
    more->setName("more_button");
    more->setPosition(s.at(kMoreStart));
    more->setScale(s.sx, s.sy);
    more_button = addChild(std::move(more), kButtonZ);
    // Breathes around s.avg on both axes, while the button slides in at (s.sx, s.sy). From the
    // first breath on it rests at the even scale s.avg.
    auto breath = eng::Sequence::create(eng::DelayTime::create(kMoreBreathWait),
                                        eng::ScaleTo::create(kMoreBreath, kMoreBreathScale * s.avg),
                                        eng::ScaleTo::create(kMoreBreath, s.avg));
    // The breathing is part of the sequence so that it waits for the slide, with the engine's
    // largest repeat count standing in for an endless loop.
    more_button->runAction(eng::Sequence::create(
        eng::DelayTime::create(kMoreDelay), eng::EaseBackOut::create(eng::MoveTo::create(kMoreSlide, s.at(kMorePos))),
        eng::Repeat::create(std::move(breath), eng::Node::kRepeatForever)));
  }

  doctor = addCharacter(*this, kDoctor, s);
  nurse = addCharacter(*this, kNurse, s);
  mom = addCharacter(*this, kMom, s);

  {
    auto particle = eng::ParticleSystem::create(kTapParticle);
    particle->setName("tap_particle");
    // Parked out of view and stopped until onPlay moves it to the play button and restarts it.
    particle->setPosition(kOutOfSight);
    particle->setScale(s.avg);
    particle->stop();
    tap_particle = addChild(std::move(particle), kTapParticleZ);
  }

  {
    auto feedback = TouchFeedback::create(nullptr, nullptr);
    touch_feedback = addChild(std::move(feedback), kFeedbackZ);
    for (eng::Sprite* button : {play_button, sound_button, rate_button, more_button}) touch_feedback->addTool(button);
    // The same condition as in onTouchBegan, so the feedback treats the title as not ready exactly
    // while a tap on it is ignored. Change both together.
    touch_feedback->addTool(title_logo, [this] { return !title_locked; });
    touch_feedback->addCharacter(doctor, kDoctorKind);
    touch_feedback->addCharacter(nurse, kNurseKind);
    touch_feedback->addCharacter(mom, kMomKind);
  }

  Start_Vocal();

  auto listener = std::make_unique<eng::TouchListener>();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](const eng::Touch& t) {
    // What the finger lands on is read before the handler can change it.
    const TouchFeedback::Landing landing = touch_feedback->land(convertToNodeSpace(t.getLocation()));
    // A tap on the title sets title_locked in here; a landing read afterwards would find the title
    // locked by the very tap that was accepted.
    const bool follow = onTouchBegan(t);
    touch_feedback->answer(landing);
    return follow;
  };
  listener->onTouchMoved = [this](const eng::Touch& t) { onTouchesMoved(t); };
  listener->onTouchEnded = [this](const eng::Touch& t) { onTouchesEnded(t); };
  touch_listener = eng::Director::get().events().addTouchListener(this, std::move(listener));

  // The switch is the director's, not this screen's. The selection screen's back key comes here
  // with dispatch already off, and the timer below is what turns it on again; without it the
  // screen would stay deaf.
  touch_off();
  scheduleOnce("touch_on", [this](double) { touch_on(); }, kTouchDelay);

  schedule("idel_Mummy", [this](double) { idel_Mummy(); }, kIdleInterval);

  // Anchored at the top centre, so the vertical scale set by viewScale keeps the top edge in place
  // and moves the bottom. It is applied once now and then every frame, to follow a changing value.
  setAnchorPoint({0.5, 1.0});
  viewScale();
  scheduleEveryFrame("viewScale", [this](double) { viewScale(); });

  auto keys = std::make_unique<eng::KeyListener>();
  keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
  // Releases of the back key are ignored until KeyBackOn runs after 2.0 s, so a press left over
  // from the previous screen does not quit the game.
  keys->setEnabled(false);
  key_listener = eng::Director::get().events().addKeyListener(this, std::move(keys));
  BridgeClass::scaleAfterAd();
  scheduleOnce("KeyBackOn", [this](double) { KeyBackOn(); }, kBackKeyDelay);
  return true;
}

// The first match wins, so a button takes the touch where it overlaps the title. A touch that hits
// nothing, or the locked title, changes nothing here.
bool main_screen::onTouchBegan(const eng::Touch& touch) {
  const eng::Vec2 p = convertToNodeSpace(touch.getLocation());
  if (hits(play_button, p)) {
    onPlay();
  } else if (hits(sound_button, p)) {
    onSound();
  } else if (hits(rate_button, p)) {
    onRate();
  } else if (hits(more_button, p)) {
    onMore();
  } else if (hits(title_logo, p) && !title_locked) {
    onTitle();
  }
  return true;
}

// Only the conversion: nothing on this screen follows a finger.
void main_screen::onTouchesMoved(const eng::Touch& touch) { (void)convertToNodeSpace(touch.getLocation()); }
void main_screen::onTouchesEnded(const eng::Touch& touch) { (void)convertToNodeSpace(touch.getLocation()); }

// With dispatch off at the first tap, a second one cannot start another scene change during the
// press.
void main_screen::onPlay() {
  Tap_Sound();
  playSound(kParticleSound);
  tap_particle->setPosition(play_button->position());
  tap_particle->reset();
  touch_off();
  // Input stays off: the selection screen turns it back on.
  play_button->runAction(pressAction(ScreenScale::current(), kPressHalf, [this] { ReplaceScene(); }));
}

void main_screen::onSound() {
  Tap_Sound();
  // Flips the setting: 0 turns the sound on, any other value turns it off. The tap sound above is
  // requested while the old setting still holds.
  setSoundOn(isSound == 0);  // the watch turns the picture
}

void main_screen::onRate() {
  touch_off();
  Tap_Sound();
  // Without a host the rating request is skipped, but the press still runs, and its end turns
  // input back on.
  if (HostServices* host = BridgeClass::host()) host->rateShow(true);
  rate_button->runAction(pressAction(ScreenScale::current(), kPressHalf, [this] { touch_on(); }));
}

// Locks input as onRate does; the end of the press is what releases it, so the callback must stay.
void main_screen::onMore() {
  touch_off();
  Tap_Sound();
  BridgeClass::MoreGame();
  more_button->runAction(pressAction(ScreenScale::current(), kPressHalf, [this] { touch_on(); }));
}

// Widens the title to 1.1, then raises it to 1.2 while still wide, then returns both axes to
// normal. Only the scale is touched, so the wobble goes on underneath.
void main_screen::onTitle() {
  const ScreenScale s = ScreenScale::current();
  title_locked = true;
  scheduleOnce("title_unlock", [this](double) { title_locked = false; }, kTitleTapLock);
  Title_Sound();
  title_logo->runAction(eng::Sequence::create(
      eng::EaseBackOut::create(eng::ScaleTo::create(kTitleStretch, kTitleStretchX * s.sx, s.sy)),
      eng::ScaleTo::create(kTitleStretch, kTitleStretchX * s.sx, kTitleStretchY * s.sy),
      eng::ScaleTo::create(kTitleStretch, s.sx, s.sy)));
}

void main_screen::idel_Mummy() {
  mom->clearTrack(0);
  // The upper bound is the last valid index, 8 for the nine names, and follows the table when
  // moves are added or removed.
  const int k = eng::Director::get().random().intInRange(0, static_cast<int>(std::size(kIdleMoves)) - 1);
  // Plays once, and nothing here queues Idel_EB again: the opening loop ends with the first idle
  // move.
  mom->setAnimation(0, kIdleMoves[k], false);
}

void main_screen::ReplaceScene() {
  eng::Director::get().replaceScene(Level_Screen::createScene(), eng::Director::Transition::fade(kSelectionFade));
}

void main_screen::touch_on() { eng::Director::get().setDispatchEnabled(true); }
void main_screen::touch_off() { eng::Director::get().setDispatchEnabled(false); }
void main_screen::KeyBackOn() { key_listener->setEnabled(true); }

void main_screen::onKeyReleased(int keyCode) {
  // Leaves the game at once, with no question asked first.
  if (keyCode == eng::kKeyBack) BridgeClass::exitGame();
}

void main_screen::Tap_Sound() { playSound(kTapSound); }
void main_screen::Start_Vocal() { playVoice(voiceFile(kTitleSound)); }
void main_screen::Title_Sound() { playVoice(voiceFile(kTitleSound)); }
void main_screen::viewScale() { setScaleY(BridgeClass::scaleMyView()); }

}  // namespace game
