// SPDX-License-Identifier: GPL-3.0-or-later
// Posing and drawing one character-sized skeleton (30 bones, 40 slots, every bone animated with
// Bézier rotate and translate keys and a scale, a few colour keys) into the recording renderer:
// one iteration = one frame (update by 1/60 s, apply, world transforms, draw).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_node.h"

namespace {

// Builds a skeleton and its atlas as text in memory, parses both once, and times a node being
// advanced and drawn. The texts are tied by name: slot s0 shows attachment r0, which needs region
// r0 in the atlas, and the animation refers to bones and slots by the same numbering. Setup stays
// outside the timed loop, and the vertex count of the last frame is checked afterwards.
constexpr int kBones = 30;
constexpr int kSlots = 40;

std::string benchSkeletonJson() {
  std::string j = R"({ "skeleton": { "spine": "4.1.00" }, "bones": [ { "name": "b0" })";
  // Bones 1 to 5 hang off b0 and later ones off the bone five before, as b12 off b7 off b2. A
  // parent is thus listed before its children, as the format requires.
  for (int i = 1; i < kBones; ++i)  // a tree: each bone hangs off one of the first bones, limbs chain
    j += R"(, { "name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i < 6 ? 0 : i - 5) +
         R"(", "x": 12, "y": 3, "rotation": )" + std::to_string(i * 7 % 90) + R"(, "scaleX": 1.1 })";
  j += R"(], "slots": [)";
  // With more slots than bones the index wraps, so s30 to s39 share b0 to b9 with the first ten.
  for (int i = 0; i < kSlots; ++i)
    j += std::string(i ? "," : "") + R"({ "name": "s)" + std::to_string(i) + R"(", "bone": "b)" +
         std::to_string(i % kBones) + R"(", "attachment": "r)" + std::to_string(i) + R"(" })";
  j += R"(], "skins": [ { "name": "default", "attachments": {)";
  for (int i = 0; i < kSlots; ++i)
    j += std::string(i ? "," : "") + R"("s)" + std::to_string(i) + R"(": { "r)" + std::to_string(i) +
         R"(": { "x": 4, "y": 2, "rotation": 15, "width": 40, "height": 30 } })";
  j += R"(} } ], "animations": { "idle": { "bones": {)";
  // Curve numbers are control points as absolute time and value pairs: four for rotate, eight for
  // translate, x first and then y. The last keys fall back to the default values, matching the
  // first keys, so the loop closes without a jump.
  for (int i = 0; i < kBones; ++i)
    j += std::string(i ? "," : "") + R"("b)" + std::to_string(i) + R"(": {
      "rotate": [ { "value": 0, "curve": [ 0.3, 4, 0.6, 8 ] }, { "time": 0.9, "value": 10, "curve": [ 1.2, 6, 1.5, 2 ] }, { "time": 1.8 } ],
      "translate": [ { "curve": [ 0.3, 1, 0.6, 2, 0.3, 0, 0.6, 1 ] }, { "time": 0.9, "x": 3, "y": 1 }, { "time": 1.8 } ],
      "scale": [ { }, { "time": 0.9, "x": 1.05, "y": 0.95 }, { "time": 1.8 } ] })";
  j += R"(}, "slots": {)";
  // Steps of five colour s0, s5 and so on up to s35, which stays within kSlots.
  for (int i = 0; i < 8; ++i)
    j +=
        std::string(i ? "," : "") + R"("s)" + std::to_string(i * 5) +
        R"(": { "rgba": [ { "color": "ffffffff" }, { "time": 0.9, "color": "ffe0e0c0" }, { "time": 1.8, "color": "ffffffff" } ] })";
  j += "} } } }";
  return j;
}

std::string benchAtlas() {
  std::string a = "bench.png\nsize: 512, 512\n";
  for (int i = 0; i < kSlots; ++i) {
    // Regions sit in 64-pixel cells, eight to a row: r10 starts at 128, 64. The offsets line
    // describes a 36 by 28 region trimmed from 40 by 30, the size given to the attachments.
    a.append("r").append(std::to_string(i)).append("\nbounds: ").append(std::to_string(i % 8 * 64)).append(", ");
    a.append(std::to_string(i / 8 * 64)).append(", 36, 28\noffsets: 2, 1, 40, 30\n");
  }
  return a;
}

void BM_SkeletonPoseAndDraw(benchmark::State& state) {
  eng::RecordingRenderer renderer;
  eng::Director director(renderer);
  director.makeCurrent();
  director.trace().setSink([](const std::string&) {});
  // Name and size must agree with the first two lines of the atlas text.
  director.textures().add("bench.png", eng::Image(512, 512));
  std::string error;
  auto data = eng::SkeletonData::parse(benchSkeletonJson(), 1, &error);
  auto atlas = eng::Atlas::parse(benchAtlas(), &error);
  if (!data || !atlas) {
    state.SkipWithError(("bench skeleton unreadable: " + error).c_str());
    return;
  }
  auto node = eng::SkeletonNode::create(data, *atlas, "", "bench");
  node->setAnimation(0, "idle", true);
  const eng::Affine toWorld = eng::Affine::translation(384, 300);
  size_t vertices = 0;
  for (auto _ : state) {
    node->update(eng::Director::kFrameInterval);
    renderer.beginFrame(768, 1024, 768, 1024, true);
    node->draw(renderer, toWorld);
    // Reset on each pass, so the sum covers one frame rather than the whole run.
    vertices = 0;
    for (const auto& c : renderer.calls()) vertices += c.vertices.size();
    benchmark::DoNotOptimize(vertices);
  }
  // A slot's quad is two triangles of three vertices, so 40 slots give 240.
  if (vertices != kSlots * 6) state.SkipWithError("not every slot was drawn");
  state.counters["slots"] = kSlots;
  state.counters["bones"] = kBones;
}
BENCHMARK(BM_SkeletonPoseAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
