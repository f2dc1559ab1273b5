// SPDX-License-Identifier: GPL-3.0-or-later
// Menu: holds MenuItemImages and turns touches into their callbacks.
//
// Contract:
// - A touch that begins on an enabled, visible item of an enabled, visible menu is taken and
//   swallowed: nothing below the menu hears it. Every other touch passes through untouched.
// - While the finger stays on an item, that item shows its pressed picture; moving onto another
//   item of the menu selects that one instead, moving off selects none.
// - When the touch ends on the selected item its callback runs once; a touch that ends elsewhere
//   or is cancelled runs nothing.
// - Items are hit-tested by their bounding box in the menu's space, the top-most item first.
// - A menu is a plain node: position (0, 0) and no size by default, so an item placed at (0, 0)
//   is centred on the menu's position.
#pragma once

#include <memory>

#include "engine/scene/node.h"
#include "engine/widgets/menu_item_image.h"

namespace eng {

class Menu : public Node {
 public:
  static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
  static std::unique_ptr<Menu> createWithItem(std::unique_ptr<MenuItemImage> item);
  // Registers the menu's touch listener with the running director.
  Menu();

  MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int z = 0) { return addChild(std::move(item), z); }

  // A disabled menu lets every touch through and shows no pressed picture.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  void dumpFields(Json& line) const override;

 private:
  MenuItemImage* itemAt(Vec2 world);
  // The selected item, if it is still one of ours.
  MenuItemImage* selectedItem();
  void select(MenuItemImage* item);

  MenuItemImage* selected_ = nullptr;
  bool enabled_ = true;
};

}  // namespace eng
