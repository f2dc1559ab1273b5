// SPDX-License-Identifier: GPL-3.0-or-later
// Entering each scene from the one before it, as a child does: entry/<scene> plays a lead-in
// (untimed) up to the tap or the wait that changes the scene, then times every frame of the
// entry, from that tap until kSettle seconds into the new scene (a fade's two halves and the
// scene's first second), over kEntries entries each in a world of its own:
//   longest_ms, median_us, frames_over   the engine's step, headless, on the thread's CPU clock
//                 (as the monkey's "slowest frame" is): the longest of any entry (the target:
//                 at most Targets::kEntryFrameMs), the median (the steady state beside it), and
//                 the frames over the target per entry;
//   drawn.longest_ms, drawn.median_ms    the step and the drawing of each frame at 768 × 1024
//                 with the accelerated renderer on the offscreen video driver, waited for until
//                 drawn, on the wall clock (the pictures' uploads fall here); the scene before is
//                 drawn twice first, untimed. Filed by the summary as "drawn/<scene>".
// Each entry names the scene it must reach: one whose script no longer gets there fails
// instead of measuring something else.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_world.h"
#include "bench/suites.h"
#include "bench/summary.h"
#include "host/thread_clock.h"

namespace bench {

namespace {

constexpr int kEntries = 5;
constexpr const char* kSettle = "wait 2.5\n";

// The title screen's play button, then the selection screen's arrow (one tap an activity on)
// and its icon.
constexpr const char* kToSelection = "wait 4.2\ntap 366 192\nwait 2.5\n";
constexpr const char* kNextActivity = "tap 723 512\nwait 1\n";
constexpr const char* kOpenActivity = "tap 384 550\n";
// In the juice scene, every step up to the cream on the glass (the recipe does not matter:
// every fruit is tried); 5 s later the feeding scene comes back.
constexpr const char* kJuiceToCream =
    "wait 1\n"
    "drag 0.5 212 667 400 380\nwait 1.5\ndrag 0.5 391 659 400 380\nwait 1.5\ndrag 0.5 551 658 400 380\nwait 1.5\n"
    "drag 0.5 225 471 400 380\nwait 1.5\ndrag 0.5 406 469 400 380\nwait 1.5\ndrag 0.5 573 463 400 380\nwait 1.5\n"
    "drag 0.5 181 220 390 400\nwait 10\ntap 392 182\nwait 4\ndrag 0.5 381 270 660 400\nwait 7.5\n"
    "drag 0.5 197 243 586 458\n";

struct Entry {
  const char* name;
  std::string leadIn;  // untimed
  std::string entry;   // timed, with kSettle after it
  const char* scene;   // trace name of the scene entered
};

std::vector<Entry> entries() {
  const std::string selection = kToSelection;
  const std::string feeding = selection + kOpenActivity + "wait 2.5\n";
  return {
      {"selection", "wait 4.2\n", "tap 366 192\n", "Level_Screen"},
      {"feeding", selection, kOpenActivity, "food_view"},
      {"juice", feeding, "tap 125 120\n", "juice_popup"},
      {"feeding_again", feeding + "tap 125 120\n" + kJuiceToCream, "wait 5\n", "food_view"},
      {"checkup", selection + kNextActivity, kOpenActivity, "checkup_view"},
      {"bath", selection + kNextActivity + kNextActivity, kOpenActivity, "bath_view"},
      {"bedtime", selection + kNextActivity + kNextActivity + kNextActivity, kOpenActivity, "sleeping_baby"},
  };
}

// One entry in a new world: the time of each of its frames, in ms; false with `error` set when
// it does not reach its scene.
bool enter(const Entry& e, GameWorld::Mode mode, std::vector<double>& ms, std::string& error) {
  GameWorld world(mode);
  if (!world.play(e.leadIn, &error)) return false;
  const std::string before = world.sceneName();
  std::function<void()> timed;
  if (mode == GameWorld::Mode::Headless) {
    timed = [&] {
      const double t0 = host::threadCpuSeconds();
      world.step();
      ms.push_back((host::threadCpuSeconds() - t0) * 1e3);
    };
  } else {
    world.draw();  // the scene before, its pictures uploaded
    world.draw();
    timed = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      world.step();
      world.draw();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
  }
  if (!world.play(e.entry + kSettle, &error, timed)) return false;
  if (world.sceneName() != e.scene || before == e.scene) {
    error = std::string(e.name) + ": went from \"" + before + "\" to \"" + world.sceneName() + "\", not to \"" +
            e.scene + "\"";
    return false;
  }
  if (!world.errors().empty()) {
    error = std::string(e.name) + ": " + world.errors().front();
    return false;
  }
  return true;
}

void entryBench(benchmark::State& state, const Entry& e) {
  struct Figures {
    std::vector<double> all;
    double longest = 0, over = 0;
  } headless, drawn;
  std::string error;
  for (auto _ : state) {
    double total = 0;
    // Headless and drawn entries take turns, so that load on the machine falls on both alike.
    for (auto [mode, f] :
         {std::pair{GameWorld::Mode::Headless, &headless}, std::pair{GameWorld::Mode::Drawing, &drawn}}) {
      std::vector<double> ms;
      if (!enter(e, mode, ms, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      for (double m : ms) {
        f->longest = std::max(f->longest, m);
        f->over += m > Targets::kEntryFrameMs;
        if (mode == GameWorld::Mode::Headless) total += m;
      }
      f->all.insert(f->all.end(), ms.begin(), ms.end());
    }
    state.SetIterationTime(total / 1e3);
  }
  state.counters["longest_ms"] = headless.longest;
  state.counters["median_us"] = percentile(headless.all, 50) * 1e3;
  state.counters["frames_over"] = headless.over / kEntries;
  state.counters["drawn.longest_ms"] = drawn.longest;
  state.counters["drawn.median_ms"] = percentile(drawn.all, 50);
}

}  // namespace

void registerEntryBenchmarks() {
  for (const Entry& e : entries())
    benchmark::RegisterBenchmark((std::string("entry/") + e.name).c_str(),
                                 [e](benchmark::State& s) { entryBench(s, e); })
        ->UseManualTime()
        ->Iterations(kEntries)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
