// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' figures gathered into one table. Each benchmark reports its figures as
// counters under its registered name ("update/bath", "sprites/throughput", "startup",
// "memory/playthrough", "memory/round_trips", and the last three again with "/2x" for the 2×
// set of pictures; "idle/title", "idle/juice"; "entry/feeding", ...); an interleaved run ("screen/bath") reports
// each family's as "<family>.<counter>", filed as "frame/bath", "raw/bath", "damage/bath". The
// reporter prints
// Google Benchmark's usual lines as they come and the summary table, against the targets, at
// the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// The p-th percentile (0..100) of `samples`, nearest rank; 0 for none.
inline double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

inline double mean(const std::vector<double>& samples) {
  double sum = 0;
  for (double s : samples) sum += s;
  return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

// The screens measured, in the order of the table.
inline constexpr std::array<const char*, 7> kScreens{"title",   "selection", "bath",   "checkup",
                                                     "feeding", "juice",     "bedtime"};
// The scene entries timed (entry_bench.cpp): the scene entered, from the one a child comes from
// ("feeding_again": the feeding scene back from the juice scene).
inline constexpr std::array<const char*, 7> kEntryScenes{"selection", "feeding", "juice",  "feeding_again",
                                                         "checkup",   "bath",    "bedtime"};
// The moments the window program is left alone in (idle_bench.cpp).
inline constexpr std::array<const char*, 2> kIdleMoments{"title", "juice"};

struct Targets {
  static constexpr double kUpdateUs = 30;
  static constexpr double kFrameP99Ms = 4;
  static constexpr double kFrameOverRaw = 1.15;
  static constexpr double kSprites = 3000;
  static constexpr double kSpritesOverSdl = 1.0;   // against the plain SDL_Renderer program
  static constexpr double kSpritesOverPeer = 1.0;  // against each other library's program
  static constexpr double kStartupOverSdl = 1.3;   // against bare SDL + SDL_image
  static constexpr double kDamageP99Ms = 1000.0 / 60;
  static constexpr double kShadedPerChanged = 1.5;  // a damage-tracked frame's pixels shaded per pixel redrawn
  static constexpr double kEngineUs = 150;          // the engine's own CPU for a damage-tracked frame
  static constexpr double kFrameBudgetMs = 1000.0 / 60;
  static constexpr double kEntryFrameMs = 25;  // the longest engine step of a scene entry
  static constexpr double kStartupMs = 250;
  static constexpr double kPeakMb = 120;
  static constexpr double kRoundTripGrowthMb = 2;
  static constexpr double kIdleOverFull = 0.3;  // CPU of an idle screen, changes drawn / every frame whole
};

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void printSummary(std::ostream& out, const std::string& title) const;

 private:
  struct Result {
    bool failed = false;
    std::string error;
    std::map<std::string, double> counters;
  };
  const Result* find(const std::string& name) const;
  std::map<std::string, Result> results_;
};

}  // namespace bench
