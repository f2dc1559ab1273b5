// SPDX-License-Identifier: GPL-3.0-or-later
// Label: a line (or lines) of text in a TrueType font, drawn as one picture.
//
// Contract:
// - The text is rasterised by the director's FontRasterizer when it is set (creation and every
//   setString that changes it), so the content size — the size of the text's picture — is
//   right at once for layout and hit tests.
// - Glyphs are drawn white tinted by the label's colour and opacity; setColor / setOpacity do
//   not rasterise again. Anchor (0.5, 0.5) by default, like a sprite.
// - A missing font (or no rasterizer plugged in) gives a label with no content that draws
//   nothing; the error is logged once (per font by the rasterizer).
// - Dump field: `text`.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace eng {

class Texture;

class Label : public Node {
 public:
  // `fontFile` is an asset name ("BD_Cartoon_Shout_0.ttf"), `fontSize` in points.
  static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile, double fontSize);
  Label(std::string fontFile, double fontSize);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  const std::string& fontFile() const { return fontFile_; }
  double fontSize() const { return fontSize_; }

  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  void rasterize();

  std::string text_;
  std::string fontFile_;
  double fontSize_;
  std::shared_ptr<Texture> texture_;
  bool rasterized_ = false;
  bool reportedNoFonts_ = false;
};

}  // namespace eng
