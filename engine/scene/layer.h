// SPDX-License-Identifier: GPL-3.0-or-later
// Layer: a node the size of the window (768 × 1024 design points) whose position is its
// lower-left corner whatever its anchor; the anchor is only the pivot of scale and rotation.
// Every screen of the game is a Layer subclass living alone in its own Scene.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace eng {

class Layer : public Node {
 public:
  static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
  Layer();
};

// A plain colour filling the layer (used by transitions and overlays).
class ColorLayer : public Layer {
 public:
  static std::unique_ptr<ColorLayer> create(Color3B c, uint8_t opacity);
  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
};

}  // namespace eng
