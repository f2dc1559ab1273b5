// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/summary.h"

#include <cstdio>
#include <string>

namespace bench {

namespace {

std::string fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A cell: the figure, and " !" after it when it misses its target.
std::string cell(double v, int decimals, bool ok) { return fixed(v, decimals) + (ok ? "  " : " !"); }

std::string pad(const std::string& s, size_t width) { return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' '); }

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration) continue;
    Result& r = results_[run.run_name.function_name];
    r.failed = run.error_occurred;
    r.error = run.error_message;
    for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
  }
}

const SummaryReporter::Result* SummaryReporter::find(const std::string& name) const {
  auto it = results_.find(name);
  return it == results_.end() ? nullptr : &it->second;
}

void SummaryReporter::printSummary(std::ostream& out, const std::string& title) const {
  std::vector<std::string> missed, failed;
  auto value = [&](const std::string& bench, const std::string& counter) -> std::optional<double> {
    const Result* r = find(bench);
    if (!r) return std::nullopt;
    if (r->failed) {
      failed.push_back(bench + ": " + r->error);
      return std::nullopt;
    }
    auto it = r->counters.find(counter);
    return it == r->counters.end() ? std::nullopt : std::optional<double>(it->second);
  };
  auto judge = [&](bool ok, const std::string& what) {
    if (!ok) missed.push_back(what);
    return ok;
  };

  out << "\nQuillabee performance summary, " << title << " (\"!\" marks a missed target)\n\n";
  out << pad("screen", 11) << pad("update us", 17) << pad("frame ms", 17) << pad("raw ms", 10) << "frame/raw\n";
  out << pad("", 11) << pad("mean     p99", 17) << pad("median   p99", 17) << pad("median", 10) << "\n";
  for (const char* screen : kScreens) {
    const std::string s = screen;
    auto um = value("update/" + s, "mean_us"), up = value("update/" + s, "p99_us");
    auto fm = value("frame/" + s, "median_ms"), fp = value("frame/" + s, "p99_ms");
    auto rm = value("raw/" + s, "median_ms");
    if (!um && !fm && !rm) continue;
    std::string line = pad(s, 11);
    line += pad(um ? cell(*um, 1, judge(*um <= Targets::kUpdateUs, "update/" + s)) : "-", 9);
    line += pad(up ? fixed(*up, 1) : "-", 8);
    line += pad(fm ? fixed(*fm, 2) : "-", 9);
    line += pad(fp ? cell(*fp, 2, judge(*fp <= Targets::kFrameP99Ms, "frame p99/" + s)) : "-", 8);
    line += pad(rm ? fixed(*rm, 2) : "-", 10);
    if (fm && rm && *rm > 0) {
      double ratio = *fm / *rm;
      line += cell(ratio, 2, judge(ratio <= Targets::kFrameOverRaw, "frame/raw " + s));
    } else {
      line += "-";
    }
    out << line << "\n";
  }
  out << pad("target", 11) << pad("<= " + fixed(Targets::kUpdateUs, 0), 17) << pad("p99 <= " + fixed(Targets::kFrameP99Ms, 0), 17)
      << pad("", 10) << "<= " << fixed(Targets::kFrameOverRaw, 2) << "\n";

  // Sprite throughput: the median frame at each count tried, and the most within 1/60 s.
  if (const Result* r = find("sprites/throughput")) {
    if (r->failed) {
      failed.push_back("sprites/throughput: " + r->error);
    } else {
      std::vector<std::pair<int, double>> tried;
      for (const auto& [name, v] : r->counters)
        if (name.rfind("ms_", 0) == 0) tried.emplace_back(std::stoi(name.substr(3)), v);
      std::sort(tried.begin(), tried.end());
      out << "\nsprites     median frame:";
      for (auto [n, ms] : tried) out << "  " << n << ": " << fixed(ms, 1) << " ms";
      double best = r->counters.count("sprites") ? r->counters.at("sprites") : 0;
      out << "\n            most within a 60 Hz frame: "
          << cell(best, 0, judge(best >= Targets::kSprites, "sprite throughput")) << "(target >= "
          << fixed(Targets::kSprites, 0) << ")\n";
    }
  }

  // Start-up and memory: the 1× set against the targets; the 2× set (four times the pixels)
  // as measured, but for the round trips' growth, which the texture cache's letting go of a
  // left scene's pictures keeps within the same target at any density.
  for (const std::string suffix : {"", "/2x"}) {
    const bool dense = !suffix.empty();
    const std::string set = dense ? " 2x" : "";
    if (auto ms = value("startup" + suffix, "median_ms")) {
      out << "\nstart-up" << pad(set, 4)
          << (dense ? fixed(*ms, 0) + " ms to the first frame of 1536 x 2048 (median)\n"
                    : cell(*ms, 0, judge(*ms <= Targets::kStartupMs, "start-up")) +
                          "ms to the first frame (median; target <= " + fixed(Targets::kStartupMs, 0) + ")\n");
    }
    auto peak = value("memory/playthrough" + suffix, "peak_mb");
    auto few = value("memory/round_trips" + suffix, "after_10_mb"), many = value("memory/round_trips" + suffix, "after_200_mb");
    if (peak || few) out << "\n";
    if (peak)
      out << "memory" << pad(set, 6) << "peak "
          << (dense ? fixed(*peak, 1) + " MB, headless play-through of the four activities at 1536 x 2048\n"
                    : cell(*peak, 1, judge(*peak <= Targets::kPeakMb, "peak memory")) +
                          "MB, headless play-through of the four activities (target <= " + fixed(Targets::kPeakMb, 0) + ")\n");
    if (few && many) {
      double growth = *many - *few;
      out << "            after 10 round trips " << fixed(*few, 1) << " MB, after 200 " << fixed(*many, 1) << " MB: "
          << cell(growth, 2, judge(growth <= Targets::kRoundTripGrowthMb, "round-trip growth" + suffix)) << "MB more (target <= "
          << fixed(Targets::kRoundTripGrowthMb, 0) << ")\n";
    }
  }

  out << "\n";
  for (const std::string& f : failed) out << "FAILED  " << f << "\n";
  if (missed.empty() && failed.empty()) out << "Every target measured here is met.\n";
  for (const std::string& m : missed) out << "missed  " << m << "\n";
}

}  // namespace bench
