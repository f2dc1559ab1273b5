// SPDX-License-Identifier: GPL-3.0-or-later
// quill_bench: every benchmark, then the summary table against the targets. Run it on one
// core (`make bench` does: taskset -c 0). Google Benchmark's flags work as usual, e.g.
// --benchmark_filter=screen/ to run some only (the table then shows what was run);
// --summary_title=TEXT heads the table.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "bench/suites.h"
#include "bench/summary.h"

int main(int argc, char** argv) {
  bench::registerScreenBenchmarks();
  bench::registerSpriteBenchmarks();
  bench::registerProcessBenchmarks();
  bench::registerIdleBenchmarks();
  bench::registerEntryBenchmarks();
  std::string title = "one core";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--summary_title=", 0) == 0)
      title = arg.substr(16);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary(std::cout, title);
  benchmark::Shutdown();
  return 0;
}
