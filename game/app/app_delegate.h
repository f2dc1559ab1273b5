// SPDX-License-Identifier: GPL-3.0-or-later
// AppDelegate: the one application object of the process. The host creates it through the
// native-init hook, then asks it for the drawing-surface attributes, runs its launch sequence
// once and calls its background / foreground handlers as the app leaves and returns.
//
// - Launch, in this order: the plug-ins (rating, then ads), `heightY` from the device frame
//   (the height in pixels the picture is shown at in it, which is the frame's own height but
//   on a frame taller than 3:4), first-run seeding of the persisted keys ("isFirst", then the
//   keys of activities 1..4), `islevelOpen` from the store, the title screen as the first
//   scene, the looping music and the sound mix (game_audio.h: the music at 0.2 unless a
//   grown-up set it, silent while the mute is on). The view, its design resolution (768 × 1024,
//   its proportions kept in the frame) and the 1/60 s frame step belong to the host and the
//   director, which provide them before launch.
// - Background / foreground: the host stops and restarts the frame loop; the game leaves the
//   audio alone, so both handlers have nothing more to do.
// - resetProgress(): what a grown-up's "reset progress" does: the completion keys go back to
//   their first-run values in one write, and `islevelOpen` with them.
#pragma once

#include <memory>

namespace eng {
class Director;
class Store;
}

namespace game {

class HostServices;

class AppDelegate {
 public:
  static constexpr const char* kViewName = "Quillabee";
  static constexpr const char* kMusic = "Background_BG.mp3";

  // The native-init hook: logs, creates the application object and makes it current, destroying
  // any made by an earlier call.
  static AppDelegate& nativeInit(HostServices& host);
  // The current application object (null before the native-init hook).
  static AppDelegate* current();

  explicit AppDelegate(HostServices& host) : host_(host) {}

  // Runs the launch sequence on `director` (which is current); true when done.
  bool applicationDidFinishLaunching(eng::Director& director);
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

 private:
  HostServices& host_;
};

void resetProgress(eng::Store& store);

}  // namespace game
