// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/summary.h"

#include <cstdio>
#include <string>

namespace bench {

namespace {

// Gathers the counters of finished benchmark runs by benchmark name and prints them as tables
// judged against the targets. ReportRuns fills results_ as runs come in; printSummary only reads
// it, so it is called once the runs are over. In printSummary, one lambda looks figures up and
// notes failed benchmarks, another notes missed targets, and both lists come out after the tables
// that fill them. A figure that was not measured shows as "-" or drops its row or section, so a
// partial run still gives a summary.
std::string fixed(double v, int decimals) {
  // snprintf cuts the text at 31 characters, so a huge value loses its tail instead of overrunning
  // the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A cell: the figure, and " !" after it when it misses its target.
std::string cell(double v, int decimals, bool ok) { return fixed(v, decimals) + (ok ? "  " : " !"); }

// The programs the sprite scene is drawn by (counter prefix, name in the table), and of those
// the other libraries' peers, which may be missing here.
constexpr std::pair<const char*, const char*> kSpriteContenders[] = {
    {"engine", "ours"}, {"sdl", "SDL"}, {"love", "LÖVE"}, {"sfml", "SFML"}};
constexpr std::pair<const char*, const char*> kPeers[] = {{"love", "LÖVE"}, {"sfml", "SFML"}};

// Widths count bytes, not letters. A text that fills its column still gets one space, so
// neighbouring cells never run together: "selection" in 11 gets two spaces, a text of 11 or more
// gets one.
std::string pad(const std::string& s, size_t width) {
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregates over repetitions carry the same function name and would overwrite the figures of
    // the real runs. Among repetitions the last run's figures stand.
    if (run.run_type != Run::RT_Iteration) continue;
    const std::string& name = run.run_name.function_name;
    // This reference stays good while the loop below adds other names, because a std::map does not
    // move its entries.
    Result& r = results_[name];
    r.failed = run.error_occurred;
    r.error = run.error_message;
    // An interleaved run reports "<family>.<counter>": filed as the family's, "<family>/<screen>".
    const size_t slash = name.find('/');
    for (const auto& [counter, value] : run.counters) {
      const size_t dot = counter.find('.');
      // Both marks are needed to split: counter "frame.p99_ms" of "screen/bath" becomes "p99_ms"
      // of "frame/bath". Anything else stays under the run's own name, dots included.
      if (slash != std::string::npos && dot != std::string::npos)
        results_[counter.substr(0, dot) + name.substr(slash)].counters[counter.substr(dot + 1)] = value.value;
      else
        r.counters[counter] = value.value;
    }
  }
}

// Looks up without inserting, as operator[] would; null means no run was filed under that name.
const SummaryReporter::Result* SummaryReporter::find(const std::string& name) const {
  auto it = results_.find(name);
  return it == results_.end() ? nullptr : &it->second;
}

void SummaryReporter::printSummary(std::ostream& out, const std::string& title) const {
  std::vector<std::string> missed, failed;
  // Every lookup on a failed benchmark adds a line to failed, so this is more than a read: how
  // often it is called shapes the FAILED list.
  auto value = [&](const std::string& bench, const std::string& counter) -> std::optional<double> {
    const Result* r = find(bench);
    if (!r) return std::nullopt;
    if (r->failed) {
      failed.push_back(bench + ": " + r->error);
      return std::nullopt;
    }
    auto it = r->counters.find(counter);
    // An absent counter gives no value rather than 0, so "not measured" can be told from a
    // measured zero.
    return it == r->counters.end() ? std::nullopt : std::optional<double>(it->second);
  };
  // Hands ok back so that it can sit inside a call to cell: the "!" in the table and the line in
  // missed then come from the same comparison.
  auto judge = [&](bool ok, const std::string& what) {
    if (!ok) missed.push_back(what);
    return ok;
  };

  out << "\nQuillabee performance summary, " << title << " (\"!\" marks a missed target)\n\n";
  // These widths must agree with the rows below; a heading of 17 spans two cells of 9 and 8.
  out << pad("screen", 11) << pad("update us", 17) << pad("frame ms", 17) << pad("raw ms", 10) << pad("frame/raw", 11)
      << pad("damage ms", 17) << pad("engine us", 11) << "shaded screens\n";
  out << pad("", 11) << pad("mean     p99", 17) << pad("median   p99", 17) << pad("median", 10) << pad("", 11)
      << pad("median   p99", 17) << pad("median", 11) << "frame  raw  damage\n";
  for (const char* screen : kScreens) {
    const std::string s = screen;
    // An interleaved run's error is filed only under its "screen/" name, not under the frame, raw
    // and damage names its counters go to, so it has to be fetched here.
    if (const Result* r = find("screen/" + s); r && r->failed) failed.push_back("screen/" + s + ": " + r->error);
    auto um = value("update/" + s, "mean_us"), up = value("update/" + s, "p99_us");
    auto fm = value("frame/" + s, "median_ms"), fp = value("frame/" + s, "p99_ms");
    auto rm = value("raw/" + s, "median_ms"), dm = value("damage/" + s, "median_ms");
    auto dp = value("damage/" + s, "p99_ms"), em = value("engine/" + s, "median_us");
    auto fs = value("frame/" + s, "shaded_screens"), rs = value("raw/" + s, "shaded_screens");
    auto ds = value("damage/" + s, "shaded_screens");
    // A screen with none of these four figures gets no row; damage figures alone do not bring one.
    if (!um && !fm && !rm && !em) continue;
    std::string line = pad(s, 11);
    // The unrounded figure is judged: a mean of 30.04 us against a target of 30 prints as "30.0
    // !".
    line += pad(um ? cell(*um, 1, judge(*um <= Targets::kUpdateUs, "update/" + s)) : "-", 9);
    line += pad(up ? fixed(*up, 1) : "-", 8);
    line += pad(fm ? fixed(*fm, 2) : "-", 9);
    line += pad(fp ? cell(*fp, 2, judge(*fp <= Targets::kFrameP99Ms, "frame p99/" + s)) : "-", 8);
    line += pad(rm ? fixed(*rm, 2) : "-", 10);
    // The ratio needs both medians and a divisor above zero. A frame of 2.4 ms over a raw 2.0 ms
    // gives 1.20, above 1.15, so it is marked and listed as missed.
    if (fm && rm && *rm > 0) {
      double ratio = *fm / *rm;
      line += pad(cell(ratio, 2, judge(ratio <= Targets::kFrameOverRaw, "frame/raw " + s)), 11);
    } else {
      line += pad("-", 11);
    }
    line += pad(dm ? fixed(*dm, 2) : "-", 9);
    line += pad(dp ? cell(*dp, 2, judge(*dp <= Targets::kDamageP99Ms, "damage p99/" + s)) : "-", 8);
    line += pad(em ? cell(*em, 0, judge(*em <= Targets::kEngineUs, "engine CPU/" + s)) : "-", 11);
    line += pad(fs ? fixed(*fs, 2) : "-", 7) + pad(rs ? fixed(*rs, 2) : "-", 5) + (ds ? fixed(*ds, 2) : "-");
    out << line << "\n";
  }
  out << pad("target", 11) << pad("<= " + fixed(Targets::kUpdateUs, 0), 17)
      << pad("p99 <= " + fixed(Targets::kFrameP99Ms, 0), 17) << pad("", 10)
      << pad("<= " + fixed(Targets::kFrameOverRaw, 2), 11) << pad("p99 <= " + fixed(Targets::kDamageP99Ms, 1), 17)
      << "<= " << fixed(Targets::kEngineUs, 0) << "\n";

  // The changed-pixel floor: a damage-tracked frame need shade no more than the pixels that
  // changed; what it shades beyond them is overdraw (medians).
  bool floorHeader = false;
  for (const char* screen : kScreens) {
    const std::string s = screen;
    auto changed = value("damage/" + s, "damaged_screens"), shaded = value("damage/" + s, "shaded_screens");
    auto ratio = value("damage/" + s, "shaded_per_changed"), cleared = value("damage/" + s, "cleared_screens");
    auto frameCleared = value("frame/" + s, "cleared_screens"), rawCleared = value("raw/" + s, "cleared_screens");
    if (!changed) continue;
    // The heading waits for the first screen that has figures, so a run without damage benchmarks
    // prints nothing of this section.
    if (!floorHeader)
      out << "\nchanged    damage-tracked frames: screens changed, shaded, shaded per changed pixel (target <= "
          << fixed(Targets::kShadedPerChanged, 1) << "), cleared; cleared by frame and raw\n";
    floorHeader = true;
    out << pad("", 11) << pad(s, 11) << pad(fixed(*changed, 3), 8) << pad(shaded ? fixed(*shaded, 3) : "-", 8)
        << pad(ratio ? cell(*ratio, 2, judge(*ratio <= Targets::kShadedPerChanged, "shaded per changed pixel/" + s)) : "-", 9)
        << pad(cleared ? fixed(*cleared, 3) : "-", 8)
        << pad(frameCleared ? fixed(*frameCleared, 2) : "-", 6) << (rawCleared ? fixed(*rawCleared, 2) : "-") << "\n";
  }

  // Sprite throughput: the median frame at each count tried, for the engine and for the plain
  // SDL_Renderer program drawing the same scene, and the most each fits in 1/60 s.
  if (const Result* r = find("sprites/throughput")) {
    // The result is taken with find, not value, so a failure is listed once however many counters
    // are read below.
    if (r->failed) {
      failed.push_back("sprites/throughput: " + r->error);
    } else {
      // A missing counter reads as 0 here: without "sprites" the throughput target counts as
      // missed, while without "sdl_sprites" the ratio is left out.
      auto counter = [&](const std::string& name) { return r->counters.count(name) ? r->counters.at(name) : 0.0; };
      for (auto [who, title] : kSpriteContenders) {
        std::vector<std::pair<int, double>> tried;
        const std::string prefix = std::string(who) + "_ms_";
        // The count is part of the counter's name: "engine_ms_2000" gives 2000. What follows the
        // prefix must begin with a number, or std::stoi throws.
        for (const auto& [name, v] : r->counters)
          if (name.rfind(prefix, 0) == 0) tried.emplace_back(std::stoi(name.substr(prefix.size())), v);
        if (tried.empty()) continue;
        // The map yields names in text order, with "10000" before "2000"; sorting the pairs puts
        // the counts in numeric order.
        std::sort(tried.begin(), tried.end());
        out << "\n" << pad(std::string("sprites ") + title, 13) << "median frame:";
        for (auto [n, ms] : tried) out << "  " << n << ": " << fixed(ms, 1) << " ms";
      }
      const double ours = counter("sprites"), plain = counter("sdl_sprites");
      out << "\n             most within a 60 Hz frame: ours "
          << cell(ours, 0, judge(ours >= Targets::kSprites, "sprite throughput"))
          << "(target >= " << fixed(Targets::kSprites, 0) << "), plain SDL_Renderer " << fixed(plain, 0) << "\n";
      if (plain > 0) {
        const double ratio = ours / plain;
        out << "             ours / plain SDL_Renderer: "
            << cell(ratio, 2, judge(ratio >= Targets::kSpritesOverSdl, "sprites against plain SDL_Renderer"))
            << "(target >= " << fixed(Targets::kSpritesOverSdl, 1) << ")\n";
      }
      // The other libraries' programs, run beside ours (no target: for comparison).
      for (auto [who, title] : kPeers) {
        out << "             " << title << ": ";
        // The counter's presence, not its value, tells a peer that was left out from one that ran.
        // A peer that ran but reached 0 gets its figure printed without a ratio, which would
        // divide by zero.
        if (!r->counters.count(std::string(who) + "_sprites")) {
          out << "left out (why is printed above)\n";
          continue;
        }
        const double theirs = counter(std::string(who) + "_sprites");
        out << fixed(theirs, 0) << " within a 60 Hz frame (a program of its own, in short turns with ours)";
        if (theirs > 0)
          out << "; ours / " << title << ": "
              << cell(ours / theirs, 2,
                      judge(ours / theirs >= Targets::kSpritesOverPeer, std::string("sprites against ") + title))
              << "(target >= " << fixed(Targets::kSpritesOverPeer, 1) << ")";
        out << "\n";
      }
    }
  }

  // Start-up and memory: the 1× set against the targets; the 2× set (four times the pixels)
  // as measured, but for the round trips' growth, which the texture cache's letting go of a
  // left scene's pictures keeps within the same target at any density.
  for (const std::string suffix : {"", "/2x"}) {
    const bool dense = !suffix.empty();
    const std::string set = dense ? " 2x" : "";
    if (auto ms = value("startup" + suffix, "median_ms")) {
      // Only the chosen side of the conditional is evaluated, so judge does not run for the 2x
      // start-up and cannot list it as missed. The peak memory below works the same way.
      out << "\nstart-up" << pad(set, 4)
          << (dense ? fixed(*ms, 0) + " ms to the first frame of 1536 x 2048 (median)\n"
                    : cell(*ms, 0, judge(*ms <= Targets::kStartupMs, "start-up")) +
                          "ms to the first frame (median; target <= " + fixed(Targets::kStartupMs, 0) + ")\n");
      // The variable bare stays in scope in the else branch. A missing or zero figure fails both
      // tests, so only the 2x set prints from there, with its ratio unjudged.
      if (auto bare = value("startup" + suffix, "sdl_median_ms"); !dense && bare && *bare > 0) {
        const double ratio = *ms / *bare;
        out << "            bare SDL + SDL_image drawing the title's background: " << fixed(*bare, 0)
            << " ms; ours / bare "
            << cell(ratio, 2, judge(ratio <= Targets::kStartupOverSdl, "start-up against bare SDL"))
            << "(target <= " << fixed(Targets::kStartupOverSdl, 1) << ")\n";
      } else if (bare && *bare > 0) {
        out << "            bare SDL + SDL_image drawing the 2x background: " << fixed(*bare, 0) << " ms; ours / bare "
            << fixed(*ms / *bare, 2) << "\n";
      }
      // Peers' start-up is shown for the 1x set only and is not judged, so a slower start than
      // theirs is not a missed target.
      for (auto [who, title] : kPeers)
        if (auto theirs = value("startup" + suffix, std::string(who) + "_median_ms"); !dense && theirs && *theirs > 0)
          out << "            " << title
              << " hello-world drawing the title's background (after each of ours): " << fixed(*theirs, 0)
              << " ms; ours / " << title << " " << fixed(*ms / *theirs, 2) << "\n";
    }
    auto peak = value("memory/playthrough" + suffix, "peak_mb");
    auto few = value("memory/round_trips" + suffix, "after_10_mb"),
         many = value("memory/round_trips" + suffix, "after_200_mb");
    if (peak || few) out << "\n";
    if (peak)
      out << "memory" << pad(set, 6) << "peak "
          << (dense ? fixed(*peak, 1) + " MB, headless play-through of the four activities at 1536 x 2048\n"
                    : cell(*peak, 1, judge(*peak <= Targets::kPeakMb, "peak memory")) +
                          "MB, headless play-through of the four activities (target <= " + fixed(Targets::kPeakMb, 0) +
                          ")\n");
    if (few && many) {
      // Judged for both sets. With 60.5 MB after 10 trips and 62.0 MB after 200, growth is 1.50
      // and within the 2 MB allowed; memory that shrank gives a negative growth, which passes too.
      double growth = *many - *few;
      out << "            after 10 round trips " << fixed(*few, 1) << " MB, after 200 " << fixed(*many, 1)
          << " MB: " << cell(growth, 2, judge(growth <= Targets::kRoundTripGrowthMb, "round-trip growth" + suffix))
          << "MB more (target <= " << fixed(Targets::kRoundTripGrowthMb, 0) << ")\n";
    }
  }

  // Idle: the window program left alone, CPU seconds per second of play drawing only what
  // changed against drawing every frame whole.
  bool idleHeader = false;
  for (const char* moment : kIdleMoments) {
    const std::string name = std::string("idle/") + moment;
    auto on = value(name, "on_cpu"), full = value(name, "full_cpu");
    // The row is a comparison, so it needs both figures, and the whole-frame one is the divisor.
    if (!on || !full || *full <= 0) continue;
    if (!idleHeader)
      out << "\nidle        CPU s per s of play: changes drawn, every frame whole, ratio (target <= "
          << fixed(Targets::kIdleOverFull, 1) << ")\n";
    idleHeader = true;
    // For example 0.06 CPU seconds against 0.30 gives 0.20, within the target of 0.3.
    const double ratio = *on / *full;
    out << "            " << pad(moment, 8) << fixed(*on, 3) << "  " << fixed(*full, 3) << "  "
        << cell(ratio, 2, judge(ratio <= Targets::kIdleOverFull, "idle " + std::string(moment))) << "\n";
  }

  // Each row joins two benchmarks: "entry/" for the engine step alone, the only judged figure, and
  // "drawn/" for the step with drawing. Their medians differ in unit, microseconds for the first
  // and milliseconds for the second.
  bool entryHeader = false;
  for (const char* scene : kEntryScenes) {
    const std::string name = std::string("entry/") + scene;
    auto longest = value(name, "longest_ms");  // a failed entry is listed once, from here
    // A failed entry comes back empty too, so the loop moves on before the median lookup could
    // list it again.
    if (!longest) continue;
    auto median = value(name, "median_us");
    auto drawn = value(std::string("drawn/") + scene, "longest_ms"),
         drawnMedian = value(std::string("drawn/") + scene, "median_ms");
    if (!entryHeader)
      out << "\nentry       a scene entered, ms: the longest engine step (target <= "
          << fixed(Targets::kEntryFrameMs, 0) << ") and median (us); the longest step + drawing and median (ms)\n";
    entryHeader = true;
    out << "            " << pad(scene, 15)
        << pad(cell(*longest, 1, judge(*longest <= Targets::kEntryFrameMs, name)), 8)
        << pad(median ? fixed(*median, 1) : "-", 8) << pad(drawn ? fixed(*drawn, 1) : "-", 8)
        << (drawnMedian ? fixed(*drawnMedian, 2) : "-") << "\n";
  }

  out << "\n";
  for (const std::string& f : failed) out << "FAILED  " << f << "\n";
  // Speaks only for figures that were found: a benchmark that did not run does not hold this line
  // back, but a failed one does.
  if (missed.empty() && failed.empty()) out << "Every target measured here is met.\n";
  for (const std::string& m : missed) out << "missed  " << m << "\n";
}

}  // namespace bench
