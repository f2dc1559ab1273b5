// SPDX-License-Identifier: GPL-3.0-or-later
// FontRasterizer: turns a string into a picture with a TrueType font, for text labels.
//
// Contract:
// - render(text, fontFile, size) gives an RGBA image of `text` (UTF-8; '\n' starts a new line,
//   lines centred) at `size` points, one pixel per design point: white glyphs whose coverage is
//   in the alpha channel, so the label tints them with its colour and opacity.
// - The image is as tall as the font's lines even for an empty string (width 0 then), so
//   a label keeps its height when its text is cleared.
// - `fontFile` is relative to the asset folder the rasterizer was made with (an absolute path
//   is used as it is). Fonts are opened once per file and size and cached.
// - A missing or unreadable font gives nullopt and one `error` line per font file.
// - Fallback fonts (given when the rasterizer is made) fill in for scripts a font lacks: a
//   string with a character the font has no glyph for is drawn whole in the first fallback that
//   has every one of its characters (one font a string, so its letters match), else in the font
//   itself. A fallback that cannot be opened is passed over.
#pragma once

#include <optional>
#include <string>

#include "engine/base/image.h"

namespace eng {

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  virtual std::optional<Image> render(const std::string& text, const std::string& fontFile, double size) = 0;
};

}  // namespace eng
