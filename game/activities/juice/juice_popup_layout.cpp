// SPDX-License-Identifier: GPL-3.0-or-later
// The juice scene as it is built, in creation order: hint and panel, colours, the juice
// colour, background, the recipe, shelves, blender, milk bottle, first hint, big glass,
// whipper, touches and the banner squeeze.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/juice/juice_popup.h"
#include "game/app/bridge_class.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/app/host_services.h"
#include "game/app/screen_scale.h"
#include "game/app/touch_feedback.h"

namespace game {

namespace {

// Indexed by `juice_color`, which init() draws from 1 to 6. Entry 0 is a filler that keeps the
// numbering 1-based, and it is the same black that juiceColour() returns for an index outside the
// table.
constexpr eng::Color3B kJuiceColours[juice_popup::kFruitCount + 1] = {
    {0, 0, 0}, {211, 43, 49}, {254, 192, 28}, {255, 240, 0}, {208, 208, 37}, {177, 4, 57}, {226, 54, 60},
};

constexpr const char* kBgImage = "juice_bg.png";
constexpr int kBgZ = 0;

// The shelves (design points), by fruit number; the fruits keep their picture size (scale 1).
constexpr const char* kFruitImageFormat = "fruit_use_%d.png";
// Entry 0 is a filler, since fruits are numbered from 1. buildFruits() turns these into screen
// points in `fruit_home`, which hintFruit() reads later.
constexpr eng::Vec2 kFruitHome[juice_popup::kFruitCount + 1] = {
    {0, 0}, {212.28, 666.75}, {390.99, 658.76}, {550.73, 657.76}, {225.26, 471.07}, {405.96, 469.07}, {572.69, 463.08},
};

// The recipe shown at the top.
constexpr double kRecipeScale = 0.75;  // times the mean screen scale
constexpr eng::Vec2 kRecipePos[juice_popup::kRecipeCount] = {{251.22, 884.39}, {389.99, 899.36}, {522.77, 896.37}};
constexpr int kRecipeZ = 2;

// The blender layer and its parts (design points in the blender's space).
constexpr int kBlenderZ = 2;
// `pos` has no fixed space. Parts in the scene or the blender layer use design points and go
// through `s.at`, while those given in the jar's or big glass's picture points are set as they
// stand.
struct Part {
  const char* image;
  eng::Vec2 pos;
  int z;
};
constexpr Part kBlenderBase{"mixture_down.png", {382, 272.39}, 1};
constexpr Part kBlenderJar{"mixture_glass.png", {381, 270.4}, 3};
constexpr Part kBlenderLid{"mixture_up_cover.png", {381, 283.38}, 4};
constexpr Part kBlenderButton{"blender_offButton.png", {391.99, 182.54}, 2};
constexpr Part kMilkStream{"milk_bottle_stream.png", {387, 333.29}, 2};
// Inside the jar, in the jar picture's own points.
constexpr Part kJarRim{"mixture_glass_up.png", {105.51, 138.5}, 1};
constexpr Part kMilkLevel{"glass_milk.png", {106.5, 147.48}, -1};
// Same picture, place and z as the milk level, so the mix covers the milk exactly once its opacity
// is raised from 0.
constexpr Part kJuiceMix{"glass_milk.png", {106.5, 147.48}, -1};
constexpr eng::Vec2 kPiecePos[juice_popup::kRecipeCount + 1] = {
    {0, 0}, {135.46, 123.52}, {109.5, 126.52}, {105.51, 124.52}};  // times (sx, sy)
constexpr double kPieceScale = 0.52;
constexpr int kPieceZ = -1;

constexpr Part kMilkBottle{"milk_bottle_close.png", {181.33, 220.48}, 2};

// The fruit hint: from a recipe fruit's shelf to the blender.
constexpr eng::Vec2 kFruitHintTo{390, 350};
constexpr int kHintRotation = 90;
constexpr float kHintDelay = 2.0f, kHintScale = 0.65f;
constexpr int kHintEndless = -1;

// The big glass, off the right edge, and its parts (glass picture's own points).
constexpr Part kBigGlass{"glassBigEmpty.png", {1636.58, 306.34}, 1};
constexpr Part kGlassDrink{"glass_drink.png", {83, 154.5}, 2};
constexpr Part kGlassUp{"glass_up.png", {82.5, 154}, 3};
constexpr Part kIceCream{"ice_cream.png", {82.51, 167.98}, 3};
constexpr Part kPourFlow{"gray_jug_water_flow_1.png", {104.47, 224.88}, 2};

constexpr Part kWhipper{"whipper.png", {-197.31, 243.44}, 2};

void log(const std::string& text) { eng::Director::get().trace().log(text); }

// Room for 31 characters and the terminator; snprintf cuts off anything longer. The longest text
// made here, the `juice_color` or `hint_fruit` trace with a one-digit number, comes to 22.
std::string formatted(const char* format, int n) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// Takes the image and the name from its arguments but leaves `pos`, scale and z to the caller,
// because the parts live in different spaces. A null name leaves the node unnamed.
std::unique_ptr<eng::Sprite> sprite(const Part& p, const char* name) {
  auto node = eng::Sprite::create(p.image);
  if (name) node->setName(name);
  return node;
}

// A bar filling from its bottom edge (midpoint (0, 0), rate (0, 1)), or from its top edge.
std::unique_ptr<eng::ProgressBar> verticalBar(const char* image, const char* name, bool fromTop) {
  auto bar = eng::ProgressBar::create(image);
  bar->setName(name);
  bar->setMidpoint({0, fromTop ? 1.0 : 0.0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(0);
  return bar;
}

}  // namespace

std::unique_ptr<eng::Scene> juice_popup::createScene() { return sceneOf(create()); }

std::unique_ptr<juice_popup> juice_popup::create() { return createLayer<juice_popup>(); }

juice_popup::juice_popup() : ActivityScene(kJuicePopupValues) {}

// The order of the steps matters: colours and `juice_color` come before the builders that tint
// with them, the recipe before the fruits and blender pieces that picture it, and all nodes before
// they are registered with `touch_feedback`. If initActivity() fails, nothing of the scene is
// built.
bool juice_popup::init() {
  next_piece = 1;
  // Hint layer (z 100), then the overlay panel (z 100, above the hand) and `isJuicePop`.
  if (!initActivity()) return false;
  for (int i = 0; i <= kFruitCount; ++i) juice_colours[i] = kJuiceColours[i];

  juice_color = eng::Director::get().random().intInRange(1, kFruitCount);
  log(formatted("juice_color ,,,,,,,, %d", juice_color));

  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();
  auto bg = eng::Sprite::create(kBgImage);
  bg->setName("juice_bg");
  bg->setPosition(win.width / 2, win.height / 2);
  bg->setScale(s.sx, s.sy);
  juice_bg = addChild(std::move(bg), kBgZ);

  // Must come before buildFruits(), buildBlender() and hintFruit(), which all read `fruit_order`.
  // While it still held zeros, nextFruit() would go through `fruits[0]`, which is null.
  generate_random(kFruitCount);
  buildFruits();
  buildBlender();

  hintFruit();

  buildGlass();

  auto whip = sprite(kWhipper, "whipper");
  whip->setPosition(s.at(kWhipper.pos));
  whip->setScale(s.sx, s.sy);
  whipper = addChild(std::move(whip), kWhipper.z);

  listenToTouches();
  touch_on(0);
  // `n` is captured by value because the check runs after the loop variable is gone; each fruit
  // keeps its own number.
  for (int n = 1; n <= kFruitCount; ++n) touch_feedback->addTool(fruits[n], [this, n] { return fruitUsable(n); });
  touch_feedback->addTool(milk_bottle);
  // Opacity alone is not enough: buildBlender() leaves the button opaque but hides the lid, so
  // this check fails until the lid is shown.
  touch_feedback->addTool(blender_button, [this] {
    return blender_button->opacity() == TouchFeedback::kUsable && blender_lid->isVisible();
  });
  touch_feedback->addQuiet(blender_glass, [this] { return glass_ready == 1; });
  // The next step is a recipe fruit still on the shelf (one taken in is shrunk to nothing).
  touch_feedback->setNextTool([this]() -> eng::Node* { return nextFruit(); });
  touch_feedback->addTool(whipper, [this] { return whipper_ready == 1; });
  touch_feedback->addQuiet(juice_glass);
  finishActivity();
  return true;
}

// Goes in recipe order, not shelf order. With `fruit_order` starting 4, 2, 6 and fruit 4 already
// shrunk to scale 0, it returns `fruits[2]`; with all three shrunk it returns null.
eng::Sprite* juice_popup::nextFruit() const {
  for (int k = 0; k < kRecipeCount; ++k)
    if (fruits[fruit_order[k]]->scaleX() != 0) return fruits[fruit_order[k]];
  return nullptr;
}

// The slide starts at the fruit's shelf, looked up by its tag, and not at the sprite's present
// position. This relies on buildFruits() giving fruit n the tag n. With no fruit left it returns
// without touching the hand.
void juice_popup::hintFruit() {
  eng::Sprite* fruit = nextFruit();
  if (!fruit) return;
  juice_hint->OneWayMove(fruit_home[fruit->tag()], ScreenScale::current().at(kFruitHintTo), kHintRotation, kHintDelay,
                         kHintScale, kHintEndless);
}

eng::Color3B juice_popup::juiceColour(int index) const {
  return index >= 0 && index <= kFruitCount ? juice_colours[index] : eng::Color3B{0, 0, 0};
}

// A Fisher-Yates shuffle of 0..n-1, stored as fruit numbers 1..n. `n` is capped at 6, the size of
// both arrays. Without a host the clock counts as 0, so the order is the same each time: the first
// draw is then 366850414, which gives j = 1 and makes fruit 2 the first of the recipe.
void juice_popup::generate_random(int n) {
  n = std::min(n, kFruitCount);
  const double clock = BridgeClass::host() ? BridgeClass::host()->wallClock() : 0;
  Lcg48 generator(static_cast<int64_t>(clock));
  int a[kFruitCount];
  for (int i = 0; i < n; ++i) a[i] = i;
  // Slot i swaps with itself or a later slot, so earlier slots are settled. The last one has no
  // choice left and needs no draw.
  for (int i = 0; i < n - 1; ++i) {
    const long r = generator.next();
    // Scales the draw to 0..n-i-1. The + 1 keeps the top draw in range: for n = 6 and i = 0 the
    // divisor is 357913942, and 2147483647 divided by it gives 5, where 357913941 would give 6 and
    // reach past the array.
    const int j = i + static_cast<int>(r / (2147483647 / (n - i) + 1));
    std::swap(a[i], a[j]);
  }
  for (int i = 0; i < n; ++i) {
    fruit_order[i] = a[i] + 1;
    log(std::to_string(i) + ",,," + std::to_string(fruit_order[i]));
  }
}

// One loop builds both sets: six shelf fruits, and in its first three rounds the recipe pictures
// too.
void juice_popup::buildFruits() {
  const ScreenScale s = ScreenScale::current();
  for (int n = 1; n <= kFruitCount; ++n) {
    fruit_home[n] = s.at(kFruitHome[n]);
    auto fruit = eng::Sprite::create(formatted(kFruitImageFormat, n));
    fruit->setName("fruits[" + std::to_string(n) + "]");
    fruit->setPosition(fruit_home[n]);
    // nextFruit() takes any scale other than 0 as still on the shelf, so the starting scale must
    // not be 0.
    fruit->setScale(1);
    fruits[n] = addChild(std::move(fruit), kFruitZ, n);
    log(formatted("fruit_tag %d", n));
    if (n > kRecipeCount) continue;

    // With `fruit_order` starting 4, 2, 6, round n = 1 puts the picture of fruit 4 in the first
    // recipe place, with tag 4.
    const int wanted = fruit_order[n - 1];
    auto recipe = eng::Sprite::create(formatted(kFruitImageFormat, wanted));
    recipe->setName("recipe_fruits[" + std::to_string(n - 1) + "]");
    recipe->setScale(kRecipeScale * s.avg);
    recipe->setPosition(s.at(kRecipePos[n - 1]));
    recipe_fruits[n - 1] = addChild(std::move(recipe), kRecipeZ, wanted);
    log(formatted("hint_fruit ----- tag %d", wanted));
  }
}

// Rim, milk, mix and fruit pieces are children of the jar, so they move with it when it is
// carried. The lid, button, base and stream belong to the blender layer and stay behind.
void juice_popup::buildBlender() {
  const ScreenScale s = ScreenScale::current();
  auto layer = eng::Layer::create();
  layer->setName("blender");
  blender = addChild(std::move(layer), kBlenderZ);

  auto part = [&](const Part& p, const char* name) {
    auto node = sprite(p, name);
    node->setPosition(s.at(p.pos));
    node->setScale(s.sx, s.sy);
    return blender->addChild(std::move(node), p.z);
  };
  blender_base = part(kBlenderBase, "blender_base");
  blender_glass = part(kBlenderJar, "blender_glass");
  blender_lid = part(kBlenderLid, "blender_lid");
  blender_lid->setVisible(false);
  blender_button = part(kBlenderButton, "blender_button");

  auto rim = sprite(kJarRim, "blender_glass_rim");
  // No `s.at` here: the jar already carries the screen scale, and its children inherit it.
  rim->setPosition(kJarRim.pos);
  blender_glass_rim = blender_glass->addChild(std::move(rim), kJarRim.z);

  auto milk = verticalBar(kMilkLevel.image, "milk_level", false);
  milk->setPosition(kMilkLevel.pos);
  milk_level = blender_glass->addChild(std::move(milk), kMilkLevel.z);

  auto mix = sprite(kJuiceMix, "juice_mix");
  mix->setPosition(kJuiceMix.pos);
  mix->setColor(juiceColour(juice_color));
  mix->setOpacity(0);
  juice_mix = blender_glass->addChild(std::move(mix), kJuiceMix.z);

  for (int k = 1; k <= kRecipeCount; ++k) {
    // Pieces count from 1 but the recipe from 0, so piece k starts with the picture of
    // `fruit_order[k - 1]`.
    auto piece = eng::Sprite::create(formatted(kFruitImageFormat, fruit_order[k - 1]));
    piece->setName("fruit_pieces[" + std::to_string(k) + "]");
    piece->setScale(kPieceScale);
    piece->setVisible(false);
    piece->setPosition(s.at(kPiecePos[k]));
    fruit_pieces[k] = blender_glass->addChild(std::move(piece), kPieceZ);
  }

  // The milk bottle stands in the scene layer, not in the blender; the stream is added last.
  auto bottle = sprite(kMilkBottle, "milk_bottle");
  bottle->setPosition(s.at(kMilkBottle.pos));
  // At scale 0 the bottle exists, and can be registered in init(), but takes up no room on the
  // screen.
  bottle->setScale(0);
  milk_bottle = addChild(std::move(bottle), kMilkBottle.z);

  auto stream = verticalBar(kMilkStream.image, "milk_stream", true);
  stream->setPosition(s.at(kMilkStream.pos));
  stream->setScale(s.sx, s.sy);
  stream->setVisible(false);
  milk_stream = blender->addChild(std::move(stream), kMilkStream.z);
}

// Builds the glass with its parts already inside, so moving the one sprite brings them all along.
// The cream and the pouring juice start unseen, the drink at 0 percent.
void juice_popup::buildGlass() {
  const ScreenScale s = ScreenScale::current();
  auto glass = sprite(kBigGlass, "juice_glass");
  glass->setPosition(s.at(kBigGlass.pos));
  // The mean scale on both axes keeps the glass's proportions on any screen shape, unlike the
  // blender parts, which stretch by `sx` and `sy`.
  glass->setScale(s.avg);
  juice_glass = addChild(std::move(glass), kBigGlass.z);

  auto drink = verticalBar(kGlassDrink.image, "glass_drink", false);
  drink->setPosition(kGlassDrink.pos);
  // The same `juice_color` tints the mix in the jar, this bar and the pouring flow, so the juice
  // keeps one colour from blender to glass.
  drink->setColor(juiceColour(juice_color));
  glass_drink = juice_glass->addChild(std::move(drink), kGlassDrink.z);

  auto up = sprite(kGlassUp, nullptr);
  up->setPosition(kGlassUp.pos);
  juice_glass->addChild(std::move(up), kGlassUp.z);

  auto cream = sprite(kIceCream, "ice_cream");
  cream->setPosition(kIceCream.pos);
  cream->setOpacity(0);
  ice_cream = juice_glass->addChild(std::move(cream), kIceCream.z);

  auto flow = sprite(kPourFlow, "pour_flow");
  flow->setPosition(kPourFlow.pos);
  flow->setColor(juiceColour(juice_color));
  flow->setVisible(false);
  pour_flow = juice_glass->addChild(std::move(flow), kPourFlow.z);
}

// The time argument is ignored, so a direct call can pass any value, as init() does with 0.
void juice_popup::touch_on(float) { setTouchesEnabled(true); }

void juice_popup::touch_off(float) { setTouchesEnabled(false); }

}  // namespace game
