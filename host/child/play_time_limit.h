// SPDX-License-Identifier: GPL-3.0-or-later
// PlayTimeLimit: a grown-up's limit on how long a child plays in one go (10, 20 or 30 minutes),
// kept by the frames the game runs, so time in the background does not count.
// - Playing: the frames are counted; kWarnSeconds before the limit a soft chime plays
//   (kChime, on the effects channel) and the host shows a small moon in a corner (warned(),
//   `play_time` "warn"), so nobody is taken by surprise; at the limit (`play_time` "limit") play winds down: the
//   child finishes the step in hand. The game goes to sleep once it has been at rest for
//   kSettleSeconds in a row (gameAtRest(), and no touch held), or after kMostWindingSeconds
//   whatever it is doing.
// - Asleep (`play_time` "sleep"): the game gets no input; the host dims the screen to its
//   sleeping picture and the music plays softly (kSoftVolume of its volume) and fades out over
//   the last kFadeSeconds of kSleepSeconds, a step each kFadeStepSeconds, to silence (`play_time`
//   "wait").
// - Waiting: until goOn() (a grown-up passed the gate): the music comes back at its volume and
//   a new period of the same length starts (`play_time` "go_on").
// A limit of 0 minutes is none: nothing is counted or traced.
// setMinutes() changes the limit while the game runs (the grown-ups' page): a new period of the
// new length starts counting at once (`play_time` "start"; "off" for none), whatever the old
// one was doing; a game asleep wakes with its music back.
// The period so far can be kept across runs: setKeeper() hears framesPlayed() every
// kKeepSeconds of play and whenever a period starts or reaches its limit, and resume() puts a
// kept count back (a count at the limit winds down and sleeps again, with no second chime).
#pragma once

#include <functional>

#include "engine/scene/director.h"

namespace host {

// The game has nothing under way that a child would see cut short: no scene change or fade,
// input switched on, and every touch listener of the running scene's layers on (the activities
// switch theirs off while a step's animation plays, tools flying back, praise and stars).
bool gameAtRest(eng::Director& director);

class PlayTimeLimit {
 public:
  static constexpr double kSettleSeconds = 1.0;
  static constexpr double kMostWindingSeconds = 30.0;
  static constexpr double kSleepSeconds = 10.0;
  static constexpr double kSoftVolume = 0.3;
  static constexpr double kFadeSeconds = 4.0, kFadeStepSeconds = 0.25;
  static constexpr double kWarnSeconds = 60.0;
  static constexpr const char* kChime = "rest_chime.mp3";
  static constexpr double kKeepSeconds = 15.0;

  enum class State { Off, Playing, Winding, Asleep, Waiting };

  PlayTimeLimit(eng::Director& director, int minutes);

  // After each frame the game ran; `touchHeld`: the game has a touch down.
  void afterFrame(bool touchHeld);
  // A grown-up lets play go on (only while asleep or waiting).
  void goOn();
  void setMinutes(int minutes);
  // For tests (the runner's --play-time-frames): every period from now on lasts `frames` frames,
  // whatever its minutes, so that a script reaches the limit without playing minutes of frames;
  // the warning comes as far into it as into the real period. Winding down and sleeping keep
  // their seconds.
  void shortenPeriods(long frames);
  // Hears the frames of the period played so far, to keep them (none: not kept).
  void setKeeper(std::function<void(long framesPlayed)> keeper) { keeper_ = std::move(keeper); }
  // Goes on with a period of which `frames` were played in an earlier run (while Playing
  // only); at or past the limit, the next frame reaches it.
  void resume(long frames);

  State state() const { return state_; }
  // The game gets no input: it sleeps or waits for a grown-up.
  bool sleeping() const { return state_ == State::Asleep || state_ == State::Waiting; }
  // The last minute of play has been announced, and the game is not asleep yet.
  bool warned() const { return warned_ && !sleeping(); }
  long framesPlayed() const { return played_; }

 private:
  void fallAsleep();
  void emit(const char* call);
  void keep() {
    if (keeper_) keeper_(played_);
  }

  eng::Director& director_;
  long limit_ = 0;        // frames of one period; 0: no limit
  long warnAt_ = 0;       // the frame of the period's warning
  long shortPeriod_ = 0;  // frames of every period (shortenPeriods); 0: the minutes'
  State state_ = State::Off;
  long played_ = 0;  // frames of this period
  long rest_ = 0;    // frames at rest in a row while winding down
  long phase_ = 0;   // frames in the current winding or sleeping state
  double musicVolume_ = 1;
  bool warned_ = false;  // this period's last minute was announced
  std::function<void(long)> keeper_;
};

}  // namespace host
