// SPDX-License-Identifier: GPL-3.0-or-later
// MenuItemImage: a tappable picture inside a Menu, with a normal, a pressed and optionally a
// disabled picture, and a callback run when a tap ends on it.
//
// Contract:
// - The item's content size is its normal picture's size when it is created, and stays so:
//   a later picture (setNormalImage and friends) is drawn from the item's lower-left corner at
//   its own scale and cut to the item's size. Anchor (0.5, 0.5).
// - The pressed picture shows while the item is selected (a finger on it); the disabled one,
//   if any, while it is disabled; otherwise the normal one.
// - The menu holding the item does the touch handling; see Menu.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage* sender)>;

  // `pressed` and `disabled` may be "" (the normal picture is shown instead).
  static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                               Callback callback, const std::string& disabled = "");
  MenuItemImage() { setAnchorPoint({0.5, 0.5}); }

  void setNormalImage(const std::string& file);
  const std::string& normalImageFile() const { return normal_.file; }
  const std::string& selectedImageFile() const { return selected_.file; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setSelected(bool selected) { isSelected_ = selected; }
  // Runs the callback (what a tap that ends on the item does).
  void activate();

  // The picture drawn now.
  const std::string& shownImageFile() const;

  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  struct Picture {
    std::shared_ptr<Texture> texture;
    std::string file;
  };
  static Picture load(const std::string& file);
  const Picture& shown() const;

  Picture normal_, selected_, disabled_;
  Callback callback_;
  bool enabled_ = true;
  bool isSelected_ = false;
};

}  // namespace eng
