// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/menu_item_image.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/widgets/widget_util.h"

namespace eng {

// Keeps up to three pictures for a menu entry and draws the one that shown() picks from the
// enabled and selected flags. create() fixes the item's size from the normal picture, and draw()
// crops whichever picture is showing to that size. The flags are set from outside, and activate()
// runs the callback only while the item is enabled.
MenuItemImage::Picture MenuItemImage::load(const std::string& file) {
  if (file.empty()) return {};
  return {Director::get().textures().get(file), file};
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     Callback callback, const std::string& disabled) {
  auto item = std::make_unique<MenuItemImage>();
  item->normal_ = load(normal);
  item->selected_ = load(pressed);
  item->disabled_ = load(disabled);
  item->callback_ = std::move(callback);
  if (item->normal_.texture)
    item->setContentSize(Size(item->normal_.texture->width(), item->normal_.texture->height()));
  return item;
}

void MenuItemImage::setNormalImage(const std::string& file) { normal_ = load(file); }

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Dropping the selection here keeps the pressed picture from reappearing when the item is
  // enabled again.
  if (!enabled) isSelected_ = false;
}

void MenuItemImage::activate() {
  if (enabled_ && callback_) callback_(this);
}

const MenuItemImage::Picture& MenuItemImage::shown() const {
  if (!enabled_ && disabled_.texture) return disabled_;
  if (isSelected_ && selected_.texture) return selected_;
  return normal_;
}

const std::string& MenuItemImage::shownImageFile() const { return shown().file; }

void MenuItemImage::draw(Renderer& renderer, const Affine& m) {
  const Picture& pic = shown();
  if (!pic.texture || opacity() == 0) return;
  double tw = pic.texture->width(), th = pic.texture->height();
  // Both sizes are divisors below.
  if (tw <= 0 || th <= 0) return;
  // At its own scale from the lower-left corner, cut to the item's size.
  double w = std::min(tw, contentSize().width), h = std::min(th, contentSize().height);
  // v counts from the top, so cropping to the lower part raises v0. A 120x50 picture in a 100x40
  // item gives v0 = 1 - 40/50 = 0.2 and u1 = 100/120, about 0.83.
  UvRect uv{0, static_cast<float>(1 - h / th), static_cast<float>(w / tw), 1};
  drawImageRect(renderer, m, pic.texture.get(), Rect(0, 0, w, h), uv, tinted(color(), opacity()));
}

void MenuItemImage::dumpFields(Json& line) const {
  Director::get().textures().dumpImage(line, normal_.file, normal_.texture.get());
  line["enabled"] = enabled_;
}

}  // namespace eng
