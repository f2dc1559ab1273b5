// SPDX-License-Identifier: GPL-3.0-or-later
// SdlTexture: an eng::Texture on the SDL backend.
//
// - A picture uploads as soon as it has pixels when the backend is up (`uploadTo`), so that
//   the upload does not fall in the middle of a frame (or of a screenshot); before that its
//   pixels wait on the CPU for the first draw. A texture made from a PixelSource has them
//   when the source has run (Texture::makePixels), at the latest when it is first drawn.
// - Once uploaded the pixels are dropped, their buffer left for the next picture decoded
//   (engine/base/spare_pixels.h). A picture that cannot be uploaded is reported once, to the
//   backend's error sink, and draws nothing from then on; its size stays for layout.
// - Filtering follows the backend (linear where it can) and can be switched per batch
//   (setLinear); what is opaque is known once the pixels are uploaded.
// - The serial that tells textures apart is the engine's (Texture::serial): one made where a
//   freed one lived is a new texture for the director's layer and damage tracking.
// Included only by platform/sdl code.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/base/image.h"
#include "engine/platform/sdl/sdl_backend.h"
#include "engine/render/renderer.h"

namespace eng::sdl {

class SdlTexture : public Texture {
 public:
  SdlTexture(const Image& image, std::shared_ptr<Backend> uploadTo);
  SdlTexture(int w, int h, PixelSource source, std::shared_ptr<Backend> uploadTo);
  // A texture the renderer draws into (the static layer), owned from here on. Its pixels are
  // copies of opaque frames.
  SdlTexture(SDL_Texture* target, int w, int h, std::shared_ptr<Backend> backend);
  ~SdlTexture() override;

  // The SDL texture on `backend`, making the pixels and uploading on first use; null when it
  // cannot be made.
  SDL_Texture* get(const std::shared_ptr<Backend>& backend);

  // Every pixel fully opaque (known once uploaded): drawn over with "normal" blending and
  // opaque colours, it simply replaces what is below, so blending can be left off.
  bool opaque() const override { return opaque_; }

  // Samples linearly or nearest from here on. Draws already queued keep the filter they were
  // queued with (SDL applies the change at once, so they are sent first).
  void setLinear(SDL_Renderer* renderer, bool linear);

 protected:
  void pixelsMade(Image image) override;

 private:
  std::optional<Image> pending_;
  std::shared_ptr<Backend> uploadTo_;  // set until the pixels are made
  std::shared_ptr<Backend> backend_;   // outlives texture_, which the destructor frees first
  SDL_Texture* texture_ = nullptr;
  bool failed_ = false;
  bool opaque_ = false;
  bool linear_ = false;
};

}  // namespace eng::sdl
