// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_textures.h"

#include <string>
#include <utility>

#include "engine/base/spare_pixels.h"
#include "engine/platform/sdl/sdl_blend.h"

namespace eng::sdl {

// An empty image leaves pending_ unset, so get() returns null without marking a failure.
SdlTexture::SdlTexture(const Image& image, std::shared_ptr<Backend> uploadTo) : Texture(image) {
  if (!image.empty()) pending_ = image;
  if (uploadTo) get(uploadTo);
}

SdlTexture::SdlTexture(int w, int h, PixelSource source, std::shared_ptr<Backend> uploadTo)
    : Texture(w, h, std::move(source)), uploadTo_(std::move(uploadTo)) {}

// With texture_ already set, get() hands the target back without uploading. The scale mode is read
// from SDL so that linear_ starts true to it and setLinear can skip needless changes.
SdlTexture::SdlTexture(SDL_Texture* target, int w, int h, std::shared_ptr<Backend> backend)
    : Texture(w, h), backend_(std::move(backend)), texture_(target), opaque_(true) {
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(texture_, &scale);
  linear_ = scale != SDL_ScaleModeNearest;
}

SdlTexture::~SdlTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

SDL_Texture* SdlTexture::get(const std::shared_ptr<Backend>& backend) {
  // Comes before the tests because making the pixels can fill pending_, or even upload at once,
  // through pixelsMade.
  makePixels();
  // The first upload settles the backend: later calls get the same texture whatever backend they
  // pass.
  if (texture_ || failed_) return texture_;
  if (!pending_) return nullptr;
  backend_ = backend;
  texture_ = SDL_CreateTexture(backend->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixelWidth(),
                               pixelHeight());
  // The pitch is in bytes, four per RGBA pixel: a row 100 pixels wide takes 400.
  if (texture_ && SDL_UpdateTexture(texture_, nullptr, pending_->rgba.data(), pixelWidth() * 4) != 0) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (!texture_) {
    failed_ = true;
    reportError(backend->errors, "cannot upload a " + std::to_string(pixelWidth()) + "x" +
                                     std::to_string(pixelHeight()) + " picture: " + SDL_GetError());
  } else {
    linear_ = backend->linearFilter;
    SDL_SetTextureScaleMode(texture_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    opaque_ = isOpaque(*pending_);
  }
  // Runs after a failed upload too, and only after isOpaque has read the pixels, since the move
  // takes the buffer away.
  spare_pixels::give(std::move(pending_->rgba));
  pending_.reset();
  return texture_;
}

void SdlTexture::setLinear(SDL_Renderer* renderer, bool linear) {
  if (!texture_ || linear == linear_) return;
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  linear_ = linear;
}

// uploadTo_ is emptied before get() runs, so the upload is started from here once and the extra
// hold on the backend ends. Without it the pixels wait in pending_ for a later get().
void SdlTexture::pixelsMade(Image image) {
  if (!image.empty()) pending_ = std::move(image);
  if (auto backend = std::exchange(uploadTo_, nullptr)) get(backend);
}

}  // namespace eng::sdl
