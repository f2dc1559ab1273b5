// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite throughput: N blended 64 × 64 sprites (one soft round picture, alpha-blended, tinted),
// each moving back and forth and turning with the engine's actions, over a background and
// under an additive particle system of 300 particles. A frame is the step and the drawing at
// 768 × 1024 with the accelerated renderer on the offscreen video driver, waited for until
// drawn. The counts of kCounts are tried in turn, kFrames frames each, until the median frame
// no longer fits in 1/60 s: the figure is the most sprites that still did.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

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
constexpr int kCounts[] = {500, 1000, 2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000, 16000, 24000, 32000};

// A soft disc: opaque in the middle, fading to transparent at the rim.
eng::Image discImage(int size, eng::Color4B tint) {
  eng::Image img(size, size);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      uint8_t* p = img.at(x, y);
      p[0] = tint.r;
      p[1] = tint.g;
      p[2] = tint.b;
      p[3] = static_cast<uint8_t>(std::clamp((1.0 - d) * 3.0, 0.0, 1.0) * 255);
    }
  return img;
}

eng::EmitterConfig sparkles() {
  eng::EmitterConfig c;
  c.maxParticles = 300;
  c.life = 1.5;
  c.lifeVar = 0.5;
  c.angle = 90;
  c.angleVar = 180;
  c.speed = 180;
  c.speedVar = 60;
  c.startSize = 32;
  c.endSize = 8;
  c.endSpin = 360;
  c.endColor[3] = 0;
  c.blend = eng::BlendFunc::additive();
  return c;
}

struct Measured {
  double medianMs = 0, p99Ms = 0;
  std::string backend;
  std::string error;
};

// kFrames frames of `count` sprites, after a second to settle.
Measured measure(int count) {
  auto renderer = eng::sdl::createOffscreenRenderer(eng::sdl::OffscreenBackend::Accelerated);
  eng::Director director(*renderer);
  director.makeCurrent();
  director.trace().setSink([](const std::string&) {});
  director.random().seed(3);
  director.textures().add("bench_sprite.png", discImage(64, {255, 255, 255, 255}));
  director.textures().add("bench_spark.png", discImage(32, {255, 220, 120, 255}));
  eng::Image backdrop(768, 1024);
  for (size_t i = 0; i < backdrop.rgba.size(); i += 4) {
    backdrop.rgba[i] = 40, backdrop.rgba[i + 1] = 90, backdrop.rgba[i + 2] = 150, backdrop.rgba[i + 3] = 255;
  }
  director.textures().add("bench_backdrop.png", backdrop);

  auto scene = eng::Scene::create();
  auto* back = scene->addChild(eng::Sprite::create("bench_backdrop.png"));
  back->setAnchorPoint({0, 0});
  eng::Random& random = director.random();
  for (int i = 0; i < count; ++i) {
    auto* s = scene->addChild(eng::Sprite::create("bench_sprite.png"));
    s->setPosition(random.realInRange(32, 736), random.realInRange(32, 992));
    s->setRotation(random.realInRange(0, 360));
    s->setScale(random.realInRange(0.6, 1.2), random.realInRange(0.6, 1.2));
    s->setColor({static_cast<uint8_t>(random.intInRange(120, 255)), static_cast<uint8_t>(random.intInRange(120, 255)),
                 static_cast<uint8_t>(random.intInRange(120, 255))});
    s->setOpacity(static_cast<uint8_t>(random.intInRange(160, 255)));
    eng::Vec2 by{random.realInRange(-120, 120), random.realInRange(-120, 120)};
    double t = random.realInRange(0.8, 2.0);
    s->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(t, by), eng::MoveBy::create(t, by * -1.0))));
    s->runAction(eng::RepeatForever::create(eng::RotateBy::create(random.realInRange(1, 4), 360)));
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
  Measured m;
  m.backend = renderer->name();
  if (m.backend == "pending" || m.backend == "software") m.error = "no accelerated renderer: " + renderer->lastError();
  m.medianMs = percentile(samples, 50);
  m.p99Ms = percentile(samples, 99);
  return m;
}

void spritesBench(benchmark::State& state) {
  double best = 0, total = 0;
  for (auto _ : state) {
    for (int count : kCounts) {
      Measured m = measure(count);
      if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
      }
      state.SetLabel(m.backend);
      state.counters["ms_" + std::to_string(count)] = m.medianMs;
      total += m.medianMs * kFrames / 1e3;
      if (m.medianMs > Targets::kFrameBudgetMs) break;
      best = count;
    }
    state.SetIterationTime(total);
  }
  state.counters["sprites"] = best;
}

}  // namespace

void registerSpriteBenchmarks() {
  benchmark::RegisterBenchmark("sprites/throughput", spritesBench)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
