// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers the widgets share: drawing part of a picture over a rectangle, and the questions a
// touch handler asks (is the node on screen, does the touch land on it).
#pragma once

#include "engine/base/affine.h"
#include "engine/base/color.h"
#include "engine/render/renderer.h"

namespace eng {

class Node;

// Texture coordinates of a picture region: u left to right, v top to bottom (0..1).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Draws `uv` of `texture` (of its whole picture frame) stretched over `local` (node space, y up)
// under `nodeToWorld`; a trimmed picture draws only where it has pixels.
// Empty rectangles draw nothing.
void drawImageRect(Renderer& renderer, const Affine& nodeToWorld, const Texture* texture, const Rect& local, UvRect uv,
                   Color4B color, BlendFunc blend = BlendFunc::normal());

// True when `node` and all its ancestors are visible.
bool isShownInTree(const Node& node);

// True when the design-space point lands inside the node's content rectangle (edges included).
bool hitsContent(const Node& node, Vec2 world);

}  // namespace eng
