// SPDX-License-Identifier: GPL-3.0-or-later
// quill_probe: the parts of the benchmarks that need a process of their own.
//
//   quill_probe startup ASSETS DATA_DIR [WxH]
//     The window program's start with the window left out (SDL's window refuses the offscreen
//     video driver, and a benchmark needs no display): the accelerated renderer on a hidden
//     window of the offscreen driver, SDL_mixer sound, the store and fonts, the game's launch,
//     and the title screen's first frame drawn and waited for; then "drawn" on standard output
//     and exit. The parent times it from before
//     it starts the process, so loading and linking the program count, and the texture cache
//     is cold as at any start. WxH is the frame (default 768x1024; 1536x2048 loads the 2× set).
//   quill_probe peak PROGRAM ARGS...
//     Runs PROGRAM and prints "peak <kB>", its peak resident size, and exits with its status.
//     A small process of its own does the measuring: a child started from a big one (by
//     vfork or posix_spawn) would be charged the big one's peak.
//   quill_probe round-trips N1 N2 [WxH]
//     Headless, as `quillabee --headless` runs: round trips title → selection → each activity
//     → selection → title; prints "rss N <kB>" after N1 and after N2 of them (malloc's free
//     pages handed back first), and "peak <kB>". WxH as for startup.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/game_world.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"
#include "game/app/game_entry.h"
#include "game/app/globals.h"
#include "host/engine_services.h"
#include "host/services/host_services_headless.h"

namespace {

// "WxH" → the frame; 768 × 1024 when absent or not of that form.
eng::Size frameOf(const char* text) {
  int w = 0, h = 0;
  if (text && std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) return {double(w), double(h)};
  return {768, 1024};
}

int startup(const std::string& assets, const std::string& dataDir, eng::Size frame) {
  auto renderer = eng::sdl::createOffscreenRenderer(eng::currentDirectorErrors(),
                                                    eng::sdl::OffscreenBackend::Accelerated);
  if (!renderer->start()) {
    std::cerr << "quill_probe: " << renderer->lastError() << "\n";
    return 2;
  }
  eng::Director director(*renderer);
  director.makeCurrent();
  director.trace().setSink([](const std::string& line) {
    if (line.find("\"ev\":\"error\"") != std::string::npos) std::cerr << line << "\n";
  });
  director.textures().setAssetDir(assets);
  const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
  director.setFrameSize(frame);
  host::EngineServices engine(director, assets, dataDir, /*headless=*/false);
  host::HeadlessHostServices services(director, dataDir, 0);
  game::launch(director, services);
  director.step();
  director.draw(w, h, true);
  renderer->finish();
  std::fputs(("drawn " + renderer->name() + "\n").c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Plays `script` and checks the scene it ends on; false with a message on standard error.
bool playTo(bench::GameWorld& world, const std::string& script, const std::string& scene) {
  std::string error;
  if (!world.play(script, &error)) {
    std::cerr << "quill_probe: " << error << "\n";
    return false;
  }
  if (world.sceneName() != scene) {
    std::cerr << "quill_probe: expected " << scene << ", the game shows \"" << world.sceneName() << "\"\n";
    return false;
  }
  return true;
}

// The selection screen's arrows and icon, and the scene each activity opens.
constexpr const char* kNext = "tap 723 512\nwait 1\n";
constexpr const char* kPrev = "tap 45 512\nwait 1\n";
constexpr const char* kActivityScenes[] = {"", "food_view", "checkup_view", "bath_view", "sleeping_baby"};

bool roundTrip(bench::GameWorld& world) {
  if (!playTo(world, "wait 4.2\ntap 366 192\nwait 2.5\n", "Level_Screen")) return false;
  for (int activity = 1; activity <= game::kActivityCount; ++activity) {
    std::string page;
    for (int at = game::isWhichLevel; at < activity; ++at) page += kNext;
    for (int at = game::isWhichLevel; at > activity; --at) page += kPrev;
    if (!playTo(world, page + "tap 384 550\nwait 3\n", kActivityScenes[activity])) return false;
    if (!playTo(world, "key back\nwait 2.5\n", "Level_Screen")) return false;
  }
  return playTo(world, "wait 2\ntap 51 965\nwait 1.5\n", "main_screen");
}

int roundTrips(long first, long second, eng::Size frame) {
  bench::GameWorld world(bench::GameWorld::Mode::Headless, 7, frame);
  for (long i = 1; i <= second; ++i) {
    if (!roundTrip(world)) {
      std::cerr << "quill_probe: round trip " << i << " went wrong\n";
      return 1;
    }
    if (i == first || i == second) {
      // The allocator's free pages handed back first: the figure is then what the program
      // holds, not what malloc keeps cached in its per-thread arenas (which moves by several
      // MB from one sample to the next with pictures decoded on worker threads).
      malloc_trim(0);
      std::printf("rss %ld %ld\n", i, residentKb());
    }
  }
  if (!world.errors().empty()) {
    std::cerr << "quill_probe: " << world.errors().front() << "\n";
    return 1;
  }
  std::printf("peak %ld\n", peakKb());
  return 0;
}

int peak(char** argv) {
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 1;
  std::printf("peak %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup" && (argc == 4 || argc == 5))
    return startup(argv[2], argv[3], frameOf(argc == 5 ? argv[4] : nullptr));
  if (mode == "peak" && argc >= 3) return peak(argv + 2);
  if (mode == "round-trips" && (argc == 4 || argc == 5))
    return roundTrips(std::atol(argv[2]), std::atol(argv[3]), frameOf(argc == 5 ? argv[4] : nullptr));
  std::cerr << "usage: quill_probe startup ASSETS DATA_DIR [WxH] | peak PROGRAM ARGS... | round-trips N1 N2 [WxH]\n";
  return 2;
}
