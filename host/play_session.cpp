// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/play_session.h"

#include "engine/audio/audio_engine.h"

namespace host {

// Runs a game session frame by frame: live window events or a script's timeline enter the same
// private routes, pass through input_ with child_ behind it, and the touches child_ gives out are
// queued on the director. frames_, the number of steps run, is the shared clock that stamps
// recorded input and releases replayed input. Setup holds references, so the director, game hooks,
// services and overlay must outlive the session, and s_ must stay declared first because child_
// and input_ are built from it.
PlaySession::PlaySession(Setup setup)
    : s_(std::move(setup)),
      child_(s_.director, s_.assistedPointer, s_.playTimeMinutes,
             [this](eng::TouchPhase phase, eng::Vec2 p) { s_.director.queueTouch(phase, p); }),
      input_(s_.director, s_.overlay, child_, [this] { s_.services.requestQuit(); }) {}

void PlaySession::handle(const eng::sdl::WindowEvent& e) {
  if (replaying()) return;  // the script drives the game
  using T = eng::sdl::WindowEvent::Type;
  switch (e.type) {
    case T::TouchBegan: touch(eng::TouchPhase::Began, e.point); break;
    case T::TouchMoved: touch(eng::TouchPhase::Moved, e.point); break;
    case T::TouchEnded: touch(eng::TouchPhase::Ended, e.point); break;
    case T::Hover:
      if (child_.assisted()) touch(eng::TouchPhase::Moved, e.point);
      break;
    case T::BackKey: backKey(e.pressed); break;
    case T::Key: {
      using K = eng::sdl::WindowEvent::Key;
      // Indexed by the numeric value of e.key, so the order must follow WindowEvent::Key; a key
      // added there needs an entry here, or the index runs past the table.
      static constexpr AccessKey kKeys[] = {AccessKey::Right, AccessKey::Left,     AccessKey::Up,    AccessKey::Down,
                                            AccessKey::Tab,   AccessKey::ShiftTab, AccessKey::Enter, AccessKey::Space};
      // Any other key is a press of the one switch.
      if (e.key != K::Other)
        accessKey(kKeys[static_cast<int>(e.key)]);
      else if (child_.input() == InputMode::OneSwitch)
        accessKey(AccessKey::Switch);
      break;
    }
    default: break;
  }
}

void PlaySession::touch(eng::TouchPhase phase, eng::Vec2 p) {
  // Stamped with the steps already run: a touch arriving after 10 steps gets 10, and runReplay()
  // delivers an entry of frame 10 before the 11th step.
  if (s_.recorder && !replaying()) s_.recorder->touch(frames_, phase, p);
  input_.touch(phase, p);
}

void PlaySession::accessKey(AccessKey k) {
  if (s_.recorder && !replaying()) s_.recorder->accessKey(frames_, k);
  input_.accessKey(k);
}

void PlaySession::backKey(bool pressed) {
  // The release alone stands for the whole press, which runReplay() turns back into a press and a
  // release.
  if (s_.recorder && !replaying() && !pressed) s_.recorder->backKey(frames_);
  input_.backKey(pressed);
}

void PlaySession::background() {
  // A repeated call must neither record a second trip nor run the game's handler twice.
  if (inBackground_) return;
  inBackground_ = true;
  if (s_.recorder && !replaying()) s_.recorder->background(frames_);
  if (s_.game.enterBackground) s_.game.enterBackground();
  // Off the screen nothing is heard, as a phone's system would have it.
  if (eng::AudioEngine* audio = s_.director.audio()) audio->pauseOutput();
}

void PlaySession::foreground() {
  if (!inBackground_) return;
  if (s_.recorder && !replaying()) s_.recorder->foreground(frames_);
  if (eng::AudioEngine* audio = s_.director.audio()) audio->resumeOutput();
  if (s_.game.enterForeground) s_.game.enterForeground();
  inBackground_ = false;
}

void PlaySession::runReplay() {
  using K = TimedInput::Kind;
  const Timeline& t = *s_.replay;
  // Stops at the first entry still in the future, so the inputs must be in frame order; several
  // due at one frame are delivered together.
  for (; nextInput_ < t.inputs.size() && t.inputs[nextInput_].frame <= frames_; ++nextInput_) {
    const TimedInput& in = t.inputs[nextInput_];
    switch (in.kind) {
      case K::Touch: touch(in.phase, in.point); break;
      case K::BackKey:
        backKey(true);
        backKey(false);
        break;
      case K::Access: accessKey(in.key); break;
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
      case K::Quit: replayDone_ = true; return;
    }
  }
  // With t.frames at 100, the call that finds frames_ at 100 ends the session without another
  // step, so exactly 100 run; inputs stamped later prolong it.
  if (frames_ >= t.frames && nextInput_ >= t.inputs.size()) replayDone_ = true;
}

void PlaySession::step() {
  if (finished()) return;
  if (replaying()) {
    runReplay();
    if (replayDone_) return;
  }
  s_.director.step();
  ++frames_;
  input_.afterFrame();
}

}  // namespace host
