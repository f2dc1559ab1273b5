// SPDX-License-Identifier: GPL-3.0-or-later
// PagePlayer: a runner script (docs/harness.md) played on the page through the browser's own
// input path, for tests and benchmarks in a real browser.
//
// - Each touch of the script becomes a TouchEvent dispatched on the canvas, and `key back` an
//   Escape keydown and keyup on the window, just before the step that the headless runner
//   would deliver it to (host/scripts/replay.h): SDL and the window take them from there as they take
//   a finger's, and the play is frame-exact however slow the page or its driver is.
// - `dump` writes its node lines to the trace, `banner` reaches the host as in a replay.
//   `shot`, `background` and `foreground` are the headless runner's alone: a script with
//   them is refused whole, as is one with a line that cannot be parsed.
// - Scripts come from the page (Module.quillPlay, web/pre.js) and start at the frame they
//   arrive; one arriving while another plays is refused. Module.quillPlayer says how it went:
//   {playing, played, error}.
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/director.h"
#include "host/services/host_services_desktop.h"
#include "host/scripts/replay.h"

namespace web {

class PagePlayer {
 public:
  // Before step `frame`: takes a script the page has handed over, then dispatches what is due.
  void beforeStep(long frame, eng::Director& director, host::DesktopHostServices& services);

 private:
  void start(const std::string& text, long frame);
  void report() const;

  host::Timeline timeline_;
  long start_ = 0;
  size_t next_ = 0;
  bool playing_ = false;
  int played_ = 0;
  std::string error_;
};

}  // namespace web
