// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups gate: only the right product passes, wrong answers lock it, mashing rarely gets
// through.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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
