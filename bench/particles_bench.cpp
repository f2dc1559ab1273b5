// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one frame of a busy particle system: stepping its particles, and building its
// vertices for the renderer.
#include <benchmark/benchmark.h>

#include "engine/particles/particle_system.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"

namespace {

eng::EmitterConfig busyEmitter(int maxParticles) {
  eng::EmitterConfig c;
  c.maxParticles = maxParticles;
  c.life = 2;
  c.lifeVar = 0.5;
  c.angle = 90;
  c.angleVar = 40;
  c.speed = 150;
  c.speedVar = 50;
  c.gravity = {0, -80};
  c.radialAccel = 20;
  c.tangentialAccel = 10;
  c.startSize = 24;
  c.endSize = 6;
  c.startSpinVar = 180;
  c.endSpin = 360;
  c.endColor[3] = 0;
  c.blend = eng::BlendFunc::additive();
  return c;
}

// The timed loop calls update and draw on the particle system itself instead of stepping the
// director, so the rest of the engine's frame stays out of the figure.
void BM_ParticleFrame(benchmark::State& state) {
  eng::RecordingRenderer renderer;
  eng::Director director(renderer);
  director.makeCurrent();
  auto scene = eng::Scene::create();
  // The scene owns the system; this plain pointer stays good after the scene is moved into the
  // director, since the node itself does not move.
  auto* ps = scene->addChild(
      eng::ParticleSystem::createWithConfig(busyEmitter(static_cast<int>(state.range(0))), nullptr));
  ps->setPosition(384, 200);
  director.runWithScene(std::move(scene));
  // At 60 steps a second this is 3 s of play, longer than the longest life the emitter sets, 2 +
  // 0.5 s.
  for (int i = 0; i < 180; ++i) director.step();  // reach the steady state
  for (auto _ : state) {
    ps->update(eng::Director::kFrameInterval);
    renderer.beginFrame(768, 1024, 768, 1024, true);
    ps->draw(renderer, ps->nodeToWorldTransform());
    benchmark::DoNotOptimize(renderer.calls().data());
  }
  // Read after the loop: the number alive at the end, while the benchmark's argument is only the
  // maximum.
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(500)->Arg(2000);

}  // namespace
