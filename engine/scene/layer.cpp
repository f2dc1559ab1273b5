// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace eng {

Layer::Layer() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5, 0.5});
  setContentSize(Director::kDesignSize);
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color3B c, uint8_t opacity) {
  auto l = std::make_unique<ColorLayer>();
  l->setColor(c);
  l->setOpacity(opacity);
  return l;
}

void ColorLayer::draw(Renderer& renderer, const Affine& m) {
  // A fully transparent layer sends nothing of its own to the renderer; visit() still draws its
  // children.
  if (opacity() == 0) return;
  Size s = contentSize();
  Color4B c = tinted(color(), opacity());
  auto corner = [&](double x, double y) {
    // Corners are moved to world space here. Both texture coordinates stay 0 because the quad is
    // drawn with a null texture.
    Vec2 p = m.apply({x, y});
    return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), 0, 0, c};
  };
  const Vertex quad[4] = {corner(0, 0), corner(s.width, 0), corner(s.width, s.height), corner(0, s.height)};
  renderer.drawQuad(nullptr, quad, BlendFunc::normal());
}

}  // namespace eng
