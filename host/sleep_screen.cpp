// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sleep_screen.h"

#include "engine/widgets/label.h"
#include "host/rounded_box.h"

namespace host {

namespace {
// Builds a night scene to lay over the game: a see-through backdrop, a crescent moon, stars and
// two labels, all children of root_. The constructor makes everything once, in an order that puts
// the shade after the moon it covers. From then on show only switches the grown-ups' label on or
// off.
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr eng::Color3B kNight{16, 20, 56}, kMoon{250, 238, 170}, kStar{255, 255, 230};
constexpr uint8_t kNightOpacity = 215;  // the game shows faintly through
constexpr double kMoonSize = 180;
constexpr eng::Vec2 kMoonAt{384, 700};
// Small stars around the moon: centre and size.
constexpr struct {
  double x, y, size;
} kStars[] = {{150, 860, 14}, {250, 640, 10}, {560, 880, 12}, {640, 620, 16}, {110, 480, 10}, {680, 440, 12}};
}  // namespace

SleepScreen::SleepScreen() : root_(eng::Node::create()) {
  root_->addChild(RoundedBox::create({768, 1024}, 0, kNight, kNightOpacity));
  RoundedBox* moon = root_->addChild(RoundedBox::create({kMoonSize, kMoonSize}, kMoonSize / 2, kMoon));
  // Turns the centre into the box's corner: 384 - 90 = 294 and 700 - 90 = 610.
  moon->setPosition({kMoonAt.x - kMoonSize / 2, kMoonAt.y - kMoonSize / 2});
  // The moon's crescent: a night-coloured disc over most of it.
  RoundedBox* shade = root_->addChild(RoundedBox::create({kMoonSize, kMoonSize}, kMoonSize / 2, kNight));
  // Shifted by 60 and 30 from the moon's corner, to 354 and 640, which leaves a lit sliver on the
  // left.
  shade->setPosition({kMoonAt.x - kMoonSize / 2 + 60, kMoonAt.y - kMoonSize / 2 + 30});
  for (const auto& s : kStars)
    root_->addChild(RoundedBox::create({s.size, s.size}, s.size / 2, kStar))->setPosition({s.x, s.y});
  eng::Label* rest = root_->addChild(eng::Label::create("Time for a rest", kFont, 56));
  rest->setPosition({384, 420});
  grownUps_ = root_->addChild(eng::Label::create("Grown-ups: tap to go on", kFont, 34));
  grownUps_->setPosition({384, 300});
  // Stays hidden until show is called with Show::Waiting.
  grownUps_->setVisible(false);
}

SleepScreen::~SleepScreen() = default;

// Any value but Waiting hides the label again, so calls may come in any order or be repeated.
void SleepScreen::show(Show what) {
  showing_ = what;
  grownUps_->setVisible(what == Show::Waiting);
}

}  // namespace host
