// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/sprite.h"

#include "engine/scene/director.h"

namespace eng {

// Builds sprites from a file name or a ready texture and draws each as one tinted polygon. Both
// factories end in the setTexture overload that stores texture and name together and resets the
// content size, which draw then uses as the extent of its quad.
std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  auto s = std::make_unique<Sprite>();
  s->setTexture(file);
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, std::string file) {
  auto s = std::make_unique<Sprite>();
  s->setTexture(std::move(texture), std::move(file));
  return s;
}

void Sprite::setTexture(const std::string& file) { setTexture(Director::get().textures().get(file), file); }

void Sprite::setTexture(std::shared_ptr<Texture> texture, std::string file) {
  texture_ = std::move(texture);
  file_ = std::move(file);
  setContentSize(texture_ ? Size(texture_->width(), texture_->height()) : Size());
}

void Sprite::draw(Renderer& renderer, const Affine& m) {
  if (!texture_ || opacity() == 0) return;
  Size s = contentSize();
  // Flipping swaps texture coordinates only: with flipX_ set, u runs from 1 to 0 while the corners
  // stay put, so position and content size are unaffected.
  const float u0 = flipX_ ? 1.f : 0.f, vTop = flipY_ ? 1.f : 0.f;
  PictureQuad q{0, 0, s.width, s.height, u0, 1.f - u0, vTop, 1.f - vTop};
  if (!cropToPixels(*texture_, q)) return;
  QuadCorner corners[kMaxQuadCorners];
  const int n = outlineCorners(texture_.get(), q, blend_, corners);
  const Color4B c = tinted(color(), opacity());
  Vertex fan[kMaxQuadCorners];
  for (int i = 0; i < n; ++i) {
    // The vertices handed over are already transformed by m, so the renderer gets no matrix.
    const Vec2 p = m.apply({corners[i].x, corners[i].y});
    fan[i] = {static_cast<float>(p.x), static_cast<float>(p.y), corners[i].u, corners[i].v, c};
  }
  renderer.drawPolygon(texture_.get(), fan, n, blend_);
}

void Sprite::dumpFields(Json& line) const { Director::get().textures().dumpImage(line, file_, texture_.get()); }

}  // namespace eng
