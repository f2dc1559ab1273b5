// SPDX-License-Identifier: GPL-3.0-or-later
// GameWorld: the real game in-process, as the headless program runs it (the silent audio
// backend, a store in a fresh folder of its own, the headless host), stepped frame by frame by
// the benchmarks and driven by runner scripts. A drawing world draws with the accelerated
// renderer on the offscreen video driver through a CaptureRenderer; a headless one never draws,
// like `quillabee --headless`.
//
// The game's shared variables are put back to their start-of-process values first, so that
// one process can build world after world as if each were a fresh program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/capture_renderer.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"

namespace host {
class EngineServices;
class HeadlessHostServices;
}  // namespace host

namespace bench {

// The folder of the baked assets and of the benchmark scripts.
std::string assetDir();
std::string momentDir();
std::string e2eDir();
std::string programPath();
std::string probePath();
std::string peerStartupPath();

class GameWorld {
 public:
  enum class Mode { Headless, Drawing };
  // `frame`: the device frame in pixels, which picks the set of pictures loaded.
  explicit GameWorld(Mode mode, uint64_t seed = 7, eng::Size frame = {768, 1024});
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Plays a runner script (the headless runner's commands; `dump` and `shot` are skipped).
  // False, with `error` set, when it does not parse. Each of its frames is stepped by `step`
  // when one is given (a benchmark timing them), else by the director.
  bool play(const std::string& script, std::string* error, const std::function<void()>& step = {});
  void step() { director_->step(); }
  // Draws the current frame at 768 × 1024 and waits until it is on the target.
  void draw();

  eng::Director& director() { return *director_; }
  CaptureRenderer* capture() { return capture_.get(); }
  eng::sdl::SdlRenderer& sdl() { return *sdl_; }
  // The trace name of the running scene ("" for none).
  std::string sceneName() const;
  // Engine errors traced so far.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::string dataDir_;
  std::unique_ptr<eng::sdl::SdlRenderer> sdl_;
  std::unique_ptr<CaptureRenderer> capture_;
  std::unique_ptr<eng::Director> director_;
  std::unique_ptr<host::EngineServices> engine_;
  std::unique_ptr<host::HeadlessHostServices> host_;
  std::vector<std::string> errors_;
};

// Reads a whole file; "" when it cannot be read.
std::string readText(const std::string& path);

}  // namespace bench
