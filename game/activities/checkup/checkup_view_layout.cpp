// SPDX-License-Identifier: GPL-3.0-or-later
// checkup_view's layout: what the scene builds when it is created, in the order it builds it.
// Positions are design points (placed at x·sx, y·sy) unless a table says they are in the parent
// picture's own points; durations are seconds.

#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/activities/checkup/checkup_view.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// Where a top-level picture is placed.
enum class At {
  Design,        // the table's design point
  WindowCentre,  // the middle of the window
  MidX,          // half the window width, the table's y
};

struct Picture {
  eng::Sprite* checkup_view::*member;
  const char* name;
  const char* image;
  At at;
  eng::Vec2 pos;
  int z;
  bool visible;
  uint8_t opacity;
};

// A picture on a picture, placed in its parent's own points (or at its centre), not scaled by
// the screen (it takes its parent's scale).
struct ChildPicture {
  eng::Sprite* checkup_view::*parent;
  eng::Sprite* checkup_view::*member;
  const char* name;
  const char* image;
  bool atParentCentre;
  eng::Vec2 pos;
  int z;
  double scale;
  uint8_t opacity;
};

// --- rows 1 to 4: background, (the mother), tool bar, oxygen tank -------------------------------
constexpr Picture kBackdrop[] = {
    {&checkup_view::checkup_bg, "checkup_bg", "FV_BG.png", At::WindowCentre, {}, 1, true, 255},
};
constexpr int kMomZ = 2;
constexpr Picture kBarAndTank[] = {
    {&checkup_view::tool_bar, "tool_bar", "bath_view_panel.png", At::MidX, {0, 83}, 3, true, 255},
    {&checkup_view::oxygen_tank, "oxygen_tank", "oxygenTank.png", At::Design, {26, 331}, 1, true, 255},
};

// --- the tools ------------------------------------------------------------------------------
struct Tool {
  const char* image;   // on the bar
  eng::Vec2 home;
  const char* inUse;   // while it is dragged; nullptr: unchanged
};
constexpr Tool kTools[checkup_view::kToolCount] = {
    {"checkup_panel_tool_1.png", {57, 91}, nullptr},  // pill box: the separate pill is dragged
    {"checkup_panel_tool_2.png", {192, 61}, nullptr},
    {"checkup_panel_tool_3.png", {369, 66}, "creamIn_use.png"},
    {"checkup_panel_tool_4.png", {552, 68}, "ultrasoundWire_use.png"},
    {"checkup_panel_tool_5.png", {699, 69}, "stethoscope_use.png"},
    {"checkup_panel_tool_6.png", {10, 312}, "no2_mask_up.png"},
    {"sleping_view_Tissue_Box.png", {719, 261}, "towel_image.png"},
};
constexpr int kToolZ = 4;
constexpr double kFirstHighlightDelay = 1.1;
constexpr int kLastToolWithFirstHighlight = checkup_view::kMask;  // tools 0..5 each call it

// --- rows 5 to 7: tissue box, pill, blood pressure display -------------------------------------
constexpr Picture kProps[] = {
    {&checkup_view::tissue_box, "tissue_box", "Tissue_Box.png", At::Design, {719, 261}, 1, true, 255},
    {&checkup_view::pill, "pill", "green_blue pill.png", At::Design, {56, 118}, 1, false, 255},
    {&checkup_view::pressure_screen, "pressure_screen", "use_bloodPressureScreen.png", At::Design, {297, 323}, 10,
     false, 255},
};
constexpr ChildPicture kPropChildren[] = {
    {&checkup_view::pressure_screen, &checkup_view::pressure_face, "pressure_face", "happy_1.png", false, {222, 111},
     1, 1, 255},
};

// --- first hint: from the pill box to the mouth ------------------------------------------------
constexpr eng::Vec2 kFirstHintTo{395, 647};
constexpr int kHintRotation = 80;
constexpr float kFirstHintDelay = 3, kHintScale = 0.65f;
constexpr int kHintRepeat = -1;
constexpr float kZoomScale = 1, kZoomRepeat = -1;

// --- rows 8 to 13: the pictures of the steps ---------------------------------------------------
constexpr Picture kStepPictures[] = {
    {&checkup_view::cream_layer, "cream_layer", "cream_use.png", At::Design, {389, 345}, 10, true, 0},
    {&checkup_view::ultra_monitor, "ultra_monitor", "ultrasoundMonitor.png", At::Design, {1000, 694}, 10, true, 255},
    {&checkup_view::congo_popup, "congo_popup", "congratulations__Popup.png", At::Design, {384, 1600}, 10, true, 255},
    {&checkup_view::big_stethoscope, "big_stethoscope", "stethoscope_Long.png", At::Design, {-220, 576}, 10, true,
     255},
    {&checkup_view::face_mask, "face_mask", "no2_mask_up.png", At::Design, {84, 360}, 10, false, 255},
    // The hit probe lies behind the background: only its box is ever used.
    {&checkup_view::probe, "probe", "Article_dummy.png", At::Design, {148, 356}, -100, true, 255},
};
constexpr ChildPicture kStepChildren[] = {
    {&checkup_view::ultra_monitor, &checkup_view::ultra_baby, "ultra_baby", "ultrasoundMonitor_baby.png", false,
     {94, 355}, 15, 1, 0},
    {&checkup_view::congo_popup, &checkup_view::congo_ray, "congo_ray", "ray.png", true, {}, -1, 1, 255},
    {&checkup_view::big_stethoscope, &checkup_view::heart_rate, "heart_rate", "heartRate_baby_1.png", true, {}, 10, 1,
     255},
    {&checkup_view::big_stethoscope, &checkup_view::heart_icon, "heart_icon", "heart_use.png", true, {}, 10, 0, 255},
};

// --- row 14: the sweat drops -------------------------------------------------------------------
constexpr const char* kDropImage = "drop.png";
constexpr int kDropZ = 5;
constexpr eng::Vec2 kDropPos[checkup_view::kDropCount] = {
    {397, 763}, {337, 687}, {363, 654}, {433, 664}, {426, 785}, {348, 776}, {377, 788}};

// --- the full-screen stars at the end -------------------------------------------------------------
constexpr const char* kStarFile = "fullscreen_star.plist";
constexpr eng::Vec2 kStarPos{513, 507};
constexpr int kStarZ = 15;

std::string indexed(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

eng::Vec2 placeOf(const Picture& p, const ScreenScale& s) {
  const eng::Size win = eng::Director::get().winSize();
  switch (p.at) {
    case At::WindowCentre: return {win.width / 2, win.height / 2};
    case At::MidX: return {win.width / 2, p.pos.y * s.sy};
    case At::Design: break;
  }
  return s.at(p.pos);
}

template <size_t N>
void build(checkup_view& view, const Picture (&rows)[N]) {
  const ScreenScale s = ScreenScale::current();
  for (const Picture& p : rows) {
    auto sprite = eng::Sprite::create(p.image);
    sprite->setName(p.name);
    sprite->setPosition(placeOf(p, s));
    sprite->setScale(s.sx, s.sy);
    sprite->setVisible(p.visible);
    sprite->setOpacity(p.opacity);
    view.*p.member = view.addChild(std::move(sprite), p.z);
  }
}

template <size_t N>
void build(checkup_view& view, const ChildPicture (&rows)[N]) {
  for (const ChildPicture& c : rows) {
    eng::Sprite* parent = view.*c.parent;
    const eng::Size size = parent->contentSize();
    auto sprite = eng::Sprite::create(c.image);
    sprite->setName(c.name);
    sprite->setPosition(c.atParentCentre ? eng::Vec2{size.width / 2, size.height / 2} : c.pos);
    sprite->setScale(c.scale);
    sprite->setOpacity(c.opacity);
    view.*c.member = parent->addChild(std::move(sprite), c.z);
  }
}

}  // namespace

std::unique_ptr<eng::Scene> checkup_view::createScene() { return sceneOf(create()); }

std::unique_ptr<checkup_view> checkup_view::create() { return createLayer<checkup_view>(); }

checkup_view::checkup_view() : MomActivity(kCheckupViewValues) {}

checkup_view::~checkup_view() = default;

bool checkup_view::init() {
  if (!initActivity()) return false;  // hint layer (z 100), panel (z 100), ischeckViews
  addBackdrop();
  addTools();
  addProps();
  addFirstHint();
  addStepPictures();
  addDrops();
  listenToTouches();
  startIdleMom();
  finishActivity();
  return true;
}

void checkup_view::addBackdrop() {
  build(*this, kBackdrop);
  addMom(kMomZ);
  build(*this, kBarAndTank);
}

void checkup_view::addTools() {
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < kToolCount; ++i) {
    eng::Sprite* tool = addTool(kTools[i].image, s.at(kTools[i].home), kToolZ);
    growIn(i);
    if (i != kPill) tool->setOpacity(kToolDimmed);
    if (i <= kLastToolWithFirstHighlight)
      tool->runAction(eng::Sequence::create(eng::DelayTime::create(kFirstHighlightDelay),
                                            eng::CallFunc::create([this] { firstHighlight(); })));
  }
  // The towel waits out of sight; the tissue box on the shelf stands in for it until its step.
  tools[kTowel]->setPosition(kOutOfSight);
}

void checkup_view::firstHighlight() {
  // A quick child may have taken the pill, or even given it, before the bar has filled.
  const bool used = tools[kPill]->opacity() != kToolActive;
  const bool held = tool_dragging && which_tool == kPill;
  if (!used && !held) check_opecatity(0, kPill);
}

void checkup_view::addProps() {
  build(*this, kProps);
  build(*this, kPropChildren);
}

void checkup_view::addFirstHint() {
  if (!checkup_hint) return;
  const ScreenScale s = ScreenScale::current();
  checkup_hint->OneWayMove(s.at(kTools[kPill].home), s.at(kFirstHintTo), kHintRotation, kFirstHintDelay, kHintScale,
                           kHintRepeat);
  checkup_hint->zoom_image(tools[kPill], kZoomScale, kZoomRepeat);
}

void checkup_view::addStepPictures() {
  build(*this, kStepPictures);
  build(*this, kStepChildren);
}

void checkup_view::addDrops() {
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < kDropCount; ++i) {
    auto drop = eng::Sprite::create(kDropImage);
    drop->setName(indexed("drops", i));
    drop->setPosition(s.at(kDropPos[i]));
    drop->setScale(s.sx, s.sy);
    drop->setVisible(false);
    drop->setOpacity(0);
    drops[i] = addChild(std::move(drop), kDropZ);
  }
}

void checkup_view::full_particle() {
  const ScreenScale s = ScreenScale::current();
  auto stars = eng::ParticleSystem::create(kStarFile);
  stars->setName("star_particle");
  stars->setPosition(s.at(kStarPos));
  stars->setScale(s.sx, s.sy);
  star_particle = addChild(std::move(stars), kStarZ);
}

const char* checkup_view::inUseImage(int tool) {
  return tool >= 0 && tool < kToolCount ? kTools[tool].inUse : nullptr;
}

void checkup_view::eat_animation() { playMomOnce("Eat"); }
void checkup_view::ohh_animation() { playMomOnce("Oh"); }
void checkup_view::pain_animation() { playMomOnce("Pain"); }

}  // namespace game
