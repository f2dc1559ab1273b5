// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/sleep_screen.h"

#include <utility>

#include "engine/widgets/label.h"
#include "game/app/language.h"
#include "host/grownups/grownups_words.h"
#include "host/grownups/rounded_box.h"

namespace host {

namespace {
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr eng::Color3B kMoon{250, 238, 170}, kStar{255, 255, 230};
constexpr double kMoonSize = 180;
constexpr eng::Vec2 kMoonAt{384, 700};
constexpr double kLineWidth = 700;  // the most a line of words takes of the 768 points
// Small stars around the moon: centre and size.
constexpr struct {
  double x, y, size;
} kStars[] = {{150, 860, 14}, {250, 640, 10}, {560, 880, 12}, {640, 620, 16}, {110, 480, 10}, {680, 440, 12}};
}  // namespace

// Built when first shown: a run that never sleeps loads no font for it.
void SleepScreen::build() {
  builtIn_ = game::language();
  root_ = eng::Node::create();
  night_ = root_->addChild(eng::Node::create());
  night_->addChild(RoundedBox::create({768, 1024}, 0, kNight, kNightOpacity));
  // The moon in its soft glow, large on the night sky and small in the corner before it.
  auto moon = [](eng::Node& parent, eng::Vec2 at, double moonSize) {
    for (const auto& [size, opacity] : {std::pair{moonSize * 1.5, 50}, std::pair{moonSize, 255}})
      parent.addChild(RoundedBox::create({size, size}, size / 2, kMoon, static_cast<uint8_t>(opacity)))
          ->setPosition({at.x - size / 2, at.y - size / 2});
  };
  moon(*night_, kMoonAt, kMoonSize);
  // The small one: a crescent on a round piece of night sky with two stars, which reads as a
  // moon over any scene (a full disc on a light sky passes for the sun).
  smallMoon_ = root_->addChild(eng::Node::create());
  const struct {
    double dx, dy, size;
    eng::Color3B color;
  } kSmallMoon[] = {{0, 0, kSmallMoonSize * 1.4, kNight},
                    {-4, 0, kSmallMoonSize * 0.8, kMoon},
                    {10, 8, kSmallMoonSize * 0.66, kNight},
                    {22, -20, 6, kStar},
                    {-24, 22, 5, kStar}};
  for (const auto& part : kSmallMoon)
    smallMoon_->addChild(RoundedBox::create({part.size, part.size}, part.size / 2, part.color))
        ->setPosition({kSmallMoonAt.x + part.dx - part.size / 2, kSmallMoonAt.y + part.dy - part.size / 2});
  for (const auto& s : kStars)
    night_->addChild(RoundedBox::create({s.size, s.size}, s.size / 2, kStar))->setPosition({s.x, s.y});
  eng::Label* rest = night_->addChild(eng::Label::create(word(Word::Rest), kFont, 56));
  rest->setPosition({384, 420});
  fitWidth(*rest, kLineWidth);
  grownUps_ = night_->addChild(eng::Label::create(word(Word::GoOn), kFont, 34));
  grownUps_->setPosition({384, 300});
  fitWidth(*grownUps_, kLineWidth);
  grownUps_->setVisible(false);
}

SleepScreen::SleepScreen() = default;
SleepScreen::~SleepScreen() = default;

void SleepScreen::show(Show what) {
  showing_ = what;
  if (what == Show::Hidden && !root_) return;
  if (!root_ || builtIn_ != game::language()) build();
  night_->setVisible(what == Show::Asleep || what == Show::Waiting);
  smallMoon_->setVisible(what == Show::Soon);
  grownUps_->setVisible(what == Show::Waiting);
}

}  // namespace host
