// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite throughput: the scene of bench/sprite_scene.h, the discs moving and turning with the
// engine's actions under an engine particle system. A frame is the step and the drawing at
// 768 × 1024 with the accelerated renderer on the offscreen video driver, waited for until
// drawn. The counts of kCounts are tried in turn, kFrames frames each, the engine and the
// plain SDL_Renderer program (sdl_sprites.cpp) one after the other at each count, until the
// median frame of both no longer fits in 1/60 s: the figure for each is the count at which its
// median frame reaches 1/60 s, read off the line between the two counts tried around it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/sprite_scene.h"
#include "bench/suites.h"
#include "bench/summary.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 90;
constexpr int kCounts[] = {100, 200, 300, 400, 500, 750, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 12000, 16000, 24000, 32000};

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

// kFrames frames of `count` sprites, after a second to settle.
SceneRun measure(int count) {
  auto renderer = eng::sdl::createOffscreenRenderer(eng::sdl::OffscreenBackend::Accelerated);
  eng::Director director(*renderer);
  director.makeCurrent();
  director.trace().setSink([](const std::string&) {});
  director.random().seed(3);
  director.textures().add("bench_sprite.png", discImage(kSpriteSize, 255, 255, 255));
  director.textures().add("bench_spark.png", discImage(kSparkSize, 255, 220, 120));
  eng::Image backdrop(768, 1024);
  for (size_t i = 0; i < backdrop.rgba.size(); i += 4) {
    backdrop.rgba[i] = 40, backdrop.rgba[i + 1] = 90, backdrop.rgba[i + 2] = 150, backdrop.rgba[i + 3] = 255;
  }
  director.textures().add("bench_backdrop.png", backdrop);

  auto scene = eng::Scene::create();
  auto* back = scene->addChild(eng::Sprite::create("bench_backdrop.png"));
  back->setAnchorPoint({0, 0});
  for (const SpriteSpec& spec : spriteSpecs(count)) {
    auto* s = scene->addChild(eng::Sprite::create("bench_sprite.png"));
    s->setPosition(spec.x, spec.y);
    s->setRotation(spec.rotation);
    s->setScale(spec.scaleX, spec.scaleY);
    s->setColor({spec.r, spec.g, spec.b});
    s->setOpacity(spec.opacity);
    eng::Vec2 by{spec.byX, spec.byY};
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(spec.period, by), eng::MoveBy::create(spec.period, by * -1.0))));
    s->runAction(eng::RepeatForever::create(eng::RotateBy::create(spec.spin, 360)));
  }
  auto* ps = scene->addChild(eng::ParticleSystem::createWithConfig(sparkles(), director.textures().get("bench_spark.png")));
  ps->setPosition(384, 512);
  director.runWithScene(std::move(scene));
  for (int i = 0; i < 120; ++i) director.step();  // the particles reach their steady state
  director.draw(768, 1024, true);
  renderer->finish();

  std::vector<double> samples;
  for (int i = 0; i < kFrames; ++i) {
    auto t0 = Clock::now();
    director.step();
    director.draw(768, 1024, true);
    renderer->finish();
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  SceneRun m;
  m.backend = renderer->name();
  if (m.backend == "pending" || m.backend == "software") m.error = "no accelerated renderer: " + renderer->lastError();
  m.medianMs = percentile(samples, 50);
  return m;
}

// Where the median frame reaches 1/60 s between the last count that fitted and the first that
// did not (the last that fitted when none failed).
double countAtBudget(int fitted, double fittedMs, int failed, double failedMs) {
  if (failed <= fitted || failedMs <= fittedMs) return fitted;
  return fitted + (failed - fitted) * (Targets::kFrameBudgetMs - fittedMs) / (failedMs - fittedMs);
}

void spritesBench(benchmark::State& state) {
  struct Contender {
    const char* name;
    SceneRun (*run)(int count);
    int fitted = 0;
    double fittedMs = 0, best = 0;
    bool done = false;
  };
  Contender contenders[] = {{"engine", measure}, {"sdl", [](int count) { return measurePlainSdl(count, kFrames); }}};
  double total = 0;
  std::string label;
  for (auto _ : state) {
    for (int count : kCounts) {
      for (Contender& c : contenders) {
        if (c.done) continue;
        SceneRun m = c.run(count);
        if (!m.error.empty()) {
          state.SkipWithError((std::string(c.name) + ": " + m.error).c_str());
          return;
        }
        if (label.empty()) label = m.backend;
        state.counters[std::string(c.name) + "_ms_" + std::to_string(count)] = m.medianMs;
        total += m.medianMs * kFrames / 1e3;
        if (m.medianMs > Targets::kFrameBudgetMs) {
          c.best = countAtBudget(c.fitted, c.fittedMs, count, m.medianMs);
          c.done = true;
        } else {
          c.fitted = count;
          c.fittedMs = m.medianMs;
          c.best = count;
        }
      }
      if (contenders[0].done && contenders[1].done) break;
    }
    state.SetIterationTime(total);
  }
  state.SetLabel(label);
  state.counters["sprites"] = contenders[0].best;
  state.counters["sdl_sprites"] = contenders[1].best;
}

}  // namespace

void registerSpriteBenchmarks() {
  benchmark::RegisterBenchmark("sprites/throughput", spritesBench)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
