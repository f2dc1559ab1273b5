// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <numbers>

#include <zlib.h>

#include "engine/base/file_io.h"
#include "engine/base/safe_read.h"
#include "engine/particles/plist.h"
#include "engine/scene/director.h"

namespace eng {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kMaxParticlesLimit = 100000;        // beyond this a file is taken as broken
constexpr size_t kMaxInflatedBytes = 256u << 20;  // an embedded picture larger than this is refused
constexpr double kEpsilon = 1e-9;                 // absorbs rounding of summed frame steps

// Scalar keys and where they go. Names are matched ignoring case.
struct ScalarKey {
  const char* name;
  // A pointer to member, so that one loop in readEmitterConfig() can fill every field of the
  // table.
  double EmitterConfig::*field;
};
constexpr ScalarKey kScalarKeys[] = {
    {"duration", &EmitterConfig::duration},
    {"particleLifespan", &EmitterConfig::life},
    {"particleLifespanVariance", &EmitterConfig::lifeVar},
    {"angle", &EmitterConfig::angle},
    {"angleVariance", &EmitterConfig::angleVar},
    {"startParticleSize", &EmitterConfig::startSize},
    {"startParticleSizeVariance", &EmitterConfig::startSizeVar},
    {"finishParticleSize", &EmitterConfig::endSize},
    {"finishParticleSizeVariance", &EmitterConfig::endSizeVar},
    {"rotationStart", &EmitterConfig::startSpin},
    {"rotationStartVariance", &EmitterConfig::startSpinVar},
    {"rotationEnd", &EmitterConfig::endSpin},
    {"rotationEndVariance", &EmitterConfig::endSpinVar},
    {"speed", &EmitterConfig::speed},
    {"speedVariance", &EmitterConfig::speedVar},
    {"radialAcceleration", &EmitterConfig::radialAccel},
    {"radialAccelVariance", &EmitterConfig::radialAccelVar},
    {"tangentialAcceleration", &EmitterConfig::tangentialAccel},
    {"tangentialAccelVariance", &EmitterConfig::tangentialAccelVar},
    {"maxRadius", &EmitterConfig::maxRadius},
    {"maxRadiusVariance", &EmitterConfig::maxRadiusVar},
    {"minRadius", &EmitterConfig::minRadius},
    {"minRadiusVariance", &EmitterConfig::minRadiusVar},
    {"rotatePerSecond", &EmitterConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &EmitterConfig::rotatePerSecondVar},
};

// The prefix is completed with a name from kChannels: "startColor" and "Red" make the key
// "startColorRed", stored at index 0.
struct ColorKey {
  const char* prefix;
  double (EmitterConfig::*field)[4];
};
constexpr ColorKey kColorKeys[] = {
    {"startColor", &EmitterConfig::startColor},
    {"startColorVariance", &EmitterConfig::startColorVar},
    {"finishColor", &EmitterConfig::endColor},
    {"finishColorVariance", &EmitterConfig::endColorVar},
};
// The order is the index order of the colour arrays; draw() relies on alpha being at index 3.
constexpr const char* kChannels[4] = {"Red", "Green", "Blue", "Alpha"};

struct PointKey {
  const char* x;
  const char* y;
  Vec2 EmitterConfig::*field;
};
constexpr PointKey kPointKeys[] = {
    {"sourcePositionVariancex", "sourcePositionVariancey", &EmitterConfig::sourcePosVar},
    {"gravityx", "gravityy", &EmitterConfig::gravity},
};

constexpr uint32_t kBlendFactors[] = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775};

// Compares as doubles, before any cast, so 770.5 is refused and not cut down to 770.
bool isBlendFactor(double v) {
  return std::any_of(std::begin(kBlendFactors), std::end(kBlendFactors), [&](uint32_t f) { return v == f; });
}

// Inflates through a 16384-byte chunk into a growing vector. On failure it returns nothing and
// sets `error`.
std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& in, std::string& error) {
  z_stream zs{};
  // Adding 16 to the window bits tells zlib to expect a gzip header and trailer instead of its own
  // format.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
    error = "cannot start gzip decoding";
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    // avail_out is the room left in the chunk, so the difference is what this round produced.
    out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    // Checked after each chunk, so a small input that expands enormously is stopped at most one
    // chunk past the limit. Z_MEM_ERROR serves here as the mark for the "too large" message below.
    if (out.size() > kMaxInflatedBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    // Room left in the chunk means zlib has no more output waiting, and with no input left either
    // the loop could make no progress. With a full chunk there may be more to fetch, so another
    // round is made.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // input ended before the stream did
      break;
    }
  }
  // Reached by every way out of the loop, so zlib's state is released on failure too.
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    error = rc == Z_MEM_ERROR ? "gzip data too large" : "broken gzip data";
    return std::nullopt;
  }
  return out;
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

// The rate that fills the system within one lifespan: 100 particles living 2 seconds give 50
// births a second. The floor of 0.01 avoids a division by zero; with life 0 the same 100 give
// 10000.
double EmitterConfig::emissionRate() const { return maxParticles / std::max(life, 0.01); }

// Works on a local config and copies it to `out` only after every check has passed, so a failed
// read leaves `out` as it was. Each failure sets `error`.
bool readEmitterConfig(const PlistValue& root, EmitterConfig& out, std::string& error) {
  if (root.type != PlistValue::Type::Dict) {
    error = "the root value is not a dict";
    return false;
  }
  EmitterConfig c;
  // A present key must hold a number; an absent one keeps the default.
  auto number = [&](const std::string& key, double& dst) {
    const PlistValue* v = root.findIgnoringCase(key);
    if (!v) return true;
    auto n = v->asNumber();
    // Infinities and NaN are refused here, so the range checks and integer casts below work on
    // finite values.
    if (!n || !std::isfinite(*n)) {
      error = "key \"" + key + "\" is not a number";
      return false;
    }
    dst = *n;
    return true;
  };
  auto text = [&](const std::string& key, std::string& dst) {
    const PlistValue* v = root.findIgnoringCase(key);
    if (!v) return true;
    if (v->type != PlistValue::Type::String) {
      error = "key \"" + key + "\" is not a string";
      return false;
    }
    dst = v->text;
    return true;
  };

  // Whole-number settings are read as doubles and checked before they are cast. Absent keys mean
  // type 0 (gravity) and no particles, while the blend factors start from the config's defaults.
  double type = 0, maxParticles = 0, src = c.blend.src, dst = c.blend.dst;
  if (!number("emitterType", type) || !number("maxParticles", maxParticles) || !number("blendFuncSource", src) ||
      !number("blendFuncDestination", dst))
    return false;
  for (const ScalarKey& k : kScalarKeys)
    if (!number(k.name, c.*k.field)) return false;
  for (const ColorKey& k : kColorKeys)
    for (int ch = 0; ch < 4; ++ch)
      if (!number(std::string(k.prefix) + kChannels[ch], (c.*k.field)[ch])) return false;
  for (const PointKey& k : kPointKeys)
    if (!number(k.x, (c.*k.field).x) || !number(k.y, (c.*k.field).y)) return false;
  if (!text("textureFileName", c.textureFileName)) return false;
  // The picture is usually base64 text in a <string>; a <data> element carries it decoded.
  if (const PlistValue* data = root.findIgnoringCase("textureImageData");
      data && data->type == PlistValue::Type::Data) {
    // Encoded again so that decodeEmbeddedTexture() has a single input form to deal with.
    c.textureImageData = encodeBase64(data->data);
  } else if (!text("textureImageData", c.textureImageData)) {
    return false;
  }

  if (type != 0 && type != 1) {
    error = "emitterType " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)";
    return false;
  }
  c.mode = type == 1 ? EmitterConfig::Mode::Radius : EmitterConfig::Mode::Gravity;
  // The bounds are tested before the cast, which would be undefined for a value too large for an
  // int. A fraction within range is dropped: 99.9 becomes 99.
  if (maxParticles < 0 || maxParticles > kMaxParticlesLimit) {
    error = "maxParticles " + std::to_string(maxParticles) + " is out of range";
    return false;
  }
  c.maxParticles = static_cast<int>(maxParticles);
  if (!isBlendFactor(src) || !isBlendFactor(dst)) {
    error = "unknown blend factor";
    return false;
  }
  c.blend = {static_cast<uint32_t>(src), static_cast<uint32_t>(dst)};
  // Every negative duration becomes -1, meaning endless; update() tests for it with duration >= 0.
  if (c.duration < 0) c.duration = -1;
  out = c;
  return true;
}

// Undoes the layers from the outside in: base64, then gzip if present, then PNG. Each layer that
// fails has its own message in `error`.
std::optional<Image> decodeEmbeddedTexture(const std::string& base64, std::string& error) {
  auto bytes = decodeBase64(base64);
  if (!bytes) {
    error = "textureImageData is not base64";
    return std::nullopt;
  }
  // These two bytes open every gzip stream. Data without them goes straight to the PNG decoder, so
  // an uncompressed picture works too.
  if (bytes->size() >= 2 && (*bytes)[0] == 0x1f && (*bytes)[1] == 0x8b) {
    bytes = gunzip(*bytes, error);
    if (!bytes) return std::nullopt;
  }
  auto image = decodePng(*bytes);
  if (!image) error = "textureImageData is not a PNG picture";
  return image;
}

ParticleSystem::ParticleSystem() { setSelfUpdating(true); }

// Uses the texture it is given and does not look at any picture embedded in the config. The
// texture may be null, which draw() allows for.
std::unique_ptr<ParticleSystem> ParticleSystem::createWithConfig(const EmitterConfig& config,
                                                                 std::shared_ptr<Texture> texture) {
  auto ps = std::make_unique<ParticleSystem>();
  ps->config_ = config;
  ps->texture_ = std::move(texture);
  ps->reset();
  return ps;
}

// Does not return null: when the file is missing or unreadable the problem is reported and the
// system comes back without the file's settings or a texture. Callers can add it to a scene either
// way.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  auto ps = std::make_unique<ParticleSystem>();
  ps->file_ = file;
  Director& director = Director::get();
  TextureCache& cache = director.textures();

  // The file of the picture set in use: a 2× twin embeds its texture at twice the pixels, drawn
  // at the same particle sizes.
  auto bytes = readFile(joinPath(cache.assetDir(), cache.fileForScale(file)), FileKind::Data);
  if (!bytes) {
    cache.reportBroken(file, "missing particle file \"" + file + "\"");
    return ps;
  }
  PlistResult plist = parsePlist(*bytes);
  // Starts as the parser's message; if parsing worked, readEmitterConfig() replaces it with its
  // own reason.
  std::string why = plist.error;
  EmitterConfig config;
  if (!plist.value || !readEmitterConfig(*plist.value, config, why)) {
    cache.reportBroken(file, "cannot read particle file \"" + file + "\": " + why);
    return ps;
  }

  // The texture name is relative to the plist's folder; the cache key is relative to the assets.
  std::string folder = std::filesystem::path(file).parent_path().string();
  std::string textureKey = config.textureFileName.empty() ? "" : joinPath(folder, config.textureFileName);
  std::shared_ptr<Texture> texture;
  // An embedded picture wins over a file of the same name, and the name then serves only as the
  // cache key. Without a name, "fx/fire.plist" caches its picture as "fx/fire.plist#texture".
  if (!config.textureImageData.empty()) {
    std::string error;
    if (auto image = decodeEmbeddedTexture(config.textureImageData, error)) {
      texture = cache.add(textureKey.empty() ? file + "#texture" : textureKey, *image);
    } else {
      cache.reportBroken(file, "particle file \"" + file + "\": " + error);
      // A broken picture costs only the picture: the emitter still runs with its own settings.
      texture = cache.placeholder();
    }
  } else if (!textureKey.empty()) {
    texture = cache.get(textureKey);
  }
  config.textureImageData.clear();  // decoded; no need to keep the text
  ps->config_ = std::move(config);
  ps->texture_ = std::move(texture);
  // Has to follow the assignment of config_, because reset() reads maxParticles to decide whether
  // to emit.
  ps->reset();
  return ps;
}

// Ends births only; update() keeps moving and ageing the living particles until their time runs
// out.
void ParticleSystem::stop() { emitting_ = false; }

// Restarts the emission clock but leaves the living particles in place, so they mix with the new
// ones and count towards the maximum.
void ParticleSystem::reset() {
  emitting_ = config_.maxParticles > 0;
  elapsed_ = 0;
  emitCounter_ = 0;
}

void ParticleSystem::setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

void ParticleSystem::setTexture(const std::string& file) { texture_ = Director::get().textures().get(file); }

// Each vary() call takes one number from the generator, so changing their order changes the
// particles that a given random sequence produces.
void ParticleSystem::spawn() {
  Random& rnd = random_ ? *random_ : Director::get().random();
  const EmitterConfig& c = config_;
  // The variance scales the random draw: base 10, variance 4 and a draw of -0.5 give 8.
  auto vary = [&](double base, double var) { return base + var * rnd.minusOneToOne(); };

  Particle p;
  p.timeToLive = std::max(0.0, vary(c.life, c.lifeVar));
  // A lifespan varied down to zero makes no particle. The changes per second below divide by it,
  // so it must be positive from here on.
  if (p.timeToLive <= 0) return;
  p.origin = {0, 0};
  p.pos = {vary(0, c.sourcePosVar.x), vary(0, c.sourcePosVar.y)};

  for (int ch = 0; ch < 4; ++ch) {
    double start = vary(c.startColor[ch], c.startColorVar[ch]);
    double end = vary(c.endColor[ch], c.endColorVar[ch]);
    p.color[ch] = start;
    // Change per second: from 1 to 0 over 2 seconds is -0.5. Colours may start outside 0 to 1
    // here; draw() clamps them.
    p.deltaColor[ch] = (end - start) / p.timeToLive;
  }
  // Both ends are clamped before the rate is taken, so the size runs between two valid values.
  double startSize = std::max(0.0, vary(c.startSize, c.startSizeVar));
  double endSize = std::max(0.0, vary(c.endSize, c.endSizeVar));
  p.size = startSize;
  p.deltaSize = (endSize - startSize) / p.timeToLive;
  double startSpin = vary(c.startSpin, c.startSpinVar);
  double endSpin = vary(c.endSpin, c.endSpinVar);
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / p.timeToLive;

  double angle = vary(c.angle, c.angleVar) * kDegToRad;
  if (c.mode == EmitterConfig::Mode::Gravity) {
    double speed = vary(c.speed, c.speedVar);
    // Angles run counter-clockwise from the x axis: 90 degrees at speed 100 gives a velocity of
    // (0, 100), straight up.
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
  } else {
    p.radius = vary(c.maxRadius, c.maxRadiusVar);
    double endRadius = vary(c.minRadius, c.minRadiusVar);
    // The radius goes from the maximum to the minimum over the particle's life: from 100 to 0 in 2
    // seconds is -50 per second.
    p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
    p.angle = angle;
    p.angularSpeed = vary(c.rotatePerSecond, c.rotatePerSecondVar) * kDegToRad;
    // Replaces the varied source position set above. The minus sign puts angle 0 with radius 100
    // at (-100, 0); step() uses the same formula, and if they differed the particle would jump on
    // its first step.
    p.pos = Vec2{std::cos(angle), std::sin(angle)} * -p.radius;
  }
  particles_.push_back(p);
}

// Advances one particle by dt seconds according to the emitter's mode. The caller has already
// lowered its time to live.
void ParticleSystem::step(Particle& p, double dt) const {
  const EmitterConfig& c = config_;
  if (c.mode == EmitterConfig::Mode::Gravity) {
    // Direction away from the origin. For a particle exactly on it this is the zero vector, so
    // neither radial nor tangential acceleration acts.
    Vec2 n = (p.pos - p.origin).normalized();
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    Vec2 t{-n.y, n.x};
    Vec2 accel = c.gravity + n * p.radialAccel + t * p.tangentialAccel;
    // Velocity changes first and the new value moves the particle: from rest, an acceleration of
    // -10 over 0.1 seconds gives velocity -1 and a move of -0.1. Swapping the two lines would
    // change every path.
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
  } else {
    p.angle += p.angularSpeed * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * -p.radius;
  }
  for (int ch = 0; ch < 4; ++ch) p.color[ch] += p.deltaColor[ch] * dt;
  // Stops rounding from taking a shrinking particle below zero.
  p.size = std::max(0.0, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(double dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  // Age and move the living first; the newborn start at their birth state.
  std::erase_if(particles_, [&](Particle& p) {
    p.timeToLive -= dt;
    // A tiny remainder left by repeated subtraction counts as dead; otherwise the particle would
    // last one frame too long.
    if (p.timeToLive <= kEpsilon) return true;
    step(p, dt);
    return false;
  });

  // Comes after the ageing above, so a stopped system still lets its particles live out their
  // time.
  if (!emitting_) return;
  const bool finite = config_.duration >= 0;
  // A finite duration emits for exactly that long, even when it ends inside a frame.
  double emitTime = finite ? std::clamp(config_.duration - elapsed_, 0.0, dt) : dt;
  double rate = config_.emissionRate();
  if (rate > 0) {
    // At 50 births a second the interval is 0.02, so a frame of 0.05 seconds makes two births and
    // carries 0.01 over to the next frame.
    double interval = 1.0 / rate;
    if (particleCount() < config_.maxParticles) emitCounter_ += emitTime;
    while (particleCount() < config_.maxParticles && emitCounter_ + kEpsilon >= interval) {
      spawn();
      // Paid even when spawn() made no particle because its life came out as zero; without that
      // the loop might not end.
      emitCounter_ -= interval;
    }
    // A full system does not save up births for later.
    if (particleCount() >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
  }
  // Counts the whole frame, while the emission time above was cut to the duration. With a duration
  // of 0 the first update ends emission without a birth.
  elapsed_ += dt;
  if (finite && elapsed_ + kEpsilon >= config_.duration) emitting_ = false;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& m) {
  if (particles_.empty() || opacity() == 0) return;
  const double tint[3] = {color().r / 255.0, color().g / 255.0, color().b / 255.0};
  const double nodeAlpha = opacity() / 255.0;
  // With a source factor of 1 the blending does not multiply colour by alpha, so it is done here:
  // full red at alpha 0.5 is written as 128, not 255.
  const bool premultiply = config_.blend.src == 1;
  // A particle shows the texture's whole picture over a square of its size; of a trimmed
  // picture only the part with pixels is drawn, and of that only the polygon around the
  // pixels that can show.
  PictureQuad unit{-1, -1, 1, 1, 0, 1, 0, 1};
  if (texture_ && !cropToPixels(*texture_, unit)) return;
  QuadCorner corners[kMaxQuadCorners];
  const int n = outlineCorners(texture_.get(), unit, config_.blend, corners);
  // Fewer than three corners enclose no area, so there is nothing to draw.
  if (n < 3) return;
  int triangles[kMaxPolygonIndices];
  const int indices = polygonTriangles(n, triangles);
  // The buffer is a member and clearing it keeps its memory, so a steady effect does not allocate
  // on each frame.
  vertices_.clear();
  vertices_.reserve(particles_.size() * static_cast<size_t>(indices));
  for (const Particle& p : particles_) {
    // Clamped before the node's opacity is applied, so an alpha above 1 cannot make up for a faded
    // node.
    double alpha = clamp01(p.color[3]) * nodeAlpha;
    double k = premultiply ? alpha : 1.0;
    auto channel = [&](int ch) { return static_cast<uint8_t>(std::lround(clamp01(p.color[ch]) * tint[ch] * k * 255)); };
    Color4B col{channel(0), channel(1), channel(2), static_cast<uint8_t>(std::lround(alpha * 255))};
    // Clockwise on screen for positive rotation (y up).
    double h = p.size / 2, r = p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    Vertex corner[kMaxQuadCorners];
    for (int i = 0; i < n; ++i) {
      // Corners lie within -1 to 1 and are scaled by half the size: x = 1 on a particle of size 32
      // is 16 from its centre.
      const double x = corners[i].x * h, y = corners[i].y * h;
      // Turns the corner about the particle's centre, adds the particle's position, then applies
      // the node's transform. At 90 degrees the corner (0, 1) turns to (1, 0).
      const Vec2 w = m.apply({p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs});
      corner[i] = {static_cast<float>(w.x), static_cast<float>(w.y), corners[i].u, corners[i].v, col};
    }
    // Corners are computed once and repeated as the triangles need them: four corners in two
    // triangles make 6 vertices. Every particle adds the same number, which is how drawItems() can
    // tell them apart.
    for (int i = 0; i < indices; ++i) vertices_.push_back(corner[triangles[i]]);
  }
  // Each particle is one item: it damages, and is culled under, its own polygon.
  renderer.drawItems(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices, config_.blend);
}

void ParticleSystem::dumpFields(Json& line) const {
  // This can be false while the particle count is above zero, after stop() or once the duration
  // has passed.
  line["emitting"] = emitting_;
  line["particles"] = particleCount();
}

}  // namespace eng
