// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of merging a frame's damaged boxes into the few rectangles redrawn, for the many boxes
// of particles: spread over the whole frame, or down its two edges (two columns of sparks).
// redrawn_share is the part of the frame the rectangles cover.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/damage.h"
#include "engine/render/frame_compositor.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;

// A fixed sequence, so that every run merges the same boxes.
struct Lcg {
  uint32_t state = 12345;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

std::vector<eng::PixelRect> spread(int n) {
  Lcg rng;
  std::vector<eng::PixelRect> boxes;
  for (int i = 0; i < n; ++i) boxes.push_back({rng.below(kWidth - 10), rng.below(kHeight - 10), 10, 10});
  return boxes;
}

std::vector<eng::PixelRect> edgeColumns(int n) {
  Lcg rng;
  std::vector<eng::PixelRect> boxes;
  for (int i = 0; i < n; ++i) boxes.push_back({i % 2 ? kWidth - 16 : 0, rng.below(kHeight - 16), 16, 16});
  return boxes;
}

void merge(benchmark::State& state, std::vector<eng::PixelRect> (*make)(int)) {
  const std::vector<eng::PixelRect> boxes = make(static_cast<int>(state.range(0)));
  std::vector<eng::PixelRect> rects;
  for (auto _ : state) {
    rects = eng::mergeRects(boxes, eng::FrameCompositor::kMaxDamageRects, eng::FrameCompositor::kDamageSlack);
    benchmark::DoNotOptimize(rects.data());
  }
  int64_t area = 0;
  for (const eng::PixelRect& r : rects) area += r.area();
  state.counters["rects"] = static_cast<double>(rects.size());
  state.counters["redrawn_share"] = static_cast<double>(area) / (kWidth * kHeight);
}

void BM_MergeSpreadBoxes(benchmark::State& state) { merge(state, spread); }
void BM_MergeEdgeColumns(benchmark::State& state) { merge(state, edgeColumns); }
BENCHMARK(BM_MergeSpreadBoxes)->Arg(200)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeEdgeColumns)->Arg(2000)->Arg(2200)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
