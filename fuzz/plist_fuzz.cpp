// SPDX-License-Identifier: GPL-3.0-or-later
// Property lists and the particle systems read from them: the reader, the emitter settings,
// the embedded texture (base64, gzip, PNG), and a system built from them running a few frames.
#include <memory>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/particles/plist.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"
#include "fuzz/fuzz_target.h"

namespace {

// One director for the whole run: particle systems take their random numbers from it.
eng::Director& director() {
  static eng::RecordingRenderer renderer;
  static eng::Director d(renderer);
  static bool once = (d.makeCurrent(), d.trace().setSink([](const std::string&) {}), true);
  (void)once;
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  director();
  eng::PlistResult plist = eng::parsePlist(std::vector<uint8_t>(data, data + size));
  FUZZ_CHECK(plist.value.has_value() != !plist.error.empty());
  if (!plist.value) return 0;
  eng::EmitterConfig config;
  std::string why;
  if (!eng::readEmitterConfig(*plist.value, config, why)) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  if (!config.textureImageData.empty()) {
    std::string error;
    auto image = eng::decodeEmbeddedTexture(config.textureImageData, error);
    FUZZ_CHECK(image.has_value() || !error.empty());
    config.textureImageData.clear();
  }
  auto system = eng::ParticleSystem::createWithConfig(config, nullptr);
  for (int i = 0; i < 8; ++i) system->update(1.0 / 8);
  FUZZ_CHECK(system->particleCount() >= 0);
  return 0;
}
