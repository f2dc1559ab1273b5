// SPDX-License-Identifier: GPL-3.0-or-later
// Scene: the root of what is on screen; exactly one runs at a time (see Director).
// Its trace name is its own name, or else the name of its first named child (the screen's
// layer, named after its class).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/layer.h"

namespace eng {

class Scene : public Layer {
 public:
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  std::string traceName();
};

}  // namespace eng
