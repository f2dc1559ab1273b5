// SPDX-License-Identifier: GPL-3.0-or-later
// GrownupsGate: what stands between a small child and everything that leaves the game (a web
// page, the rating prompt, sharing a picture outside the game, quitting) and the grown-ups'
// settings page.
//
// Contract:
// - open(what, onPass) shows a card with a picture and a word of what it guards (quit, web
//   page, share, settings: guardOf(what)), a product of two numbers from 4 to 9 (always two
//   digits) and a pad of the ten digits. The answer is tapped digit by digit; the second digit
//   decides. Right: the gate closes, then runs `onPass`. Wrong: a gentle "not quite" shows for
//   kNotQuiteSeconds and a new product is asked (the second try); a second wrong answer in a
//   row, whether on this card or an earlier one, fails the round and locks the gate: the card
//   shows a calm clock face with the time left and a bar running down, and takes no answer.
//   Each failed round in a row locks longer (kLockSteps: 30 s, 1, 2, 5, then 15 minutes); a
//   pass, or kForgetSeconds without a try (an answer typed), starts again from the first.
//   The lock lasts whether the card stays up or not; a card open when it ends asks a new
//   product. A tap outside the card, the back key, or kAnswerSeconds without an answer close
//   the gate and nothing happens. A request while the gate is open is dropped (the first one
//   stands). Random tapping on the pad passes an answer one time in a hundred; mashing it
//   without end at two taps a second gets through in about 8 hours for half of the toddlers
//   (tests/host/grownups/gate_mashing_test.cpp).
// - The lock outlives the program: setLockListener() is told the failed rounds and the lock
//   left at each change, and restoreLock() puts them back at the next start (the host keeps
//   them in the settings file; a lock restored is never longer than its step).
// - While open it takes every touch and key (the host hands it input before the game); a
//   touch that began before it opened is not its to finish. It never touches the game's state:
//   it draws with an eng::Random of its own (seeded by the host, so a replay with the same seed
//   asks the same products, in the window, headless and in the browser alike) and keeps time
//   by the frames given to update().
// - Each opening and its outcome are traced: `gate` with `call` "open" (`for`, `sum` ("7 x 8")
//   or `locked` true), then "pass", "wrong" (`tries` wrong in a row), "lock" (`seconds`,
//   `round`: failed rounds in a row), "unlock", "cancel" or "timeout"; "forget" when an hour
//   without a try forgets the failed rounds.
// - root() is the picture: drawn by the host above the running scene, in design points. Its
//   words are in the chosen language when it opens (built anew after a change of language),
//   each shrunk to fit the card.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/base/rect.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/node.h"
#include "host/grownups/grownups_words.h"
#include "host/grownups/host_icons.h"

namespace eng {
class Label;
}

namespace host {

class RoundedBox;

class GrownupsGate {
 public:
  // The veil over the game behind the card (and over the margins beside the picture).
  static constexpr eng::Color3B kBackdrop{20, 12, 40};
  static constexpr uint8_t kBackdropOpacity = 170;
  static constexpr double kAnswerSeconds = 20.0;  // an opening waits this long for an answer
  static constexpr int kWrongsToLock = 2;         // wrong answers in a row that fail a round
  // The lock after the 1st, 2nd, ... failed round in a row; the last step holds from then on.
  static constexpr std::array<double, 5> kLockSteps = {30, 60, 120, 300, 900};
  static constexpr double kForgetSeconds = 3600;  // without a try: the failed rounds are forgotten
  static constexpr double kNotQuiteSeconds = 2.0;
  // The lock after `failedRounds` (>= 1) failed rounds in a row.
  static double lockSecondsAfter(int failedRounds);

  struct Sum {
    int a = 0, b = 0;
    int answer() const { return a * b; }
  };
  enum class Guard { Quit, WebPage, Share, Settings, PlayOn };
  static constexpr size_t kGuardCount = static_cast<size_t>(Guard::PlayOn) + 1;
  // What a request guards: "popup1" and "quit" quit, "open_url" and "rate" open a web page,
  // "ShareImageAndroidJNI" shares, "settings" the grown-ups' page, "play_time" more play once
  // the play time is up.
  static Guard guardOf(const std::string& what);

  GrownupsGate(eng::Trace& trace, uint64_t seed);
  ~GrownupsGate();
  GrownupsGate(const GrownupsGate&) = delete;
  GrownupsGate& operator=(const GrownupsGate&) = delete;

  // `what` names the request in the trace ("popup1", "open_url", "settings", ...).
  void open(const std::string& what, std::function<void()> onPass);
  bool isOpen() const { return open_; }
  bool isLocked() const { return lockLeft_ > 0; }
  // Seconds of the lock still to run (0 when not locked).
  double lockLeft() const { return lockLeft_; }
  int failedRounds() const { return failedRounds_; }
  // Told the failed rounds and the lock left whenever a round fails or they are forgotten.
  void setLockListener(std::function<void(int failedRounds, double lockLeft)> listener) {
    lockListener_ = std::move(listener);
  }
  // Puts back a lock kept from an earlier run: the failed rounds in a row, the lock left (cut
  // to the step of those rounds) and the seconds since the last try (an hour forgets them).
  void restoreLock(int failedRounds, double lockLeft, double sinceTry);
  // The "not quite" sign of a wrong answer shows.
  bool showsNotQuite() const { return notQuiteLeft_ > 0; }

  // Input while open (ignored when closed).
  void touch(eng::TouchPhase phase, eng::Vec2 point);
  void backKey(bool pressed);
  // Advances the gate's clock by `dt` seconds (a frame's, or more at once).
  void update(double dt);

  const Sum& sum() const { return sum_; }
  // The digits tapped so far for this product.
  const std::string& entry() const { return entry_; }
  // The pad's key of `digit` (0..9) and the card, in design points.
  static eng::Rect keyBox(int digit);
  static eng::Rect cardBox();

  eng::Node& root() { return *root_; }

 private:
  enum class Outcome { Pass, Cancel, Timeout };
  Sum drawSum();
  void build();
  void ask();  // a new product on the card
  void showLock(bool locked);
  void close(Outcome outcome);
  int keyAt(eng::Vec2 point) const;
  void press(int key);
  void typed(int digit);
  void failRound();
  void forgetRounds();
  void showClock();
  void tellLock();

  eng::Trace& trace_;
  eng::Random random_;
  std::unique_ptr<eng::Node> root_;
  std::string builtIn_;                               // the language of root_'s words
  std::array<eng::Node*, kGuardCount> guardIcons_{};  // one a Guard
  eng::Label* guardWord_ = nullptr;
  eng::Label* sumLabel_ = nullptr;
  eng::Node* pad_ = nullptr;
  std::array<RoundedBox*, 10> keys_{};
  eng::Node* wait_ = nullptr;
  std::vector<RoundedBox*> dialMarks_;  // the clock face's marks, clockwise from the top
  eng::Node* dialHand_ = nullptr;
  eng::Label* waitLabel_ = nullptr;  // "Wait 4:59"
  eng::Node* notQuite_ = nullptr;
  RoundedBox* timeBar_ = nullptr;

  bool open_ = false;
  Sum sum_;
  std::string entry_;
  std::string what_;
  std::function<void()> onPass_;
  double elapsed_ = 0;
  int wrongInARow_ = 0;
  double lockLeft_ = 0;
  double lockLength_ = 0;  // of the lock in force
  int failedRounds_ = 0;
  double sinceTry_ = 0;
  double notQuiteLeft_ = 0;
  std::function<void(int, double)> lockListener_;
  bool touching_ = false;      // a touch began while open
  int pressed_ = -1;           // the key that touch began on, or -1
  bool beganOutside_ = false;  // that touch began outside the card
};

}  // namespace host
