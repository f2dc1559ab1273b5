// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/sdl_blend.h"
#include "engine/platform/sdl/sdl_frame_target.h"
#include "engine/platform/sdl/sdl_textures.h"

namespace eng::sdl {

namespace {

// The bounds of a batch's positions (it has some).
struct Bounds {
  float x0, y0, x1, y1;
};
Bounds boundsOf(const std::vector<SDL_Vertex>& vertices) {
  Bounds b{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x, vertices[0].position.y};
  for (const SDL_Vertex& v : vertices) {
    b.x0 = std::min(b.x0, v.position.x), b.x1 = std::max(b.x1, v.position.x);
    b.y0 = std::min(b.y0, v.position.y), b.y1 = std::max(b.y1, v.position.y);
  }
  return b;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

bool exactOnPixels(const SDL_Vertex* v, int textureW, int textureH) {
  constexpr float kSlack = 1e-3f;
  // Where the texture's left edge would land: a vertex at x 110 with u 0.5 on a texture 20 wide
  // gives 110 - 10 = 100, a whole pixel.
  const float ox = v[0].position.x - v[0].tex_coord.x * static_cast<float>(textureW);
  const float oy = v[0].position.y - v[0].tex_coord.y * static_cast<float>(textureH);
  if (std::fabs(ox - std::round(ox)) > kSlack || std::fabs(oy - std::round(oy)) > kSlack) return false;
  // The other corners must give the same origin, which rules out scaling and mirroring. With the
  // origin at 100, a corner with u 1 at x 130 gives 110 and is refused.
  for (int i = 1; i < 3; ++i) {
    if (std::fabs(v[i].position.x - v[i].tex_coord.x * static_cast<float>(textureW) - ox) > kSlack) return false;
    if (std::fabs(v[i].position.y - v[i].tex_coord.y * static_cast<float>(textureH) - oy) > kSlack) return false;
  }
  return true;
}

bool quadCovers(const std::vector<SDL_Vertex>& quad, const SDL_Rect& area) {
  if (quad.size() != 6) return false;
  const auto [x0, y0, x1, y1] = boundsOf(quad);
  // Each vertex must sit on a corner of the bounds, so a quad turned by 45 degrees fails. The
  // comparison is exact, with no slack.
  for (const SDL_Vertex& v : quad)
    if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1)) return false;
  return x0 <= static_cast<float>(area.x) && y0 <= static_cast<float>(area.y) &&
         x1 >= static_cast<float>(area.x + area.w) && y1 >= static_cast<float>(area.y + area.h);
}

bool Batch::takes(const SdlTexture* texture, BlendFunc blend, const std::optional<SDL_Rect>& clip) const {
  // An empty batch can take anything, because add() overwrites the texture, blend and clip left
  // from the last one.
  if (vertices_.empty()) return true;
  if (texture_ != texture || !(blend_ == blend) || clip.has_value() != clip_.has_value()) return false;
  return !clip || sameRect(*clip, *clip_);
}

void Batch::add(SdlTexture* texture, BlendFunc blend, const std::optional<SDL_Rect>& clip, const Vertex* vertices,
                int count, const PixelMapping& to) {
  texture_ = texture;
  blend_ = blend;
  clip_ = clip;
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex out;
    out.position.x = static_cast<float>(to.originX + v.x * to.scaleX);
    // Design y grows upwards and target y downwards: with designH 320 and scaleY 2, y 300 lands
    // (320 - 300) × 2 = 40 pixels below the origin.
    out.position.y = static_cast<float>(to.originY + (to.designH - v.y) * to.scaleY);
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    opaqueColours_ = opaqueColours_ && v.color.a == 255;
    out.tex_coord.x = v.u;
    out.tex_coord.y = v.v;
    vertices_.push_back(out);
  }
  // Tests just the triangles added now, and stops for good at the first inexact one. Each step
  // reads three vertices, hence the need for a multiple of 3. Without a texture the flag is left
  // alone, as send() consults it only with one.
  if (texture && exact_)
    for (size_t i = vertices_.size() - static_cast<size_t>(count); i < vertices_.size() && exact_; i += 3)
      exact_ = exactOnPixels(&vertices_[i], texture->pixelWidth(), texture->pixelHeight());
}

void Batch::clear() {
  vertices_.clear();
  // Both flags must go back to true here, since add() can only turn them off.
  opaqueColours_ = true;
  exact_ = true;
}

void Batch::send(FrameTarget& frame) {
  if (vertices_.empty()) return;
  // Leaves before the pending clear is looked at, so a batch that draws nothing does not settle
  // it.
  if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) {
    clear();
    return;
  }
  const std::shared_ptr<Backend>& backend = frame.backend();
  SDL_Renderer* r = backend->renderer;
  SDL_Texture* tex = texture_ ? texture_->get(backend) : nullptr;
  // Testing `tex` too means that a picture without an SDL texture cannot count as covering the
  // area, which would let the clear be skipped with nothing drawn in its place.
  const bool opaqueSource = tex && texture_->opaque() && opaqueColours_;
  const SDL_BlendMode mode = drawMode(blend_, backend->customBlend, opaqueSource);
  // Settled before the batch is drawn, as a clear made afterwards would wipe it. The clip must
  // hold the whole area too, or the quad would leave part of it uncovered.
  if (const SDL_Rect* area = frame.pendingClear())
    frame.settleClear(opaqueSource && blend_ == BlendFunc::normal() && (!clip_ || contains(*clip_, *area)) &&
                      quadCovers(vertices_, *area));
  if (tex && backend->linearFilter) texture_->setLinear(r, !exact_);
  SDL_RenderSetClipRect(r, clip_ ? &*clip_ : nullptr);
  if (tex) {
    if (SDL_SetTextureBlendMode(tex, mode) != 0) SDL_SetTextureBlendMode(tex, sdlBlendMode(blend_, false));
  } else if (SDL_SetRenderDrawBlendMode(r, mode) != 0) {
    SDL_SetRenderDrawBlendMode(r, sdlBlendMode(blend_, false));
  }
  if (tex && frame.isLayer(texture_) && exact_ && vertices_.size() == 6) {
    const Bounds b = boundsOf(vertices_);
    // Rounding removes the small float error that exactOnPixels lets through: edges at 99.9997 and
    // 420.0002 give x 100 and width 320.
    const SDL_Rect to{static_cast<int>(std::lround(b.x0)), static_cast<int>(std::lround(b.y0)),
                      static_cast<int>(std::lround(b.x1 - b.x0)), static_cast<int>(std::lround(b.y1 - b.y0))};
    SDL_RenderCopy(r, tex, nullptr, &to);
  } else if (!texture_ || tex) {
    // Serves textured and plain-colour batches alike. When a texture was asked for but `tex` is
    // null, neither branch runs and the batch is just emptied.
    SDL_RenderGeometry(r, tex, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  }
  clear();
}

}  // namespace eng::sdl
