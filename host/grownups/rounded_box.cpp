// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/rounded_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/renderer.h"

namespace host {

namespace {
// Draws a rounded rectangle as triangles: the four corner arcs are strung into one closed outline,
// which is put through the node's transform and sent to the renderer as a fan in a single
// untextured call. The shape is worked out anew at each draw, so a changed size, radius or colour
// needs no further step.
constexpr int kCornerSegments = 8;  // per quarter circle: smooth at the sizes the host draws
}

std::unique_ptr<RoundedBox> RoundedBox::create(eng::Size size, double radius, eng::Color3B color, uint8_t opacity) {
  auto box = std::make_unique<RoundedBox>();
  box->setContentSize(size);
  box->setRadius(radius);
  box->setColor(color);
  box->setOpacity(opacity);
  return box;
}

void RoundedBox::draw(eng::Renderer& renderer, const eng::Affine& m) {
  const eng::Size s = contentSize();
  if (opacity() == 0 || s.width <= 0 || s.height <= 0) return;
  // Half the shorter side is the most that fits before neighbouring arcs would cross: a 100 by 40
  // box with radius 30 is drawn with 20, its short ends full half circles.
  const double r = std::clamp(radius_, 0.0, std::min(s.width, s.height) / 2);
  // The outline: each corner's arc, counter-clockwise from the bottom-right one.
  std::vector<eng::Vec2> outline;
  const eng::Vec2 centres[4] = {{s.width - r, r}, {s.width - r, s.height - r}, {r, s.height - r}, {r, r}};
  for (int corner = 0; corner < 4; ++corner) {
    // Corner 0 starts at -90 degrees, pointing straight down, and each next corner starts a
    // quarter turn further on.
    const double start = (corner * 90.0 - 90.0) * std::numbers::pi / 180.0;
    // Both ends of the arc are included, 9 points a corner; the straight sides are simply the
    // steps from one arc's last point to the next arc's first.
    for (int i = 0; i <= kCornerSegments; ++i) {
      double a = start + (std::numbers::pi / 2) * i / kCornerSegments;
      outline.push_back(centres[corner] + eng::Vec2{std::cos(a) * r, std::sin(a) * r});
    }
  }
  // A fan from the centre: the shape is convex.
  const eng::Color4B c = eng::tinted(color(), opacity());
  auto vertex = [&](eng::Vec2 p) {
    eng::Vec2 w = m.apply(p);
    return eng::Vertex{static_cast<float>(w.x), static_cast<float>(w.y), 0, 0, c};
  };
  const eng::Vertex centre = vertex({s.width / 2, s.height / 2});
  std::vector<eng::Vertex> tris;
  tris.reserve(outline.size() * 3);
  for (size_t i = 0; i < outline.size(); ++i) {
    tris.push_back(centre);
    tris.push_back(vertex(outline[i]));
    // The remainder joins the last point to the first and so closes the shape: 36 points, 36
    // triangles, 108 vertices.
    tris.push_back(vertex(outline[(i + 1) % outline.size()]));
  }
  renderer.drawTriangles(nullptr, tris.data(), static_cast<int>(tris.size()), eng::BlendFunc::normal());
}

}  // namespace host
