// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups_gate.h"

#include <algorithm>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/widgets/label.h"
#include "game/app/captions.h"
#include "host/rounded_box.h"

namespace host {

namespace {

// Asks a grown-up a small sum over the game and runs the caller's action only when the right
// number is tapped. An opening draws a sum, resets the touch state and the clock, and fills in
// nodes that are built once and then reused. Touches, the back key and the frame clock can each
// end it, and all of them go through close(), which hides the picture, traces the outcome and lets
// go of the action. Input and time are ignored while the gate is closed.
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";

// The card in the middle of the 768 × 1024 design space, and what is on it.
constexpr eng::Rect kCard{84, 250, 600, 540};
constexpr double kCardRadius = 40;
constexpr double kButtonSize = 150, kButtonRadius = 30, kButtonY = 360, kButtonGap = 30;
constexpr double kTitleY = 710, kSumY = 590, kTitleSize = 54, kSumSize = 80, kNumberSize = 76;
constexpr eng::Rect kTimeBar{134, 290, 500, 16};
constexpr double kPressedScale = 0.92;

constexpr eng::Color3B kBackdrop{20, 12, 40};
constexpr uint8_t kBackdropOpacity = 170;
constexpr eng::Color3B kCardColor{255, 249, 232}, kInk{74, 46, 110}, kButtonColor{255, 196, 64},
    kBarColor{140, 200, 120};

constexpr int kSmallest = 2, kLargest = 9;  // of each term
// The smallest answer is 2 + 2 = 4, so the lowest distractor is 1 and no button shows zero or a
// negative number.
constexpr int kNearMiss = 3;                // distractors lie within this of the answer

}  // namespace

int GrownupsGate::Sum::answerIndex() const {
  for (int i = 0; i < 3; ++i)
    if (choices[static_cast<size_t>(i)] == answer()) return i;
  // Not reached for a sum from drawSum(), which puts the answer among the choices.
  return -1;
}

// The trace is held by reference, so it must outlive the gate.
GrownupsGate::GrownupsGate(eng::Trace& trace, uint64_t seed) : trace_(trace), random_(seed) {}

GrownupsGate::~GrownupsGate() = default;

eng::Rect GrownupsGate::cardBox() { return kCard; }

// The row is 3 * 150 + 2 * 30 = 510 wide and centred on x = 384, so the buttons start at 129, 309
// and 489.
eng::Rect GrownupsGate::choiceBox(int i) {
  const double total = 3 * kButtonSize + 2 * kButtonGap;
  const double left = kCard.midX() - total / 2 + i * (kButtonSize + kButtonGap);
  return {left, kButtonY, kButtonSize, kButtonSize};
}

GrownupsGate::Sum GrownupsGate::drawSum() {
  auto uniform = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); };
  Sum s;
  do {
    s.a = uniform(kSmallest, kLargest);
    s.b = uniform(kSmallest, kLargest);
  } while (s.a == sum_.a && s.b == sum_.b);  // never the same question twice running
  // Two different near misses, then the three in a shuffled order.
  std::vector<int> misses;
  // Leaving out 0 keeps the answer from appearing twice; the six offsets differ, so the three
  // choices do too.
  for (int d = -kNearMiss; d <= kNearMiss; ++d)
    if (d != 0) misses.push_back(s.answer() + d);
  std::shuffle(misses.begin(), misses.end(), random_);
  s.choices = {s.answer(), misses[0], misses[1]};
  std::shuffle(s.choices.begin(), s.choices.end(), random_);
  return s;
}

void GrownupsGate::build() {
  root_ = eng::Node::create();
  auto backdrop = eng::ColorLayer::create(kBackdrop, kBackdropOpacity);
  root_->addChild(std::move(backdrop));
  card_ = root_->addChild(RoundedBox::create(kCard.size, kCardRadius, kCardColor));
  card_->setPosition(kCard.origin);

  auto text = [this](const std::string& s, double size, eng::Vec2 at) {
    eng::Label* label = root_->addChild(eng::Label::create(s, kFont, size));
    label->setColor(kInk);
    label->setPosition(at);
    return label;
  };
  text(game::caption("Ask a grown-up"), kTitleSize, {kCard.midX(), kTitleY});
  sumLabel_ = text("", kSumSize, {kCard.midX(), kSumY});
  for (int i = 0; i < 3; ++i) {
    const eng::Rect box = choiceBox(i);
    RoundedBox* button = root_->addChild(RoundedBox::create(box.size, kButtonRadius, kButtonColor));
    // Scaled about its centre when pressed.
    button->setIgnoreAnchorForPosition(false);
    button->setAnchorPoint({0.5, 0.5});
    button->setPosition({box.midX(), box.midY()});
    buttons_[static_cast<size_t>(i)] = button;
    // Empty here: open() writes the numbers for each sum.
    numbers_[static_cast<size_t>(i)] = text("", kNumberSize, {box.midX(), box.midY()});
  }
  timeBar_ = root_->addChild(RoundedBox::create(kTimeBar.size, kTimeBar.size.height / 2, kBarColor));
  timeBar_->setPosition(kTimeBar.origin);
}

void GrownupsGate::open(const std::string& what, std::function<void()> onPass) {
  if (open_) return;
  if (!root_) build();
  sum_ = drawSum();
  what_ = what;
  onPass_ = std::move(onPass);
  elapsed_ = 0;
  // Forgets any earlier touch, so an end arriving without a new start is ignored.
  touching_ = false;
  pressed_ = -1;
  open_ = true;
  sumLabel_->setString(std::to_string(sum_.a) + " + " + std::to_string(sum_.b) + " = ?");
  for (size_t i = 0; i < 3; ++i) {
    numbers_[i]->setString(std::to_string(sum_.choices[i]));
    buttons_[i]->setScale(1);
  }
  timeBar_->setContentSize(kTimeBar.size);
  root_->setVisible(true);
  trace_.emit("gate", {{"call", "open"},
                       {"for", what},
                       {"sum", std::to_string(sum_.a) + " + " + std::to_string(sum_.b)},
                       {"choices", sum_.choices}});
}

// Needs an open gate, since root_ exists only after the first open().
void GrownupsGate::close(Outcome outcome) {
  static constexpr const char* kNames[] = {"pass", "wrong", "cancel", "timeout"};
  open_ = false;
  root_->setVisible(false);
  trace_.emit("gate", {{"call", kNames[static_cast<int>(outcome)]}, {"for", what_}});
  // The action is moved out and the gate already closed before it runs, so it may open the gate
  // again without its new request being dropped or overwritten.
  std::function<void()> run = std::move(onPass_);
  onPass_ = nullptr;
  if (outcome == Outcome::Pass && run) run();
}

// Tests the full-size boxes, not the nodes, so a button shrunk by a press keeps its whole touch
// area.
int GrownupsGate::choiceAt(eng::Vec2 p) const {
  for (int i = 0; i < 3; ++i)
    if (choiceBox(i).containsPoint(p)) return i;
  return -1;
}

void GrownupsGate::press(int choice) {
  for (int i = 0; i < 3; ++i) buttons_[static_cast<size_t>(i)]->setScale(i == choice ? kPressedScale : 1.0);
}

void GrownupsGate::touch(eng::TouchPhase phase, eng::Vec2 p) {
  if (!open_) return;
  switch (phase) {
    case eng::TouchPhase::Began:
      touching_ = true;
      pressed_ = choiceAt(p);
      beganOutside_ = !kCard.containsPoint(p);
      press(pressed_);
      break;
    case eng::TouchPhase::Moved:
      // Sliding off the button releases it and sliding back presses it again; another button never
      // takes over the touch.
      if (touching_) press(choiceAt(p) == pressed_ ? pressed_ : -1);
      break;
    case eng::TouchPhase::Ended:
      if (!touching_) break;  // began before the gate opened
      touching_ = false;
      press(-1);
      // A tap counts only when it starts and ends on the same button. Starting on one and ending
      // on another leaves the gate open.
      if (pressed_ >= 0 && choiceAt(p) == pressed_) {
        close(sum_.choices[static_cast<size_t>(pressed_)] == sum_.answer() ? Outcome::Pass : Outcome::Wrong);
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
  // Acts on the key's release; the press does nothing.
  if (open_ && !pressed) close(Outcome::Cancel);
}

void GrownupsGate::update(double dt) {
  if (!open_) return;
  elapsed_ += dt;
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost one
  // more frame.
  if (elapsed_ >= kTimeout - 1e-9) {
    close(Outcome::Timeout);
    return;
  }
  // After 5 of the 10 seconds this is 0.5, and the bar is 250 of its 500 points wide.
  const double left = 1.0 - elapsed_ / kTimeout;
  timeBar_->setContentSize({kTimeBar.size.width * left, kTimeBar.size.height});
}

}  // namespace host
