// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/overlay_input.h"

#include "engine/scene/scene.h"

namespace host {

namespace {
// Decides who gets each touch and key: the overlay first, then the sleeping picture, and only then
// the child's route to the game. After each frame, state flows the other way: the child learns
// whether it is covered, and the overlay gets the focus ring and sleeping picture to show.
constexpr const char* kTitleLayer = "main_screen";
}

bool OverlayInput::titleShowing() const {
  const eng::Scene* scene = director_.runningScene();
  return scene && scene->childByName(kTitleLayer);
}

void OverlayInput::touch(eng::TouchPhase phase, eng::Vec2 p) {
  // Kept until the next touch begins, so when a touch closes the gate or page, its lift still goes
  // to the overlay. Otherwise that lift could reach sleepingTouch(), which takes an Ended as a tap
  // and would open the gate.
  if (phase == eng::TouchPhase::Began) overlayTouch_ = overlay_.takesInput();
  if (overlayTouch_ || overlay_.takesInput()) {
    overlay_.touch(phase, p);
    return;
  }
  if (child_.playTime().sleeping()) {
    sleepingTouch(phase);
    return;
  }
  overlay_.watchTitleTouch(phase, p, titleShowing());
  child_.touch(phase, p);
}

void OverlayInput::sleepingTouch(eng::TouchPhase phase) {
  if (phase != eng::TouchPhase::Ended || child_.playTime().state() != PlayTimeLimit::State::Waiting) return;
  overlay_.gate().open("play_time", [this] { child_.playTime().goOn(); });
}

void OverlayInput::backKey(bool pressed) {
  if (overlay_.takesInput()) {
    overlay_.backKey(pressed);
    return;
  }
  if (child_.playTime().sleeping()) {
    // Acts on the key's release only, so one press and release asks to quit once.
    if (!pressed && child_.playTime().state() == PlayTimeLimit::State::Waiting && quit_) quit_();
    return;
  }
  director_.queueKey(eng::kKeyBack, pressed);
}

void OverlayInput::accessKey(AccessKey k) {
  if (overlay_.takesInput() || child_.playTime().sleeping()) return;
  child_.accessKey(k);
}

void OverlayInput::afterFrame() {
  child_.setCovered(overlay_.takesInput());
  child_.afterFrame();
  overlay_.focusRing().show(overlay_.takesInput() ? std::nullopt : child_.focusRing(), child_.focusHolding());
  overlay_.update(eng::Director::kFrameInterval);
  // Asked again after update(), because a long press may have opened the gate in that very call.
  if (overlay_.takesInput()) child_.endGameTouch("gate");
  showSleep();
}

void OverlayInput::showSleep() {
  using S = SleepScreen::Show;
  // The state is looked at before the warning, so a warning given earlier cannot hide the sleeping
  // picture.
  const PlayTimeLimit::State state = child_.playTime().state();
  overlay_.sleep().show(state == PlayTimeLimit::State::Asleep    ? S::Asleep
                        : state == PlayTimeLimit::State::Waiting ? S::Waiting
                        : child_.playTime().warned()             ? S::Soon
                                                                 : S::Hidden);
}

}  // namespace host
