// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_ttf text rasterizer (see engine/render/font_rasterizer.h for the contract).
// Glyphs are rendered anti-aliased ("blended"); sizes are rounded to whole points.
#pragma once

#include <memory>
#include <string>

#include "engine/render/font_rasterizer.h"

namespace eng {

class Trace;

// Fonts are read from `assetDir`; errors go to `trace`. Needs no window. Initialises SDL_ttf
// and releases it when destroyed.
std::unique_ptr<FontRasterizer> createSdlFonts(Trace& trace, std::string assetDir);

}  // namespace eng
