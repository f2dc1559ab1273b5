// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite throughput scene, drawn by the engine (sprites_bench.cpp) and by a plain
// SDL_Renderer program (sdl_sprites.cpp) alike: an opaque 768 × 1024 backdrop, N soft 64 × 64
// discs, alpha-blended and tinted, each moving back and forth and turning, and an additive
// fountain of kSparks sparkles over them. Both draw into a 768 × 1024 target of an accelerated
// renderer on the offscreen video driver and wait each frame until it is drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/image.h"

namespace bench {

inline constexpr int kSparks = 300;
inline constexpr int kSpriteSize = 64, kSparkSize = 32;
inline constexpr int kSceneWidth = 768, kSceneHeight = 1024;

// One disc of the scene: where it starts, how it is drawn, and how it moves (by `by` over
// `period` seconds and back, turning once every `spin` seconds).
struct DiscLayout {
  double x, y, rotation, scaleX, scaleY;
  uint8_t r, g, b, opacity;
  double byX, byY, period, spin;
  bool operator==(const DiscLayout&) const = default;
};

// The `count` discs of the scene, the same for every program that draws it.
std::vector<DiscLayout> discLayouts(int count);

// The opaque backdrop, kSceneWidth × kSceneHeight of one blue.
eng::Image backdropImage();

// A soft disc: opaque in the middle, fading to transparent at the rim.
eng::Image discImage(int size, uint8_t r, uint8_t g, uint8_t b);

// One program's drawing of the scene: each frame() steps it by 1/60 s, draws it and waits until
// it is drawn.
class SceneDrawing {
 public:
  virtual ~SceneDrawing() = default;
  virtual void frame() = 0;
  // The renderer's driver; error() is set when the scene cannot be drawn.
  virtual std::string backend() const = 0;
  virtual std::string error() const = 0;
};

// Plain SDL: one SDL_RenderCopyEx per disc and per sparkle, colour and alpha set on the texture.
std::unique_ptr<SceneDrawing> plainSdlScene(int count);

}  // namespace bench
