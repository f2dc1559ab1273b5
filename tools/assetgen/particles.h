// SPDX-License-Identifier: GPL-3.0-or-later
// Particle emitters as XML property lists, textures embedded (base64 of a gzip'd PNG).
#pragma once

#include <string>

namespace assetgen {

std::string emitToolComplete();
std::string emitFullscreenStars();
std::string emitShower();
std::string emitTouchSparkle();

}  // namespace assetgen
