// quill_bench: every benchmark, then the summary table against the targets. Run it on one
// core (`make bench` does: taskset -c 0). Google Benchmark's flags work as usual, e.g.
// --benchmark_filter=frame/ to run some only (the table then shows what was run).
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/suites.h"
#include "bench/summary.h"

int main(int argc, char** argv) {
  bench::registerScreenBenchmarks();
  bench::registerSpriteBenchmarks();
  bench::registerProcessBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary(std::cout);
  benchmark::Shutdown();
  return 0;
}
