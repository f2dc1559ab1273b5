// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/menu.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/widgets/widget_util.h"

namespace eng {

// Four touch handlers registered in the constructor turn a finger's path into a selection:
// itemAt() finds the item under the point, select() moves the pressed state to it, and the end
// handler activates it. They share one selection pointer, read through selectedItem() so that an
// item removed during the touch is dropped.
std::unique_ptr<Menu> Menu::createWithItem(std::unique_ptr<MenuItemImage> item) {
  auto menu = create();
  if (item) menu->addItem(std::move(item));
  return menu;
}

Menu::Menu() {
  auto listener = std::make_unique<TouchListener>();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](const Touch& t) {
    if (!enabled_ || !isShownInTree(*this)) return false;
    MenuItemImage* item = itemAt(t.location);
    if (!item) return false;
    select(item);
    return true;
  };
  listener->onTouchMoved = [this](const Touch& t) {
    if (enabled_) select(itemAt(t.location));
  };
  listener->onTouchEnded = [this](const Touch& t) {
    // The item is read before select() clears it, and it shows as released before its callback
    // runs. The callback comes last, so the handler uses nothing of the menu after it.
    MenuItemImage* item = selectedItem();
    select(nullptr);
    if (enabled_ && item && item == itemAt(t.location)) item->activate();
  };
  listener->onTouchCancelled = [this](const Touch&) { select(nullptr); };
  Director::get().events().addTouchListener(this, std::move(listener));
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) select(nullptr);
}

MenuItemImage* Menu::itemAt(Vec2 world) {
  // Bounding boxes are in the menu's space, so the point is converted once and then tested against
  // the children from last to first.
  Vec2 local = convertToNodeSpace(world);
  std::vector<Node*> kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local)) return item;
  }
  return nullptr;
}

MenuItemImage* Menu::selectedItem() {
  if (!selected_) return nullptr;
  // Only pointers are compared here, because a removed item may already be destroyed and must not
  // be dereferenced.
  for (Node* n : children())
    if (n == selected_) return selected_;
  selected_ = nullptr;  // removed while a finger was on it
  return nullptr;
}

void Menu::select(MenuItemImage* item) {
  MenuItemImage* old = selectedItem();
  // Moves within one item end here, so its pressed flag is not toggled again.
  if (old == item) return;
  if (old) old->setSelected(false);
  selected_ = item;
  if (item) item->setSelected(true);
}

void Menu::dumpFields(Json& line) const { line["enabled"] = enabled_; }

}  // namespace eng
