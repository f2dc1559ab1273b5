// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/grownups_gate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/scene/layer.h"
#include "engine/widgets/label.h"
#include "game/app/language.h"
#include "host/grownups/rounded_box.h"

namespace host {

namespace {

// Puts a multiplication between a request and its callback, and locks for longer each time a round
// fails. open() stores the callback and ask() draws a product; touch() turns a tap on a key into
// typed(), which passes, asks again or fails the round. Timing runs through update(), and open(),
// failRound() and restoreLock() call update(0) to bring the state and picture up to date at once.
// A positive lockLeft_ is the lock itself. The node pointers stay null until the first open()
// builds the tree, so code reached while closed must not assume that they are set.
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
// The lock's clock face: kDialMarks marks round a face, lit for the share of the lock still to
// run, and one hand pointing at where the lock ends, as a kitchen timer's.
constexpr double kDialY = 520, kDialSize = 250, kDialMarkRing = 100, kDialMark = 16, kWaitWordY = 320;
constexpr int kDialMarks = 12;
constexpr double kHandLength = 84, kHandWidth = 12;
// The "not quite" sign, where the guard's word is.
constexpr double kNotQuiteWidth = 420, kNotQuiteHeight = 64;
constexpr double kPressedScale = 0.92;

constexpr eng::Color3B kCardColor{255, 249, 232}, kInk{74, 46, 110}, kKeyColor{255, 196, 64}, kBarColor{140, 200, 120},
    kWaitBarColor{150, 180, 230}, kDialFace{236, 244, 252}, kDialRim{170, 200, 235}, kMarkLit{110, 150, 215},
    kMarkDim{214, 224, 238}, kNotQuiteColor{255, 222, 200};

constexpr int kSmallest = 4, kLargest = 9;  // of each factor: every product has two digits

struct GuardLook {
  Icon icon;
  Word word;
};
// In the order of Guard.
constexpr std::array<GuardLook, GrownupsGate::kGuardCount> kGuards = {{{Icon::Door, Word::Quit},
                                                                       {Icon::Globe, Word::WebPage},
                                                                       {Icon::Photo, Word::Share},
                                                                       {Icon::Gear, Word::Settings},
                                                                       {Icon::Clock, Word::PlayTime}}};

// As the trace says it; the card shows the sign of multiplication (×) in its place.
std::string sumText(const GrownupsGate::Sum& s) { return std::to_string(s.a) + " x " + std::to_string(s.b); }
std::string shownSum(const GrownupsGate::Sum& s) { return std::to_string(s.a) + " \u00d7 " + std::to_string(s.b); }

// "4:05": minutes and seconds, rounded up so that the clock never shows 0:00 while locked.
std::string clockText(double seconds) {
  // The tiny subtraction keeps rounding error from adding a second: 245.0000000001 still gives
  // 4:05, while 29.98 gives 0:30.
  const int whole = static_cast<int>(std::ceil(seconds - 1e-9));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// A box of `size` centred on `at`, turned by `rotation` degrees about its centre.
RoundedBox* centredBox(eng::Node& parent, eng::Size size, eng::Color3B color, eng::Vec2 at) {
  // Half the shorter side as radius makes a square box a disc and a long one a bar with round
  // ends.
  RoundedBox* box = parent.addChild(RoundedBox::create(size, std::min(size.width, size.height) / 2, color));
  box->setIgnoreAnchorForPosition(false);
  box->setAnchorPoint({0.5, 0.5});
  box->setPosition(at);
  return box;
}

}  // namespace

// Anything not listed falls through to the web page, "open_url" and "rate" among them.
GrownupsGate::Guard GrownupsGate::guardOf(const std::string& what) {
  if (what == "popup1" || what == "quit") return Guard::Quit;
  if (what == "ShareImageAndroidJNI" || what == "share") return Guard::Share;
  if (what == "settings") return Guard::Settings;
  if (what == "play_time") return Guard::PlayOn;
  return Guard::WebPage;
}

// Clamped at both ends: 0 or 1 gives 30 s, 3 gives 120 s, and 5 or more stays at 900 s.
double GrownupsGate::lockSecondsAfter(int failedRounds) {
  const size_t step = static_cast<size_t>(std::clamp(failedRounds, 1, static_cast<int>(kLockSteps.size())));
  return kLockSteps[step - 1];
}

GrownupsGate::GrownupsGate(eng::Trace& trace, uint64_t seed) : trace_(trace), random_(seed) {}

GrownupsGate::~GrownupsGate() = default;

eng::Rect GrownupsGate::cardBox() { return kCard; }

// For 5, row and column are both 1: left is 384 - 180 - 14 + 134 = 324 and midY is 575 - 106 =
// 469, so the box starts at (324, 423). The gaps between boxes belong to no key. Both the drawing
// in build() and the hit test in keyAt() use this, so they cannot drift apart.
eng::Rect GrownupsGate::keyBox(int digit) {
  // 1..9 in three rows from the top, 0 alone under the 8.
  const int row = digit == 0 ? 3 : (digit - 1) / 3, column = digit == 0 ? 1 : (digit - 1) % 3;
  const double left = kCard.midX() - 1.5 * kKeyW - kKeyGap + column * (kKeyW + kKeyGap);
  const double midY = kPadTopY - row * (kKeyH + kKeyGap);
  return {left, midY - kKeyH / 2, kKeyW, kKeyH};
}

// The first draw is compared with 0 x 0 and so is accepted at once. Order counts: 7 x 8 may be
// followed by 8 x 7.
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
  // Replacing root_ destroys the previous tree, so each node pointer kept as a member has to be
  // set again below.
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
  // All the pictures sit in the same place; open() shows the one for its guard and hides the
  // others.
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
  const eng::Vec2 dial{kCard.midX(), kDialY};
  centredBox(*wait_, {kDialSize, kDialSize}, kDialRim, dial);
  centredBox(*wait_, {kDialSize - 16, kDialSize - 16}, kDialFace, dial);
  // The marks are appended, so without this a rebuild would keep pointers into the destroyed tree.
  dialMarks_.clear();
  for (int i = 0; i < kDialMarks; ++i) {
    // Sine goes to x and cosine to y to start at the top: mark 3 has an angle of π/2 and lands 100
    // points to the right of the centre.
    const double angle = 2 * std::numbers::pi * i / kDialMarks;  // clockwise from twelve o'clock
    dialMarks_.push_back(
        centredBox(*wait_, {kDialMark, kDialMark}, kMarkLit,
                   {dial.x + kDialMarkRing * std::sin(angle), dial.y + kDialMarkRing * std::cos(angle)}));
  }
  // The hand turns about the face's centre: a holder there, the hand reaching up from it.
  dialHand_ = wait_->addChild(eng::Node::create());
  dialHand_->setPosition(dial);
  // The hand's centre is at 42 - 6 = 36, so it runs from -6 to 78 and its lower end covers the
  // pivot.
  centredBox(*dialHand_, {kHandWidth, kHandLength}, kInk, {0, kHandLength / 2 - kHandWidth / 2});
  centredBox(*wait_, {28, 28}, kInk, dial);
  waitLabel_ = text(*wait_, "", kSumSize, {kCard.midX(), kWaitWordY});

  notQuite_ = root_->addChild(eng::Node::create());
  centredBox(*notQuite_, {kNotQuiteWidth, kNotQuiteHeight}, kNotQuiteColor, {kCard.midX(), kWordY})
      ->setRadius(kNotQuiteHeight / 2);
  fitWidth(*text(*notQuite_, word(Word::NotQuite), kWordSize, {kCard.midX(), kWordY}),
           kNotQuiteWidth - 2 * kTextMargin);
  notQuite_->setVisible(false);

  timeBar_ = root_->addChild(RoundedBox::create(kTimeBar.size, kTimeBar.size.height / 2, kBarColor));
  timeBar_->setPosition(kTimeBar.origin);
}

// A request made while the card is up is dropped along with its callback. wrongInARow_ is left
// alone here, so a wrong answer on an earlier card still counts towards the lock.
void GrownupsGate::open(const std::string& what, std::function<void()> onPass) {
  if (open_) return;
  if (!root_ || builtIn_ != game::language()) build();
  what_ = what;
  onPass_ = std::move(onPass);
  // Forgets any touch from before, so that a finger already down cannot type a digit or cancel the
  // card when it lifts.
  touching_ = false;
  pressed_ = -1;
  open_ = true;
  const size_t guard = static_cast<size_t>(guardOf(what));
  for (size_t i = 0; i < guardIcons_.size(); ++i) guardIcons_[i]->setVisible(i == guard);
  guardWord_->setString(word(kGuards[guard].word));
  fitWidth(*guardWord_, kCard.size.width - 2 * kTextMargin);
  root_->setVisible(true);
  notQuiteLeft_ = 0;
  notQuite_->setVisible(false);
  guardWord_->setVisible(true);
  if (isLocked()) {
    showLock(true);
    trace_.emit("gate", {{"call", "open"}, {"for", what}, {"locked", true}});
  } else {
    ask();
    trace_.emit("gate", {{"call", "open"}, {"for", what}, {"sum", sumText(sum_)}});
  }
  // Sizes the time bar, and the clock when locked, before the first frame is drawn.
  update(0);
}

void GrownupsGate::ask() {
  sum_ = drawSum();
  entry_.clear();
  elapsed_ = 0;
  sumLabel_->setString(shownSum(sum_) + " = ??");
  showLock(false);
}

// Swaps the pad and the sum for the clock, or back. The keys are put back to full size because a
// lock can begin or end under a resting finger.
void GrownupsGate::showLock(bool locked) {
  pad_->setVisible(!locked);
  sumLabel_->setVisible(!locked);
  wait_->setVisible(locked);
  timeBar_->setColor(locked ? kWaitBarColor : kBarColor);
  press(-1);
}

// With 45 s left of 60 the share is 0.75: the bar is 375 wide, marks 0 to 8 are lit and the hand
// is turned 270 degrees. The small tolerance stops rounding from lighting a tenth mark.
void GrownupsGate::showClock() {
  const double share = lockLength_ > 0 ? lockLeft_ / lockLength_ : 0;
  timeBar_->setContentSize({kTimeBar.size.width * share, kTimeBar.size.height});
  // The marks still lit are the lock still to run; the hand points where it ends.
  for (size_t i = 0; i < dialMarks_.size(); ++i)
    dialMarks_[i]->setColor(static_cast<double>(i) < share * kDialMarks - 1e-9 ? kMarkLit : kMarkDim);
  dialHand_->setRotation(360.0 * share);
  const std::string shown = word(Word::Wait) + "  " + clockText(lockLeft_);
  if (shown == waitLabel_->string()) return;  // it turns once a second
  waitLabel_->setString(shown);
  fitWidth(*waitLabel_, kCard.size.width - 2 * kTextMargin);
}

void GrownupsGate::tellLock() {
  if (lockListener_) lockListener_(failedRounds_, lockLeft_);
}

// The second failed round in a row gives 60 s. The lock is set before the listener is told, so the
// listener gets the full length, and update(0) then draws the clock.
void GrownupsGate::failRound() {
  ++failedRounds_;
  lockLength_ = lockLeft_ = lockSecondsAfter(failedRounds_);
  showLock(true);
  trace_.emit("gate", {{"call", "lock"}, {"for", what_}, {"seconds", lockLength_}, {"round", failedRounds_}});
  tellLock();
  update(0);
}

// update() calls this on every unlocked frame once the hour is past; the early return keeps the
// trace and the listener to one report.
void GrownupsGate::forgetRounds() {
  const bool any = failedRounds_ > 0 || wrongInARow_ > 0;
  failedRounds_ = wrongInARow_ = 0;
  if (!any) return;
  trace_.emit("gate", {{"call", "forget"}, {"for", what_}});
  tellLock();
}

// The step's length is worked out first because it bounds the time left: 2 rounds with 500 s left
// are cut to 60 s, and 0 rounds can hold no lock. The closing update(0) forgets the rounds at once
// if no lock is left and the last try was an hour or more ago.
void GrownupsGate::restoreLock(int failedRounds, double lockLeft, double sinceTry) {
  failedRounds_ = std::max(0, failedRounds);
  lockLength_ = failedRounds_ > 0 ? lockSecondsAfter(failedRounds_) : 0;
  lockLeft_ = std::clamp(lockLeft, 0.0, lockLength_);
  sinceTry_ = std::max(0.0, sinceTry);
  wrongInARow_ = 0;
  if (isLocked() && open_) showLock(true);
  update(0);
}

void GrownupsGate::close(Outcome outcome) {
  // In the order of Outcome, which indexes it.
  static constexpr const char* kNames[] = {"pass", "cancel", "timeout"};
  open_ = false;
  root_->setVisible(false);
  trace_.emit("gate", {{"call", kNames[static_cast<int>(outcome)]}, {"for", what_}});
  // The callback is taken out and the gate fully closed before it runs, so it may call open()
  // again without its new request being overwritten. On a cancel or timeout it is dropped unrun.
  std::function<void()> run = std::move(onPass_);
  onPass_ = nullptr;
  if (outcome == Outcome::Pass && run) run();
}

// For 7 x 8, a 5 shows "= 5?" and waits; a following 6 passes, while a following 7 counts as
// wrong. The digits are compared as text, so there is no correcting the first one.
void GrownupsGate::typed(int digit) {
  entry_ += static_cast<char>('0' + digit);
  const std::string answer = std::to_string(sum_.answer());
  if (entry_.size() < answer.size()) {
    sumLabel_->setString(shownSum(sum_) + " = " + entry_ + "?");
    return;
  }
  // A complete answer, right or wrong, is what counts as a try; a single digit does not put off
  // the forgetting.
  sinceTry_ = 0;
  if (entry_ == answer) {
    const bool hadFailed = failedRounds_ > 0;
    wrongInARow_ = failedRounds_ = 0;
    // Told before close() runs the callback, so the cleared rounds are reported even if that
    // callback ends the program.
    if (hadFailed) tellLock();
    close(Outcome::Pass);
    return;
  }
  ++wrongInARow_;
  entry_.clear();
  trace_.emit("gate", {{"call", "wrong"}, {"for", what_}, {"tries", wrongInARow_}});
  notQuiteLeft_ = kNotQuiteSeconds;
  notQuite_->setVisible(true);
  guardWord_->setVisible(false);
  if (wrongInARow_ >= kWrongsToLock)
    failRound();
  else
    ask();
}

// Gives -1 for a gap, for a point off the pad and for the whole pad while locked, which is what
// stops answers during a lock.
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
      // Sliding off the key lifts it and sliding back presses it again; sliding onto another key
      // presses neither.
      if (touching_) press(keyAt(p) == pressed_ ? pressed_ : -1);
      break;
    case eng::TouchPhase::Ended:
      if (!touching_) break;  // began before the gate opened
      // Cleared before typed() or close(), since either may run a callback that opens the gate
      // anew.
      touching_ = false;
      press(-1);
      // Without the check for pressed_ >= 0, a touch that began and ended off the keys would match
      // as -1 and be typed as a digit.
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

// Closing waits for the release. Were the press to close the gate, the host would hand the release
// that follows to the game.
void GrownupsGate::backKey(bool pressed) {
  if (open_ && !pressed) close(Outcome::Cancel);
}

void GrownupsGate::update(double dt) {
  sinceTry_ += dt;
  // The time is taken off inside the condition, and the tolerance absorbs the rounding left by
  // many small frames.
  if (notQuiteLeft_ > 0 && (notQuiteLeft_ -= dt) <= 1e-9) {
    notQuiteLeft_ = 0;
    notQuite_->setVisible(false);
    guardWord_->setVisible(true);
  }
  if (isLocked()) {
    // The lock runs down whether the card is up or not.
    lockLeft_ = std::max(0.0, lockLeft_ - dt);
    if (lockLeft_ <= 1e-9) {
      lockLeft_ = 0;
      // Cleared when the lock ends, so the next product again allows one wrong answer before the
      // round fails.
      wrongInARow_ = 0;
      trace_.emit("gate", {{"call", "unlock"}, {"for", what_}});
      if (open_) ask();
      // The frame's time was spent on the lock. Charging it to the new product as well would let
      // one long step, say 25 s, time the card out as soon as it appeared.
      dt = 0;
    } else {
      if (open_) showClock();
      // Leaving here keeps the answer clock still while locked, so a locked card does not time
      // out, and puts off the forgetting until the lock is over.
      return;
    }
  }
  if (sinceTry_ >= kForgetSeconds - 1e-9) forgetRounds();
  if (!open_) return;
  elapsed_ += dt;
  if (elapsed_ >= kAnswerSeconds - 1e-9) {
    close(Outcome::Timeout);
    return;
  }
  // The bar shrinks with the time left: after 5 of the 20 seconds it is 375 of 500 points wide.
  timeBar_->setContentSize({kTimeBar.size.width * (1.0 - elapsed_ / kAnswerSeconds), kTimeBar.size.height});
}

}  // namespace host
