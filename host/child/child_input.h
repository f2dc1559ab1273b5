// SPDX-License-Identifier: GPL-3.0-or-later
// ChildInput: the way of the player's touches to the game, the same in the window and in the
// headless runner (which hand it the touches the gate does not take):
// - through the assisted pointer when it is on (host/child/assisted_pointer.h), else as they come;
// - not at all while the play-time limit has the game asleep (host/child/play_time_limit.h);
// - the game's touch is followed, so that when something takes over (the grown-ups gate
//   opening, the game falling asleep) endGameTouch() gives the game that touch's end at its
//   last point and nothing is left held (a dragged tool goes back).
// afterFrame() runs after each frame the game ran: the assisted pointer's clock, the play
// time's, and the touch ended when the game has just fallen asleep.
// - With keyboard or switch play, keys and switches move a focus and press (switch_access.h);
//   in the switch modes a touch, when the switch source takes taps, is a press of the switch
//   and reaches nothing else.
// A grown-up may switch the assisted pointer on or off while the game runs (setAssisted():
// the game's touch, held or not, ends first) and change the play time (PlayTimeLimit::
// setMinutes()).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/director.h"
#include "host/child/assisted_pointer.h"
#include "host/child/play_time_limit.h"
#include "host/child/switch_access.h"

namespace host {

class ChildInput {
 public:
  // `queue` hands a touch to the game (the director's queue, and whatever watches it).
  using Queue = std::function<void(eng::TouchPhase, eng::Vec2)>;
  ChildInput(eng::Director& director, bool assisted, int playTimeMinutes, Queue queue);

  void touch(eng::TouchPhase phase, eng::Vec2 point);
  void afterFrame();
  // Ends the game's touch, if it has one (`why` for the assisted pointer's trace).
  void endGameTouch(const std::string& why);
  void setAssisted(bool on);
  // Keyboard and switch play (host/child/switch_access.h); the game's touch ends first.
  void setInput(InputMode mode);
  void setScanPace(double seconds);
  void setSwitchSource(SwitchSource source) { source_ = source; }
  // All three at once, as the options give them (none: touch, the default pace, key or tap).
  void setSwitchPlay(std::optional<InputMode> mode, std::optional<int> scanSeconds, std::optional<SwitchSource> source);
  // A key or switch; in the switch modes a key counts only when the source takes keys.
  void accessKey(AccessKey k);
  InputMode input() const { return access_ ? access_->mode() : InputMode::Touch; }
  // The focus ring's box and whether a tool is held; none in touch play.
  std::optional<eng::Rect> focusRing() const { return access_ ? access_->ring() : std::nullopt; }
  bool focusHolding() const { return access_ && access_->holding(); }
  // The host's cards (the gate, the page) cover the game: the one-switch scan waits.
  void setCovered(bool covered) {
    if (access_) access_->setPaused(covered);
  }

  bool assisted() const { return pointer_.has_value(); }
  PlayTimeLimit& playTime() { return limit_; }

 private:
  void toGame(eng::TouchPhase phase, eng::Vec2 point);

  eng::Director& director_;
  Queue queue_;
  std::optional<AssistedPointer> pointer_;
  std::optional<SwitchAccess> access_;
  SwitchSource source_ = SwitchSource::KeyOrTap;
  double pace_ = SwitchAccess::kDefaultPace;
  PlayTimeLimit limit_;
  bool gameTouchDown_ = false;  // the game has seen a touch begin and not yet end
  eng::Vec2 gameTouchAt_;
};

}  // namespace host
