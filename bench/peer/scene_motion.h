// SPDX-License-Identifier: GPL-3.0-or-later
// How the sprite scene moves, for the peers that do not use the engine's actions and particles:
// each disc's back-and-forth, and the sparkle fountain (the LÖVE peer ports the same in Lua).
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "bench/sprite_scene.h"

namespace bench {

inline constexpr double kSceneStep = 1.0 / 60;

// How far along its way a disc is `t` seconds in: 0 to 1 over `period`, then back.
inline double triangle(double t, double period) {
  const double phase = std::fmod(t, 2 * period) / period;
  return phase < 1 ? phase : 2 - phase;
}

// The sparkles: born at the centre at kSparks a life-time, flying out, shrinking from 32 to 8
// points, turning a full turn and fading out over a life of 1.5 ± 0.5 s. Positions are in
// points from the bottom left, as the engine's.
struct Spark {
  double x, y, vx, vy, age, life;
  double done() const { return age / life; }  // 0 at birth, 1 at death
  double size() const { return kSparkSize + (8 - kSparkSize) * done(); }
  double opacity() const { return 1 - done(); }
  double turn() const { return 360 * done(); }
};

class Fountain {
 public:
  void step(std::mt19937& rng) {
    std::uniform_real_distribution<double> spread(-1, 1);
    owed_ += kSparks / 1.5 * kSceneStep;
    while (owed_ >= 1 && static_cast<int>(sparks_.size()) < kSparks) {
      owed_ -= 1;
      const double angle = (90 + 180 * spread(rng)) * M_PI / 180, speed = 180 + 60 * spread(rng);
      sparks_.push_back({384, 512, speed * std::cos(angle), speed * std::sin(angle), 0, 1.5 + 0.5 * spread(rng)});
    }
    if (owed_ >= 1) owed_ = 0;
    for (size_t i = 0; i < sparks_.size();) {
      Spark& s = sparks_[i];
      s.age += kSceneStep;
      if (s.age >= s.life) {
        sparks_[i] = sparks_.back();
        sparks_.pop_back();
        continue;
      }
      s.x += s.vx * kSceneStep;
      s.y += s.vy * kSceneStep;
      ++i;
    }
  }
  const std::vector<Spark>& sparks() const { return sparks_; }

 private:
  std::vector<Spark> sparks_;
  double owed_ = 0;
};

}  // namespace bench
