// SPDX-License-Identifier: GPL-3.0-or-later
// The figures that need a process of their own:
//   startup             process start to the title screen's first frame drawn (quill_probe
//                       startup), median of kStarts starts, each next to a start (before and
//                       after it in turn) of the bare SDL + SDL_image program drawing the
//                       title's background of the same set into a frame of the same size
//                       (quill_peer_startup, sdl_median_ms), then the LÖVE and SFML
//                       hello-worlds drawing it (peer_programs.h; love_median_ms,
//                       sfml_median_ms), those that can run here;
//   memory/playthrough  peak resident size of the real program (measured by quill_probe peak),
//                       headless, playing the four
//                       activities one after the other in one run (each end-to-end play
//                       script, then back to the title);
//   memory/round_trips  resident size after 10 and after 200 round trips title → selection →
//                       each activity → selection → title (quill_probe round-trips).
// Each is measured on the design-size frame (the 1× pictures) and again as "NAME/2x" on a
// 1536 × 2048 frame, which loads the 2× set: four times the pixels a scene, which the texture
// cache must still let go of when the scene is left.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game_world.h"
#include "bench/peer/peer_process.h"
#include "bench/peer/peer_programs.h"
#include "bench/suites.h"
#include "bench/summary.h"
#include "engine/base/pixel_density.h"

namespace bench {

namespace {

constexpr int kStarts = 10;
constexpr long kFewTrips = 10, kManyTrips = 200;

struct ProcessResult {
  int status = -1;
  std::string out;     // standard output
  double seconds = 0;  // start to the first `until` on standard output (or to the exit)
};

// Runs `args` with `env` added to this process's environment; standard error passes through.
ProcessResult runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& until = "") {
  ProcessResult r;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  auto start = std::chrono::steady_clock::now();
  const pid_t pid = spawn(args, env, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return r;
  }
  bool seen = until.empty();
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    r.out.append(buffer, static_cast<size_t>(n));
    if (!seen && r.out.find(until) != std::string::npos) {
      seen = true;
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (until.empty()) r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string tempDir(const std::string& tag) {
  auto dir = std::filesystem::temp_directory_path() / ("quill_bench_" + tag + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

constexpr const char* kBackToFirstPage = "tap 45 512\nwait 1\ntap 45 512\nwait 1\ntap 45 512\nwait 1\n";

const std::vector<std::string> kHeadlessEnv{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

// The frames measured: the design size, and twice it (the 2× set).
struct Density {
  const char* suffix;  // added to the benchmark's name
  const char* frame;
  int scale;  // the set of pictures the frame loads
};
constexpr Density kDensities[] = {{"", "768x1024", 1}, {"/2x", "1536x2048", 2}};

void startupBench(benchmark::State& state, const Density& density) {
  std::vector<double> samples, bare;
  const std::string dataDir = tempDir("startup");
  const std::string background = assetDir() + "/" + eng::scaledFileName("MS_BG.png", density.scale);
  std::string driver;
  const XServer x;
  // The other libraries' hello-worlds at the design size only, where the table compares them.
  std::vector<PeerProgram> peers = *density.suffix ? std::vector<PeerProgram>{}
                                                   : peerPrograms("startup", background, x);
  std::vector<std::vector<double>> peerSamples(peers.size());
  int iteration = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);  // a first start, with no store yet
    // Ours and the bare program one straight after the other, so that both see the machine
    // alike, the first of the two in turn: neither always comes after the other peers (which
    // load libraries of their own) or always finds the GL stack just read by the other.
    ProcessResult r, b;
    const bool oursFirst = iteration++ % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == oursFirst)
        r = runProcess({probePath(), "startup", assetDir(), dataDir, density.frame}, kHeadlessEnv, "drawn");
      else
        b = runProcess({peerStartupPath(), background, density.frame}, kHeadlessEnv, "drawn");
    }
    if (r.status != 0 || r.seconds <= 0) {
      state.SkipWithError(("quill_probe startup failed: " + r.out).c_str());
      break;
    }
    if (b.status != 0 || b.seconds <= 0) {
      state.SkipWithError(("quill_peer_startup failed: " + b.out).c_str());
      break;
    }
    for (size_t i = 0; i < peers.size(); ++i) {
      if (!peers[i].missing.empty()) continue;
      ProcessResult p = runProcess(peers[i].command, peers[i].env, "drawn");
      if (p.status == 0 && p.seconds > 0)
        peerSamples[i].push_back(p.seconds * 1e3);
      else
        peers[i].missing = "it failed (status " + std::to_string(p.status) + ") " + p.out;
    }
    driver = r.out.substr(r.out.find("drawn") + 6);
    state.SetIterationTime(r.seconds);
    samples.push_back(r.seconds * 1e3);
    bare.push_back(b.seconds * 1e3);
  }
  std::filesystem::remove_all(dataDir);
  while (!driver.empty() && driver.back() == '\n') driver.pop_back();
  state.SetLabel(driver);
  state.counters["median_ms"] = percentile(samples, 50);
  state.counters["max_ms"] = percentile(samples, 100);
  state.counters["sdl_median_ms"] = percentile(bare, 50);
  for (size_t i = 0; i < peers.size(); ++i) {
    if (peers[i].missing.empty())
      state.counters[peers[i].name + "_median_ms"] = percentile(peerSamples[i], 50);
    else
      std::fprintf(stderr, "startup: the %s peer is left out: %s\n", peers[i].title.c_str(), peers[i].missing.c_str());
  }
}

// The activities' end-to-end scripts, one after the other; after each, back to the selection
// screen, paged back to its first activity, and home to the title, where the next one starts
// as from a fresh launch.
std::string playthroughScript(std::vector<std::string>& scripts) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(e2eDir())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".script" && name.find('_') != std::string::npos && name.rfind("menus", 0) != 0)
      scripts.push_back(entry.path().string());
  }
  std::sort(scripts.begin(), scripts.end());
  for (const std::string& s : scripts)
    all += readText(s) + "\nwait 3\nkey back\nwait 3\n" + kBackToFirstPage + "tap 51 965\nwait 3\n";
  return all;
}

void playthroughBench(benchmark::State& state, const Density& density) {
  const std::string dir = tempDir("play");
  std::vector<std::string> scripts;
  std::ofstream(dir + "/all.script") << playthroughScript(scripts);
  long peak = 0;
  for (auto _ : state) {
    ProcessResult r = runProcess(
        {probePath(), "peak", programPath(), "--headless", "--seed", "7", "--assets", assetDir(), "--data-dir",
         dir + "/data", "--frame", density.frame, "--script", dir + "/all.script", "--trace", dir + "/trace.jsonl"},
        kHeadlessEnv);
    if (r.status != 0) {
      state.SkipWithError("the play-through failed");
      break;
    }
    state.SetIterationTime(r.seconds);
    std::istringstream out(r.out);
    for (std::string word; out >> word;)
      if (word == "peak") out >> peak;
  }
  // Each activity must have been reached (its scene named in the trace).
  const std::string trace = readText(dir + "/trace.jsonl");
  int reached = 0;
  for (const char* scene : {"food_view", "juice_popup", "checkup_view", "bath_view", "sleeping_baby"})
    reached += trace.find("\"name\":\"" + std::string(scene) + "\"") != std::string::npos;
  // and completed: feeding, the checkup and the bath write the next activity's key (bedtime
  // writes none).
  int completed = 0;
  for (int key = 2; key <= 4; ++key)
    completed += trace.find("\"key\":\"islevel" + std::to_string(key) + "\",\"type\":\"bool\",\"value\":true") !=
                 std::string::npos;
  if (scripts.size() < 4 || reached < 5 || completed < 3)
    state.SkipWithError(("the play-through reached " + std::to_string(reached) +
                         " of the 5 activity scenes and completed " + std::to_string(completed) +
                         " of 3 activities with a key")
                            .c_str());
  std::filesystem::remove_all(dir);
  state.counters["scripts"] = static_cast<double>(scripts.size());
  state.counters["peak_mb"] = peak / 1024.0;
}

void roundTripsBench(benchmark::State& state, const Density& density) {
  std::map<long, long> rss;
  long peak = 0;
  for (auto _ : state) {
    ProcessResult r = runProcess(
        {probePath(), "round-trips", std::to_string(kFewTrips), std::to_string(kManyTrips), density.frame},
        kHeadlessEnv);
    if (r.status != 0) {
      state.SkipWithError("quill_probe round-trips failed");
      break;
    }
    std::istringstream lines(r.out);
    for (std::string word; lines >> word;) {
      long a = 0, b = 0;
      if (word == "rss" && lines >> a >> b) rss[a] = b;
      if (word == "peak" && lines >> a) peak = a;
    }
    state.SetIterationTime(r.seconds);
  }
  state.counters["after_10_mb"] = rss[kFewTrips] / 1024.0;
  state.counters["after_200_mb"] = rss[kManyTrips] / 1024.0;
  state.counters["growth_mb"] = (rss[kManyTrips] - rss[kFewTrips]) / 1024.0;
  state.counters["peak_mb"] = peak / 1024.0;
}

}  // namespace

void registerProcessBenchmarks() {
  for (const Density& d : kDensities) {
    const std::string s = d.suffix;
    benchmark::RegisterBenchmark(("startup" + s).c_str(), startupBench, d)
        ->UseManualTime()
        ->Iterations(kStarts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("memory/playthrough" + s).c_str(), playthroughBench, d)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("memory/round_trips" + s).c_str(), roundTripsBench, d)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
