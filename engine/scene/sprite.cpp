// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/sprite.h"

#include "engine/scene/director.h"

namespace eng {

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
  const float u0 = flipX_ ? 1.f : 0.f, vTop = flipY_ ? 1.f : 0.f;
  PictureQuad q{0, 0, s.width, s.height, u0, 1.f - u0, vTop, 1.f - vTop};
  if (!cropToPixels(*texture_, q)) return;
  Color4B c = tinted(color(), opacity());
  auto corner = [&](double x, double y, float u, float v) {
    Vec2 p = m.apply({x, y});
    return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), u, v, c};
  };
  const Vertex quad[4] = {corner(q.x0, q.y0, q.u0, q.vBottom), corner(q.x1, q.y0, q.u1, q.vBottom),
                          corner(q.x1, q.y1, q.u1, q.vTop), corner(q.x0, q.y1, q.u0, q.vTop)};
  renderer.drawQuad(texture_.get(), quad, blend_);
}

void Sprite::dumpFields(Json& line) const {
  Director::get().textures().dumpImage(line, file_, texture_.get());
}

}  // namespace eng
