// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and quads for tests of drawing: a picture with a pattern of its own, and a picture
// drawn over a design rectangle.
#pragma once

#include <cstdint>

#include "engine/base/image.h"
#include "engine/render/renderer.h"

namespace eng::test {

// A `w` × `h` picture of colour (r, g, b) patterned across and down, of alpha `a` everywhere.
inline Image picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(r ^ (x * 7)), p[1] = static_cast<uint8_t>(g ^ (y * 5)), p[2] = b, p[3] = a;
    }
  return img;
}

// Draws `t` (null: white) over the design rectangle (x, y, w, h), y up, at `alpha`.
inline void drawRect(Renderer& r, const Texture* t, float x, float y, float w, float h, uint8_t alpha = 255) {
  const Color4B c{255, 255, 255, alpha};
  const Vertex q[4] = {{x, y, 0, 1, c}, {x + w, y, 1, 1, c}, {x + w, y + h, 1, 0, c}, {x, y + h, 0, 0, c}};
  r.drawQuad(t, q, BlendFunc::normal());
}

}  // namespace eng::test
