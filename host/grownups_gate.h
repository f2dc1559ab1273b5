// SPDX-License-Identifier: GPL-3.0-or-later
// GrownupsGate: what stands between a small child and everything that leaves the game (a web
// page, the rating prompt, sharing a picture outside the game, quitting).
//
// Contract:
// - open(what, onPass) shows "Ask a grown-up" and a small sum (a + b, each 2 to 9) with three
//   numbers to tap, the right one among two near misses in a shuffled order; every opening
//   draws a new sum. Tapping the right number closes the gate and then runs `onPass`; a wrong
//   number, a tap outside the card, the back key, or 10 s without an answer close it and
//   nothing happens. A request while the gate is open is dropped (the first one stands).
// - While open it takes every touch and key (the host hands it input before the game); a
//   touch that began before it opened is not its to finish. It never touches the game's
//   state: it draws with its own generator (seeded by the host, so a replay with the same seed
//   asks the same sums) and keeps time by the frames given to update().
// - Each opening and its outcome are traced: `gate` with `call` "open" (`for`, `sum`,
//   `choices`) then "pass", "wrong", "cancel" or "timeout".
// - root() is the picture: drawn by the host above the running scene, in design points.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/base/rect.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/node.h"

namespace eng {
class Label;
}

namespace host {

class RoundedBox;

class GrownupsGate {
 public:
  static constexpr double kTimeout = 10.0;  // seconds an opening waits for an answer

  struct Sum {
    int a = 0, b = 0;
    std::array<int, 3> choices{};  // left to right; exactly one is a + b
    int answer() const { return a + b; }
    int answerIndex() const;
  };

  GrownupsGate(eng::Trace& trace, uint64_t seed);
  ~GrownupsGate();
  GrownupsGate(const GrownupsGate&) = delete;
  GrownupsGate& operator=(const GrownupsGate&) = delete;

  // `what` names the request in the trace ("popup1", "open_url", ...).
  void open(const std::string& what, std::function<void()> onPass);
  bool isOpen() const { return open_; }

  // Input while open (ignored when closed).
  void touch(eng::TouchPhase phase, eng::Vec2 point);
  void backKey(bool pressed);
  // Advances the gate's clock by one frame's `dt`.
  void update(double dt);

  const Sum& sum() const { return sum_; }
  double secondsLeft() const { return open_ ? kTimeout - elapsed_ : 0; }
  // The button of choice `i` (0..2) and the card, in design points.
  static eng::Rect choiceBox(int i);
  static eng::Rect cardBox();

  eng::Node& root() { return *root_; }

 private:
  enum class Outcome { Pass, Wrong, Cancel, Timeout };
  Sum drawSum();
  void build();
  void close(Outcome outcome);
  int choiceAt(eng::Vec2 point) const;
  void press(int choice);

  eng::Trace& trace_;
  std::mt19937_64 random_;
  std::unique_ptr<eng::Node> root_;
  eng::Label* sumLabel_ = nullptr;
  std::array<RoundedBox*, 3> buttons_{};
  std::array<eng::Label*, 3> numbers_{};
  RoundedBox* timeBar_ = nullptr;
  RoundedBox* card_ = nullptr;

  bool open_ = false;
  Sum sum_;
  std::string what_;
  std::function<void()> onPass_;
  double elapsed_ = 0;
  bool touching_ = false;     // a touch began while open
  int pressed_ = -1;          // the choice that touch began on, or -1
  bool beganOutside_ = false; // that touch began outside the card
};

}  // namespace host
