// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite throughput: the scene of bench/sprite_scene.h, the discs moving and turning with the
// engine's actions under an engine particle system. A frame is the step and the drawing at
// 768 × 1024 with the accelerated renderer on the offscreen video driver, waited for until
// drawn. The counts of kCounts are tried in turn, kFrames frames each, the engine and the
// plain SDL_Renderer program (sdl_sprites.cpp) a frame each in turn at each count, with the
// LÖVE and SFML programs (bench/peer/peer_programs.h), where they can run, kChunk frames each
// in turn with them, until the median frame of every one no longer fits in 1/60 s: the figure
// for each is the count at which its median frame reaches 1/60 s, read off the line between the
// two counts tried around it. The peers run on the same core, as this process's children.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/peer/peer_programs.h"
#include "bench/peer/scene_peers.h"
#include "bench/sprite_scene.h"
#include "bench/suites.h"
#include "bench/summary.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"
#include "engine/scene/sprite.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSettle = 120, kFrames = 90, kChunk = 10;
constexpr int kCounts[] = {100,  200,  300,  400,  500,   750,   1000,  1500, 2000,
                           3000, 4000, 6000, 8000, 12000, 16000, 24000, 32000};

eng::EmitterConfig sparkles() {
  eng::EmitterConfig c;
  c.maxParticles = kSparks;
  c.life = 1.5;
  c.lifeVar = 0.5;
  c.angle = 90;
  c.angleVar = 180;
  c.speed = 180;
  c.speedVar = 60;
  c.startSize = kSparkSize;
  c.endSize = 8;
  c.endSpin = 360;
  c.endColor[3] = 0;
  c.blend = eng::BlendFunc::additive();
  return c;
}

// The engine's drawing of the scene.
class EngineScene : public SceneDrawing {
 public:
  explicit EngineScene(int count)
      : renderer_(
            eng::sdl::createOffscreenRenderer(eng::currentDirectorErrors(), eng::sdl::OffscreenBackend::Accelerated)),
        director_(*renderer_) {
    renderer_->start();
    director_.makeCurrent();
    director_.trace().setSink([](const std::string&) {});
    director_.random().seed(3);
    director_.textures().add("bench_sprite.png", discImage(kSpriteSize, 255, 255, 255));
    director_.textures().add("bench_spark.png", discImage(kSparkSize, 255, 220, 120));
    director_.textures().add("bench_backdrop.png", backdropImage());

    auto scene = eng::Scene::create();
    auto* back = scene->addChild(eng::Sprite::create("bench_backdrop.png"));
    back->setAnchorPoint({0, 0});
    for (const DiscLayout& layout : discLayouts(count)) {
      auto* s = scene->addChild(eng::Sprite::create("bench_sprite.png"));
      s->setPosition(layout.x, layout.y);
      s->setRotation(layout.rotation);
      s->setScale(layout.scaleX, layout.scaleY);
      s->setColor({layout.r, layout.g, layout.b});
      s->setOpacity(layout.opacity);
      eng::Vec2 by{layout.byX, layout.byY};
      s->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(layout.period, by),
                                                                    eng::MoveBy::create(layout.period, by * -1.0))));
      s->runAction(eng::RepeatForever::create(eng::RotateBy::create(layout.spin, 360)));
    }
    auto* ps = scene->addChild(
        eng::ParticleSystem::createWithConfig(sparkles(), director_.textures().get("bench_spark.png")));
    ps->setPosition(384, 512);
    director_.runWithScene(std::move(scene));
  }
  void frame() override {
    director_.makeCurrent();
    director_.step();
    director_.draw(768, 1024, true);
    renderer_->finish();
  }
  std::string backend() const override { return renderer_->name(); }
  std::string error() const override {
    const std::string name = renderer_->name();
    return name == "pending" || name == "software" ? "no accelerated renderer: " + renderer_->lastError() : "";
  }

 private:
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
  eng::Director director_;
};

// Where the median frame reaches 1/60 s between the last count that fitted and the first that
// did not (the last that fitted when none failed).
double countAtBudget(int fitted, double fittedMs, int failed, double failedMs) {
  if (failed <= fitted || failedMs <= fittedMs) return fitted;
  return fitted + (failed - fitted) * (Targets::kFrameBudgetMs - fittedMs) / (failedMs - fittedMs);
}

// One program drawing the scene at each count tried: in this process (the engine, plain SDL),
// or a peer of its own (LÖVE, SFML).
struct Contender {
  std::string name;
  std::unique_ptr<SceneDrawing> (*make)(int count) = nullptr;
  std::unique_ptr<ScenePeer> peer;
  int fitted = 0;
  double fittedMs = 0, best = 0;
  bool done = false;
  std::unique_ptr<SceneDrawing> scene;
  std::vector<double> samples;
};

// Keeps `times` past the settling frames; `first` is the frame index of times[0].
void keepTimed(Contender& c, int first, const std::vector<double>& times) {
  for (size_t i = 0; i < times.size(); ++i)
    if (first + static_cast<int>(i) >= 0) c.samples.push_back(times[i]);
}

// A peer that is missing or has failed is left out from then on, with a line saying why.
bool peerRuns(Contender& c) {
  if (c.peer->error().empty()) return true;
  std::fprintf(stderr, "sprites/throughput: the %s peer is left out: %s\n", c.peer->title().c_str(),
               c.peer->error().c_str());
  c.done = true;
  return false;
}

void spritesBench(benchmark::State& state) {
  // The scene's folder for the peers, removed however the benchmark ends.
  struct Folder {
    std::string path = std::filesystem::temp_directory_path() / ("quill_bench_sprites_" + std::to_string(getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
  } folder;
  const std::string& sceneDir = folder.path;
  std::string error;
  if (!writeSceneFolder(sceneDir, 0, true, &error)) return state.SkipWithError(error.c_str());
  const XServer x;
  std::vector<Contender> contenders(2);
  contenders[0].name = "engine";
  contenders[0].make = [](int count) -> std::unique_ptr<SceneDrawing> { return std::make_unique<EngineScene>(count); };
  contenders[1].name = "sdl";
  contenders[1].make = plainSdlScene;
  for (const PeerProgram& program : peerPrograms("sprites", sceneDir, x)) {
    Contender& c = contenders.emplace_back();
    c.name = program.name;
    c.peer = std::make_unique<ScenePeer>(program);
    peerRuns(c);
  }
  double total = 0;
  std::string label;
  for (auto _ : state) {
    for (int count : kCounts) {
      bool peersDraw = false;
      for (Contender& c : contenders) peersDraw |= c.peer && !c.done;
      if (peersDraw && !writeSceneFolder(sceneDir, count, false, &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      for (Contender& c : contenders) {
        c.samples.clear();
        if (c.done) continue;
        if (c.peer) {
          if (!c.peer->scene()) peerRuns(c);
          continue;
        }
        c.scene = c.make(count);
        if (!c.scene->error().empty()) {
          state.SkipWithError((c.name + ": " + c.scene->error()).c_str());
          return;
        }
      }
      // Two seconds to settle (the sparkles reach their steady state), then kFrames timed. So
      // that load on the machine falls on all alike, the programs in this process draw a frame
      // each in turn, and the peers kChunk frames each in turn with them, in alternating order.
      for (int first = -kSettle; first < kFrames; first += kChunk) {
        auto inProcess = [&] {
          for (int frame = first; frame < first + kChunk; ++frame)
            for (Contender& c : contenders) {
              if (c.done || c.peer) continue;
              auto t0 = Clock::now();
              c.scene->frame();
              keepTimed(c, frame, {std::chrono::duration<double, std::milli>(Clock::now() - t0).count()});
            }
        };
        auto peers = [&] {
          for (Contender& c : contenders)
            if (c.peer && !c.done) {
              const std::vector<double> times = c.peer->frames(kChunk);
              if (peerRuns(c)) keepTimed(c, first, times);
            }
        };
        if (first / kChunk % 2 == 0)
          inProcess(), peers();
        else
          peers(), inProcess();
      }
      for (Contender& c : contenders) {
        if (c.done) continue;
        if (c.scene && label.empty()) label = c.scene->backend();
        c.scene.reset();
        const double ms = percentile(c.samples, 50);
        state.counters[c.name + "_ms_" + std::to_string(count)] = ms;
        total += ms * kFrames / 1e3;
        if (ms > Targets::kFrameBudgetMs) {
          c.best = countAtBudget(c.fitted, c.fittedMs, count, ms);
          c.done = true;
        } else {
          c.fitted = count;
          c.fittedMs = ms;
          c.best = count;
        }
      }
      if (std::all_of(contenders.begin(), contenders.end(), [](const Contender& c) { return c.done; })) break;
    }
    state.SetIterationTime(total);
  }
  for (const Contender& c : contenders)
    if (c.peer && !c.peer->renderer().empty()) label += "; " + c.peer->title() + " on " + c.peer->renderer();
  state.SetLabel(label);
  state.counters["sprites"] = contenders[0].best;
  for (size_t i = 1; i < contenders.size(); ++i)
    if (!contenders[i].peer || contenders[i].peer->error().empty())
      state.counters[contenders[i].name + "_sprites"] = contenders[i].best;
}

}  // namespace

void registerSpriteBenchmarks() {
  benchmark::RegisterBenchmark("sprites/throughput", spritesBench)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
