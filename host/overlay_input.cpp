// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/overlay_input.h"

#include "engine/scene/scene.h"

namespace host {

namespace {
// Sends touches and the back key either to the overlay or to the director's queue, asking
// takesInput() as events arrive, so one finger can change sides midway. overlayTouch_ keeps a
// touch that began on the overlay out of the game, and gameTouchDown_ remembers one that still
// owes the game an end.
constexpr const char* kTitleLayer = "main_screen";
}

bool OverlayInput::titleShowing() const {
  const eng::Scene* scene = director_.runningScene();
  return scene && scene->childByName(kTitleLayer);
}

void OverlayInput::touch(eng::TouchPhase phase, eng::Vec2 p) {
  if (phase == eng::TouchPhase::Began) overlayTouch_ = overlay_.takesInput();
  if (overlayTouch_ || overlay_.takesInput()) {
    overlay_.touch(phase, p);
    return;
  }
  if (phase == eng::TouchPhase::Began) gameTouchDown_ = true;
  if (!gameTouchDown_) return;  // the end of a touch already ended for the game
  if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) gameTouchDown_ = false;
  gameTouchAt_ = p;
  overlay_.watchTitleTouch(phase, p, titleShowing());
  director_.queueTouch(phase, p);
}

void OverlayInput::backKey(bool pressed) {
  if (overlay_.takesInput()) {
    overlay_.backKey(pressed);
    return;
  }
  director_.queueKey(eng::kKeyBack, pressed);
}

void OverlayInput::afterFrame() {
  overlay_.update(eng::Director::kFrameInterval);
  endGameTouchUnderOverlay();
}

void OverlayInput::endGameTouchUnderOverlay() {
  // Clearing the flag queues this end only once; if the overlay closes before the finger lifts,
  // touch() drops the rest.
  if (!gameTouchDown_ || !overlay_.takesInput()) return;
  gameTouchDown_ = false;
  director_.queueTouch(eng::TouchPhase::Ended, gameTouchAt_);
}

}  // namespace host
