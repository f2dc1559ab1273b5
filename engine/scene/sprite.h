// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite: a picture from the texture cache drawn as one textured quad tinted by its colour and
// opacity, of which only the polygon around its visible pixels is shaded (outlineCorners).
// Its content size is the picture's size; changing the picture changes it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite : public Node {
 public:
  // A sprite showing the picture `file` (the placeholder, and one error, when it is missing).
  static std::unique_ptr<Sprite> create(const std::string& file);
  static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, std::string file = "");
  Sprite() { setAnchorPoint({0.5, 0.5}); }

  // Shows the picture `file`; the content size becomes its size.
  void setTexture(const std::string& file);
  void setTexture(std::shared_ptr<Texture> texture, std::string file = "");
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The file name of the picture shown ("" when made from a bare texture).
  const std::string& imageFile() const { return file_; }
  void setFlippedX(bool f) { flipX_ = f; }
  bool isFlippedX() const { return flipX_; }
  void setFlippedY(bool f) { flipY_ = f; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  std::shared_ptr<Texture> texture_;
  std::string file_;
  bool flipX_ = false, flipY_ = false;
  BlendFunc blend_;
};

}  // namespace eng
