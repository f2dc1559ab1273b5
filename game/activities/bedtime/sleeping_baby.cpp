// SPDX-License-Identifier: GPL-3.0-or-later
// sleeping_baby's creation: the room, the baby, the tool bar with its five tools, the hidden
// target and mouth boxes, the two choice lists, the night overlay, the stars and the first hint.
// Every number is in the tables below, in the order the scene builds them. Design points are
// placed at (x·sx, y·sy); "half window" values are half the window size in points, unscaled.
#include "game/activities/bedtime/sleeping_baby.h"
#include "game/app/touch_feedback.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/list_view.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// --- room and baby (z, then position) ------------------------------------------------------
constexpr const char* kRoomImage = "slepping_BG.png";   // at the window's centre
constexpr int kRoomZ = 1;
constexpr const char* kBedImage = "sleeping_bed.png";   // at the window's centre, 15 points lower
constexpr double kBedDrop = 15;
constexpr int kBedZ = 1;
constexpr const char* kBabyJson = "baby.json";
constexpr const char* kBabyAtlas = "baby.atlas";
constexpr double kBabyLoadScale = 1.0;
constexpr eng::Vec2 kBabyPos{379, 218};
constexpr int kBabyZ = 2;
constexpr const char* kBabyIdle = "Idle";
constexpr const char* kBlanketImage = "blanketClosed.png";  // x: the window's centre
constexpr double kBlanketY = 346;
constexpr int kBlanketZ = 2;

// --- tool bar and table ----------------------------------------------------------------------
constexpr const char* kToolBarImage = "bath_view_panel.png";  // x: the window's centre
constexpr double kToolBarStartY = -300, kToolBarY = 83;
constexpr double kToolBarSlide = 1.0;
constexpr int kToolBarZ = 1;
constexpr const char* kLampTableImage = "Lamp_table.png";     // x: the window's centre
constexpr double kLampTableY = 270;
constexpr int kLampTableZ = 1;

// --- tools: picture and home, by index ---------------------------------------------------------
struct ToolEntry {
  const char* image;
  eng::Vec2 home;
};
constexpr ToolEntry kTools[sleeping_baby::kToolCount] = {
    {"sleping_view_panel_milk_bottle.png", {158, 65}},  // 0 milk bottle
    {"sleping_view_Tissue_Box.png", {697, 271}},        // 1 tissue box
    {"sleping_view_panel_Pacifier.png", {374, 70}},     // 2 pacifier
    {"sleping_view_panel_toy.png", {583, 65}},          // 3 toy
    {"sleping_view_lamp_off.png", {54, 248}},           // 4 night lamp
};
constexpr int kToolZ = 2;
constexpr double kToolSettleDelay = 1.1;
constexpr double kToolSettle = 0.5;

// --- hidden boxes and the feeding bottle -------------------------------------------------------
constexpr const char* kDropTargetImage = "Article_dummy.png";
constexpr eng::Vec2 kDropTargetPos{148, 356};
constexpr double kDropTargetScaleX = 0.5, kDropTargetScaleY = 0.25;
constexpr int kDropTargetZ = -100;
constexpr const char* kFeedingBottleImage = "milk_bottle_1.png";
constexpr eng::Vec2 kFeedingBottlePos{368, 458};
constexpr int kFeedingBottleZ = 5;
constexpr const char* kMouthImage = "milk_mouth_dirt.png";
constexpr eng::Vec2 kMouthPos{356, 521};
constexpr int kMouthZ = 5;

// --- choice lists ------------------------------------------------------------------------------
constexpr const char* kThumbPanelImage = "SV_thumb_panel.png";
constexpr eng::Vec2 kThumbPanelPos{-190, 617};
constexpr int kThumbPanelZ = 7;

struct ListLayout {
  const char* name;
  const char* buttonsName;   // the member holding its buttons
  const char* buttonFormat;
  eng::Vec2 pos;
  double firstY;         // raw y of button 1 inside the list
  double stepLess;       // button k+1 sits (height − stepLess) above button k, rounded down
  double widthFactor;    // the list is widthFactor × a button's width wide
};
constexpr double kListButtonX = 60;  // raw, inside the list
constexpr double kListHeight = 600;  // design
constexpr int kListZ = 8;
constexpr int kListButtonZ = 8;
// Button 1 of the pacifier list sits half a button above the list's bottom edge, so that it
// shows whole (at 40 its bottom 10 points were cut off).
constexpr ListLayout kPacifierList{"pacifier_list", "pacifier_buttons", "panel_Pacifier_%d.png", {-200, 315}, 50, 0, 1.5};
constexpr ListLayout kToyList{"toy_list", "toy_buttons", "panel_sleep_toy_%d.png", {-200, 315}, 100, 7, 1.4};

// --- night -----------------------------------------------------------------------------------
constexpr const char* kNightImage = "Night_BG.png";
constexpr eng::Vec2 kNightPos{384, 512};
constexpr int kNightZ = 1010;

// --- idle, stars, first hint -----------------------------------------------------------------
constexpr const char* kStarFile = "fullscreen_star.plist";
constexpr const char* kStarTexture = "starShadow.png";
constexpr eng::Vec2 kStarPos{384, 512};
constexpr int kStarZ = 1010;
constexpr int kFirstHintRotation = 90;
constexpr float kFirstHintDelay = 1.0f;
constexpr float kHintScale = 0.65f;
constexpr int kHintForever = -1;

template <class T>
T* named(eng::Node& parent, std::unique_ptr<T> node, const std::string& name, int z) {
  node->setName(name);
  return parent.addChild(std::move(node), z);
}

eng::Sprite* addSprite(eng::Node& parent, const char* image, const char* name, eng::Vec2 pos,
                       double scaleX, double scaleY, int z) {
  auto sprite = eng::Sprite::create(image);
  sprite->setPosition(pos);
  sprite->setScale(scaleX, scaleY);
  return named(parent, std::move(sprite), name, z);
}

}  // namespace

std::unique_ptr<eng::Scene> sleeping_baby::createScene() { return sceneOf(create()); }

std::unique_ptr<sleeping_baby> sleeping_baby::create() { return createLayer<sleeping_baby>(); }

bool sleeping_baby::init() {
  // Overlay panel (z 1050), view flag, hint layer (z 100).
  if (!initActivity()) return false;
  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();
  const double halfW = win.width / 2, halfH = win.height / 2;

  // The room and the baby; the blanket comes after the baby so that it covers it.
  room_bg = addSprite(*this, kRoomImage, "room_bg", {halfW, halfH}, s.sx, s.sy, kRoomZ);
  bed = addSprite(*this, kBedImage, "bed", {halfW, halfH - kBedDrop}, s.sx, s.sy, kBedZ);
  {
    auto skeleton = eng::SkeletonNode::create(kBabyJson, kBabyAtlas, kBabyLoadScale);
    skeleton->setPosition(s.at(kBabyPos));
    skeleton->setScale(s.sx, s.sy);
    baby = named(*this, std::move(skeleton), "baby", kBabyZ);
    baby->setAnimation(0, kBabyIdle, true);
  }
  blanket = addSprite(*this, kBlanketImage, "blanket", {halfW, kBlanketY * s.sy}, s.sx, s.sy, kBlanketZ);

  // Nothing is worn and the mouth is clean until the player makes it so.
  for (int k = 1; k <= kChoiceCount; ++k) {
    baby->setSlotAlpha(filled(kPacifierSlotFormat, k), 0);
    baby->setSlotAlpha(filled(kToySlotFormat, k), 0);
  }
  baby->setSlotAlpha(kMilkMarkSlot, 0);

  tool_bar = addSprite(*this, kToolBarImage, "tool_bar", {halfW, kToolBarStartY * s.sy}, s.sx, s.sy, kToolBarZ);
  tool_bar->runAction(eng::MoveTo::create(kToolBarSlide, {halfW, kToolBarY * s.sy}));
  lamp_table = addSprite(*this, kLampTableImage, "lamp_table", {halfW, kLampTableY * s.sy}, s.sx, s.sy, kLampTableZ);

  // The tools grow in one after another from 1.0 s, then settle home and the milk bottle
  // becomes the active tool (five calls that all touch tool 0 only). A bottle touched as soon
  // as it has grown (it grows at once) has opened the station already: it is offered again only
  // once the milk is made, and does not pulse under the station meanwhile.
  for (int i = 0; i < kToolCount; ++i) {
    const eng::Vec2 home = s.at(kTools[i].home);
    eng::Sprite* tool = addTool(kTools[i].image, home, kToolZ);
    growIn(i);
    if (i > 0) tool->setOpacity(kToolDimmed);
    tool->runAction(eng::Sequence::create(eng::DelayTime::create(kToolSettleDelay),
                                          eng::MoveTo::create(kToolSettle, home),
                                          eng::CallFunc::create([this] {
                                            if (!stationOverToolBar()) check_opecatity(0, 0);
                                          })));
  }

  // The station's target, behind the room: only its box is used.
  drop_target = addSprite(*this, kDropTargetImage, "drop_target", s.at(kDropTargetPos), kDropTargetScaleX * s.sx,
                          kDropTargetScaleY * s.sy, kDropTargetZ);
  feeding_bottle =
      addSprite(*this, kFeedingBottleImage, "feeding_bottle", s.at(kFeedingBottlePos), s.sx, s.sy, kFeedingBottleZ);
  feeding_bottle->setVisible(false);
  mouth_target = addSprite(*this, kMouthImage, "mouth_target", s.at(kMouthPos), s.sx, s.sy, kMouthZ);
  mouth_target->setOpacity(0);

  thumb_panel = addSprite(*this, kThumbPanelImage, "thumb_panel", s.at(kThumbPanelPos), s.sx, s.sy, kThumbPanelZ);

  // The two lists wait off screen to the left. Their buttons are stacked from the first one's
  // size, raw points inside the list.
  const auto buildList = [&](const ListLayout& layout, std::array<eng::Button*, kChoiceCount + 1>& buttons,
                             void (sleeping_baby::*click)(eng::Button*, eng::Button::TouchEventType)) {
    auto list = eng::ListView::create();
    list->setBounceEnabled(true);
    list->setPosition(s.at(layout.pos));
    list->setScale(s.sx, s.sy);
    list->setScrollBarOpacity(0);
    eng::ListView* view = named(*this, std::move(list), layout.name, kListZ);
    double y = layout.firstY;
    eng::Size first;
    for (int k = 1; k <= kChoiceCount; ++k) {
      auto button = eng::Button::create(filled(layout.buttonFormat, k));
      if (k == 1) first = button->contentSize();
      button->setPosition(kListButtonX, y);
      button->setTag(k);
      button->addTouchEventListener(
          [this, click](eng::Button* sender, eng::Button::TouchEventType type) { (this->*click)(sender, type); });
      button->setName(std::string(layout.buttonsName) + "[" + std::to_string(k) + "]");
      buttons[k] = view->addItem(std::move(button), kListButtonZ);
      y += std::floor(first.height - layout.stepLess);
    }
    view->setContentSize({layout.widthFactor * first.width, kListHeight * s.sy});
    // The content reaches up to where an eleventh button would sit, so the tenth shows whole.
    view->setInnerContainerSize({first.width, y});
    return view;
  };
  pacifier_list = buildList(kPacifierList, pacifier_buttons, &sleeping_baby::Pacifier_click);
  toy_list = buildList(kToyList, toy_buttons, &sleeping_baby::toy_click);

  night_overlay = addSprite(*this, kNightImage, "night_overlay", s.at(kNightPos), s.sx, s.sy, kNightZ);
  night_overlay->setOpacity(0);

  listenToTouches();
  startIdle();

  create_milk();

  {
    auto stars = eng::ParticleSystem::create(kStarFile);
    stars->setScale(s.sx, s.sy);
    stars->setPosition(s.at(kStarPos));
    stars->setTexture(eng::Director::get().textures().get(kStarTexture));
    star_particle = named(*this, std::move(stars), "star_particle", kStarZ);
    star_particle->stop();
  }

  // The hand taps on the milk bottle.
  sleeping_hint->HideHand();
  sleeping_hint->OneWayMove(tool_home[0], tool_home[0], kFirstHintRotation, kFirstHintDelay, kHintScale,
                            kHintForever);

  touch_feedback->addCharacter(baby, kBabyKind);
  for (eng::Sprite* piece : {spoon, jug}) touch_feedback->addTool(piece);
  for (eng::Sprite* tool : tools)
    touch_feedback->addTool(tool, [this, tool] { return tool->opacity() == kToolActive && !stationOverToolBar(); });
  for (eng::Node* area : std::initializer_list<eng::Node*>{bottle_cap, bottle, thumb_panel, pacifier_list, toy_list})
    touch_feedback->addQuiet(area);
  touch_feedback->addCover(milk_bg);
  finishActivity();
  return true;
}

std::string sleeping_baby::filled(const char* format, int k) {
  char text[64];
  std::snprintf(text, sizeof text, format, k);
  return text;
}

void sleeping_baby::startIdle() { scheduleIdle([this] { idel_baby(); }); }

void sleeping_baby::showOnly(const char* slotFormat, int k) {
  for (int i = 1; i <= kChoiceCount; ++i) baby->setSlotAlpha(filled(slotFormat, i), 0);
  baby->setSlotAlpha(filled(slotFormat, k), 1);
}

void sleeping_baby::endChoices(const std::array<eng::Button*, kChoiceCount + 1>& buttons) {
  for (int k = 1; k <= kChoiceCount; ++k) buttons[k]->setEnabled(false);
}

}  // namespace game
