// SPDX-License-Identifier: GPL-3.0-or-later
// PlaySession: the game played live by a child, in the window or the web page: the session
// apart from the window (or the page) itself, so that it can be driven frame by frame in tests.
//
// - Input: touches and the back key go to the host's overlay (the grown-ups gate and page)
//   while it takes them, else to the game by way of the assisted pointer when it is on, and
//   not at all while the play time is up (host/grownups/overlay_input.h,
//   host/child/child_input.h). The pointer's hover reaches the assisted pointer only.
// - Recording: every touch, back key (on release) and trip to the background is written,
//   before the step that delivers it (host/scripts/recorder.h).
// - Replaying: a script's timeline (host/scripts/replay.h) feeds the same routes at the same
//   frames; the user's own touches and keys are ignored meanwhile; the session is finished once
//   the script has run to its end (or to a `quit`).
// - Leaving the screen (background(): the window minimised or hidden, or a script's
//   `background`) pauses every sound, the music and the effects, after the game's background
//   handler; coming back resumes them before its foreground handler (AudioEngine::pauseOutput).
// - step() runs one frame: due replay input, the game's step, the overlay's clock.
#pragma once

#include <functional>
#include <optional>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/scene/director.h"
#include "host/child/child_input.h"
#include "host/game_hooks.h"
#include "host/grownups/host_overlay.h"
#include "host/grownups/overlay_input.h"
#include "host/scripts/recorder.h"
#include "host/scripts/replay.h"
#include "host/services/host_services_desktop.h"

namespace host {

class PlaySession {
 public:
  struct Setup {
    eng::Director& director;
    const GameHooks& game;
    DesktopHostServices& services;
    HostOverlay& overlay;
    Recorder* recorder = nullptr;                  // --record
    std::optional<Timeline> replay;                // --script
    std::function<void(const std::string&)> shot;  // a replay's `shot FILE`
    bool assistedPointer = false;
    int playTimeMinutes = 0;  // 0: no limit
  };
  explicit PlaySession(Setup setup);

  // The user's touches and back key (ignored while a script replays).
  void handle(const eng::sdl::WindowEvent& e);
  // The window left or came back to the screen (the loop pauses the frames).
  void background();
  void foreground();
  // One frame.
  void step();

  bool finished() const { return s_.services.exitRequested() || replayDone_; }
  bool replaying() const { return s_.replay.has_value(); }
  long frames() const { return frames_; }
  ChildInput& childInput() { return child_; }

 private:
  void touch(eng::TouchPhase phase, eng::Vec2 p);
  void backKey(bool pressed);
  void accessKey(AccessKey k);
  void runReplay();

  Setup s_;
  ChildInput child_;
  OverlayInput input_;    // after child_, which it routes to
  long frames_ = 0;       // steps run since launch
  size_t nextInput_ = 0;  // of the replay
  bool replayDone_ = false;
  bool inBackground_ = false;
};

}  // namespace host
