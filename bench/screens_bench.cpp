// SPDX-License-Identifier: GPL-3.0-or-later
// Each screen at its busiest moment, reached by a runner script in bench/moments/:
//   update/<screen>  the engine's step of one frame, headless (no drawing), on the thread's
//                    CPU clock;
//   engine/<screen>  the engine's own work of drawing one damage-tracked frame (the scene
//                    visited into the draw list, the damage and its merge, the compositor's
//                    choices, down to the calls it makes), with the backend swallowing those
//                    calls (CaptureRenderer::setSwallowing), on the thread's CPU clock;
//   screen/<screen>  the ways of drawing the moment (kFamilies), a frame of each in turn, so
//                    that load on the machine falls on all of them alike. Each family's
//                    figures are reported as "<family>.<counter>" and filed by the summary as
//                    the family's own, "<family>/<screen>":
//     frame   the step and the drawing of one frame at 768 × 1024 with the accelerated
//             renderer on the offscreen video driver, waited for until it is drawn;
//     damage  the same frames drawn damage-tracked (only what changed, over the frame
//             before), with damaged_screens and covered_screens: the pixels redrawn and
//             covered by draw calls a frame (medians, in screens); and the changed-pixel
//             floor, shaded_per_changed: the pixels shaded for each pixel redrawn, the median
//             over the frames that redraw any (1 would be every changed pixel shaded once);
//     raw     the draw list of the moment, recorded once from our renderer and replayed
//             through bare SDL calls (bench/raw_sdl.h): the floor under frame.
//   Each reports median_ms, p99_ms, shaded_screens: the pixels shaded a frame (the
//   renderer's count, the same on every machine) in screens of 768 × 1024, the median frame's
//   (a damage-tracked frame that draws its static layer afresh is one of the few dear ones),
//   and cleared_screens: the pixels cleared to black before drawing, the median frame's.
//   damage_per_frame is the damage family's p99 over the frame family's, both interleaved.
// A moment lasts a few seconds of play, so a world steps at most kWindow frames from it and is
// then built again; building it is not timed. Each script names what must be true at its end
// (the running scene and the state of a few named nodes): a benchmark whose script no longer
// reaches its moment fails instead of measuring something else.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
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

constexpr int kWindow = 120;  // frames stepped from one moment before it is built again
constexpr int kWindows = 3;   // moments built per benchmark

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
      {"checkup", "checkup_view", {{"ultra_monitor", "x", 598}}},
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

void engineBench(benchmark::State& state, const Moment& m) {
  std::unique_ptr<GameWorld> world;
  int left = 0;
  std::vector<double> samples;
  std::string error;
  for (auto _ : state) {
    if (left == 0) {
      world.reset();
      if (!(world = reach(m, GameWorld::Mode::Drawing, error))) {
        state.SkipWithError(error.c_str());
        break;
      }
      world->draw();  // the pictures uploaded and made, as in the damage family
      world->capture()->setSwallowing(true);
      world->director().draw(768, 1024, true);  // the first kept frame without pixels, whole
      left = kWindow;
    }
    world->step();
    const double t0 = host::threadCpuSeconds();
    world->director().draw(768, 1024, true);
    const double t1 = host::threadCpuSeconds();
    state.SetIterationTime(t1 - t0);
    samples.push_back((t1 - t0) * 1e6);
    --left;
  }
  state.counters["median_us"] = percentile(samples, 50);
  state.counters["p99_us"] = percentile(samples, 99);
}

constexpr double kScreenPixels = 768.0 * 1024;

// One way of drawing a moment, a frame at a time.
class Drawing {
 public:
  virtual ~Drawing() = default;
  // Gets the next frame ready, untimed; false, with `error` set, when it cannot.
  virtual bool prepare(std::string& error) = 0;
  // Draws one frame and waits until it is drawn.
  virtual void frame() = 0;
  // The pixels the last frame shaded, and those it cleared.
  virtual double shadedPixels() const = 0;
  virtual double clearedPixels() const = 0;
  virtual std::string backend() const = 0;
  // Figures of its own of the last frame, by name (reported as their medians).
  virtual void figures(std::map<std::string, std::vector<double>>& out) const {}
};

// The game itself: a step and a drawing a frame, the moment reached again every kWindow frames;
// `tracked`: only what changed is drawn, over the frame before.
class GameDrawing : public Drawing {
 public:
  GameDrawing(const Moment& m, bool tracked) : moment_(m), tracked_(tracked) {}
  bool prepare(std::string& error) override {
    if (left_ > 0) return true;
    world_.reset();
    if (!(world_ = reach(moment_, GameWorld::Mode::Drawing, error))) return false;
    world_->director().setDamageTracking(tracked_);
    world_->draw();  // the first drawing uploads the moment's pictures
    world_->draw();
    left_ = kWindow;
    return true;
  }
  void frame() override {
    world_->step();
    world_->draw();
    --left_;
  }
  double shadedPixels() const override { return world_ ? world_->sdl().stats().shadedPixels : 0; }
  double clearedPixels() const override { return world_ ? world_->sdl().stats().clearedPixels : 0; }
  std::string backend() const override { return world_ ? world_->sdl().name() : ""; }
  void figures(std::map<std::string, std::vector<double>>& out) const override {
    if (!tracked_ || !world_) return;
    const eng::Director& d = world_->director();
    int64_t area = 0;
    for (const eng::PixelRect& r : d.lastDamage()) area += r.area();
    out["damaged_screens"].push_back(static_cast<double>(area) / kScreenPixels);
    out["covered_screens"].push_back(static_cast<double>(d.lastCoveredPixels()) / kScreenPixels);
    if (area > 0) out["shaded_per_changed"].push_back(shadedPixels() / static_cast<double>(area));
  }

 private:
  const Moment& moment_;
  const bool tracked_;
  std::unique_ptr<GameWorld> world_;
  int left_ = 0;
};

// The moment's draw list replayed through bare SDL.
class RawDrawing : public Drawing {
 public:
  bool load(const Moment& m, std::string& error) {
    std::unique_ptr<GameWorld> world = reach(m, GameWorld::Mode::Drawing, error);
    if (!world) return false;
    CaptureRenderer& capture = *world->capture();
    capture.setRecording(true);
    world->director().draw(768, 1024, true);
    shaded_ = capture.stats().shadedPixels;
    capture.setRecording(false);
    if (!raw_.ok()) {
      error = raw_.error();
      return false;
    }
    raw_.load(capture.recorded(), [&](const eng::Texture* t) { return capture.pixelsOf(t); });
    raw_.drawFrame();
    raw_.drawFrame();
    return true;
  }
  bool prepare(std::string&) override { return true; }
  void frame() override { raw_.drawFrame(); }
  double shadedPixels() const override { return shaded_; }
  double clearedPixels() const override { return raw_.clearsFrame() ? kScreenPixels : 0; }
  std::string backend() const override { return raw_.driver(); }

 private:
  RawSdl raw_;
  double shaded_ = 0;
};

// The families of the comparison, one row each; a family makes its drawing of a moment (null,
// with `error` set, when it cannot). Another way of drawing is one more row, and the summary
// shows it beside these as "<family>/<screen>".
struct Family {
  const char* name;
  std::unique_ptr<Drawing> (*make)(const Moment& m, std::string& error);
};

const Family kFamilies[] = {
    {"frame",
     [](const Moment& m, std::string&) -> std::unique_ptr<Drawing> { return std::make_unique<GameDrawing>(m, false); }},
    {"damage",
     [](const Moment& m, std::string&) -> std::unique_ptr<Drawing> { return std::make_unique<GameDrawing>(m, true); }},
    {"raw",
     [](const Moment& m, std::string& error) -> std::unique_ptr<Drawing> {
       auto raw = std::make_unique<RawDrawing>();
       if (!raw->load(m, error)) return nullptr;
       return raw;
     }},
};

void screenBench(benchmark::State& state, const Moment& m) {
  struct Row {
    const Family* family;
    std::unique_ptr<Drawing> drawing;
    std::vector<double> ms;
    std::vector<double> shaded;
    std::vector<double> cleared;
    std::map<std::string, std::vector<double>> figures;
  };
  std::vector<Row> rows;
  std::string error;
  for (const Family& f : kFamilies) {
    std::unique_ptr<Drawing> d = f.make(m, error);
    if (!d) {
      state.SkipWithError((std::string(f.name) + ": " + error).c_str());
      return;
    }
    rows.push_back({&f, std::move(d), {}, {}, {}, {}});
  }
  size_t turn = 0;
  for (auto _ : state) {
    double total = 0;
    // Each frame starts with the next family in turn, so that none always follows another.
    for (size_t k = 0; k < rows.size(); ++k) {
      Row& row = rows[(turn + k) % rows.size()];
      if (!row.drawing->prepare(error)) {
        state.SkipWithError((std::string(row.family->name) + ": " + error).c_str());
        return;
      }
      auto t0 = Clock::now();
      row.drawing->frame();
      auto t1 = Clock::now();
      total += seconds(t0, t1);
      row.ms.push_back(seconds(t0, t1) * 1e3);
      row.shaded.push_back(row.drawing->shadedPixels() / kScreenPixels);
      row.cleared.push_back(row.drawing->clearedPixels() / kScreenPixels);
      row.drawing->figures(row.figures);
    }
    ++turn;
    state.SetIterationTime(total);
  }
  std::string label;
  for (Row& row : rows) {
    const std::string f = row.family->name;
    state.counters[f + ".median_ms"] = percentile(row.ms, 50);
    state.counters[f + ".p99_ms"] = percentile(row.ms, 99);
    state.counters[f + ".shaded_screens"] = percentile(row.shaded, 50);
    state.counters[f + ".cleared_screens"] = percentile(row.cleared, 50);
    for (auto& [name, samples] : row.figures) state.counters[f + "." + name] = percentile(samples, 50);
    label += (label.empty() ? "" : " ") + f + ":" + row.drawing->backend();
  }
  const auto p99 = [&](const std::string& family) {
    for (const Row& row : rows)
      if (row.family->name == family) return percentile(row.ms, 99);
    return 0.0;
  };
  if (p99("frame") > 0) state.counters["damage_per_frame"] = p99("damage") / p99("frame");
  state.SetLabel(label);
}

}  // namespace

void registerScreenBenchmarks() {
  for (const Moment& m : moments()) {
    const std::string screen = m.screen;
    benchmark::RegisterBenchmark(("update/" + screen).c_str(), [m](benchmark::State& s) { updateBench(s, m); })
        ->UseManualTime()
        ->Iterations(kWindow * kWindows)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("engine/" + screen).c_str(), [m](benchmark::State& s) { engineBench(s, m); })
        ->UseManualTime()
        ->Iterations(kWindow * kWindows)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("screen/" + screen).c_str(), [m](benchmark::State& s) { screenBench(s, m); })
        ->UseManualTime()
        ->Iterations(kWindow * kWindows)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
