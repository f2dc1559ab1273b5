// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/widget_util.h"

#include "engine/scene/node.h"

namespace eng {

void drawImageRect(Renderer& renderer, const Affine& m, const Texture* texture, const Rect& r, UvRect uv,
                   Color4B color, BlendFunc blend) {
  if (r.empty()) return;
  auto corner = [&](double x, double y, float u, float v) {
    Vec2 p = m.apply({x, y});
    return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), u, v, color};
  };
  const Vertex quad[4] = {corner(r.minX(), r.minY(), uv.u0, uv.v1), corner(r.maxX(), r.minY(), uv.u1, uv.v1),
                          corner(r.maxX(), r.maxY(), uv.u1, uv.v0), corner(r.minX(), r.maxY(), uv.u0, uv.v0)};
  renderer.drawQuad(texture, quad, blend);
}

bool isShownInTree(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

bool hitsContent(const Node& node, Vec2 world) {
  Size s = node.contentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(node.convertToNodeSpace(world));
}

}  // namespace eng
