// SPDX-License-Identifier: GPL-3.0-or-later
// idle/<moment>: what a screen nobody touches costs. The real program runs as the window
// program it is (its loop, its pacing, drawing and presenting, its sound mixer) on the
// offscreen video driver and the dummy sound driver, replaying a script in real time that
// brings it to the moment and then leaves it alone for kStretch seconds:
//   title  the title once every button has come up, only its idle loops running;
//   juice  feeding's juice scene as it opens, waiting on its hint: the hand pointing at a
//          fruit again and again, nothing else moving on the screen.
// The script dumps the scene's layer as the stretch begins and as it ends; the trace comes
// over a pipe line by line, and at each of the two lines the child's CPU time (every thread,
// user and system, /proc/PID/stat) is read. Each moment runs kRuns times each way, damage
// tracking on ("on") and --full-redraw ("full"), taking turns (the order swapped each run) so
// that the machine's load falls on both alike. Figures: on_cpu and full_cpu, CPU seconds per
// second of play (medians), their ratio; on_main_cpu and full_main_cpu, the same of the main
// thread alone (the loop, the game's steps, the draw calls: all but the rasterizer's pixels);
// and on_pace and full_pace, game seconds stepped per second of real time (1 when the loop
// keeps to 60 steps a second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game_world.h"
#include "bench/peer/peer_process.h"
#include "bench/suites.h"
#include "bench/summary.h"

namespace bench {

namespace {

constexpr double kStretch = 8;  // seconds of play measured a run
constexpr int kRuns = 3;        // runs of each way a moment

struct IdleMoment {
  const char* name;
  const char* reach;  // the script that brings the game to the moment
  const char* layer;  // the running scene's layer there (dumped to mark the stretch)
};

constexpr IdleMoment kMoments[] = {
    {"title", "wait 5\n", "main_screen"},
    // Feeding's juice scene as it opens: its first hint points at a fruit, again and again.
    {"juice", "wait 4.2\ntap 366 192\nwait 2.5\ntap 384 550\nwait 2.5\ntap 125 120\nwait 3\n", "juice_popup"},
};

struct Sample {
  double cpu = 0;   // CPU seconds of the whole process over the stretch
  double main = 0;  // of its main thread
  double wall = 0;  // real seconds over the stretch
  double play = 0;  // game seconds over the stretch
  std::string error;
};

// CPU time so far, user and system, of a whole process (/proc/PID/stat) or of one of its
// threads (/proc/PID/task/TID/stat); negative when unreadable.
double cpuSecondsOf(const std::string& statFile) {
  std::ifstream in(statFile);
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // After the command's closing parenthesis: state (field 3) ... utime (14), stime (15).
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i < 14 && fields >> field; ++i) {
  }
  long user = 0, system = 0;
  if (!(fields >> user >> system)) return -1;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game time of a trace line ("t"), or -1.
double traceTime(const std::string& line) {
  const size_t at = line.find("\"t\":");
  return at == std::string::npos ? -1 : std::strtod(line.c_str() + at + 4, nullptr);
}

std::string procStat(pid_t pid) { return "/proc/" + std::to_string(pid) + "/stat"; }
// The main thread's: the game's steps and the draw calls, without the rasterizer's threads.
std::string mainThreadStat(pid_t pid) {
  return "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
}

// One run of the program over `script`; the stretch is between the two dumps of `layer`.
Sample runOnce(const std::string& script, const std::string& dir, const char* layer, bool fullRedraw) {
  std::filesystem::remove_all(dir + "/data");
  std::vector<std::string> args{programPath(), "--script", script,       "--trace",     "-",       "--seed",    "7",
                                "--assets",    assetDir(), "--data-dir", dir + "/data", "--epoch", "1700000000"};
  if (fullRedraw) args.push_back("--full-redraw");
  // The settings file and the error file are the run's own, not the user's.
  PeerProcess game(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=1",
                          "XDG_CONFIG_HOME=" + dir + "/config", "XDG_STATE_HOME=" + dir + "/state"});
  if (!game.started()) return {0, 0, 0, 0, "cannot start " + programPath()};

  const std::string marker = std::string("\"name\":\"") + layer + "\"";
  int marks = 0;
  double cpu[2] = {0, 0}, mainCpu[2] = {0, 0}, play[2] = {0, 0};
  std::chrono::steady_clock::time_point wall[2];
  while (marks < 2) {
    std::optional<std::string> line = game.readLine();
    if (!line) return {0, 0, 0, 0, std::string("the game never showed ") + layer};
    if (line->find("\"ev\":\"node\"") == std::string::npos || line->find(marker) == std::string::npos) continue;
    cpu[marks] = cpuSecondsOf(procStat(game.pid()));
    mainCpu[marks] = cpuSecondsOf(mainThreadStat(game.pid()));
    wall[marks] = std::chrono::steady_clock::now();
    play[marks] = traceTime(*line);
    ++marks;
  }
  while (game.readLine()) {
  }
  if (cpu[0] < 0 || cpu[1] < 0 || mainCpu[0] < 0 || mainCpu[1] < 0)
    return {0, 0, 0, 0, "cannot read the program's CPU time"};
  Sample s;
  s.cpu = cpu[1] - cpu[0];
  s.main = mainCpu[1] - mainCpu[0];
  s.wall = std::chrono::duration<double>(wall[1] - wall[0]).count();
  s.play = play[1] - play[0];
  return s;
}

void idleBench(benchmark::State& state, const IdleMoment& m) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("quill_bench_idle_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/idle.script";
  std::ostringstream stretch;
  stretch << m.reach << "dump " << m.layer << "\nwait " << kStretch << "\ndump " << m.layer << "\n";
  std::ofstream(script) << stretch.str();

  std::vector<double> perSecond[2], mainPerSecond[2], pace[2];  // [0]: damage tracking on, [1]: full redraw
  for (auto _ : state) {
    double total = 0;
    for (int run = 0; run < kRuns; ++run) {
      for (int turn = 0; turn < 2; ++turn) {
        const int way = (run + turn) % 2;
        Sample s = runOnce(script, dir, m.layer, way == 1);
        if (!s.error.empty() || s.wall <= 0) {
          state.SkipWithError((std::string(m.name) + ": " + s.error).c_str());
          std::filesystem::remove_all(dir);
          return;
        }
        perSecond[way].push_back(s.cpu / s.wall);
        mainPerSecond[way].push_back(s.main / s.wall);
        pace[way].push_back(s.play / s.wall);
        total += s.wall;
      }
    }
    state.SetIterationTime(total);
  }
  std::filesystem::remove_all(dir);
  const double on = percentile(perSecond[0], 50), full = percentile(perSecond[1], 50);
  state.counters["on_cpu"] = on;
  state.counters["full_cpu"] = full;
  state.counters["ratio"] = full > 0 ? on / full : 0;
  state.counters["on_main_cpu"] = percentile(mainPerSecond[0], 50);
  state.counters["full_main_cpu"] = percentile(mainPerSecond[1], 50);
  state.counters["on_pace"] = percentile(pace[0], 50);
  state.counters["full_pace"] = percentile(pace[1], 50);
}

}  // namespace

void registerIdleBenchmarks() {
  for (const IdleMoment& m : kMoments)
    benchmark::RegisterBenchmark((std::string("idle/") + m.name).c_str(), idleBench, m)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

}  // namespace bench
