// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/child_input.h"

namespace host {

namespace {
// Touches take one of three ways: a switch press, the assisted pointer, or straight on. The
// pointer, the switch access and direct touches all meet in toGame(), which passes them to the
// queue and keeps gameTouchDown_ and the last point. endGameTouch() relies on that state to close
// a touch from any source, so nothing should queue a Began around toGame().
bool switchMode(InputMode m) { return m == InputMode::OneSwitch || m == InputMode::TwoSwitches; }
}  // namespace

ChildInput::ChildInput(eng::Director& director, bool assisted, int playTimeMinutes, Queue queue)
    : director_(director), queue_(std::move(queue)), limit_(director, playTimeMinutes) {
  setAssisted(assisted);
}

void ChildInput::setAssisted(bool on) {
  if (on == assisted()) return;
  // Must come before the reset below: a held touch has to be released while its pointer still
  // exists.
  endGameTouch("setting");
  if (on)
    pointer_.emplace(director_.trace(), [this](eng::TouchPhase phase, eng::Vec2 p) { toGame(phase, p); });
  else
    pointer_.reset();
}

void ChildInput::setInput(InputMode mode) {
  if (mode == input()) return;
  endGameTouch("setting");
  if (mode == InputMode::Touch) {
    access_.reset();
    return;
  }
  if (!access_) access_.emplace(director_, mode, [this](eng::TouchPhase phase, eng::Vec2 p) { toGame(phase, p); });
  access_->setMode(mode);
  // A newly made access_ has not seen a pace set earlier during touch play.
  access_->setPace(pace_);
}

void ChildInput::setSwitchPlay(std::optional<InputMode> mode, std::optional<int> scanSeconds,
                               std::optional<SwitchSource> source) {
  setScanPace(scanSeconds ? *scanSeconds : SwitchAccess::kDefaultPace);
  setSwitchSource(source.value_or(SwitchSource::KeyOrTap));
  setInput(mode.value_or(InputMode::Touch));
}

void ChildInput::setScanPace(double seconds) {
  pace_ = seconds;
  if (access_) access_->setPace(seconds);
}

void ChildInput::accessKey(AccessKey k) {
  if (limit_.sleeping() || !access_) return;
  const bool fromKeyboard = k != AccessKey::Switch && k != AccessKey::SwitchMove && k != AccessKey::SwitchPress;
  if (fromKeyboard && switchMode(input()) && source_ == SwitchSource::Tap) return;
  access_->key(k);
}

void ChildInput::touch(eng::TouchPhase phase, eng::Vec2 point) {
  if (limit_.sleeping()) return;
  // With the source set to Key, touches in a switch mode fall through and play as ordinary ones.
  if (access_ && switchMode(input()) && source_ != SwitchSource::Key) {
    if (phase == eng::TouchPhase::Began) access_->key(AccessKey::Switch);
    return;
  }
  if (pointer_)
    pointer_->touch(phase, point);
  else
    toGame(phase, point);
}

void ChildInput::toGame(eng::TouchPhase phase, eng::Vec2 point) {
  if (phase == eng::TouchPhase::Began) gameTouchDown_ = true;
  // Example: Began, endGameTouch(), then the finger's late Moved and Ended; both are dropped here.
  if (!gameTouchDown_) return;  // the end of a touch already ended for the game
  if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) gameTouchDown_ = false;
  gameTouchAt_ = point;
  queue_(phase, point);
}

void ChildInput::afterFrame() {
  if (pointer_) pointer_->afterFrame(eng::Director::kFrameInterval, director_.events().touchClaimed());
  if (access_) access_->afterFrame(director_.events().touchClaimed());
  const bool wasSleeping = limit_.sleeping();
  // Runs after the pointer and access_, so a let-go in this frame already counts.
  limit_.afterFrame(gameTouchDown_);
  if (limit_.sleeping() && !wasSleeping) endGameTouch("sleep");
}

void ChildInput::endGameTouch(const std::string& why) {
  // An end delivered through toGame() clears gameTouchDown_, so the check below prevents a second
  // Ended.
  if (pointer_) pointer_->release(why);
  if (access_) access_->release(why);
  if (!gameTouchDown_) return;
  gameTouchDown_ = false;
  queue_(eng::TouchPhase::Ended, gameTouchAt_);
}

}  // namespace host
