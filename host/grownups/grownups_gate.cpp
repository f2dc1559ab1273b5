// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/grownups_gate.h"

#include <algorithm>

#include "engine/scene/layer.h"
#include "engine/widgets/label.h"
#include "game/app/language.h"
#include "host/grownups/rounded_box.h"

namespace host {

namespace {

constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";

// The card in the middle of the 768 × 1024 design space, and what is on it, top to bottom.
constexpr eng::Rect kCard{84, 140, 600, 780};
constexpr double kTextMargin = 24;  // a word's room on the card, each side
constexpr double kCardRadius = 40;
constexpr double kIconY = 835, kIconSize = 100, kWordY = 760, kWordSize = 44;
constexpr double kSumY = 680, kSumSize = 70;
// The pad: 1 2 3 / 4 5 6 / 7 8 9 / 0, keys kKeyW × kKeyH, the top row's centre at kPadTopY.
constexpr double kKeyW = 120, kKeyH = 92, kKeyGap = 14, kKeyRadius = 24, kPadTopY = 575, kDigitSize = 60;
constexpr eng::Rect kTimeBar{134, 166, 500, 16};
constexpr double kWaitIconY = 470, kWaitIconSize = 220, kWaitWordY = 300;
constexpr double kPressedScale = 0.92;

constexpr eng::Color3B kBackdrop{20, 12, 40};
constexpr uint8_t kBackdropOpacity = 170;
constexpr eng::Color3B kCardColor{255, 249, 232}, kInk{74, 46, 110}, kKeyColor{255, 196, 64},
    kBarColor{140, 200, 120}, kWaitBarColor{150, 180, 230};

constexpr int kSmallest = 4, kLargest = 9;  // of each factor: every product has two digits

struct GuardLook {
  Icon icon;
  Word word;
};
// In the order of Guard.
constexpr std::array<GuardLook, GrownupsGate::kGuardCount> kGuards = {{
    {Icon::Door, Word::Quit},     {Icon::Globe, Word::WebPage},  {Icon::Photo, Word::Share},
    {Icon::Gear, Word::Settings}, {Icon::Clock, Word::PlayTime}}};

std::string sumText(const GrownupsGate::Sum& s) { return std::to_string(s.a) + " x " + std::to_string(s.b); }

}  // namespace

GrownupsGate::Guard GrownupsGate::guardOf(const std::string& what) {
  if (what == "popup1" || what == "quit") return Guard::Quit;
  if (what == "ShareImageAndroidJNI" || what == "share") return Guard::Share;
  if (what == "settings") return Guard::Settings;
  if (what == "play_time") return Guard::PlayOn;
  return Guard::WebPage;
}

GrownupsGate::GrownupsGate(eng::Trace& trace, uint64_t seed) : trace_(trace), random_(seed) {}

GrownupsGate::~GrownupsGate() = default;

eng::Rect GrownupsGate::cardBox() { return kCard; }

eng::Rect GrownupsGate::keyBox(int digit) {
  // 1..9 in three rows from the top, 0 alone under the 8.
  const int row = digit == 0 ? 3 : (digit - 1) / 3, column = digit == 0 ? 1 : (digit - 1) % 3;
  const double left = kCard.midX() - 1.5 * kKeyW - kKeyGap + column * (kKeyW + kKeyGap);
  const double midY = kPadTopY - row * (kKeyH + kKeyGap);
  return {left, midY - kKeyH / 2, kKeyW, kKeyH};
}

GrownupsGate::Sum GrownupsGate::drawSum() {
  Sum s;
  do {
    s.a = random_.intInRange(kSmallest, kLargest);
    s.b = random_.intInRange(kSmallest, kLargest);
  } while (s.a == sum_.a && s.b == sum_.b);  // never the same question twice running
  return s;
}

void GrownupsGate::build() {
  builtIn_ = game::language();
  root_ = eng::Node::create();
  root_->addChild(eng::ColorLayer::create(kBackdrop, kBackdropOpacity));
  RoundedBox* card = root_->addChild(RoundedBox::create(kCard.size, kCardRadius, kCardColor));
  card->setPosition(kCard.origin);

  auto text = [](eng::Node& parent, const std::string& s, double size, eng::Vec2 at) {
    eng::Label* label = parent.addChild(eng::Label::create(s, kFont, size));
    label->setColor(kInk);
    label->setPosition(at);
    return label;
  };
  for (size_t i = 0; i < guardIcons_.size(); ++i) {
    guardIcons_[i] = root_->addChild(makeIcon(kGuards[i].icon, kIconSize));
    guardIcons_[i]->setPosition({kCard.midX(), kIconY});
  }
  guardWord_ = text(*root_, "", kWordSize, {kCard.midX(), kWordY});
  sumLabel_ = text(*root_, "", kSumSize, {kCard.midX(), kSumY});

  pad_ = root_->addChild(eng::Node::create());
  for (int digit = 0; digit < 10; ++digit) {
    const eng::Rect box = keyBox(digit);
    RoundedBox* key = pad_->addChild(RoundedBox::create(box.size, kKeyRadius, kKeyColor));
    // Scaled about its centre when pressed.
    key->setIgnoreAnchorForPosition(false);
    key->setAnchorPoint({0.5, 0.5});
    key->setPosition({box.midX(), box.midY()});
    keys_[static_cast<size_t>(digit)] = key;
    text(*pad_, std::to_string(digit), kDigitSize, {box.midX(), box.midY()});
  }

  wait_ = root_->addChild(eng::Node::create());
  wait_->addChild(makeIcon(Icon::Clock, kWaitIconSize))->setPosition({kCard.midX(), kWaitIconY});
  fitWidth(*text(*wait_, word(Word::Wait), kSumSize, {kCard.midX(), kWaitWordY}), kCard.size.width - 2 * kTextMargin);

  timeBar_ = root_->addChild(RoundedBox::create(kTimeBar.size, kTimeBar.size.height / 2, kBarColor));
  timeBar_->setPosition(kTimeBar.origin);
}

void GrownupsGate::open(const std::string& what, std::function<void()> onPass) {
  if (open_) return;
  if (!root_ || builtIn_ != game::language()) build();
  what_ = what;
  onPass_ = std::move(onPass);
  touching_ = false;
  pressed_ = -1;
  open_ = true;
  const size_t guard = static_cast<size_t>(guardOf(what));
  for (size_t i = 0; i < guardIcons_.size(); ++i) guardIcons_[i]->setVisible(i == guard);
  guardWord_->setString(word(kGuards[guard].word));
  fitWidth(*guardWord_, kCard.size.width - 2 * kTextMargin);
  root_->setVisible(true);
  if (isLocked()) {
    showLock(true);
    trace_.emit("gate", {{"call", "open"}, {"for", what}, {"locked", true}});
  } else {
    ask();
    trace_.emit("gate", {{"call", "open"}, {"for", what}, {"sum", sumText(sum_)}});
  }
  update(0);
}

void GrownupsGate::ask() {
  sum_ = drawSum();
  entry_.clear();
  elapsed_ = 0;
  sumLabel_->setString(sumText(sum_) + " = ??");
  showLock(false);
}

void GrownupsGate::showLock(bool locked) {
  pad_->setVisible(!locked);
  sumLabel_->setVisible(!locked);
  wait_->setVisible(locked);
  timeBar_->setColor(locked ? kWaitBarColor : kBarColor);
  press(-1);
}

void GrownupsGate::close(Outcome outcome) {
  static constexpr const char* kNames[] = {"pass", "cancel", "timeout"};
  open_ = false;
  root_->setVisible(false);
  trace_.emit("gate", {{"call", kNames[static_cast<int>(outcome)]}, {"for", what_}});
  std::function<void()> run = std::move(onPass_);
  onPass_ = nullptr;
  if (outcome == Outcome::Pass && run) run();
}

void GrownupsGate::typed(int digit) {
  entry_ += static_cast<char>('0' + digit);
  const std::string answer = std::to_string(sum_.answer());
  if (entry_.size() < answer.size()) {
    sumLabel_->setString(sumText(sum_) + " = " + entry_ + "?");
    return;
  }
  if (entry_ == answer) {
    wrongInARow_ = 0;
    close(Outcome::Pass);
    return;
  }
  ++wrongInARow_;
  entry_.clear();
  trace_.emit("gate", {{"call", "wrong"}, {"for", what_}, {"tries", wrongInARow_}});
  if (wrongInARow_ >= kWrongsToLock) {
    lockLeft_ = kLockSeconds;
    showLock(true);
    trace_.emit("gate", {{"call", "lock"}, {"for", what_}, {"seconds", kLockSeconds}});
    update(0);
  } else {
    ask();
  }
}

int GrownupsGate::keyAt(eng::Vec2 p) const {
  if (isLocked()) return -1;
  for (int digit = 0; digit < 10; ++digit)
    if (keyBox(digit).containsPoint(p)) return digit;
  return -1;
}

void GrownupsGate::press(int key) {
  for (int digit = 0; digit < 10; ++digit)
    keys_[static_cast<size_t>(digit)]->setScale(digit == key ? kPressedScale : 1.0);
}

void GrownupsGate::touch(eng::TouchPhase phase, eng::Vec2 p) {
  if (!open_) return;
  switch (phase) {
    case eng::TouchPhase::Began:
      touching_ = true;
      pressed_ = keyAt(p);
      beganOutside_ = !kCard.containsPoint(p);
      press(pressed_);
      break;
    case eng::TouchPhase::Moved:
      if (touching_) press(keyAt(p) == pressed_ ? pressed_ : -1);
      break;
    case eng::TouchPhase::Ended:
      if (!touching_) break;  // began before the gate opened
      touching_ = false;
      press(-1);
      if (pressed_ >= 0 && keyAt(p) == pressed_) {
        typed(pressed_);
      } else if (beganOutside_ && !kCard.containsPoint(p)) {
        close(Outcome::Cancel);
      }
      break;
    case eng::TouchPhase::Cancelled:
      touching_ = false;
      press(-1);
      break;
  }
}

void GrownupsGate::backKey(bool pressed) {
  if (open_ && !pressed) close(Outcome::Cancel);
}

void GrownupsGate::update(double dt) {
  if (isLocked()) {
    // The lock runs down whether the card is up or not.
    lockLeft_ = std::max(0.0, lockLeft_ - dt);
    if (lockLeft_ <= 1e-9) {
      lockLeft_ = 0;
      wrongInARow_ = 0;
      trace_.emit("gate", {{"call", "unlock"}, {"for", what_}});
      if (open_) ask();
      dt = 0;
    } else if (open_) {
      timeBar_->setContentSize({kTimeBar.size.width * lockLeft_ / kLockSeconds, kTimeBar.size.height});
      return;
    }
  }
  if (!open_) return;
  elapsed_ += dt;
  if (elapsed_ >= kAnswerSeconds - 1e-9) {
    close(Outcome::Timeout);
    return;
  }
  timeBar_->setContentSize({kTimeBar.size.width * (1.0 - elapsed_ / kAnswerSeconds), kTimeBar.size.height});
}

}  // namespace host
