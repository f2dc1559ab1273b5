// SPDX-License-Identifier: GPL-3.0-or-later
// Monkey: a stream of random input for the headless runner, the way a small child's hands give
// it: taps, drags of any length, long presses, rubbing back and forth, stray touches, the back
// key, and the app leaving and returning to the screen; and, about half the time, the way a
// toddler plays: bursts of quick taps, double taps, taps while a screen, a panel or a page is
// still moving (often right as a screen comes in or fades out), and letting go of a tool part
// of the way to where it was going. The runner checks the rules of host/scripts/monkey_rules.h after
// every frame it plays.
//
// - Shown, and mostly doing what it shows: in most visits to an activity it follows the hint
//   hand (host/scripts/hint_watch.h) for most of its events, as a child does who does what she
//   is shown: a tap where the hand blinks, a drag from where the hand starts to where it slides
//   (often rubbing there a while before letting go), and a wait for the hand while it has
//   shown lately; it plays on as a toddler where the hand shows nothing for a while, and leaves
//   a while after the activity is done. In the other visits a few of its events follow it.
// - Steered, not blind: most touches start on a visible named node of the running scene (the
//   game's buttons, tools and characters), the rest anywhere on the screen or just off it. On
//   the title screen it heads for the selection screen, on the selection screen it pages to the
//   activity finished least so far (of those, the one entered least) and opens it, and inside an activity it plays for a random
//   number of events (or, following the hand, until a while after it is done) before pressing
//   the back key, so every activity is entered many times.
// - Reproducible: the choices come from an eng::Random of its own seeded with `seed` (the
//   engine's generator is left to the game), so a seed gives the same run on every platform,
//   and every command it gives is also written as a runner script line, so replaying that
//   script with the same --seed and --epoch gives the same trace.
// - It counts input events (a tap, a drag, a long press... each count as one), the screens
//   entered, completions of each activity (its overlay panel pulsing its level button; every
//   activity is listed, 0 where none), `error` lines,
//   the slowest frame of engine work, and times the game stopped answering (the engine's input
//   switch off for kStuckSeconds in a row).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/vec2.h"
#include "host/scripts/hint_watch.h"
#include "host/scripts/script.h"

namespace eng {
class Director;
class Node;
}  // namespace eng

namespace host {

class Monkey {
 public:
  static constexpr double kStuckSeconds = 10;

  // `script`, when given, receives the replay script line by line.
  Monkey(eng::Director& director, long events, uint64_t seed, std::ostream* script);

  // The next command to run, or nullopt once the events are spent.
  std::optional<Command> next();
  // Every trace line the game writes, as JSON text.
  void observe(const std::string& traceLine);
  // After each frame: it took `cpuSeconds` of the game thread's own work (its engine work:
  // neither the time it was kept off the core by other programs nor the rasterizer's and the
  // picture decoder's threads count) and `wallSeconds` by the clock on the wall; the monkey
  // also looks at the hint hand.
  void frameTook(double cpuSeconds, double wallSeconds);

  struct Totals {
    long events = 0;
    long frames = 0;
    std::map<std::string, long> entered;      // scene name -> times entered
    std::map<std::string, long> completions;  // activity scene -> completions seen, every activity
    long errors = 0;
    std::vector<std::string> errorTexts;  // the first few
    double slowestFrame = 0;              // seconds of engine work
    double slowestWall = 0;               // seconds by the wall clock
    double slowestAt = 0;                 // game time it ended
    std::string slowestIn;                // the scene it ran in
    long framesOver50ms = 0;
    // Input switched off for longer than any screen needs: the game no longer answers a child.
    long stuck = 0;
    std::vector<std::string> stuckAt;  // "t <seconds> in <scene>", the first few
  };
  const Totals& totals() const { return totals_; }
  // The totals as a few readable lines.
  std::string summary() const;
  // The activities finished fewer than `times` times, as "name=count" words; empty when none.
  std::string fewerCompletionsThan(long times) const;

  // The game is played with keys or switches: some random events are bursts of presses
  // (host/scripts/monkey_keys.h). Off, no number is drawn for them.
  void playWithKeys(bool on) { keys_ = on; }

  // The script line of a command (what parseScript reads back as the same command).
  static std::string formatCommand(const Command& c);

 private:
  enum class Screen { Title, Selection, Activity, Other };
  struct Target {
    eng::Vec2 centre;
    double halfW = 0, halfH = 0;
    std::string name;
  };

  void emit(Command c);
  void plan();  // fills pending_ with the commands of the next event
  void planActivity();
  bool planHintFollowed();
  void planSelection();
  void planTitle();
  void planRandomEvent();
  void planMidMotion(const std::vector<Target>& all, eng::Vec2 from);
  void checkCompletion();

  std::vector<Target> targets() const;
  const Target* findTarget(const std::vector<Target>& all, const std::string& name) const;
  eng::Vec2 anyPoint();
  eng::Vec2 pointOn(const Target& t);
  eng::Vec2 startPoint(const std::vector<Target>& all);
  eng::Vec2 clampToScreen(eng::Vec2 p) const;
  eng::Vec2 aim(eng::Vec2 at) const;

  int uniform(int lo, int hi) { return random_.intInRange(lo, hi); }
  double real(double lo, double hi) { return random_.realInRange(lo, hi); }
  bool chance(double p) { return random_.chance(p); }

  eng::Director& director_;
  long budget_;
  eng::Random random_;
  std::ostream* script_;
  std::vector<Command> pending_;
  size_t pendingAt_ = 0;
  Totals totals_;

  std::string scene_;  // name of the scene last requested
  Screen screen_ = Screen::Other;
  long eventsOnScreen_ = 0;
  long stayFor_ = 0;   // events to play in this activity before leaving
  long stayDone_ = 0;  // following the hand: events to play on once the activity is done
  int wantedActivity_ = 0;
  int shownIcon_ = 0;                     // the selection icon seen shown last
  std::map<int, std::string> iconScene_;  // selection icon -> the activity it opened
  long dispatchOffFrames_ = 0;
  double pulseSince_ = -1;  // game time the level button started pulsing
  bool completedHere_ = false;
  long completedAfter_ = 0;  // events on the screen when it completed
  bool following_ = false;   // this visit to an activity follows the hint hand
  HintWatch hints_;
  bool freshScene_ = false;  // no event planned yet on the screen last entered
  bool keys_ = false;        // playWithKeys
};

}  // namespace host
