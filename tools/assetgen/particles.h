// SPDX-License-Identifier: GPL-3.0-or-later
// Particle emitters as XML property lists, textures embedded (base64 of a gzip'd PNG).
#pragma once

#include <string>

namespace assetgen {

// Each returns the file for the given pixel scale (1 or 2) of its texture.
std::string emitToolComplete(int scale);
std::string emitFullscreenStars(int scale);
std::string emitShower(int scale);
std::string emitTouchSparkle(int scale);

}  // namespace assetgen
