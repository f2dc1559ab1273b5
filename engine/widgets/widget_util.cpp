// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/widget_util.h"

#include "engine/scene/node.h"

namespace eng {

// Gives widgets a shared way to draw a picture region and to test visibility and hits. Drawing
// crops the quad in node space first, then transforms its corners, while hit testing takes the
// world point back into node space.
void drawImageRect(Renderer& renderer, const Affine& m, const Texture* texture, const Rect& r, UvRect uv, Color4B color,
                   BlendFunc blend) {
  if (r.empty()) return;
  PictureQuad q{r.minX(), r.minY(), r.maxX(), r.maxY(), uv.u0, uv.u1, uv.v0, uv.v1};
  // The corners below are read from q rather than r, so they follow this crop; a null texture
  // skips it.
  if (texture && !cropToPixels(*texture, q)) return;
  auto corner = [&](double x, double y, float u, float v) {
    Vec2 p = m.apply({x, y});
    return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), u, v, color};
  };
  const Vertex quad[4] = {corner(q.x0, q.y0, q.u0, q.vBottom), corner(q.x1, q.y0, q.u1, q.vBottom),
                          corner(q.x1, q.y1, q.u1, q.vTop), corner(q.x0, q.y1, q.u0, q.vTop)};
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
