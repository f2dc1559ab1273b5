// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_ttf text rasterizer (see engine/render/font_rasterizer.h for the contract).
// Glyphs are rendered anti-aliased ("blended"); sizes are rounded to whole points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_rasterizer.h"

namespace eng {

class Trace;

// Fonts are read from `assetDir`; errors go to `trace`. Needs no window. Initialises SDL_ttf
// and releases it when destroyed. `fallbacks`: font files (relative to `assetDir`) tried in
// order for a string the asked-for font lacks glyphs for.
std::unique_ptr<FontRasterizer> createSdlFonts(Trace& trace, std::string assetDir,
                                               std::vector<std::string> fallbacks = {});

}  // namespace eng
