// SPDX-License-Identifier: GPL-3.0-or-later
// Button: a picture that reports the touches on it to a callback with the sender and the kind
// of event.
//
// Contract:
// - A touch that begins inside the button's content rectangle (and, for a button inside
//   ListViews, inside their visible area) while the button is enabled and shown is taken:
//   the callback hears Began, then Moved for each move, then Ended when the touch ends on the
//   button or Cancelled when it ends off it or cancelTouch() is called (a list being dragged).
//   After Cancelled the rest of that touch is ignored.
// - Outside a list the button swallows the touches it takes; inside one it lets the list hear
//   them too, so a drag that starts on a button still scrolls the list.
// - The pressed picture (if any) shows while the finger is on the button, the disabled one (if
//   any) while it is disabled. Content size = the normal picture's size; anchor (0.5, 0.5).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class Button : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Cancelled };
  using Callback = std::function<void(Button* sender, TouchEventType type)>;

  // `pressed` and `disabled` may be "" (the normal picture is shown instead).
  static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "");
  // Registers the button's touch listener with the running director.
  Button();

  void addTouchEventListener(Callback callback) { callback_ = std::move(callback); }
  // Shows `file` as the normal picture; the content size becomes its size.
  void loadTextureNormal(const std::string& file);
  const std::string& normalImageFile() const { return normal_.file; }

  // A disabled button takes no touches (a touch in progress is cancelled).
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // True while a finger that began on the button is on it.
  bool isHighlighted() const { return highlighted_; }
  // True between a Began and the Ended or Cancelled that closes it.
  bool isTracking() const { return tracking_; }
  // Ends the touch in progress with Cancelled.
  void cancelTouch();

  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  struct Picture {
    std::shared_ptr<Texture> texture;
    std::string file;
  };
  static Picture load(const std::string& file);
  bool acceptsTouchAt(Vec2 world) const;
  void report(TouchEventType type);

  Picture normal_, pressed_, disabled_;
  Callback callback_;
  bool enabled_ = true;
  bool tracking_ = false;
  bool highlighted_ = false;
};

}  // namespace eng
