// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/engine_services.h"

#include "engine/platform/null/null_audio.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_fonts.h"
#include "game/app/captions.h"

namespace host {

// Builds the sound, store and font services and lends the director raw pointers to them, while
// ownership stays here. The director must outlive this object, because the destructor calls it
// again.
EngineServices::EngineServices(eng::Director& director, const std::string& assetDir, const std::string& dataDir,
                               bool headless, eng::FileOps& storeOps)
    : director_(director),
      audio_(headless ? eng::createNullAudio(director.trace(), assetDir)
                      : eng::createSdlAudio(director.trace(), assetDir)),
      store_(std::make_unique<eng::Store>(dataDir, director.trace(), storeOps)),
      fonts_(eng::createSdlFonts(director.trace(), assetDir, game::kFallbackFonts)) {
  director_.setAudio(audio_.get());
  director_.setStore(store_.get());
  director_.setFonts(fonts_.get());
}

// Members are destroyed after this body runs, so the director has let go of each pointer while its
// object is still alive.
EngineServices::~EngineServices() {
  director_.setAudio(nullptr);
  director_.setStore(nullptr);
  director_.setFonts(nullptr);
}

}  // namespace host
