// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/child_input.h"

namespace host {

ChildInput::ChildInput(eng::Director& director, bool assisted, int playTimeMinutes, Queue queue)
    : director_(director), queue_(std::move(queue)), limit_(director, playTimeMinutes) {
  setAssisted(assisted);
}

void ChildInput::setAssisted(bool on) {
  if (on == assisted()) return;
  endGameTouch("setting");
  if (on)
    pointer_.emplace(director_.trace(), [this](eng::TouchPhase phase, eng::Vec2 p) { toGame(phase, p); });
  else
    pointer_.reset();
}

void ChildInput::touch(eng::TouchPhase phase, eng::Vec2 point) {
  if (limit_.sleeping()) return;
  if (pointer_)
    pointer_->touch(phase, point);
  else
    toGame(phase, point);
}

void ChildInput::toGame(eng::TouchPhase phase, eng::Vec2 point) {
  if (phase == eng::TouchPhase::Began) gameTouchDown_ = true;
  if (!gameTouchDown_) return;  // the end of a touch already ended for the game
  if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) gameTouchDown_ = false;
  gameTouchAt_ = point;
  queue_(phase, point);
}

void ChildInput::afterFrame() {
  if (pointer_) pointer_->afterFrame(eng::Director::kFrameInterval, director_.events().touchClaimed());
  const bool wasSleeping = limit_.sleeping();
  limit_.afterFrame(gameTouchDown_);
  if (limit_.sleeping() && !wasSleeping) endGameTouch("sleep");
}

void ChildInput::endGameTouch(const std::string& why) {
  if (pointer_) pointer_->release(why);
  if (!gameTouchDown_) return;
  gameTouchDown_ = false;
  queue_(eng::TouchPhase::Ended, gameTouchAt_);
}

}  // namespace host
