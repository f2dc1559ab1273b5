// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/scene.h"

namespace eng {

std::string Scene::traceName() {
  if (!name().empty()) return name();
  // children() sorts first, so the lowest child in drawing order wins.
  for (Node* c : children())
    if (!c->name().empty()) return c->name();
  return "";
}

}  // namespace eng
