// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/desktop_session.h"

#include "engine/audio/audio_engine.h"

namespace host {

// Routes window events, or a recorded script's inputs in their place, to the grown-ups' gate, the
// sleep screen or the game, and runs the fixed frames. Live and scripted input meet in touch() and
// backKey(), where the gate comes first, then play-time sleep, then the game. step() advances
// everything by one frame, and frames_, the count of frames done, is the clock for both recording
// and replay. The callback given to child_ captures this, so the session must stay at the address
// where it was built.
DesktopSession::DesktopSession(Setup setup)
    : s_(std::move(setup)),
      child_(s_.director, s_.assistedPointer, s_.playTimeMinutes,
             [this](eng::TouchPhase phase, eng::Vec2 p) { s_.director.queueTouch(phase, p); }) {}

void DesktopSession::handle(const eng::sdl::WindowEvent& e) {
  if (replaying()) return;  // the script drives the game
  using T = eng::sdl::WindowEvent::Type;
  switch (e.type) {
    case T::TouchBegan: touch(eng::TouchPhase::Began, e.point); break;
    case T::TouchMoved: touch(eng::TouchPhase::Moved, e.point); break;
    case T::TouchEnded: touch(eng::TouchPhase::Ended, e.point); break;
    case T::Hover:
      // With no button held there is no Began before these moves; they are passed on for assisted
      // play alone.
      if (child_.assisted()) touch(eng::TouchPhase::Moved, e.point);
      break;
    case T::BackKey: backKey(e.pressed); break;
    default: break;
  }
}

void DesktopSession::touch(eng::TouchPhase phase, eng::Vec2 p) {
  if (s_.recorder && !replaying()) s_.recorder->touch(frames_, phase, p);
  // The choice is made at Began and kept until the finger lifts. If the gate closes mid-touch, say
  // on a timeout, the rest still goes to the gate, and the game gets no Ended without a Began.
  if (phase == eng::TouchPhase::Began) gateTouch_ = s_.overlay.gate().isOpen();
  // Worked out before the flag is cleared below, so that the closing Ended still follows its
  // touch.
  const bool toGate = gateTouch_ || s_.overlay.gate().isOpen();
  if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) gateTouch_ = false;
  if (toGate) {
    s_.overlay.gate().touch(phase, p);
  } else if (child_.playTime().sleeping()) {
    sleepingTouch(phase);
  } else {
    child_.touch(phase, p);
  }
}

void DesktopSession::sleepingTouch(eng::TouchPhase phase) {
  // Opening on Ended means the tap that asks for the gate is already over and cannot press a key
  // on it.
  if (phase != eng::TouchPhase::Ended || child_.playTime().state() != PlayTimeLimit::State::Waiting) return;
  s_.overlay.gate().open("play_time", [this] { child_.playTime().goOn(); });
}

void DesktopSession::showSleep() {
  using S = SleepScreen::Show;
  const PlayTimeLimit::State state = child_.playTime().state();
  s_.overlay.sleep().show(state == PlayTimeLimit::State::Asleep    ? S::Asleep
                          : state == PlayTimeLimit::State::Waiting ? S::Waiting
                                                                   : S::Hidden);
}

void DesktopSession::backKey(bool pressed) {
  // One record, at the release, stands for the whole key stroke; runReplay() plays it back as a
  // press and a release.
  if (s_.recorder && !replaying() && !pressed) s_.recorder->backKey(frames_);
  if (s_.overlay.gate().isOpen()) {
    s_.overlay.gate().backKey(pressed);
    return;
  }
  if (child_.playTime().sleeping()) {
    if (!pressed && child_.playTime().state() == PlayTimeLimit::State::Waiting) s_.services.requestQuit();
    return;
  }
  s_.director.queueKey(eng::kKeyBack, pressed);
}

void DesktopSession::background() {
  if (inBackground_) return;
  inBackground_ = true;
  if (s_.recorder && !replaying()) s_.recorder->background(frames_);
  if (s_.game.enterBackground) s_.game.enterBackground();
  // Off the screen nothing is heard, as a phone's system would have it.
  if (eng::AudioEngine* audio = s_.director.audio()) audio->pauseOutput();
}

void DesktopSession::foreground() {
  if (!inBackground_) return;
  if (s_.recorder && !replaying()) s_.recorder->foreground(frames_);
  if (eng::AudioEngine* audio = s_.director.audio()) audio->resumeOutput();
  if (s_.game.enterForeground) s_.game.enterForeground();
  // Cleared last; background() and foreground() both ignore a repeated call by this flag.
  inBackground_ = false;
}

void DesktopSession::runReplay() {
  using K = TimedInput::Kind;
  const Timeline& t = *s_.replay;
  // Inputs stamped with frame n are applied after n steps and before the next, the same moment at
  // which the recorder stamped them. Several may share a frame and keep their order.
  for (; nextInput_ < t.inputs.size() && t.inputs[nextInput_].frame <= frames_; ++nextInput_) {
    const TimedInput& in = t.inputs[nextInput_];
    switch (in.kind) {
      case K::Touch: touch(in.phase, in.point); break;
      case K::BackKey:
        backKey(true);
        backKey(false);
        break;
      case K::Background: background(); break;
      case K::Foreground: foreground(); break;
      case K::Banner: s_.services.bannerReceived(in.bannerHeight); break;
      case K::BannerNone: s_.services.bannerWithdrawn(); break;
      case K::Dump:
        for (const eng::Json& line : s_.director.dumpNamed(in.names)) s_.director.trace().emit("node", line);
        break;
      case K::Shot:
        if (s_.shot) s_.shot(in.file);
        break;
      case K::Quit:
        replayDone_ = true;
        return;
    }
  }
  // Both must hold: with frames at 600 and a last input at 700, the replay runs on until that
  // input is applied.
  if (frames_ >= t.frames && nextInput_ >= t.inputs.size()) replayDone_ = true;
}

void DesktopSession::step() {
  if (finished()) return;
  if (replaying()) {
    runReplay();
    if (replayDone_) return;
  }
  s_.director.step();
  ++frames_;
  child_.afterFrame();
  s_.overlay.update(eng::Director::kFrameInterval);
  // A finger still down in the game when the gate opens would be left hanging, since touch() now
  // sends its Ended to the gate.
  if (s_.overlay.gate().isOpen()) child_.endGameTouch("gate");
  showSleep();
}

}  // namespace host
