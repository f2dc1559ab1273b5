// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_overlay.h"

#include <algorithm>

#include "engine/widgets/label.h"
#include "host/rounded_box.h"

namespace host {

namespace {
// Distances are design points, opacities run from 0 to 255 and kToastFade is in seconds.
// kToastMaxWidth bounds the box with its padding, not the text alone.
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr double kToastFontSize = 30, kToastY = 130, kToastPadding = 24, kToastMaxWidth = 720;
constexpr double kToastFade = 0.5;
constexpr eng::Color3B kToastColor{40, 30, 60};
constexpr uint8_t kToastOpacity = 220;
}  // namespace

HostOverlay::HostOverlay(eng::Trace& trace, uint64_t gateSeed) : gate_(trace, gateSeed) {}

HostOverlay::~HostOverlay() = default;

// The nodes are built on the first toast and reused afterwards. toastBox_ and toastLabel_ are
// plain pointers to children of toastRoot_, so they are usable only once it exists.
void HostOverlay::toast(const std::string& text) {
  if (!toastRoot_) {
    toastRoot_ = eng::Node::create();
    toastBox_ = toastRoot_->addChild(RoundedBox::create({0, 0}, 20, kToastColor, kToastOpacity));
    toastLabel_ = toastRoot_->addChild(eng::Label::create("", kFont, kToastFontSize));
  }
  toastText_ = text;
  toastLeft_ = kToastSeconds;
  toastLabel_->setString(text);
  // Long text (a deep folder) is shrunk to fit the screen's width.
  const eng::Size s = toastLabel_->contentSize();
  // The text may take 720 - 2 * 24 = 672 points. A text 1344 wide gets scale 0.5, and its box
  // comes out at 672 + 48 = 720.
  const double scale = s.width > kToastMaxWidth - 2 * kToastPadding ? (kToastMaxWidth - 2 * kToastPadding) / s.width : 1;
  toastLabel_->setScale(scale);
  toastLabel_->setPosition({384, kToastY});
  const eng::Size box{s.width * scale + 2 * kToastPadding, s.height * scale + kToastPadding};
  toastBox_->setContentSize(box);
  toastBox_->setPosition({384 - box.width / 2, kToastY - box.height / 2});
  // No time passes; this restores the opacity that an earlier toast's fade left low.
  update(0);
}

void HostOverlay::update(double dt) {
  gate_.update(dt);
  // The gate has its time before this return, toast or not. The return also keeps the null node
  // pointers untouched before the first toast.
  if (toastLeft_ <= 0) return;
  toastLeft_ = std::max(0.0, toastLeft_ - dt);
  // Stays at 1 until half a second is left. With 0.25 s left it is 0.5, so the box gets opacity
  // 110 and the label 127.
  const double f = std::min(1.0, toastLeft_ / kToastFade);
  toastBox_->setOpacity(static_cast<uint8_t>(kToastOpacity * f));
  toastLabel_->setOpacity(static_cast<uint8_t>(255 * f));
}

void HostOverlay::draw(eng::Renderer& renderer) {
  if (toastRoot_ && toastLeft_ > 0) toastRoot_->visit(renderer, eng::Affine::identity());
  if (sleep_.showing() != SleepScreen::Show::Hidden) sleep_.root().visit(renderer, eng::Affine::identity());
  if (gate_.isOpen()) gate_.root().visit(renderer, eng::Affine::identity());
}

}  // namespace host
