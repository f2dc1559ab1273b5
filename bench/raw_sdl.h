// SPDX-License-Identifier: GPL-3.0-or-later
// RawSdl: the floor our renderer is measured against. A frame's draw list, recorded once from
// the engine, is turned into SDL's own vertices, textures and blend modes up front and then
// replayed straight through SDL calls (a clear, left out as the engine leaves it out when the
// first call copies an opaque picture over the whole frame; then per call: clip, blend mode,
// scale mode, one SDL_RenderGeometry) into a 768 × 1024 target of an accelerated renderer on the offscreen
// video driver, as our backend draws, with no engine in between. Blending follows the same
// rule as our backend's (eng::sdl::drawMode: an opaque picture drawn opaque is a plain copy),
// so does sampling (nearest where the engine's batch of those calls puts the texture's pixels
// one to one on whole pixels, eng::sdl::exactOnPixels; else linear), and the driver is chosen
// the same way (eng::sdl::acceleratedDrivers).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/image.h"
#include "engine/platform/null/recording_renderer.h"

namespace bench {

class RawSdl {
 public:
  using PixelsOf = std::function<std::shared_ptr<const eng::Image>(const eng::Texture*)>;

  RawSdl();
  ~RawSdl();
  RawSdl(const RawSdl&) = delete;
  RawSdl& operator=(const RawSdl&) = delete;

  // False, with the reason in error(), when SDL has no accelerated offscreen renderer.
  bool ok() const;
  const std::string& error() const;
  // The SDL driver in use ("opengl", "opengles2").
  std::string driver() const;

  // Converts `calls` (design points, 768 × 1024) into SDL form and uploads their textures.
  void load(const std::vector<eng::RecordingRenderer::Call>& calls, const PixelsOf& pixelsOf);
  // Draws the loaded frame and waits until it is on the target (a one-pixel read-back).
  void drawFrame();
  size_t callCount() const;
  // False when the frame's first call is an opaque picture copied over all of it, which the
  // engine then draws without clearing first (and so does the replay).
  bool clearsFrame() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench
