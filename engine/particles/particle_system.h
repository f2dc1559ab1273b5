// SPDX-License-Identifier: GPL-3.0-or-later
// ParticleSystem: a node that emits, moves and draws textured square particles, read from an
// XML property-list emitter file.
//
// Contract:
// - Particles live in the node's own space: the spawn point is the node's origin, so moving,
//   scaling or rotating the node carries live particles with it.
// - Emission: rate = maxParticles / lifespan per second. While emitting and fewer than
//   maxParticles are alive, one particle is born per 1/rate seconds of emission time. A finite
//   duration emits for exactly that many seconds, then stops; live particles finish their life.
//   Duration −1 emits until stop().
// - Each frame existing particles age and move first (gravity or radius mode), then new ones are
//   born at their starting state, so a particle born in frame F has aged k·dt at frame F + k.
// - stop(): no new particles, live ones finish. reset(): emission starts again from elapsed 0
//   (one more burst for a finite duration); live particles are kept.
// - Sprite spin: positive rotation turns a particle clockwise on screen, like a node's rotation.
// - Vertex colours are clamped to 0..1 and multiplied by the node's tint and opacity; with a
//   premultiplied blend (source factor ONE) the colour is premultiplied by its alpha.
// - A missing or malformed file gives an empty node that emits nothing and one `error` line.
// - Randomness comes from the director's generator, so a seeded replay draws the same particles;
//   a system given a generator of its own (useRandom) draws from that one instead and leaves the
//   director's sequence as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

struct PlistValue;
class Random;

// The emitter settings of a property-list file (angles in degrees, lengths in points).
struct EmitterConfig {
  enum class Mode { Gravity, Radius };
  Mode mode = Mode::Gravity;
  int maxParticles = 0;
  double duration = -1;
  double life = 0, lifeVar = 0;
  double angle = 0, angleVar = 0;
  Vec2 sourcePosVar;
  double startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
  double startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  double startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
  double endColor[4] = {1, 1, 1, 1}, endColorVar[4] = {0, 0, 0, 0};
  BlendFunc blend = BlendFunc::normal();
  std::string textureFileName;
  std::string textureImageData;  // base64, possibly gzip inside
  // gravity mode
  double speed = 0, speedVar = 0;
  Vec2 gravity;
  double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
  // radius mode
  double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
  double rotatePerSecond = 0, rotatePerSecondVar = 0;

  // Particles per second (lifespan clamped to at least 0.01 s).
  double emissionRate() const;
};

// Reads the emitter keys of a property list's root dict (names compared ignoring case).
// Returns false with a reason when the root is not a dict or a key holds the wrong kind of value.
bool readEmitterConfig(const PlistValue& root, EmitterConfig& out, std::string& error);

// The picture in a `textureImageData` value: base64 of a PNG, optionally gzip-compressed.
// nullopt (and a reason) when it cannot be decoded.
std::optional<Image> decodeEmbeddedTexture(const std::string& base64, std::string& error);

class ParticleSystem : public Node {
 public:
  // A system from the property-list `file` (relative to the asset folder, or absolute).
  static std::unique_ptr<ParticleSystem> create(const std::string& file);
  // A system from settings already read; `texture` may be null (untextured squares).
  static std::unique_ptr<ParticleSystem> createWithConfig(const EmitterConfig& config,
                                                          std::shared_ptr<Texture> texture);
  ParticleSystem();

  // No new particles; live ones finish.
  void stop();
  // Emission starts again from the beginning.
  void reset();
  // Draws from `random` (which must outlive the system) instead of the director's generator.
  void useRandom(Random* random) { random_ = random; }
  // True while new particles are being born (not stopped, duration not over).
  bool isEmitting() const { return emitting_; }
  // True when the system no longer emits and every particle has died.
  bool isFinished() const { return !emitting_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Replaces the particles' picture (e.g. one from the texture cache).
  void setTexture(std::shared_ptr<Texture> texture);
  void setTexture(const std::string& file);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setBlendFunc(BlendFunc b) { config_.blend = b; }
  BlendFunc blendFunc() const { return config_.blend; }
  const EmitterConfig& config() const { return config_; }
  // The file the system was read from ("" when made from settings).
  const std::string& file() const { return file_; }

  // Live particles, for inspection (positions in the node's space).
  struct Particle {
    Vec2 pos, origin, velocity;
    double radialAccel = 0, tangentialAccel = 0;
    double angle = 0, angularSpeed = 0, radius = 0, deltaRadius = 0;  // radius mode (radians, radians/s)
    double color[4] = {0, 0, 0, 0}, deltaColor[4] = {0, 0, 0, 0};
    double size = 0, deltaSize = 0;
    double rotation = 0, deltaRotation = 0;
    double timeToLive = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void update(double dt) override;
  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  void spawn();
  void step(Particle& p, double dt) const;

  EmitterConfig config_;
  std::shared_ptr<Texture> texture_;
  std::string file_;
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;  // reused between frames
  bool emitting_ = false;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  Random* random_ = nullptr;  // null: the director's
};

}  // namespace eng
