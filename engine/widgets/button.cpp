// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/button.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/widget_util.h"

namespace eng {

namespace {
// Reports touches on a picture through a callback and draws one of three pictures to match the
// state. The constructor registers a listener whose began handler asks acceptsTouchAt() and sets
// tracking_; the move and end handlers do nothing unless that flag is set. cancelTouch() clears
// it, so the rest of a cancelled touch is dropped. draw() picks its picture from enabled_,
// highlighted_ and the textures that loaded.
bool insideAList(const Node& node) {
  for (const Node* n = node.parent(); n; n = n->parent())
    if (dynamic_cast<const ListView*>(n)) return true;
  return false;
}
}  // namespace

Button::Picture Button::load(const std::string& file) {
  if (file.empty()) return {};
  return {Director::get().textures().get(file), file};
}

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
  auto b = std::make_unique<Button>();
  b->loadTextureNormal(normal);
  b->pressed_ = load(pressed);
  b->disabled_ = load(disabled);
  return b;
}

Button::Button() {
  setAnchorPoint({0.5, 0.5});
  auto listener = std::make_unique<TouchListener>();
  TouchListener* raw = listener.get();
  listener->onTouchBegan = [this, raw](const Touch& t) {
    if (!acceptsTouchAt(t.location)) return false;
    // Decided per touch, since the button may join or leave a list after it is built. raw points
    // to the listener that holds this lambda, so it is alive whenever the lambda runs.
    raw->setSwallowTouches(!insideAList(*this));
    tracking_ = true;
    highlighted_ = true;
    report(TouchEventType::Began);
    return true;
  };
  listener->onTouchMoved = [this](const Touch& t) {
    if (!tracking_) return;
    highlighted_ = hitsContent(*this, t.location);
    report(TouchEventType::Moved);
  };
  listener->onTouchEnded = [this](const Touch& t) {
    if (!tracking_) return;
    // Cleared before the report, so a callback that disables the button or calls cancelTouch()
    // does not trigger a second closing event.
    tracking_ = false;
    highlighted_ = false;
    report(hitsContent(*this, t.location) ? TouchEventType::Ended : TouchEventType::Cancelled);
  };
  listener->onTouchCancelled = [this](const Touch&) { cancelTouch(); };
  Director::get().events().addTouchListener(this, std::move(listener));
}

void Button::loadTextureNormal(const std::string& file) {
  normal_ = load(file);
  setContentSize(normal_.texture ? Size(normal_.texture->width(), normal_.texture->height()) : Size());
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  // enabled_ is already false here, so a callback hearing Cancelled sees the button as disabled.
  if (!enabled) cancelTouch();
}

void Button::cancelTouch() {
  if (!tracking_) return;
  tracking_ = false;
  highlighted_ = false;
  report(TouchEventType::Cancelled);
}

bool Button::acceptsTouchAt(Vec2 world) const {
  if (!enabled_ || !isShownInTree(*this) || !hitsContent(*this, world)) return false;
  // A part of the button scrolled out of a list's visible area cannot be touched.
  for (const Node* n = parent(); n; n = n->parent())
    if (auto* list = dynamic_cast<const ListView*>(n); list && !list->containsWorldPoint(world)) return false;
  return true;
}

void Button::report(TouchEventType type) {
  if (callback_) callback_(this, type);
}

void Button::draw(Renderer& renderer, const Affine& m) {
  const Picture* pic = &normal_;
  if (!enabled_ && disabled_.texture) pic = &disabled_;
  else if (highlighted_ && pressed_.texture) pic = &pressed_;
  if (!pic->texture || opacity() == 0) return;
  // loadTextureNormal() sets this size, so other pictures are stretched to it: with a 100x40
  // normal picture, a 120x50 pressed one is drawn at 100x40.
  Size s = contentSize();
  drawImageRect(renderer, m, pic->texture.get(), Rect(0, 0, s.width, s.height), UvRect{},
                tinted(color(), opacity()));
}

void Button::dumpFields(Json& line) const {
  Director::get().textures().dumpImage(line, normal_.file, normal_.texture.get());
  line["enabled"] = enabled_;
}

}  // namespace eng
