// SPDX-License-Identifier: GPL-3.0-or-later
// GrownupsGate: what stands between a small child and everything that leaves the game (a web
// page, the rating prompt, sharing a picture outside the game, quitting) and the grown-ups'
// settings page.
//
// Contract:
// - open(what, onPass) shows a card with a picture and a word of what it guards (quit, web
//   page, share, settings: guardOf(what)), a product of two numbers from 4 to 9 (always two
//   digits) and a pad of the ten digits. The answer is tapped digit by digit; the second digit
//   decides. Right: the gate closes, then runs `onPass`. Wrong: a new product (the second try);
//   a second wrong answer in a row, whether on this card or an earlier one, locks the gate
//   for kLockSeconds: the card shows a calm clock and a bar running down, and takes no answer.
//   The lock lasts whether the card stays up or not; a card open when it ends asks a new
//   product. A tap outside the card, the back key, or kAnswerSeconds without an answer close
//   the gate and nothing happens. A request while the gate is open is dropped (the first one
//   stands). Random tapping on the pad passes a try one time in a hundred.
// - While open it takes every touch and key (the host hands it input before the game); a
//   touch that began before it opened is not its to finish. It never touches the game's state:
//   it draws with an eng::Random of its own (seeded by the host, so a replay with the same seed
//   asks the same products, in the window, headless and in the browser alike) and keeps time
//   by the frames given to update().
// - Each opening and its outcome are traced: `gate` with `call` "open" (`for`, `sum` ("7 x 8")
//   or `locked` true), then "pass", "wrong" (`tries` wrong in a row), "lock" (`seconds`),
//   "unlock", "cancel" or "timeout".
// - root() is the picture: drawn by the host above the running scene, in design points. Its
//   words are in the chosen language when it opens (built anew after a change of language),
//   each shrunk to fit the card.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
  static constexpr double kAnswerSeconds = 20.0;  // an opening waits this long for an answer
  static constexpr double kLockSeconds = 30.0;    // after two wrong answers in a row
  static constexpr int kWrongsToLock = 2;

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

  eng::Trace& trace_;
  eng::Random random_;
  std::unique_ptr<eng::Node> root_;
  std::string builtIn_;  // the language of root_'s words
  std::array<eng::Node*, kGuardCount> guardIcons_{};  // one a Guard
  eng::Label* guardWord_ = nullptr;
  eng::Label* sumLabel_ = nullptr;
  eng::Node* pad_ = nullptr;
  std::array<RoundedBox*, 10> keys_{};
  eng::Node* wait_ = nullptr;
  RoundedBox* timeBar_ = nullptr;

  bool open_ = false;
  Sum sum_;
  std::string entry_;
  std::string what_;
  std::function<void()> onPass_;
  double elapsed_ = 0;
  int wrongInARow_ = 0;
  double lockLeft_ = 0;
  bool touching_ = false;     // a touch began while open
  int pressed_ = -1;          // the key that touch began on, or -1
  bool beganOutside_ = false; // that touch began outside the card
};

}  // namespace host
