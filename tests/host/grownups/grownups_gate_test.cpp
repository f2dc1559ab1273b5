// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups gate: only the right product passes, wrong answers lock it, mashing rarely gets
// through.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/widgets/label.h"
#include "host/grownups/grownups_gate.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

using namespace host::test;
using eng::TouchPhase;
namespace fs = std::filesystem;

void tapOn(GrownupsGate& gate, eng::Vec2 p) {
  gate.touch(TouchPhase::Began, p);
  gate.touch(TouchPhase::Ended, p);
}

// Taps `number` digit by digit on the gate's pad.
void typeOn(GrownupsGate& gate, int number) {
  for (char digit : std::to_string(number)) tapOn(gate, centre(GrownupsGate::keyBox(digit - '0')));
}

std::vector<std::string> gateCalls(const Stage& stage) {
  std::vector<std::string> calls;
  for (const eng::Json& j : stage.gateLines()) calls.push_back(j["call"]);
  return calls;
}

TEST(GrownupsGate, OnlyTheRightProductLetsTheRequestThrough) {
  Stage stage;
  GrownupsGate gate(stage.director.trace(), 11);
  int passed = 0;
  for (int round = 0; round < 2; ++round) {
    gate.open("popup1", [&] { ++passed; });
    ASSERT_TRUE(gate.isOpen());
    const GrownupsGate::Sum s = gate.sum();
    EXPECT_TRUE(s.a >= 4 && s.a <= 9 && s.b >= 4 && s.b <= 9) << s.a << " x " << s.b;
    switch (round) {
      case 0: gate.backKey(true), gate.backKey(false); break;  // the back key
      case 1: tapOn(gate, {20, 20}); break;                    // outside the card
    }
    EXPECT_FALSE(gate.isOpen()) << round;
  }
  EXPECT_EQ(passed, 0);

  // A touch that slides off a key types nothing; a tap on the card between keys neither.
  gate.open("popup1", [&] { ++passed; });
  const eng::Vec2 five = centre(GrownupsGate::keyBox(5));
  gate.touch(TouchPhase::Began, five);
  gate.touch(TouchPhase::Moved, {five.x + 200, five.y});
  gate.touch(TouchPhase::Ended, {five.x + 200, five.y});
  tapOn(gate, {GrownupsGate::cardBox().midX(), GrownupsGate::cardBox().maxY() - 10});
  EXPECT_EQ(gate.entry(), "");
  EXPECT_TRUE(gate.isOpen());
  // One digit is not an answer; a second request while open is dropped; the right product
  // runs the first one, once.
  const int answer = gate.sum().answer();
  tapOn(gate, centre(GrownupsGate::keyBox(answer / 10)));
  EXPECT_EQ(gate.entry(), std::to_string(answer / 10));
  int second = 0;
  gate.open("open_url", [&] { ++second; });
  tapOn(gate, centre(GrownupsGate::keyBox(answer % 10)));
  EXPECT_FALSE(gate.isOpen());
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(gateCalls(stage), (std::vector<std::string>{"open", "cancel", "open", "cancel", "open", "pass"}));

  // The card says what it guards.
  using G = GrownupsGate::Guard;
  const std::pair<const char*, G> guards[] = {{"popup1", G::Quit},        {"quit", G::Quit},
                                              {"open_url", G::WebPage},   {"rate", G::WebPage},
                                              {"ShareImageAndroidJNI", G::Share}, {"settings", G::Settings}};
  for (const auto& [what, guard] : guards) EXPECT_EQ(GrownupsGate::guardOf(what), guard) << what;
}

TEST(GrownupsGate, TwoWrongAnswersInARowLockItForThirtySeconds) {
  Stage stage;
  GrownupsGate gate(stage.director.trace(), 5);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) gate.update(eng::Director::kFrameInterval);
  };
  bool passed = false;
  gate.open("settings", [&] { passed = true; });
  const GrownupsGate::Sum first = gate.sum();
  typeOn(gate, first.answer() + 1);  // a wrong answer: a second try at once, on a new product
  ASSERT_TRUE(gate.isOpen());
  EXPECT_FALSE(gate.isLocked());
  EXPECT_FALSE(gate.sum().a == first.a && gate.sum().b == first.b);
  EXPECT_EQ(gate.entry(), "");
  gate.backKey(false);  // closing does not forget the wrong answer
  gate.open("settings", [&] { passed = true; });
  typeOn(gate, gate.sum().answer() + 1);
  ASSERT_TRUE(gate.isLocked());
  EXPECT_TRUE(gate.isOpen()) << "the calm wait card stays up";

  // Locked: the pad takes nothing, and reopening shows the wait, until 30 s have gone.
  const int answer = gate.sum().answer();
  frames(60);
  typeOn(gate, answer);
  EXPECT_FALSE(passed);
  EXPECT_EQ(gate.entry(), "");
  tapOn(gate, {20, 20});
  EXPECT_FALSE(gate.isOpen());
  frames(60 * 27);
  gate.open("settings", [&] { passed = true; });
  EXPECT_TRUE(gate.isLocked());
  typeOn(gate, gate.sum().answer());
  EXPECT_FALSE(passed);
  frames(30 * 60 - 60 - 27 * 60 - 1);
  EXPECT_TRUE(gate.isLocked());
  frames(1);
  ASSERT_FALSE(gate.isLocked());
  ASSERT_TRUE(gate.isOpen()) << "the card open when the lock ends asks a new product";
  typeOn(gate, gate.sum().answer());
  EXPECT_TRUE(passed);
  const eng::Json locked = stage.gateLines().at(7);
  EXPECT_EQ(locked["call"], "open");
  EXPECT_EQ(locked["locked"], true);
  EXPECT_EQ(gateCalls(stage), (std::vector<std::string>{"open", "wrong", "cancel", "open", "wrong", "lock", "cancel",
                                                        "open", "unlock", "pass"}));

  // 20 s without an answer close it.
  gate.open("rate", nullptr);
  frames(20 * 60 - 1);
  EXPECT_TRUE(gate.isOpen());
  frames(1);
  EXPECT_FALSE(gate.isOpen());
  EXPECT_EQ(gateCalls(stage).back(), "timeout");

  // The same seed asks the same products: a replay meets the gate it recorded.
  GrownupsGate a(stage.director.trace(), 99), b(stage.director.trace(), 99);
  a.open("x", nullptr);
  b.open("x", nullptr);
  EXPECT_EQ(a.sum().a * 10 + a.sum().b, b.sum().a * 10 + b.sum().b);
}

// The text of every label under `node` that shows.
std::vector<std::string> shownWords(eng::Node& node) {
  std::vector<std::string> out;
  if (!node.isVisible()) return out;
  if (auto* label = dynamic_cast<eng::Label*>(&node)) out.push_back(label->string());
  for (eng::Node* child : node.children())
    for (std::string& w : shownWords(*child)) out.push_back(std::move(w));
  return out;
}

bool shows(GrownupsGate& gate, const std::string& text) {
  const std::vector<std::string> words = shownWords(gate.root());
  return std::find(words.begin(), words.end(), text) != words.end();
}

// Two wrong answers on an open card: a failed round.
void failRound(GrownupsGate& gate) {
  gate.open("settings", nullptr);
  for (int i = 0; i < GrownupsGate::kWrongsToLock; ++i) typeOn(gate, gate.sum().answer() + 1);
}

TEST(GrownupsGate, EachFailedRoundLocksLongerUntilAPassOrAnHourWithoutATry) {
  Stage stage;
  GrownupsGate gate(stage.director.trace(), 8);
  std::vector<std::pair<int, double>> told;
  gate.setLockListener([&](int rounds, double left) { told.emplace_back(rounds, left); });
  auto waitOut = [&] {
    gate.update(gate.lockLeft());
    gate.backKey(false);
  };
  // Round after round, with the lock waited out each time: 30 s, 1, 2, 5, then 15 minutes.
  const double steps[] = {30, 60, 120, 300, 900, 900, 900};
  for (double step : steps) {
    failRound(gate);
    ASSERT_TRUE(gate.isLocked());
    EXPECT_DOUBLE_EQ(gate.lockLeft(), step);
    gate.update(step - 0.5);
    EXPECT_TRUE(gate.isLocked()) << step;
    waitOut();
  }
  const std::vector<eng::Json> locks = [&] {
    std::vector<eng::Json> out;
    for (const eng::Json& j : stage.gateLines())
      if (j["call"] == "lock") out.push_back(j);
    return out;
  }();
  ASSERT_EQ(locks.size(), std::size(steps));
  for (size_t i = 0; i < locks.size(); ++i) {
    EXPECT_EQ(locks[i]["seconds"].get<double>(), steps[i]);
    EXPECT_EQ(locks[i]["round"], static_cast<int>(i) + 1);
  }
  EXPECT_EQ(told.size(), std::size(steps));
  EXPECT_EQ(told.back(), (std::pair<int, double>{7, 900}));

  // A pass starts again from 30 s.
  gate.open("settings", nullptr);
  typeOn(gate, gate.sum().answer());
  EXPECT_EQ(gate.failedRounds(), 0);
  EXPECT_EQ(told.back(), (std::pair<int, double>{0, 0}));
  failRound(gate);
  EXPECT_DOUBLE_EQ(gate.lockLeft(), 30);
  waitOut();

  // So does an hour without a try (counted from the last answer, the lock's time included),
  // and it forgets a single wrong answer too; a try within the hour keeps the count.
  failRound(gate);
  waitOut();
  gate.update(GrownupsGate::kForgetSeconds - 60 - 1);
  gate.open("settings", nullptr);
  typeOn(gate, gate.sum().answer() + 1);  // a try: the hour starts again
  gate.backKey(false);
  gate.update(GrownupsGate::kForgetSeconds - 1);
  EXPECT_EQ(gate.failedRounds(), 2);
  gate.update(1);
  EXPECT_EQ(gate.failedRounds(), 0);
  EXPECT_EQ(stage.gateLines().back()["call"], "forget");
  EXPECT_EQ(told.back(), (std::pair<int, double>{0, 0}));
  failRound(gate);
  EXPECT_DOUBLE_EQ(gate.lockLeft(), 30);
  waitOut();
  gate.open("settings", nullptr);
  typeOn(gate, gate.sum().answer() + 1);
  gate.backKey(false);
  gate.update(GrownupsGate::kForgetSeconds);
  gate.open("settings", nullptr);
  typeOn(gate, gate.sum().answer() + 1);
  EXPECT_FALSE(gate.isLocked()) << "the wrong answer before the hour was forgotten as well";
}

TEST(GrownupsGate, AWrongAnswerSaysNotQuiteAndTheLockShowsTheTimeLeftOnAClock) {
  Stage stage;
  GrownupsGate gate(stage.director.trace(), 21);
  gate.open("quit", nullptr);
  EXPECT_TRUE(shows(gate, "Quit"));
  EXPECT_FALSE(gate.showsNotQuite());
  typeOn(gate, gate.sum().answer() + 1);
  EXPECT_TRUE(gate.showsNotQuite());
  EXPECT_TRUE(shows(gate, "Not quite"));
  EXPECT_FALSE(shows(gate, "Quit")) << "the sign takes the guard's word's place for a moment";
  gate.update(GrownupsGate::kNotQuiteSeconds - 0.1);
  EXPECT_TRUE(gate.showsNotQuite());
  gate.update(0.1);
  EXPECT_FALSE(shows(gate, "Not quite"));
  EXPECT_TRUE(shows(gate, "Quit"));

  // The second wrong answer locks: the sign again, and the clock counts down in minutes and
  // seconds, rounded up, over the lock of this round.
  typeOn(gate, gate.sum().answer() + 1);
  ASSERT_TRUE(gate.isLocked());
  EXPECT_TRUE(shows(gate, "Not quite"));
  const struct {
    double after;
    const char* clock;
  } clocks[] = {{0, "Wait  0:30"}, {0.5, "Wait  0:30"}, {0.5, "Wait  0:29"}, {20, "Wait  0:09"}, {8.9, "Wait  0:01"}};
  for (const auto& c : clocks) {
    gate.update(c.after);
    EXPECT_TRUE(shows(gate, c.clock)) << c.clock << " among " << ::testing::PrintToString(shownWords(gate.root()));
  }
  gate.update(1);
  EXPECT_FALSE(gate.isLocked());
  EXPECT_FALSE(shows(gate, "Wait  0:00"));
  // A longer lock reads in minutes, on the card opened later.
  gate.backKey(false);
  failRound(gate);
  gate.update(0.2);
  EXPECT_TRUE(shows(gate, "Wait  1:00"));
  gate.backKey(false);
  gate.update(40);
  gate.open("quit", nullptr);
  EXPECT_TRUE(shows(gate, "Wait  0:20"));
  EXPECT_FALSE(shows(gate, "Not quite")) << "a card opened later says nothing of the last answer";
}

TEST(GrownupsGate, ALockFromAnEarlierRunIsPutBackNeverLongerThanItsStep) {
  Stage stage;
  const struct {
    int rounds;
    double left, sinceTry;
    double lockLeft;
    int roundsAfter;
  } cases[] = {
      {3, 50, 70, 50, 3},         // 2 minutes, 70 s gone: 50 s to go
      {3, 1e6, 0, 120, 3},        // a clock set back: no more than the step
      {9, -10, 910, 0, 9},        // over, the rounds still counted
      {5, -3000, 3900, 0, 0},     // an hour since the last try: forgotten
      {0, 500, 0, 0, 0},          // no failed round: no lock
  };
  for (const auto& c : cases) {
    GrownupsGate gate(stage.director.trace(), 4);
    gate.restoreLock(c.rounds, c.left, c.sinceTry);
    EXPECT_DOUBLE_EQ(gate.lockLeft(), c.lockLeft) << c.rounds << " " << c.left;
    EXPECT_EQ(gate.failedRounds(), c.roundsAfter) << c.rounds << " " << c.left;
    gate.open("settings", nullptr);
    EXPECT_EQ(gate.isLocked(), c.lockLeft > 0);
    gate.update(c.lockLeft);
    EXPECT_FALSE(gate.isLocked());
    // The next failed round goes on from the rounds kept.
    for (int i = 0; i < GrownupsGate::kWrongsToLock; ++i) typeOn(gate, gate.sum().answer() + 1);
    EXPECT_DOUBLE_EQ(gate.lockLeft(), GrownupsGate::lockSecondsAfter(c.roundsAfter + 1));
  }
}

// A toddler at the gate: taps anywhere, mostly on the card, through the same input route as
// the runner's and the window's. Over 10,000 openings few pass, and none while it is locked.
TEST(GrownupsGate, RandomTappingRarelyPassesAndNeverThroughALock) {
  Stage stage;
  stage.director.trace().setSink(nullptr);  // ten thousand openings: the lines are not needed
  stage.director.runWithScene(eng::Scene::create());
  HostOverlay overlay(stage.director.trace(), 2024);
  ChildInput child(stage.director, false, 0,
                   [&](TouchPhase phase, eng::Vec2 p) { stage.director.queueTouch(phase, p); });
  OverlayInput input(stage.director, overlay, child);
  std::mt19937_64 random(77);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto frame = [&] {
    stage.director.step();
    input.afterFrame();
  };
  const eng::Rect card = GrownupsGate::cardBox();
  constexpr int kAttempts = 10000, kTapsAtMost = 30;
  int passes = 0, passedLocked = 0, lockedOpenings = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    overlay.openGrownupsPage();
    const bool lockedAtOpen = overlay.gate().isLocked();
    lockedOpenings += lockedAtOpen;
    for (int tap = 0; tap < kTapsAtMost && overlay.gate().isOpen(); ++tap) {
      const eng::Vec2 p = real(0, 1) < 0.9 ? eng::Vec2{real(card.minX(), card.maxX()), real(card.minY(), card.maxY())}
                                           : eng::Vec2{real(0, 768), real(0, 1024)};
      const bool locked = overlay.gate().isLocked();
      input.touch(TouchPhase::Began, p);
      frame();
      input.touch(TouchPhase::Ended, p);
      frame();
      if (overlay.page().isShown()) {
        ++passes;
        passedLocked += locked;
        overlay.page().hide();
      }
      overlay.update(real(0, 1.5));  // a pause between taps
    }
    overlay.update(real(0, 8));  // and between tries
  }
  EXPECT_LE(passes, kAttempts * 4 / 100);
  EXPECT_GT(lockedOpenings, 0) << "the toddler never met the lock";
  EXPECT_EQ(passedLocked, 0);
}

// ----------------------------------------------------------------------------- the session

}  // namespace
}  // namespace host
