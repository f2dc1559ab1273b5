// SPDX-License-Identifier: GPL-3.0-or-later
// The feeding scene as it is built, in creation order: panel and hint, the layout rows, the
// music player, touches, the mother's idle cycle, the first hint, the juice glass and, after
// the juice was made, the drinking step.
#include <cstdio>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/feeding/food_view.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"
#include "game/app/touch_feedback.h"

namespace game {

namespace {

// Fill colour of the juice by `juice_color`; entries 1..6 set, the others black.
constexpr eng::Color3B kJuiceColours[10] = {
    {0, 0, 0},    {211, 43, 49}, {254, 192, 28}, {255, 240, 0}, {208, 208, 37},
    {177, 4, 57}, {226, 54, 60}, {0, 0, 0},      {0, 0, 0},     {0, 0, 0},
};

// Row 1: background, at the window centre.
constexpr const char* kBgImage = "FV_BG.png";
constexpr int kBgZ = 1;

// Row 2: the mother.
constexpr int kMomZ = 2;

// Row 3: the tool bar.
constexpr const char* kToolBarImage = "bath_view_panel.png";
constexpr double kToolBarY = 83;
constexpr int kToolBarZ = 3;

// Row 4: the tools, by index (0 phone, 1 empty glass, 2 food bowl).
struct ToolRow {
  const char* image;
  eng::Vec2 home;
  uint8_t opacity;
};
constexpr ToolRow kTools[3] = {
    {"phone_jiejing.png", {655, 93}, 255},
    {"panel_glassEmpty.png", {125, 120}, 150},
    {"Food_Bowl.png", {384, 97}, 150},
};
constexpr int kToolZ = 4;
constexpr double kToolMoveDelay = 1.1;  // then a 0.5 s move home, then the glass is highlighted
constexpr double kToolMoveTime = 0.5;

// Row 5: the side panel, off screen to the left.
constexpr const char* kSidePanelImage = "side_panel.png";
constexpr eng::Vec2 kSidePanelPos{-196, 533};
constexpr int kSidePanelZ = 7;

// Row 6: the food items; home x is a third of the side panel picture's width (unscaled).
constexpr const char* kFoodImageFormat = "food_image_%d.png";
constexpr double kFoodHomeY[5] = {827, 687, 557, 427, 297};  // items 1..5, again for 6..10
constexpr double kFoodHiddenOffset = 300;                    // items wait this far left of home
constexpr int kFoodZ = 8;

// Rows 7a, 7b: the page arrows.
constexpr const char* kArrowImage = "arrow_panel.png";
constexpr eng::Vec2 kArrowDownPos{56, 230};
constexpr double kArrowDownRotation = 180;
constexpr eng::Vec2 kArrowUpPos{56, 903};
constexpr uint8_t kArrowUpOpacity = 150;
constexpr int kArrowZ = 8;

// Row 8: the juice glass (hidden by scale 0) and its parts, in the glass picture's own points.
constexpr const char* kJuiceGlassImage = "glassBigEmpty.png";
constexpr eng::Vec2 kJuiceGlassPos{575.68, 404.18};
constexpr int kJuiceGlassZ = 10;
struct GlassPart {
  const char* image;
  eng::Vec2 pos;
  int z;
};
constexpr GlassPart kGlassStraw{"glass_straw.png", {82.5, 154}, 3};
constexpr GlassPart kGlassDrink{"glass_drink.png", {83, 154.5}, 2};
constexpr GlassPart kGlassUp{"glass_up.png", {82.5, 154}, 3};
constexpr GlassPart kIceCream{"ice_cream.png", {82.51, 167.98}, 3};

// The drinking step, when the juice has been made.
constexpr double kDrinkGlassScale = 0.7;       // times the mean screen scale
constexpr eng::Vec2 kFarAway{145263, 145263};  // layer points

// Hints.
constexpr eng::Vec2 kGlassToolHint{125, 120};
constexpr eng::Vec2 kMouthHint{399, 648};
constexpr int kHintRotation = 80;
constexpr float kHintDelay = 3, kHintScale = 0.65f;
constexpr int kHintEndless = -1;

}  // namespace

std::unique_ptr<eng::Scene> food_view::createScene() { return sceneOf(create()); }

std::unique_ptr<food_view> food_view::create() { return createLayer<food_view>(); }

food_view::food_view() : MomActivity(kFoodViewValues) {}

food_view::~food_view() = default;

bool food_view::init() {
  // Overlay panel (z 100, then `isFoodView`) and hint layer (z 100, drawn above the panel).
  if (!initActivity()) return false;
  for (int i = 0; i < 10; ++i) juice_colours[i] = kJuiceColours[i];
  which_song = 1;

  char line[64];
  std::snprintf(line, sizeof line, "juice_color ,,,,,,,, %d", juice_color);
  eng::Director::get().trace().log(line);

  buildLayout();
  buildMusicPlayer();
  listenToTouches();
  startIdleMom();

  // The glass tool pulses once it is the active tool (from 1.6 s), not while it is dimmed.
  const ScreenScale s = ScreenScale::current();
  food_hint->Blink(s.at(kGlassToolHint), kHintRotation, kHintDelay, kHintScale, kHintEndless);

  buildJuiceGlass();
  if (is_juice_done == 1) prepareDrinking();

  for (eng::Node* area : std::initializer_list<eng::Node*>{side_panel, arrow_up, arrow_down, juice_glass, main_phone,
                                                           song_next, song_prev, song_play})
    touch_feedback->addQuiet(area);
  for (int i = 1; i <= kFoodCount; ++i) touch_feedback->addQuiet(food_items[i]);
  finishActivity();
  return true;
}

eng::Color3B food_view::juiceColour(int index) const {
  return index >= 0 && index < 10 ? juice_colours[index] : eng::Color3B{0, 0, 0};
}

void food_view::buildLayout() {
  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();

  auto bg = eng::Sprite::create(kBgImage);
  bg->setName("food_bg");
  bg->setPosition(win.width / 2, win.height / 2);
  bg->setScale(s.sx, s.sy);
  food_bg = addChild(std::move(bg), kBgZ);

  addMom(kMomZ);

  auto bar = eng::Sprite::create(kToolBarImage);
  bar->setName("tool_bar");
  bar->setPosition(win.width / 2, kToolBarY * s.sy);
  bar->setScale(s.sx, s.sy);
  tool_bar = addChild(std::move(bar), kToolBarZ);

  buildTools();
  buildSidePanel();
}

void food_view::buildTools() {
  const ScreenScale s = ScreenScale::current();
  for (int i = 0; i < 3; ++i) {
    const ToolRow& row = kTools[i];
    eng::Sprite* tool = addTool(row.image, s.at(row.home), kToolZ);
    tool->setOpacity(row.opacity);
    growIn(i);
    tool->runAction(eng::Sequence::create(eng::DelayTime::create(kToolMoveDelay),
                                          eng::MoveTo::create(kToolMoveTime, tool_home[i]),
                                          eng::CallFunc::create([this] { check_opecatity(0, kGlassTool); })));
  }
}

void food_view::buildSidePanel() {
  const ScreenScale s = ScreenScale::current();

  auto panel = eng::Sprite::create(kSidePanelImage);
  panel->setName("side_panel");
  panel->setPosition(s.at(kSidePanelPos));
  panel->setScale(s.sx, s.sy);
  side_panel = addChild(std::move(panel), kSidePanelZ);
  const double homeX = side_panel->contentSize().width / 3;

  for (int i = 1; i <= kFoodCount; ++i) {
    food_home[i] = {homeX, kFoodHomeY[(i - 1) % kFoodPage] * s.sy};
    char image[32];
    std::snprintf(image, sizeof image, kFoodImageFormat, i);
    auto item = eng::Sprite::create(image);
    item->setName("food_items[" + std::to_string(i) + "]");
    item->setPosition(food_home[i].x - kFoodHiddenOffset * s.sx, food_home[i].y);
    item->setScale(i <= kFoodPage ? 1 : 0);
    food_items[i] = addChild(std::move(item), kFoodZ, i);
  }

  auto down = eng::Sprite::create(kArrowImage);
  down->setName("arrow_down");
  down->setPosition(s.at(kArrowDownPos));
  down->setScale(0);
  down->setRotation(kArrowDownRotation);
  arrow_down = addChild(std::move(down), kArrowZ);

  auto up = eng::Sprite::create(kArrowImage);
  up->setName("arrow_up");
  up->setPosition(s.at(kArrowUpPos));
  up->setScale(0);
  up->setOpacity(kArrowUpOpacity);
  arrow_up = addChild(std::move(up), kArrowZ);
}

void food_view::buildJuiceGlass() {
  const ScreenScale s = ScreenScale::current();
  auto glass = eng::Sprite::create(kJuiceGlassImage);
  glass->setName("juice_glass");
  glass->setPosition(s.at(kJuiceGlassPos));
  glass->setScale(0);
  juice_glass = addChild(std::move(glass), kJuiceGlassZ);

  auto part = [this](const GlassPart& p, const char* name) {
    auto sprite = eng::Sprite::create(p.image);
    sprite->setName(name);
    sprite->setPosition(p.pos);
    return juice_glass->addChild(std::move(sprite), p.z);
  };
  glass_straw = part(kGlassStraw, "glass_straw");

  auto drink = eng::ProgressBar::create(kGlassDrink.image);
  drink->setName("glass_drink");
  drink->setPosition(kGlassDrink.pos);
  drink->setMidpoint({0, 0});
  drink->setBarChangeRate({0, 1});  // fills from the bottom edge upwards
  drink->setPercentage(0);
  drink->setColor(juiceColour(juice_color));
  glass_drink = juice_glass->addChild(std::move(drink), kGlassDrink.z);

  glass_up = part(kGlassUp, "glass_up");
  ice_cream = part(kIceCream, "ice_cream");
}

void food_view::prepareDrinking() {
  const ScreenScale s = ScreenScale::current();
  eng::Sprite* glassTool = tools[kGlassTool];
  glassTool->stopAllActions();  // hidden, it does not come onto the bar with the others
  glassTool->setOpacity(kToolUsed);
  glassTool->setVisible(false);
  glassTool->setPosition(kFarAway);

  juice_glass->setScale(kDrinkGlassScale * s.avg);
  juice_glass->setPosition(tool_home[kGlassTool]);

  glass_drink->setPercentage(100);
  glass_drink->setColor(juiceColour(juice_color));

  food_hint->HideHand();
  food_hint->OneWayMove(s.at(kGlassToolHint), s.at(kMouthHint), kHintRotation, kHintDelay, kHintScale, kHintEndless);
}

void food_view::eat_animation() { playMomOnce("Eat"); }

void food_view::Eye_Close_animation() { playMomOnce("Eye_Close"); }

void food_view::touch_on() { setTouchesEnabled(true); }

void food_view::touch_off() { setTouchesEnabled(false); }

}  // namespace game
