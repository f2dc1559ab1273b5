// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/host_overlay.h"

#include <algorithm>

#include "engine/widgets/label.h"
#include "host/grownups/rounded_box.h"

namespace host {

namespace {
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr double kToastFontSize = 30, kToastY = 130, kToastPadding = 24, kToastMaxWidth = 720;
constexpr double kToastFade = 0.5;
constexpr eng::Color3B kToastColor{40, 30, 60};
constexpr uint8_t kToastOpacity = 220;
// The long press's disc: shown from half a second on, full size at the end.
constexpr double kDiscShowsAfter = 0.5, kDiscSize = 70;
constexpr eng::Color3B kDiscColor{74, 46, 110};
constexpr uint8_t kDiscOpacity = 160;
}  // namespace

HostOverlay::HostOverlay(eng::Trace& trace, uint64_t gateSeed) : gate_(trace, gateSeed), page_(trace) {}

void HostOverlay::openGrownupsPage() {
  holding_ = false;
  gate_.open("settings", [this] { page_.show(pageValues_ ? pageValues_() : GrownupsPage::Values{}); });
}

void HostOverlay::touch(eng::TouchPhase phase, eng::Vec2 p) {
  if (gate_.isOpen())
    gate_.touch(phase, p);
  else
    page_.touch(phase, p);
}

void HostOverlay::backKey(bool pressed) {
  if (gate_.isOpen())
    gate_.backKey(pressed);
  else
    page_.backKey(pressed);
}

void HostOverlay::watchTitleTouch(eng::TouchPhase phase, eng::Vec2 p, bool onTitle) {
  switch (phase) {
    case eng::TouchPhase::Began:
      holding_ = onTitle && kCorner.containsPoint(p);
      held_ = 0;
      holdAt_ = p;
      break;
    case eng::TouchPhase::Moved:
      if ((p - holdAt_).length() > kLongPressSlop) holding_ = false;
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: holding_ = false; break;
  }
}

HostOverlay::~HostOverlay() = default;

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
  const double scale = s.width > kToastMaxWidth - 2 * kToastPadding ? (kToastMaxWidth - 2 * kToastPadding) / s.width : 1;
  toastLabel_->setScale(scale);
  toastLabel_->setPosition({384, kToastY});
  const eng::Size box{s.width * scale + 2 * kToastPadding, s.height * scale + kToastPadding};
  toastBox_->setContentSize(box);
  toastBox_->setPosition({384 - box.width / 2, kToastY - box.height / 2});
  update(0);
}

void HostOverlay::update(double dt) {
  gate_.update(dt);
  page_.update(dt);
  if (holding_) {
    held_ += dt;
    if (held_ >= kLongPressSeconds - 1e-9) openGrownupsPage();
  }
  if (toastLeft_ <= 0) return;
  toastLeft_ = std::max(0.0, toastLeft_ - dt);
  const double f = std::min(1.0, toastLeft_ / kToastFade);
  toastBox_->setOpacity(static_cast<uint8_t>(kToastOpacity * f));
  toastLabel_->setOpacity(static_cast<uint8_t>(255 * f));
}

void HostOverlay::draw(eng::Renderer& renderer) {
  if (holding_ && held_ >= kDiscShowsAfter) {
    // The disc grows to its full size as the press comes to its end.
    if (!holdDisc_) holdDisc_ = RoundedBox::create({kDiscSize, kDiscSize}, kDiscSize / 2, kDiscColor, kDiscOpacity);
    const double f = (held_ - kDiscShowsAfter) / (kLongPressSeconds - kDiscShowsAfter);
    holdDisc_->setScale(f);
    holdDisc_->setPosition({holdAt_.x - kDiscSize * f / 2, holdAt_.y - kDiscSize * f / 2});
    holdDisc_->visit(renderer, eng::Affine::identity());
  }
  if (sleep_.showing() != SleepScreen::Show::Hidden) sleep_.root().visit(renderer, eng::Affine::identity());
  if (page_.isShown()) page_.root().visit(renderer, eng::Affine::identity());
  if (toastRoot_ && toastLeft_ > 0) toastRoot_->visit(renderer, eng::Affine::identity());
  if (gate_.isOpen()) gate_.root().visit(renderer, eng::Affine::identity());
}

}  // namespace host
