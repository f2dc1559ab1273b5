// SPDX-License-Identifier: GPL-3.0-or-later
// The host's pictures, made of rounded boxes so they need no image file: what a grown-ups
// card guards (a door to quit, a globe for a web page, a photo to share, a gear for the
// settings) and the clock of the gate's calm wait. An icon is a node of `size` × `size`
// points, anchored at its centre.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace host {

enum class Icon { Door, Globe, Photo, Gear, Clock };

std::unique_ptr<eng::Node> makeIcon(Icon icon, double size);

}  // namespace host
