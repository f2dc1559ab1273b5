// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_margin_fill.h"

#include <algorithm>

namespace eng::sdl {

namespace {

// A margin as two triangles of the soft copy: `rect` in output pixels, with the texture
// coordinates and shade of its corners (top-left, top-right, bottom-right, bottom-left).
struct Corner {
  float u, v;
  uint8_t shade;
};

void drawBand(SDL_Renderer* r, SDL_Texture* soft, const PixelRect& rect, const Corner (&c)[4]) {
  if (rect.empty()) return;
  const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
  const float x1 = x0 + static_cast<float>(rect.w), y1 = y0 + static_cast<float>(rect.h);
  const SDL_FPoint at[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {at[i], {c[i].shade, c[i].shade, c[i].shade, 255}, {c[i].u, c[i].v}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, soft, v, 4, order, 6);
}

}  // namespace

SDL_Texture* MarginFill::soften(SDL_Renderer* r, SDL_Texture* picture, int w, int h) {
  const int softW = std::max(1, w / 4), softH = std::max(1, h / 4);
  SDL_Texture* from = picture;  // sampled nearest: the first step takes every fourth pixel
  for (size_t step = 0; std::max(w, h) > kSoftSide; ++step) {
    const int by = step == 0 ? 4 : 2;
    w = std::max(1, (w + by - 1) / by);
    h = std::max(1, (h + by - 1) / by);
    if (steps_.size() <= step) steps_.push_back(std::make_unique<TargetTexture>());
    SDL_Texture* to = steps_[step]->ensure(r, w, h, SDL_ScaleModeLinear);
    if (!to) break;  // softened less, but still shown
    SDL_SetRenderTarget(r, to);
    SDL_RenderCopy(r, from, nullptr, nullptr);
    from = to;
  }
  SDL_Texture* soft = soft_.ensure(r, softW, softH, SDL_ScaleModeLinear);
  if (soft) {
    SDL_SetRenderTarget(r, soft);
    SDL_RenderCopy(r, from, nullptr, nullptr);
  }
  return soft;
}

bool MarginFill::show(SDL_Renderer* r, SDL_Texture* output, SDL_Texture* picture, const FramePlacement& p) {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_Texture* soft = soften(r, picture, p.picture.w, p.picture.h);
  SDL_SetRenderTarget(r, output);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  // The picture and the margins cover the output; only when the soft copy failed is there
  // anything left to clear.
  if (!soft) SDL_RenderClear(r);
  if (soft) {
    // How far into the picture each margin reaches: its width (or height) over kStretch.
    auto reach = [](int margin, int side) {
      return static_cast<float>(std::min(1.0, margin / kStretch / std::max(1, side)));
    };
    const float ul = reach(p.leftMargin().w, p.picture.w), ur = reach(p.rightMargin().w, p.picture.w);
    const float vt = reach(p.topMargin().h, p.picture.h), vb = reach(p.bottomMargin().h, p.picture.h);
    const uint8_t in = kSeamShade, out = kOuterShade;
    drawBand(r, soft, p.leftMargin(), {{ul, 0, out}, {0, 0, in}, {0, 1, in}, {ul, 1, out}});
    drawBand(r, soft, p.rightMargin(), {{1, 0, in}, {1 - ur, 0, out}, {1 - ur, 1, out}, {1, 1, in}});
    drawBand(r, soft, p.topMargin(), {{0, vt, out}, {1, vt, out}, {1, 0, in}, {0, 0, in}});
    drawBand(r, soft, p.bottomMargin(), {{0, 1, in}, {1, 1, in}, {1, 1 - vb, out}, {0, 1 - vb, out}});
  }
  const SDL_Rect at{p.picture.x, p.picture.y, p.picture.w, p.picture.h};
  SDL_RenderCopy(r, picture, nullptr, &at);
  return soft != nullptr;
}

}  // namespace eng::sdl
