// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.h"

namespace eng {

void Renderer::drawQuad(const Texture* texture, const Vertex c[4], BlendFunc blend) {
  const Vertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
  drawTriangles(texture, tris, 6, blend);
}

}  // namespace eng
