// SPDX-License-Identifier: GPL-3.0-or-later
// The milk station of sleeping_baby: a full-screen layer that grows over the room when the milk
// bottle tool is first touched. The spoon brings powder, the jug water, the cap closes the
// bottle and the bottle is shaken; then the station shrinks away and the milk bottle tool feeds
// the baby. Pieces are picked at opacity 255 only; a used piece is 254 (or 0 once gone).
//
// Points: "design" values are placed at (x·sx, y·sy); "raw" values are unscaled, in the parent's
// own space (the bottle's pieces).
#include <iterator>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/bedtime/sleeping_baby.h"
#include "game/app/game_audio.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// --- the station's pieces, in the order they are built ---------------------------------------
constexpr int kMilkLayerZ = 3;
constexpr const char* kMilkBgImage = "milk_bg.png";  // at the window's centre
constexpr int kMilkBgZ = 1;
constexpr const char* kPowderBoxImage = "milk_powder.png";
constexpr eng::Vec2 kPowderBoxPos{142, 257};
constexpr int kPowderBoxZ = 2;
constexpr const char* kSpoonImage = "milk_Spooan.png";
constexpr eng::Vec2 kSpoonPos{633, 151};  // also where it goes back when let go
constexpr int kSpoonZ = 2;
constexpr const char* kBottleImage = "Milk_Bottel_Up_part.png";
constexpr eng::Vec2 kBottlePos{397, 275};
constexpr int kBottleZ = 2;
constexpr const char* kPowderFallImage = "powder_animation_1.png";
constexpr eng::Vec2 kPowderFallPos{82, 152};  // design, in the bottle
constexpr int kPowderFallZ = 1;
constexpr const char* kBottleBackImage = "Milk_Bottel_down_part.png";
constexpr eng::Vec2 kBottleBackRaw{85, 172};
constexpr int kBottleBackZ = -1;
constexpr const char* kBottlePowderImage = "Milk_bottle_powder.png";
constexpr eng::Vec2 kBottlePowderRaw{83, 165};
constexpr int kBottlePowderZ = 2;
constexpr uint8_t kBottlePowderOpacity = 160;
constexpr const char* kJugImage = "jug_milk.png";
constexpr eng::Vec2 kJugStart{-138, 234};  // off screen to the left
constexpr int kJugZ = 1;
constexpr const char* kJugStreamImage = "powder_animation_1.png";
constexpr eng::Vec2 kJugStreamPos{89, 205};  // design, in the bottle
constexpr int kJugStreamZ = -1;
constexpr const char* kBottleWaterImage = "sleep_view_jug_water.png";
constexpr eng::Vec2 kBottleWaterRaw{85, 103};
constexpr int kBottleWaterZ = -1;
constexpr const char* kCapImage = "sleep_Milk_close.png";
constexpr eng::Vec2 kCapRaw{319, 161};  // also where it goes back when let go
constexpr int kCapZ = 1;

// Both bars fill upward from the bottom edge.
constexpr eng::Vec2 kFillUpRate{0, 1}, kFillUpMidpoint{0, 0};

// --- opening and hints -------------------------------------------------------------------------
constexpr double kOpenTime = 1.0;
constexpr eng::Vec2 kSpoonHintTo{143, 369};
constexpr float kSpoonHintDelay = 2.0f;
// The jug's hand ends where the dragged jug's spout (the square on its top edge) meets the
// bottle's mouth, just below it; from there the jug rises over the bottle and pours.
constexpr eng::Vec2 kJugHintTo{360, 200};
// The cap rides kLift above the finger: the hand ends that far below the mouth.
constexpr eng::Vec2 kCapHintFrom{635, 226}, kCapHintTo{398, 310};
constexpr float kPieceHintDelay = 0.2f;
constexpr eng::Vec2 kDrinkHintTo{367, 514};
constexpr float kDrinkHintDelay = 0.2f;
constexpr float kHintScale = 0.65f;
constexpr int kHintForever = -1;

// --- dragging ----------------------------------------------------------------------------------
constexpr int kDragZ = 1000;
constexpr double kTouchBoxHalf = 10;  // the cap is picked by a 20 × 20 box round the finger
constexpr double kLift = 20;          // spoon and cap ride this far above the finger (design)
constexpr double kSpoonTestW = 30, kSpoonTestH = 15;
constexpr double kJugTestSide = 80;
constexpr eng::Vec2 kJugParked{138, 234};  // where the jug goes back when let go

// --- the spoon's drop ----------------------------------------------------------------------
constexpr const char* kSpoonFullImage = "Spooan_with_powder.png";
// The delays from here down to kTouchesOffFor count from the moment the spoon is dropped, because
// action_spoon starts its actions side by side on several nodes. Nothing ties one node's chain to
// another's, so a change to one time has to be checked against the others by adding them up.
constexpr double kSpoonWait = 0.4;
constexpr eng::Vec2 kSpoonOverBottle{461, 386};
constexpr double kSpoonMove = 1.0;
constexpr double kSpoonTilt = -10, kSpoonTiltTime = 1.0;
constexpr int kSpoonBehindZ = 1;
constexpr double kSpoonPour = 2.2;
constexpr double kSpoonUntilt = 0.5;
constexpr eng::Vec2 kPieceGone{2000, 151};  // off screen to the right
constexpr double kPieceLeave = 1.0;
constexpr double kPowderStart = 2.0;
constexpr const char* kPowderSound = "powder pour 2.mp3";
constexpr double kPowderFill = 4.0;
constexpr double kPowderFallShow = 2.0, kPowderFallFor = 2.0;
// Given to Place as it stands, not through s.at, to park the powder and water streams out of view
// once their part is over.
constexpr eng::Vec2 kFarAway{145263, 145236};  // raw
constexpr const char* kPowderFrames[] = {"powder_animation_1.png", "powder_animation_2.png"};
constexpr double kPowderFrameTime = 0.2;
constexpr unsigned kPowderLoops = 10;
constexpr double kPowderBoxLeaveDelay = 3.0;
constexpr eng::Vec2 kPowderBoxGone{-142, 257};
constexpr double kPowderBoxLeave = 1.0;
constexpr double kJugArriveDelay = 5.0;
constexpr double kJugArrive = 1.0;
constexpr double kTargetMoveDelay = 5.0;
constexpr eng::Vec2 kTargetOverBottle{398, 330};
constexpr double kTargetScaleX = 0.6, kTargetScaleY = 0.3;
// Has to outlast the time a dropped piece stays at full opacity, or it could be picked again in
// mid-animation. The spoon turns to kToolUsed after 0.4 + 1.0 + 1.0 + 2.2 = 4.6 s and the jug
// after 0.2 + 2.5 = 2.7 s, both under 5.0 s.
constexpr double kTouchesOffFor = 5.0;

// --- the jug's drop ------------------------------------------------------------------------
constexpr const char* kJugPourFormat = "Jug_water_ani_%d.png";
constexpr int kJugPourFrames = 7;
constexpr double kJugPourFrameTime = 0.4;
constexpr int kJugPourZ = 1;
constexpr eng::Vec2 kJugOverBottle{313, 400};
constexpr double kJugTip = 0.2;
constexpr double kJugPour = 2.5;
constexpr double kStreamShow = 0.2, kStreamFor = 2.0;
constexpr const char* kStreamFrames[] = {"jug_water_flow_1.png", "jug_water_flow_2.png"};
constexpr double kStreamFrameTime = 0.3;
constexpr unsigned kStreamLoops = 10;
constexpr double kWaterStart = 0.12;
constexpr const char* kWaterSound = "Pour water.mp3";
constexpr double kWaterFill = 2.4;

// --- the cap and the shaking ---------------------------------------------------------------
constexpr int kCapOnZ = 10;
constexpr eng::Vec2 kCapOnNeckRaw{84, 260};
constexpr double kShakeWait = 1.0;
constexpr eng::Vec2 kShakeHigh{397, 600}, kShakeLow{397, 500};
constexpr double kShakeRise = 1.0, kShakeHalf = 0.3;
constexpr unsigned kShakes = 3;
constexpr double kMilkDelay = 3.0;

// --- the milk made -----------------------------------------------------------------------
constexpr const char* kMilkImage = "sleep_view_jug_milk.png";
constexpr double kCloseDelay = 2.0, kCloseTime = 0.5;

// Gives a Sequence a step that changes opacity at once. The node is held as a bare pointer, so it
// must still exist when the step runs; the callers here pass the same node that runs the sequence.
std::unique_ptr<eng::CallFunc> opacityNow(eng::Node* node, uint8_t opacity) {
  return eng::CallFunc::create([node, opacity] { node->setOpacity(opacity); });
}

// Takes the array by reference so that its length is deduced; a plain pointer would not compile.
// Adding a frame to one of the arrays needs no count changed here, but it does lengthen the
// animation.
template <size_t N>
std::vector<std::string> frameList(const char* const (&files)[N]) {
  return std::vector<std::string>(std::begin(files), std::end(files));
}

// The lambda keeps the pointer, not a copy of the text, so the name must outlive the action. The
// callers pass constants that point at string literals.
std::unique_ptr<eng::CallFunc> soundNow(const char* file) {
  return eng::CallFunc::create([file] { playSound(file); });
}

// Names the node, hands its ownership to the parent and returns a plain pointer. The members
// filled from it own nothing and are good for as long as the parent keeps the child.
template <class T>
T* named(eng::Node& parent, std::unique_ptr<T> node, const char* name, int z) {
  node->setName(name);
  return parent.addChild(std::move(node), z);
}

// The position is used as given, so callers apply s.at themselves; the screen scale is set on the
// sprite here.
eng::Sprite* addSprite(eng::Node& parent, const char* image, const char* name, eng::Vec2 pos, const ScreenScale& s,
                       int z) {
  auto sprite = eng::Sprite::create(image);
  sprite->setPosition(pos);
  sprite->setScale(s.sx, s.sy);
  return named(parent, std::move(sprite), name, z);
}

// Sets no screen scale, since a child of the bottle already inherits the bottle's. The bar starts
// at 0 percent and stays empty until a drop runs ProgressFromTo on it.
eng::ProgressBar* addFillUpBar(eng::Node& parent, const char* image, const char* name, eng::Vec2 raw, int z) {
  auto bar = eng::ProgressBar::create(image);
  bar->setPosition(raw);
  bar->setBarChangeRate(kFillUpRate);
  bar->setMidpoint(kFillUpMidpoint);
  bar->setPercentage(0);
  return named(parent, std::move(bar), name, z);
}

}  // namespace

// Builds the whole station closed; openMilkStation makes it grow later. The bottle must exist
// before the powder, water, streams and cap, which are added as its children and so move with it
// when it is shaken.
void sleeping_baby::create_milk() {
  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();

  milk_layer = named(*this, eng::Layer::create(), "milk_layer", kMilkLayerZ);
  // Scale 0 is the closed state: stationOverToolBar reads it as "not over the tool bar" once no
  // action is running on the layer.
  milk_layer->setScale(0);

  milk_bg = addSprite(*milk_layer, kMilkBgImage, "milk_bg", {win.width / 2, win.height / 2}, s, kMilkBgZ);
  powder_box = addSprite(*milk_layer, kPowderBoxImage, "powder_box", s.at(kPowderBoxPos), s, kPowderBoxZ);
  spoon = addSprite(*milk_layer, kSpoonImage, "spoon", s.at(kSpoonPos), s, kSpoonZ);
  bottle = addSprite(*milk_layer, kBottleImage, "bottle", s.at(kBottlePos), s, kBottleZ);

  powder_fall = addSprite(*bottle, kPowderFallImage, "powder_fall", s.at(kPowderFallPos), s, kPowderFallZ);
  powder_fall->setVisible(false);
  {
    auto back = eng::Sprite::create(kBottleBackImage);
    back->setPosition(kBottleBackRaw);
    bottle_back = named(*bottle, std::move(back), "bottle_back", kBottleBackZ);
  }
  bottle_powder = addFillUpBar(*bottle, kBottlePowderImage, "bottle_powder", kBottlePowderRaw, kBottlePowderZ);
  bottle_powder->setOpacity(kBottlePowderOpacity);

  // The jug is not dimmed like the cap. What keeps it from being picked early is its place off
  // screen, until action_spoon slides it in.
  jug = addSprite(*milk_layer, kJugImage, "jug", s.at(kJugStart), s, kJugZ);
  jug_stream = addSprite(*bottle, kJugStreamImage, "jug_stream", s.at(kJugStreamPos), s, kJugStreamZ);
  jug_stream->setVisible(false);
  bottle_water = addFillUpBar(*bottle, kBottleWaterImage, "bottle_water", kBottleWaterRaw, kBottleWaterZ);
  {
    auto cap = eng::Sprite::create(kCapImage);
    cap->setPosition(kCapRaw);
    // Below full opacity the cap fails the test in milkBegan, so the bottle cannot be closed
    // before bottle_hint raises it to kToolActive.
    cap->setOpacity(kToolDimmed);
    bottle_cap = named(*bottle, std::move(cap), "bottle_cap", kCapZ);
  }
}

// Both halves are needed. When the opening has just been started the scale is still 0 but an
// action is running; between opening and closing no action need be running but the scale is 1. It
// turns false after the closing sequence has ended at scale 0.
bool sleeping_baby::stationOverToolBar() const {
  return milk_layer->scaleX() != 0 || milk_layer->numberOfRunningActions() > 0;
}

void sleeping_baby::openMilkStation() {
  const ScreenScale s = ScreenScale::current();
  // EaseBackOut overshoots, so the layer grows a little past full size before it settles at 1.
  milk_layer->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kOpenTime, 1.0)));
  sleeping_hint->zoom_image(spoon, 1, -1);
  // The hand's 2.0 s delay is longer than the 1.0 s opening, so it points at a spoon that has
  // stopped growing with the layer.
  sleeping_hint->OneWayMove(spoon->position(), s.at(kSpoonHintTo), 0, kSpoonHintDelay, kHintScale, kHintForever);
}

// ------------------------------------------------------------------------------ touches

void sleeping_baby::milkBegan(eng::Vec2 point) {
  // Through the station's own space and back: while the station is open at scale 1 this is the
  // touch itself; while it is closed (scale 0) the point lies in no piece's box.
  milk_touch = convertToWorldSpace(milk_layer->convertToNodeSpace(point));

  // The cap's position is in the bottle's space, so it goes through world space into the layer's
  // before a box is built round it. The spoon and jug are direct children of the layer and need no
  // such step.
  const eng::Vec2 capCentre = milk_layer->convertToNodeSpace(bottle->convertToWorldSpace(bottle_cap->position()));
  const eng::Size capSize = bottle_cap->contentSize();
  const eng::Rect capBox(capCentre.x - capSize.width / 2, capCentre.y - capSize.height / 2, capSize.width,
                         capSize.height);
  // Twice the half size makes the side: a touch at (400, 300) gives a box from (390, 290) to (410,
  // 310). Overlap is enough, so the finger may land just beside the cap.
  const eng::Rect touchBox(point.x - kTouchBoxHalf, point.y - kTouchBoxHalf, 2 * kTouchBoxHalf, 2 * kTouchBoxHalf);

  eng::Sprite* piece = nullptr;
  // The order settles overlaps: spoon, then jug, then cap. The opacity must equal kToolActive
  // exactly, which is how a used piece at 254 can look solid and still be refused.
  if (spoon->boundingBox().containsPoint(milk_touch) && spoon->opacity() == kToolActive) {
    milk_item = kSpoon;
    piece = spoon;
  } else if (jug->boundingBox().containsPoint(milk_touch) && jug->opacity() == kToolActive) {
    milk_item = kJug;
    piece = jug;
  } else if (capBox.intersectsRect(touchBox) && bottle_cap->opacity() == kToolActive) {
    milk_item = kCap;
    piece = bottle_cap;
  }
  if (!piece) return;

  // The old z is kept for milkEnded to put back if the piece is let go. After a successful drop it
  // is not restored; the drop code sets a z of its own. For the cap, kDragZ ranks it among the
  // bottle's children, not the layer's.
  saved_z = piece->localZOrder();
  piece->setLocalZOrder(kDragZ);
  milk_dragging = true;
  playSound(kTapSound);
  sleeping_hint->HideHand();
  sleeping_hint->stop_image_zoom(piece);
}

void sleeping_baby::milkMoved() {
  // Here milk_touch is left in the layer's space, because the spoon and jug are positioned in it;
  // milkBegan and milkEnded convert it back to world space.
  milk_touch = milk_layer->convertToNodeSpace(touch_point);
  // The flag is what tells whether a drag is on. milk_item rests at kSpoon between drags, so its
  // value alone proves nothing.
  if (!milk_dragging || milk_item < 0) return;
  const ScreenScale s = ScreenScale::current();
  const eng::Rect target = drop_target->boundingBox();

  switch (milk_item) {
    case kSpoon: {
      spoon->setPosition(milk_touch.x, milk_touch.y + kLift * s.sy);
      // Read after the move, so the test uses the new place. The tested area starts at the left
      // edge at half height and runs right and up: at scale 1, a box from (500, 290) to (640, 350)
      // gives 500 to 530 across and 320 to 335 up.
      const eng::Rect box = spoon->boundingBox();
      // Only the scoop (the spoon's left middle) has to reach the powder.
      const eng::Rect scoop(box.minX(), box.midY(), kSpoonTestW * s.sx, kSpoonTestH * s.sy);
      if (scoop.intersectsRect(target) && spoon->opacity() == kToolActive) action_spoon();
      break;
    }
    case kJug: {
      jug->setPosition(milk_touch);
      // The tested square starts at the middle of the top edge and extends to the right and up. At
      // scale 1, a box from (200, 100) to (400, 300) gives 300 to 380 both ways, so the pouring
      // starts while the jug's own box is still below the target.
      const eng::Rect box = jug->boundingBox();
      // A square standing on the middle of the jug's top edge: its spout.
      const eng::Rect spout(box.midX(), box.maxY(), kJugTestSide * s.sx, kJugTestSide * s.sy);
      if (spout.intersectsRect(target)) action_jug();
      break;
    }
    case kCap: {
      // The cap is placed in the bottle's space, being its child, and then converted to the
      // layer's space for the test. Its position point must fall inside the target; touching it
      // with an edge is not enough.
      const eng::Vec2 p = bottle->convertToNodeSpace(touch_point);
      bottle_cap->setPosition(p.x, p.y + kLift * s.sy);
      const eng::Vec2 at = milk_layer->convertToNodeSpace(bottle->convertToWorldSpace(bottle_cap->position()));
      if (target.containsPoint(at)) action_bottle_cover();
      break;
    }
    default: break;
  }
}

void sleeping_baby::milkEnded() {
  milk_touch = convertToWorldSpace(milk_layer->convertToNodeSpace(touch_point));
  // A successful drop has already cleared milk_dragging, so lifting the finger afterwards stops
  // here and does not pull the piece out of its running animation.
  if (!milk_dragging) return;
  const ScreenScale s = ScreenScale::current();
  switch (milk_item) {
    case kSpoon:
      spoon->setPosition(s.at(kSpoonPos));
      spoon->setLocalZOrder(saved_z);
      break;
    case kJug:
      // Back to its place beside the bottle, even if it was picked while still sliding in.
      jug->setPosition(s.at(kJugParked));
      jug->setLocalZOrder(saved_z);
      break;
    case kCap:
      // Raw, with no s.at, matching how create_milk placed the cap in the bottle.
      bottle_cap->setPosition(kCapRaw);
      bottle_cap->setLocalZOrder(saved_z);
      break;
    default: break;
  }
  milk_item = kSpoon;
  milk_dragging = false;
}

// ------------------------------------------------------------------------------- drops

void sleeping_baby::action_spoon() {
  const ScreenScale s = ScreenScale::current();
  spoon->setTexture(kSpoonFullImage);
  // Counted from the drop: over the bottle at 1.4 s, tilted and sent behind it at 2.4 s, marked
  // used at 4.6 s, upright at 5.1 s, off screen at 6.1 s. The opacity goes to 0 last, so the spoon
  // is seen leaving.
  spoon->runAction(eng::Sequence::create(
      eng::DelayTime::create(kSpoonWait), eng::MoveTo::create(kSpoonMove, s.at(kSpoonOverBottle)),
      eng::RotateTo::create(kSpoonTiltTime, kSpoonTilt), eng::CallFunc::create([this] { change_powder_zoder(); }),
      eng::DelayTime::create(kSpoonPour), opacityNow(spoon, kToolUsed), eng::RotateTo::create(kSpoonUntilt, 0),
      eng::MoveTo::create(kPieceLeave, s.at(kPieceGone)), eng::CallFunc::create([this] { appriciation(); }),
      opacityNow(spoon, 0)));

  // The powder starts to rise at 2.0 s, while the spoon is still tilting, and is full at 2.0 + 4.0
  // = 6.0 s.
  bottle_powder->runAction(eng::Sequence::create(eng::DelayTime::create(kPowderStart), eng::Show::create(),
                                                 soundNow(kPowderSound),
                                                 eng::ProgressFromTo::create(kPowderFill, 0, 100)));

  powder_fall->runAction(eng::Sequence::create(eng::DelayTime::create(kPowderFallShow), eng::Show::create(),
                                               eng::DelayTime::create(kPowderFallFor), eng::Hide::create(),
                                               eng::Place::create(kFarAway)));
  // Runs beside the show-and-hide sequence and starts at once, though the sprite is still hidden.
  // Two frames of 0.2 s looped 10 times last 4.0 s, the same as 2.0 s of waiting plus 2.0 s on
  // show, so the flicker lasts until the sprite is hidden.
  powder_fall->runAction(eng::Animate::create(frameList(kPowderFrames), kPowderFrameTime, kPowderLoops));

  powder_box->runAction(
      eng::Sequence::create(eng::DelayTime::create(kPowderBoxLeaveDelay),
                            eng::EaseBackOut::create(eng::MoveTo::create(kPowderBoxLeave, s.at(kPowderBoxGone)))));

  // The jug slides in from 5.0 s to 6.0 s. The hint comes last because jug_hint reads the jug's
  // current position as the hand's starting point.
  jug->runAction(eng::Sequence::create(eng::DelayTime::create(kJugArriveDelay),
                                       eng::EaseBackOut::create(eng::MoveTo::create(kJugArrive, s.at(kJugParked))),
                                       eng::CallFunc::create([this] { jug_hint(); })));

  // The target moves above the bottle for the jug and the cap.
  eng::Sprite* target = drop_target;
  // One target serves all three drops. It stays where the spoon needed it until 5.0 s, when the
  // spoon is already used. The lambda copies the scale, since the local s is gone by the time it
  // runs.
  drop_target->runAction(eng::Sequence::create(
      eng::DelayTime::create(kTargetMoveDelay), eng::Place::create(s.at(kTargetOverBottle)),
      eng::CallFunc::create([target, s] { target->setScale(kTargetScaleX * s.sx, kTargetScaleY * s.sy); })));

  // Ends the drag from inside milkMoved, while the finger is still down. Without this, further
  // moves would drag the spoon against its actions and start the drop again.
  milk_item = kSpoon;
  milk_dragging = false;
  Touch_Disable();
  scheduleOnce(
      "Touch_Enable", [this](double) { Touch_Enable(); }, kTouchesOffFor);
}

// Puts the spoon one step below the bottle's z of 2 so that it is drawn behind it. This also ends
// kDragZ, which the spoon has kept since it was picked.
void sleeping_baby::change_powder_zoder() { spoon->setLocalZOrder(kSpoonBehindZ); }

void sleeping_baby::jug_hint() {
  const ScreenScale s = ScreenScale::current();
  sleeping_hint->zoom_image(jug, 1, -1);
  sleeping_hint->OneWayMove(jug->position(), s.at(kJugHintTo), 0, kPieceHintDelay, kHintScale, kHintForever);
}

void sleeping_baby::action_jug() {
  const ScreenScale s = ScreenScale::current();
  jug->setTexture(filled(kJugPourFormat, 1));
  // Replaces kDragZ at once, so the jug is behind the bottle during the whole pour; the spoon goes
  // behind only after its tilt.
  jug->setLocalZOrder(kJugPourZ);
  // The jug reaches its place at 0.2 s, pours until 2.7 s, when it is marked used, and is off
  // screen and invisible at 3.7 s.
  jug->runAction(eng::Sequence::create(eng::MoveTo::create(kJugTip, s.at(kJugOverBottle)),
                                       eng::DelayTime::create(kJugPour), opacityNow(jug, kToolUsed),
                                       eng::MoveTo::create(kPieceLeave, s.at(kPieceGone)),
                                       eng::CallFunc::create([this] { appriciation(); }), opacityNow(jug, 0)));
  std::vector<std::string> pour;
  for (int k = 1; k <= kJugPourFrames; ++k) pour.push_back(filled(kJugPourFormat, k));
  // Seven frames of 0.4 s last 2.8 s, so the last one runs 0.1 s into the jug's departure at 2.7
  // s.
  jug->runAction(eng::Animate::create(std::move(pour), kJugPourFrameTime, 1));

  // The stream appears as the jug arrives, at 0.2 s, and is hidden at 2.2 s. Its frames below run
  // for 2 × 0.3 × 10 = 6.0 s, so the rest of the loop plays unseen.
  jug_stream->runAction(eng::Sequence::create(eng::DelayTime::create(kStreamShow), eng::Show::create(),
                                              eng::DelayTime::create(kStreamFor), eng::Hide::create(),
                                              eng::Place::create(kFarAway)));
  jug_stream->runAction(eng::Animate::create(frameList(kStreamFrames), kStreamFrameTime, kStreamLoops));

  // The water rises from 0.12 s to 2.52 s and so is full shortly before the jug leaves at 2.7 s.
  bottle_water->runAction(eng::Sequence::create(eng::DelayTime::create(kWaterStart), eng::Show::create(),
                                                soundNow(kWaterSound),
                                                eng::ProgressFromTo::create(kWaterFill, 0, 100)));

  milk_item = kSpoon;
  milk_dragging = false;
  Touch_Disable();
  // The bottle is full long before touches come back; the cap is offered (pickable, pulsing,
  // pointed at) only once a touch on it can be answered.
  scheduleOnce(
      "Touch_Enable",
      [this](double) {
        Touch_Enable();
        bottle_hint();
      },
      kTouchesOffFor);
}

// Raising the opacity is what makes the cap pickable, so this has to come after the jug's drop is
// finished. The hand starts from a fixed design point rather than from the cap's position(), which
// is in the bottle's space.
void sleeping_baby::bottle_hint() {
  const ScreenScale s = ScreenScale::current();
  bottle_cap->setOpacity(kToolActive);
  sleeping_hint->zoom_image(bottle_cap, 1, -1);
  sleeping_hint->OneWayMove(s.at(kCapHintFrom), s.at(kCapHintTo), 0, kPieceHintDelay, kHintScale, kHintForever);
}

void sleeping_baby::action_bottle_cover() {
  const ScreenScale s = ScreenScale::current();
  bottle_cap->setLocalZOrder(kCapOnZ);
  bottle_cap->setPosition(kCapOnNeckRaw);
  // Touches stay on here, unlike after the other two drops. This opacity keeps the cap from being
  // picked again, and the spoon and jug are already at 0.
  bottle_cap->setOpacity(kToolUsed);
  milk_item = kSpoon;
  milk_dragging = false;

  auto shake = eng::Sequence::create(eng::MoveTo::create(kShakeHalf, s.at(kShakeHigh)),
                                     eng::MoveTo::create(kShakeHalf, s.at(kShakeLow)));
  // The bottle waits 1.0 s, rises until 2.0 s and then makes three rounds of 0.3 s down and up,
  // ending at 2.0 + 3 × 0.6 = 3.8 s. It stays at kShakeLow, as nothing here moves it back.
  bottle->runAction(eng::Sequence::create(
      eng::DelayTime::create(kShakeWait), eng::MoveTo::create(kShakeRise, s.at(kShakeHigh)),
      eng::Repeat::create(std::move(shake), kShakes), eng::CallFunc::create([this] { appriciation(); })));
  // The powder and water turn to milk at 3.0 s, in the middle of the shaking, which goes on until
  // 3.8 s.
  scheduleOnce(
      "change_milk", [this](double) { change_milk(); }, kMilkDelay);
}

void sleeping_baby::change_milk() {
  bottle_powder->setOpacity(0);
  // The bar keeps its 100 percent, so changing the texture alone shows a full bottle of milk.
  bottle_water->setTexture(kMilkImage);
  // Starts 3.0 s after the cap is on, so the closing begins at 5.0 s, after the shaking, and ends
  // at 5.5 s. EaseBackIn makes the layer swell slightly before it shrinks to 0.
  milk_layer->runAction(eng::Sequence::create(eng::DelayTime::create(kCloseDelay),
                                              eng::EaseBackIn::create(eng::ScaleTo::create(kCloseTime, 0)),
                                              eng::CallFunc::create([this] { milk_drink_hint(); })));
  // Set at once, about 2.5 s before the station has closed, so the flag alone does not mean that
  // the room is in view again; stationOverToolBar tells that.
  milk_ready = 1;
}

// Called as the last step of the closing, so the hand appears over the room and not over the
// station. tool_home[0] is passed without s.at, unlike the hand's end point.
void sleeping_baby::milk_drink_hint() {
  const ScreenScale s = ScreenScale::current();
  sleeping_hint->zoom_image(tools[0], 1, -1);
  sleeping_hint->OneWayMove(tool_home[0], s.at(kDrinkHintTo), 0, kDrinkHintDelay, kHintScale, kHintForever);
}

}  // namespace game
