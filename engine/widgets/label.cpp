// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/label.h"

#include "engine/render/font_rasterizer.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace eng {

// Turns text into a texture once per change and draws it as a single tinted quad. create() and
// later setString() calls go through rasterize(), which sets the texture and content size
// together; draw() only reads them.
std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, double fontSize) {
  auto label = std::make_unique<Label>(fontFile, fontSize);
  label->setString(text);
  return label;
}

Label::Label(std::string fontFile, double fontSize) : fontFile_(std::move(fontFile)), fontSize_(fontSize) {
  setAnchorPoint({0.5, 0.5});
}

void Label::setString(const std::string& text) {
  // A new label has empty text_, so without rasterized_ a first setString("") would return here.
  // Setting the same text again does not retry a failed rasterization.
  if (rasterized_ && text == text_) return;
  text_ = text;
  rasterize();
}

void Label::rasterize() {
  rasterized_ = true;
  // The old picture and size go first, so the early returns below leave an empty label instead of
  // stale text.
  texture_.reset();
  setContentSize({});
  Director& director = Director::get();
  FontRasterizer* fonts = director.fonts();
  if (!fonts) {
    if (!reportedNoFonts_) director.trace().error("no text rasterizer: label \"" + text_ + "\" is not drawn");
    reportedNoFonts_ = true;
    return;
  }
  auto image = fonts->render(text_, fontFile_, fontSize_);
  if (!image) return;
  setContentSize({static_cast<double>(image->width), static_cast<double>(image->height)});
  if (!image->empty()) texture_ = director.renderer().createTexture(*image);
}

void Label::draw(Renderer& renderer, const Affine& m) {
  if (!texture_ || opacity() == 0) return;
  Size s = contentSize();
  Color4B c = tinted(color(), opacity());
  auto corner = [&](double x, double y, float u, float v) {
    Vec2 p = m.apply({x, y});
    return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), u, v, c};
  };
  // v runs downwards while y points up, so the bottom corners take v = 1.
  const Vertex quad[4] = {corner(0, 0, 0, 1), corner(s.width, 0, 1, 1), corner(s.width, s.height, 1, 0),
                          corner(0, s.height, 0, 0)};
  renderer.drawQuad(texture_.get(), quad, BlendFunc::normal());
}

void Label::dumpFields(Json& line) const { line["text"] = text_; }

}  // namespace eng
