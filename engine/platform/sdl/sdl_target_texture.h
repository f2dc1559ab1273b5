// SPDX-License-Identifier: GPL-3.0-or-later
// TargetTexture: a texture the SDL renderer draws into, kept from frame to frame and made
// again only when the size asked for changes. Copied elsewhere it replaces what is there (no
// blending: what it holds is a finished, opaque frame). It must go before its renderer.
#pragma once

#include <SDL.h>

namespace eng::sdl {

class TargetTexture {
 public:
  TargetTexture() = default;
  TargetTexture(const TargetTexture&) = delete;
  TargetTexture& operator=(const TargetTexture&) = delete;
  ~TargetTexture() { reset(); }

  // The texture at `w` × `h` (RGBA) on `renderer`, sampled as `scale`; null when SDL cannot
  // make it (SDL_GetError says why).
  // The scale mode is set only when it changes: setting it binds the texture behind the
  // accelerated backend's back, and a draw after that of the texture it last bound would sample
  // this one instead.
  SDL_Texture* ensure(SDL_Renderer* renderer, int w, int h, SDL_ScaleMode scale = SDL_ScaleModeNearest) {
    if (!texture_ || w_ != w || h_ != h) {
      reset();
      texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
      if (!texture_) return nullptr;
      w_ = w;
      h_ = h;
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      SDL_GetTextureScaleMode(texture_, &scale_);
    }
    if (scale != scale_) {
      SDL_RenderFlush(renderer);
      SDL_SetTextureScaleMode(texture_, scale);
      scale_ = scale;
    }
    return texture_;
  }
  void reset() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    w_ = h_ = 0;
  }
  SDL_Texture* get() const { return texture_; }

 private:
  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;
  SDL_ScaleMode scale_ = SDL_ScaleModeNearest;
};

}  // namespace eng::sdl
