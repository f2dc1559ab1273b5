// SPDX-License-Identifier: GPL-3.0-or-later
// EngineServices: the sound backend, the persisted store and the text rasterizer that the host
// plugs into the director, owned for the length of a run (host/program_setup.h makes them for
// every host). Headless runs get the silent audio backend that keeps time on the frame clock;
// the window and the browser get SDL_mixer (a sound device that fails to open leaves it
// silent, see sdl_audio.h). All read fonts with SDL_ttf (no window needed; a font that cannot
// be opened is one `error` line, once) and keep the store in the data folder, written through
// `storeOps` (the browser's sync its storage after each write).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/file_io.h"
#include "engine/render/font_rasterizer.h"
#include "engine/scene/director.h"
#include "engine/store/store.h"

namespace host {

class EngineServices {
 public:
  EngineServices(eng::Director& director, const std::string& assetDir, const std::string& dataDir, bool headless,
                 eng::FileOps& storeOps = eng::FileOps::system());
  // Unplugs them from the director before they go.
  ~EngineServices();
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

 private:
  eng::Director& director_;
  std::unique_ptr<eng::AudioEngine> audio_;
  std::unique_ptr<eng::Store> store_;
  std::unique_ptr<eng::FontRasterizer> fonts_;
};

}  // namespace host
