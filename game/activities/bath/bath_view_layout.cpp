// SPDX-License-Identifier: GPL-3.0-or-later
// bath_view's layout: what the scene builds when it is created, in the order it builds it.
// Positions are design points (placed at x·sx, y·sy), durations seconds.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "game/activities/bath/bath_view.h"
#include "game/app/touch_feedback.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// --- background ---------------------------------------------------------------------------
constexpr const char* kBackgroundImage = "bath_view_background.png";
constexpr int kBackgroundZ = 1;

// --- the baby -----------------------------------------------------------------------------
constexpr const char* kBabySkeleton = "baby.json";
constexpr const char* kBabyAtlas = "baby.atlas";
constexpr double kBabyLoadScale = 1;
constexpr eng::Vec2 kBabyPos{401, 180};
// Multiplied into the screen scale on each axis by addBaby, while the loader gets its own factor
// of 1: on a screen where sx is 1 the baby stands at 0.8 of its loaded size.
constexpr double kBabyScale = 0.8;
constexpr int kBabyZ = 4;
constexpr const char* kBabyIdle = "Idle";
constexpr const char* kBabyIdleBlink = "Idle_EB";
// Slots of the shared baby skeleton that belong to the bedtime scene: each family numbered 1..10.
constexpr const char* kHiddenSlotFamilies[] = {"Dress/pacifier/%d", "Dress/Toy/%d"};
// Slots are numbered from 1 to this size inclusive, so the two families make 20 hidden slots, and
// the milk mark makes 21.
constexpr int kHiddenSlotFamilySize = 10;
constexpr const char* kHiddenSlots[] = {"milk_mouth_dirt"};

// --- dirt patches 1..6 --------------------------------------------------------------------
constexpr const char* kDirtImageFormat = "dirt_%d.png";
constexpr int kDirtZ = 5;
// Entry 0 is an empty filler, so that one number n serves the picture name, the position and
// `dirt[n]` alike.
constexpr eng::Vec2 kDirtPos[bath_view::kDirtCount + 1] = {
    {}, {390, 325}, {328, 526}, {424, 421}, {482, 547}, {341, 344}, {387, 516}};

// --- tub and water ------------------------------------------------------------------------
struct Picture {
  // A pointer to the member that receives the sprite, which lets addTub fill four different fields
  // from one loop.
  eng::Sprite* bath_view::*member;
  const char* name;
  const char* image;
  eng::Vec2 pos;
  int z;
};
// The z values leave a gap at 4 for the baby: tub 2 and back water 3 lie behind it, front water 5
// and rim 6 before it. Changing one of them or kBabyZ can take the baby out of the water.
constexpr Picture kTubParts[] = {
    {&bath_view::tub, "tub", "Bath_main_tub.png", {384, 215}, 2},
    {&bath_view::back_water, "back_water", "back_water_1.png", {414, 228}, 3},
    {&bath_view::front_water, "front_water", "front_water_1.png", {382, 315}, 5},
    {&bath_view::tub_rim, "tub_rim", "Bath_up_part.png", {385, 217}, 6},
};

// --- tool bar -----------------------------------------------------------------------------
constexpr const char* kToolBarImage = "bath_view_panel.png";
constexpr int kToolBarZ = 7;
constexpr double kToolBarStartY = -300, kToolBarY = 83;  // x is the window's middle
constexpr double kToolBarRise = 1.0;

// --- tools --------------------------------------------------------------------------------
struct Tool {
  const char* image;
  eng::Vec2 home;
  // Where the tool waits before it glides in: the shower stick comes down from y 1450 to 1022, the
  // other four come up from y -250.
  eng::Vec2 start;
  uint8_t startOpacity;
};
// Rows stand in the order of kShampoo to kToy, the indices by which the step code reaches a tool.
// The start opacity decides what answers a touch at first: onTouchesBegan picks up a tool at
// kToolActive alone, so here the shampoo and the toy box.
constexpr Tool kTools[bath_view::kToolCount] = {
    {"panel_shampoo.png", {96, 125}, {96, -250}, ToolBarActivity::kToolActive},
    {"panel_soap.png", {260, 73}, {260, -250}, ToolBarActivity::kToolDimmed},
    {"panel_towel.png", {477, 70}, {477, -250}, ToolBarActivity::kToolDimmed},
    {"panel_shower_stick.png", {392, 1022}, {392, 1450}, ToolBarActivity::kToolDimmed},
    {"panel_toy.png", {678, 98}, {678, -250}, ToolBarActivity::kToolActive},
};
constexpr int kToolZ = 8;
// The tools set off at 1.1 s, just after the bar has finished its 1.0 s rise.
constexpr double kToolArrivalDelay = 1.1, kToolArrival = 0.5;

// --- foam ---------------------------------------------------------------------------------
constexpr const char* kShampooBubbleImage = "shampoo_bubble.png";
constexpr const char* kSoapBubbleImage = "soap_bubble.png";
constexpr int kBubbleZ = 4;
constexpr double kSoapScaleMin = 0.6, kSoapScaleSpread = 0.1;
// A bubble's place in this table also sets its delay once foamed: rubShampoo lets bubble i wait
// 0.2·i s, so the last, 40, begins to wobble after 8 s. Reordering the points changes the rhythm
// of the foam.
constexpr eng::Vec2 kShampooBubblePos[bath_view::kShampooBubbleCount] = {
    {285, 562}, {293, 603}, {316, 630}, {345, 646}, {380, 653}, {416, 656}, {450, 647}, {478, 626}, {503, 602},
    {512, 565}, {306, 587}, {338, 611}, {375, 621}, {412, 623}, {439, 612}, {468, 597}, {486, 574}, {400, 603},
    {363, 598}, {333, 585}, {301, 592}, {330, 622}, {355, 642}, {419, 648}, {392, 625}, {392, 656}, {454, 643},
    {442, 614}, {476, 627}, {496, 609}, {506, 579}, {478, 585}, {458, 606}, {457, 623}, {367, 625}, {426, 648},
    {403, 664}, {348, 643}, {320, 638}, {298, 603}, {291, 572}};
// Order matters here too: at the rinse bubble i waits 0.1·i s and fades in at most 0.4 s, so
// bubble 34 is gone by 3.4 + 0.4 = 3.8 s, within the 5 s the water runs.
constexpr eng::Vec2 kSoapBubblePos[bath_view::kSoapBubbleCount] = {
    {480, 433}, {280, 492}, {297, 533}, {331, 554}, {360, 588}, {373, 551}, {409, 575}, {410, 529}, {384, 503},
    {391, 460}, {455, 571}, {447, 532}, {491, 549}, {486, 515}, {517, 485}, {491, 465}, {416, 434}, {453, 435},
    {293, 456}, {321, 432}, {365, 439}, {353, 408}, {392, 399}, {292, 376}, {328, 353}, {367, 368}, {430, 377},
    {470, 365}, {427, 332}, {396, 350}, {353, 325}, {382, 309}, {426, 301}, {498, 384}, {432, 413}};

// --- shower -------------------------------------------------------------------------------
constexpr const char* kShowerFile = "shower_view1_particle_uppar.plist";
constexpr eng::Vec2 kShowerPos{384, 746};
// Added among the scene's pictures, then lifted over everything (the panel and the hand too).
constexpr int kShowerAddZ = 50, kShowerZ = 1500;

// --- drops --------------------------------------------------------------------------------
constexpr const char* kDropImage = "drop.png";
constexpr int kDropZ = 5;
constexpr eng::Vec2 kDropPos[bath_view::kDropCount] = {
    {517, 489}, {312, 547}, {359, 570}, {419, 555}, {495, 537}, {489, 466}, {390, 500}, {298, 466},
    {361, 430}, {438, 423}, {369, 360}, {429, 335}, {387, 314}, {495, 375}, {297, 369}};

// --- particles ----------------------------------------------------------------------------
constexpr const char* kToolDoneFile = "toolComplete.plist";
constexpr const char* kStarFile = "fullscreen_star.plist";
// The star burst plays at this point, whereas restartAt moves the tool-done burst to a place of
// its own before each use.
constexpr eng::Vec2 kParticlePos{513, 507};
constexpr int kParticleZ = 15;

// --- the floating toy ---------------------------------------------------------------------
constexpr const char* kFloatingToyImage = "use_toy_1.png";
// Must equal the target of the last leg in kSwim, or the toy's first round would start from a
// different place than the later ones.
constexpr eng::Vec2 kFloatingToyPos{208, 315};
constexpr int kFloatingToyZ = 5;
// Its swim, one leg at a time; `flipAfter` turns it round (true) or back (false) after the leg.
struct SwimLeg {
  double seconds;
  eng::Vec2 to;
  int flipAfter;  // -1 none, 1 flip, 0 unflip
};
// One round takes 4 + 2 + 4 + 4 = 14 s: right to x 545, flip, left to x 208, flip back. The last
// row restores both place and facing, so the round can repeat without a jump.
constexpr SwimLeg kSwim[] = {
    {4, {385, 280}, -1}, {2, {545, 328}, 1}, {4, {385, 280}, -1}, {4, {208, 315}, 0}};

// --- toy side panel and its list ----------------------------------------------------------
constexpr const char* kSidePanelImage = "side_panel.png";
// Beyond the left edge. openToyPanel slides the panel from x -195 to 96 and the list from -200 to
// 0 in the same 0.4 s, so a change to either start or end needs a look at the other pair.
constexpr eng::Vec2 kSidePanelPos{-195, 533};
constexpr int kSidePanelZ = 7;
constexpr eng::Vec2 kToyListPos{-200, 246};
constexpr int kToyListZ = 8;
constexpr uint8_t kToyListBarOpacity = 0;
constexpr double kToyListVisibleHeight = 650;
constexpr const char* kToyButtonFormat = "panel_toy_%d.png";
constexpr int kToyButtonZ = 8;
constexpr double kToyButtonX = 60;  // the tiles' centres, in the list's own units

// --- first hint: from the shampoo to the baby's head ----------------------------------------
constexpr eng::Vec2 kFirstHintFrom{86, 137}, kFirstHintTo{398.98, 537.96};
constexpr int kHintRotation = 90;
constexpr float kFirstHintDelay = 2.0f, kHintScale = 0.65f;
constexpr int kHintRepeat = -1;

// The format must hold exactly one %d. Text beyond 63 characters is cut off by snprintf, not
// overrun.
std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

std::string indexed(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

// The parent takes ownership of the sprite; the pointer returned, which the members keep, does not
// own it and is good only while the node lives.
eng::Sprite* addSprite(eng::Node& parent, const std::string& image, const std::string& name, eng::Vec2 pos,
                       double scaleX, double scaleY, int z) {
  auto sprite = eng::Sprite::create(image);
  sprite->setName(name);
  sprite->setPosition(pos);
  sprite->setScale(scaleX, scaleY);
  return parent.addChild(std::move(sprite), z);
}

}  // namespace

std::unique_ptr<eng::Scene> bath_view::createScene() { return sceneOf(create()); }

std::unique_ptr<bath_view> bath_view::create() { return createLayer<bath_view>(); }

bath_view::bath_view() : ToolBarActivity(kBathViewValues) {}

bath_view::~bath_view() = default;

// A failed initActivity ends the setup before any picture is built. The touch handlers use the
// tools, bubbles, drops and particles without null tests, so every piece is built before
// listenToTouches.
bool bath_view::init() {
  if (!initActivity()) return false;  // panel (z 100), isbathView, hint layer (z 1000)
  addBackground();
  addBaby();
  addDirt();
  addTub();
  addToolBar();
  addTools();
  addBubbles();
  addShower();
  addDrops();
  addParticles();
  addFloatingToy();
  addToyPanel();
  listenToTouches();
  scheduleIdle([this] { idel_baby(); });
  const ScreenScale s = ScreenScale::current();
  // Without a hint layer the scene simply starts with no hand. The gesture repeats until pickUp
  // hides it.
  if (bath_hint)
    bath_hint->OneWayMove(s.at(kFirstHintFrom), s.at(kFirstHintTo), kHintRotation, kFirstHintDelay, kHintScale,
                          kHintRepeat);
  // Both registrations take finished nodes, so they must come after addBaby and addToyPanel.
  touch_feedback->addCharacter(baby, kBabyKind);
  for (eng::Node* area : std::initializer_list<eng::Node*>{side_panel, toy_list}) touch_feedback->addQuiet(area);
  finishActivity();
  return true;
}

void bath_view::addBackground() {
  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();
  // Centred on the window rather than placed by design points. Give this sprite no animation of
  // its own: rubSound stays silent while any action runs on it, so an endless one would mute the
  // rubbing for good.
  bath_bg = addSprite(*this, kBackgroundImage, "bath_bg", {win.width / 2, win.height / 2}, s.sx, s.sy, kBackgroundZ);
}

void bath_view::addBaby() {
  const ScreenScale s = ScreenScale::current();
  auto skeleton = eng::SkeletonNode::create(kBabySkeleton, kBabyAtlas, kBabyLoadScale);
  skeleton->setName("baby");
  skeleton->setPosition(s.at(kBabyPos));
  skeleton->setScale(kBabyScale * s.sx, kBabyScale * s.sy);
  baby = addChild(std::move(skeleton), kBabyZ);
  baby->setAnimation(0, kBabyIdle, true);
  // The pacifiers, the bedtime toys and the milk mark stay attached but never show here.
  for (const char* family : kHiddenSlotFamilies)
    for (int n = 1; n <= kHiddenSlotFamilySize; ++n) baby->setSlotAlpha(numbered(family, n), 0);
  for (const char* slot : kHiddenSlots) baby->setSlotAlpha(slot, 0);
}

void bath_view::addDirt() {
  const ScreenScale s = ScreenScale::current();
  // `dirt[0]` stays null, so each loop over the patches has to start at 1.
  for (int n = 1; n <= kDirtCount; ++n)
    dirt[n] = addSprite(*this, numbered(kDirtImageFormat, n), indexed("dirt", n), s.at(kDirtPos[n]), s.sx, s.sy,
                        kDirtZ);
}

void bath_view::addTub() {
  const ScreenScale s = ScreenScale::current();
  for (const Picture& part : kTubParts)
    this->*part.member = addSprite(*this, part.image, part.name, s.at(part.pos), s.sx, s.sy, part.z);
}

void bath_view::addToolBar() {
  const ScreenScale s = ScreenScale::current();
  const double x = eng::Director::get().winSize().width / 2;
  tool_bar = addSprite(*this, kToolBarImage, "tool_bar", {x, kToolBarStartY * s.sy}, s.sx, s.sy, kToolBarZ);
  tool_bar->runAction(eng::MoveTo::create(kToolBarRise, {x, kToolBarY * s.sy}));
}

void bath_view::addTools() {
  const ScreenScale s = ScreenScale::current();
  for (const Tool& t : kTools) {
    // The tool is handed its resting place, then set at its start, from where the sequence below
    // brings it back to that same place.
    eng::Sprite* tool = addTool(t.image, s.at(t.home), kToolZ);
    tool->setPosition(s.at(t.start));
    tool->setOpacity(t.startOpacity);
    // Every arrival highlights the shampoo again: five calls, the first 1.6 s after creation.
    tool->runAction(eng::Sequence::create(eng::DelayTime::create(kToolArrivalDelay),
                                          eng::MoveTo::create(kToolArrival, s.at(t.home)),
                                          eng::CallFunc::create([this] { check_opecatity(0, kShampoo); })));
  }
}

void bath_view::addBubbles() {
  const ScreenScale s = ScreenScale::current();
  eng::Random& random = eng::Director::get().random();
  for (int i = 0; i < kShampooBubbleCount; ++i) {
    shampoo_bubbles[i] = addSprite(*this, kShampooBubbleImage, indexed("shampoo_bubbles", i),
                                   s.at(kShampooBubblePos[i]), s.sx, s.sy, kBubbleZ);
    shampoo_bubbles[i]->setVisible(false);
    // Both kinds of foam share this loop, so indices 35 to 40 make shampoo bubbles only. It relies
    // on there being no more soap bubbles than shampoo ones; any extra would stay null, and
    // rubSoap would dereference them.
    if (i >= kSoapBubbleCount) continue;
    // Each soap bubble has a size of its own, from a uniform 32-bit draw.
    const auto r = static_cast<uint32_t>(random.realInRange(0.0, 4294967296.0));
    // r = 0 gives 0.6, r = 2147483648 about 0.65, and the largest 32-bit value 0.7. The result is
    // kept because rubSoap's wobble returns each bubble to its own size.
    soap_bubble_scale[i] = static_cast<float>(kSoapScaleMin + kSoapScaleSpread * r / 4294967295.0);
    const double f = soap_bubble_scale[i];
    soap_bubbles[i] =
        addSprite(*this, kSoapBubbleImage, indexed("soap_bubbles", i), s.at(kSoapBubblePos[i]), s.sx * f, s.sy * f,
                  kBubbleZ);
    // Visibility is the progress mark: rubSoap skips bubbles already showing and counts each one
    // as it appears. A bubble visible from the start would keep the count from reaching 35.
    soap_bubbles[i]->setVisible(false);
  }
}

void bath_view::addShower() {
  const ScreenScale s = ScreenScale::current();
  auto system = eng::ParticleSystem::create(kShowerFile);
  system->setName("shower_particle");
  system->setPosition(s.at(kShowerPos));
  system->setScale(s.sx, s.sy);
  shower_particle = addChild(std::move(system), kShowerAddZ);
  shower_particle->setLocalZOrder(kShowerZ);
  // No water falls until startShowerWater restarts the system through temp().
  shower_particle->stop();
}

void bath_view::addDrops() {
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < kDropCount; ++i) {
    drops[i] = addSprite(*this, kDropImage, indexed("drops", i), dropPoint(i), s.sx, s.sy, kDropZ);
    // The first fade in show_facedrop runs from the current opacity up to 255, so starting at 0
    // lets the drops appear softly. Hidden drops are passed over by the towel.
    drops[i]->setOpacity(0);
    drops[i]->setVisible(false);
  }
}

// show_facedrop also puts each drop back here before its new run. The slide is relative, so a drop
// stopped 5 points down would otherwise stay that much lower. i must be 0 to 14; it is not
// checked.
eng::Vec2 bath_view::dropPoint(int i) { return ScreenScale::current().at(kDropPos[i]); }

void bath_view::addParticles() {
  const ScreenScale s = ScreenScale::current();
  auto make = [&](const char* file, const char* name) {
    auto system = eng::ParticleSystem::create(file);
    system->setName(name);
    system->setPosition(s.at(kParticlePos));
    system->setScale(s.sx, s.sy);
    eng::ParticleSystem* raw = addChild(std::move(system), kParticleZ);
    raw->stop();
    return raw;
  };
  tool_done_particle = make(kToolDoneFile, "tool_done_particle");
  star_particle = make(kStarFile, "star_particle");
}

void bath_view::addFloatingToy() {
  const ScreenScale s = ScreenScale::current();
  floating_toy = addSprite(*this, kFloatingToyImage, "floating_toy", s.at(kFloatingToyPos), s.sx, s.sy,
                           kFloatingToyZ);
  std::vector<eng::ActionPtr> legs;
  for (const SwimLeg& leg : kSwim) {
    legs.push_back(eng::MoveTo::create(leg.seconds, s.at(leg.to)));
    // Legs marked -1 add no flip, so the four legs become six actions: four moves and two turns.
    if (leg.flipAfter >= 0) legs.push_back(eng::FlipX::create(leg.flipAfter == 1));
  }
  floating_toy->runAction(eng::RepeatForever::create(std::make_unique<eng::Sequence>(std::move(legs))));
}

void bath_view::addToyPanel() {
  const ScreenScale s = ScreenScale::current();
  side_panel = addSprite(*this, kSidePanelImage, "side_panel", s.at(kSidePanelPos), s.sx, s.sy, kSidePanelZ);

  auto list = eng::ListView::create();
  list->setName("toy_list");
  list->setBounceEnabled(true);
  list->setPosition(s.at(kToyListPos));
  list->setScale(s.sx, s.sy);
  list->setScrollBarOpacity(kToyListBarOpacity);
  toy_list = addChild(std::move(list), kToyListZ);

  // Buttons stack upwards one button height apart (whole points), the first one's bottom edge on
  // the content's, so that the ten fill the content exactly and each shows whole at some scroll.
  double y = 0;
  eng::Size first;
  for (int n = 1; n <= kToyCount; ++n) {
    auto button = eng::Button::create(numbered(kToyButtonFormat, n));
    if (n == 1) {
      // The first button's size sets the spacing of all ten and the content size, so the toy
      // pictures need the same height.
      first = button->contentSize();
      y = first.height / 2;
    }
    button->setName(indexed("toy_buttons", n));
    // toy_click puts this number into the floating toy's picture name: tag 3 shows use_toy_3.png.
    button->setTag(n);
    button->setPosition(kToyButtonX, y);
    // Every event type is passed on; toy_click acts on Ended alone.
    button->addTouchEventListener([this](eng::Button* sender, eng::Button::TouchEventType type) { toy_click(sender, type); });
    toy_buttons[n] = toy_list->addItem(std::move(button), kToyButtonZ);
    // The cast drops the fraction. With a height of 101 the centres are 50.5, 151, 252 and so on;
    // with 100 they run from 50 to 950, and the last tile's top meets the content height of 1000.
    y = static_cast<int>(y + first.height);
  }
  // Wide enough for the tiles' right edges.
  toy_list->setContentSize({kToyButtonX + first.width / 2, kToyListVisibleHeight * s.sy});
  toy_list->setInnerContainerSize({first.width, kToyCount * first.height});
}

// Blinks once, then returns to the endless idle loop queued behind it; without the queued entry
// the loop started in addBaby would not resume. Clearing the track first means a call during an
// earlier blink starts afresh.
void bath_view::idel_baby() {
  baby->clearTrack(0);
  baby->setAnimation(0, kBabyIdleBlink, false);
  baby->addAnimation(0, kBabyIdle, true, 0);
}

}  // namespace game
