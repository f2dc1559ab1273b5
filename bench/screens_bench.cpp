// SPDX-License-Identifier: GPL-3.0-or-later
// Each screen at its busiest moment, reached by a runner script in bench/moments/:
//   update/<screen>  the engine's step of one frame, headless (no drawing), on the thread's
//                    CPU clock;
//   frame/<screen>   the step and the drawing of one frame at 768 × 1024 with the accelerated
//                    renderer on the offscreen video driver, waited for until it is drawn;
//   damage/<screen>  the same frames drawn damage-tracked (only what changed, over the frame
//                    before), with the pixels redrawn and covered by draw calls per frame;
//   raw/<screen>     the draw list of the moment, recorded once from our renderer and replayed
//                    through bare SDL calls (bench/raw_sdl.h).
// A moment lasts a few seconds of play, so a world steps at most kWindow frames from it and is
// then built again; building it is not timed. Each script names what must be true at its end
// (the running scene and the state of a few named nodes): a benchmark whose script no longer
// reaches its moment fails instead of measuring something else.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_world.h"
#include "bench/raw_sdl.h"
#include "bench/suites.h"
#include "bench/summary.h"
#include "host/thread_clock.h"

namespace bench {

namespace {

constexpr int kWindow = 120;        // frames stepped from one moment before it is built again
constexpr int kWindows = 3;         // moments built per benchmark
constexpr int kRawFrames = 360;

using Clock = std::chrono::steady_clock;

struct Check {
  const char* node;
  const char* field;
  eng::Json value;
};

struct Moment {
  const char* screen;
  const char* scene;  // trace name of the scene running at the moment
  std::vector<Check> checks;
};

// What each moment script must have reached (see the comments at the top of each script).
std::vector<Moment> moments() {
  return {
      {"title", "main_screen", {}},
      {"selection", "Level_Screen", {}},
      {"bath", "bath_view", {{"shower_particle", "emitting", true}}},
      {"checkup", "checkup_view", {{"ultra_monitor", "x", 738}}},
      {"feeding", "food_view", {}},
      {"juice", "juice_popup", {}},
      {"bedtime", "sleeping_baby", {{"star_particle", "emitting", true}}},
  };
}

// Plays the moment's script in a new world; null with `error` set when it does not reach it.
std::unique_ptr<GameWorld> reach(const Moment& m, GameWorld::Mode mode, std::string& error) {
  const std::string path = momentDir() + "/" + m.screen + ".script";
  const std::string script = readText(path);
  if (script.empty()) {
    error = "cannot read " + path;
    return nullptr;
  }
  auto world = std::make_unique<GameWorld>(mode);
  if (!world->play(script, &error)) {
    error = path + ": " + error;
    return nullptr;
  }
  if (world->sceneName() != m.scene) {
    error = std::string(m.screen) + ": the script ends on \"" + world->sceneName() + "\", not \"" + m.scene + "\"";
    return nullptr;
  }
  for (const Check& c : m.checks) {
    std::vector<eng::Json> lines = world->director().dumpNamed({c.node});
    if (lines.empty() || !lines.front().contains(c.field) || lines.front()[c.field] != c.value) {
      error = std::string(m.screen) + ": " + c.node + " is not " + c.field + " " + c.value.dump() + " at the moment (" +
              (lines.empty() ? std::string("missing") : lines.front().dump()) + ")";
      return nullptr;
    }
  }
  if (!world->errors().empty()) {
    error = std::string(m.screen) + ": " + world->errors().front();
    return nullptr;
  }
  return world;
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void updateBench(benchmark::State& state, const Moment& m) {
  std::unique_ptr<GameWorld> world;
  int left = 0;
  std::vector<double> samples;
  std::string error;
  for (auto _ : state) {
    if (left == 0) {
      world.reset();
      if (!(world = reach(m, GameWorld::Mode::Headless, error))) {
        state.SkipWithError(error.c_str());
        break;
      }
      left = kWindow;
    }
    // A step of a few microseconds is timed on the thread's CPU clock, so that the scheduler
    // giving the core to another process in the middle does not count.
    const double t0 = host::threadCpuSeconds();
    world->step();
    const double t1 = host::threadCpuSeconds();
    state.SetIterationTime(t1 - t0);
    samples.push_back((t1 - t0) * 1e6);
    --left;
  }
  state.counters["mean_us"] = mean(samples);
  state.counters["p99_us"] = percentile(samples, 99);
}

// `tracked`: damage-tracked frames (damage/), else whole ones (frame/).
void frameBench(benchmark::State& state, const Moment& m, bool tracked) {
  std::unique_ptr<GameWorld> world;
  int left = 0;
  std::vector<double> samples, damaged, covered;
  std::string error;
  for (auto _ : state) {
    if (left == 0) {
      world.reset();
      if (!(world = reach(m, GameWorld::Mode::Drawing, error))) {
        state.SkipWithError(error.c_str());
        break;
      }
      world->director().setDamageTracking(tracked);
      world->draw();  // the first drawing uploads the moment's pictures
      world->draw();
      left = kWindow;
    }
    auto t0 = Clock::now();
    world->step();
    world->draw();
    auto t1 = Clock::now();
    state.SetIterationTime(seconds(t0, t1));
    samples.push_back(seconds(t0, t1) * 1e3);
    const eng::Director& d = world->director();
    int64_t area = 0;
    for (const eng::PixelRect& r : d.lastDamage()) area += r.area();
    constexpr double kScreen = 768.0 * 1024.0;
    damaged.push_back(static_cast<double>(area) / kScreen);
    covered.push_back(static_cast<double>(d.lastCoveredPixels()) / kScreen);
    --left;
  }
  if (world) state.SetLabel(world->sdl().name());
  state.counters["median_ms"] = percentile(samples, 50);
  state.counters["p99_ms"] = percentile(samples, 99);
  if (tracked) {
    state.counters["damaged_screens"] = percentile(damaged, 50);
    state.counters["covered_screens"] = percentile(covered, 50);
  }
}

void rawBench(benchmark::State& state, const Moment& m) {
  std::string error;
  std::unique_ptr<GameWorld> world = reach(m, GameWorld::Mode::Drawing, error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  CaptureRenderer& capture = *world->capture();
  capture.setRecording(true);
  world->director().draw(768, 1024, true);
  capture.setRecording(false);
  RawSdl raw;
  if (!raw.ok()) {
    state.SkipWithError(raw.error().c_str());
    return;
  }
  raw.load(capture.recorded(), [&](const eng::Texture* t) { return capture.pixelsOf(t); });
  raw.drawFrame();
  raw.drawFrame();
  std::vector<double> samples;
  for (auto _ : state) {
    auto t0 = Clock::now();
    raw.drawFrame();
    auto t1 = Clock::now();
    state.SetIterationTime(seconds(t0, t1));
    samples.push_back(seconds(t0, t1) * 1e3);
  }
  state.SetLabel(raw.driver());
  state.counters["median_ms"] = percentile(samples, 50);
  state.counters["p99_ms"] = percentile(samples, 99);
  state.counters["calls"] = static_cast<double>(raw.callCount());
  size_t vertices = 0;
  for (const auto& c : capture.recorded()) vertices += c.vertices.size();
  state.counters["quads"] = static_cast<double>(vertices / 6);
  state.counters["overdraw"] = overdraw(capture.recorded());
}

}  // namespace

void registerScreenBenchmarks() {
  for (const Moment& m : moments()) {
    const std::string screen = m.screen;
    benchmark::RegisterBenchmark(("update/" + screen).c_str(), [m](benchmark::State& s) { updateBench(s, m); })
        ->UseManualTime()
        ->Iterations(kWindow * kWindows)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("frame/" + screen).c_str(), [m](benchmark::State& s) { frameBench(s, m, false); })
        ->UseManualTime()
        ->Iterations(kWindow * kWindows)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("damage/" + screen).c_str(), [m](benchmark::State& s) { frameBench(s, m, true); })
        ->UseManualTime()
        ->Iterations(kWindow * kWindows)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("raw/" + screen).c_str(), [m](benchmark::State& s) { rawBench(s, m); })
        ->UseManualTime()
        ->Iterations(kRawFrames)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
