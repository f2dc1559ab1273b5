// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/host_overlay.h"

#include <algorithm>

#include "engine/widgets/label.h"
#include "host/grownups/rounded_box.h"

namespace host {

namespace {
// Keeps the state of everything lying above the game and paints it. update() moves the clocks one
// step, and draw() then paints what that state calls for, from the focus ring at the bottom to the
// gate on top. Touches and the back key go to the gate while it is open, else to the page. A long
// press is only noted by watchTitleTouch(); it is update() that counts its time and opens the
// gate.
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr double kToastFontSize = 30, kToastY = 130, kToastPadding = 24, kToastMaxWidth = 720;
constexpr eng::Color3B kToastColor{40, 30, 60};
constexpr uint8_t kToastOpacity = 220;
// The long press's disc: a soft white ring, filled by a sunny yellow disc.
constexpr eng::Color3B kRingColor{255, 255, 255}, kFillColor{255, 207, 74};
constexpr uint8_t kRingOpacity = 150, kFillOpacity = 230;
constexpr double kScreenW = 768, kScreenH = 1024;
}  // namespace

HostOverlay::HostOverlay(eng::Trace& trace, uint64_t gateSeed) : gate_(trace, gateSeed), page_(trace) {}

// The press is dropped first, or update() would find it still held on the next frame and open the
// gate again. The page's values are asked for inside the callback, not here, so they are those of
// the moment the page shows; with no source set the page gets default values.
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

// Worked example: a press at (760, 1000) has its disc centred on (693, 949), 75 points from both
// edges. Held for 1.75 seconds, the fill is (1.75 - 0.5) / (3 - 0.5) = half of the ring's radius,
// 37.5 points.
HostOverlay::HoldDisc HostOverlay::holdDisc(eng::Vec2 at, double held) {
  const double r = kDiscSize / 2;
  HoldDisc d;
  // By the finger, but never over an edge: the press is in the corner.
  d.centre = {std::clamp(at.x, r, kScreenW - r), std::clamp(at.y, r, kScreenH - r)};
  // Both radii stay 0 here, which draw() takes as nothing to show yet.
  if (held < kDiscShowsAfter) return d;
  d.ring = r;
  d.fill = r * std::min(1.0, (held - kDiscShowsAfter) / (kLongPressSeconds - kDiscShowsAfter));
  return d;
}

void HostOverlay::watchTitleTouch(eng::TouchPhase phase, eng::Vec2 p, bool onTitle) {
  switch (phase) {
    case eng::TouchPhase::Began:
      holding_ = onTitle && kCorner.containsPoint(p);
      held_ = 0;
      holdAt_ = p;
      break;
    case eng::TouchPhase::Moved:
      // The distance is taken from where the touch began, so slow drift adds up too. Once given
      // up, the press does not resume when the finger comes back; it takes a new touch.
      if ((p - holdAt_).length() > kLongPressSlop) holding_ = false;
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: holding_ = false; break;
  }
}

HostOverlay::~HostOverlay() = default;

void HostOverlay::toast(const std::string& text) {
  // The nodes are made by the first toast and reused by later ones. The box is added before the
  // label so that the text lies over it.
  if (!toastRoot_) {
    toastRoot_ = eng::Node::create();
    toastBox_ = toastRoot_->addChild(RoundedBox::create({0, 0}, 20, kToastColor, kToastOpacity));
    toastLabel_ = toastRoot_->addChild(eng::Label::create("", kFont, kToastFontSize));
  }
  toastText_ = text;
  toastLeft_ = kToastSeconds + kToastFade;
  toastLabel_->setString(text);
  // Long text (a deep folder) is shrunk to fit the screen's width.
  const eng::Size s = toastLabel_->contentSize();
  // The text may take 720 - 2 * 24 = 672 points: one 1344 wide is scaled by 0.5, and the box
  // around it becomes 720 wide. The scale is set even when it is 1, since the label may still
  // carry that of an earlier toast.
  const double scale = s.width > kToastMaxWidth - 2 * kToastPadding ? (kToastMaxWidth - 2 * kToastPadding) / s.width
                                                                    : 1;
  toastLabel_->setScale(scale);
  toastLabel_->setPosition({384, kToastY});
  const eng::Size box{s.width * scale + 2 * kToastPadding, s.height * scale + kToastPadding};
  toastBox_->setContentSize(box);
  toastBox_->setPosition({384 - box.width / 2, kToastY - box.height / 2});
  // A step of no time passes no clock on, but sets the opacities afresh, as the toast before may
  // have left them faded.
  update(0);
}

void HostOverlay::update(double dt) {
  gate_.update(dt);
  focus_.update(dt);
  page_.update(dt);
  if (holding_) {
    held_ += dt;
    // Frame times added up as doubles can end a hair under 3 seconds; the small allowance keeps
    // that from costing one more frame.
    if (held_ >= kLongPressSeconds - 1e-9) openGrownupsPage();
  }
  // A toast under the gate or the page waits to be seen.
  if (toastLeft_ <= 0 || takesInput()) return;
  toastLeft_ = std::max(0.0, toastLeft_ - dt);
  // The share stays 1 until the last half second. With 0.25 seconds left it is 0.5, giving the box
  // opacity 110 and the text 127.
  const double f = std::min(1.0, toastLeft_ / kToastFade);
  toastBox_->setOpacity(static_cast<uint8_t>(kToastOpacity * f));
  toastLabel_->setOpacity(static_cast<uint8_t>(255 * f));
}

void HostOverlay::draw(eng::Renderer& renderer) {
  const HoldDisc disc = holdDisc(holdAt_, held_);
  if (holding_ && disc.ring > 0) {
    // The ring shows the goal; the disc fills it as the press comes to its end.
    if (!holdRing_) {
      holdRing_ = RoundedBox::create({kDiscSize, kDiscSize}, kDiscSize / 2, kRingColor, kRingOpacity);
      holdFill_ = RoundedBox::create({kDiscSize, kDiscSize}, kDiscSize / 2, kFillColor, kFillOpacity);
    }
    for (auto [box, r] : {std::pair{holdRing_.get(), disc.ring}, std::pair{holdFill_.get(), disc.fill}}) {
      // Both boxes are made at full size and only scaled. Their position is the lower-left corner,
      // so it has to move with r to keep the centre in place.
      box->setScale(r / (kDiscSize / 2));
      box->setPosition({disc.centre.x - r, disc.centre.y - r});
      box->visit(renderer, eng::Affine::identity());
    }
  }
  focus_.draw(renderer);
  // Each card's veil also lies over the margins beside the picture, as over the game.
  const SleepScreen::Show sleep = sleep_.showing();
  // The Soon picture is drawn here as well, but it leaves the margins unshaded.
  if (sleep != SleepScreen::Show::Hidden) sleep_.root().visit(renderer, eng::Affine::identity());
  if (sleep == SleepScreen::Show::Asleep || sleep == SleepScreen::Show::Waiting)
    renderer.shadeMargins(SleepScreen::kNight, SleepScreen::kNightOpacity);
  if (page_.isShown()) {
    page_.root().visit(renderer, eng::Affine::identity());
    renderer.shadeMargins(GrownupsPage::kBackdrop, 255);
  }
  if (toastRoot_ && toastLeft_ > 0) toastRoot_->visit(renderer, eng::Affine::identity());
  if (gate_.isOpen()) {
    gate_.root().visit(renderer, eng::Affine::identity());
    renderer.shadeMargins(GrownupsGate::kBackdrop, GrownupsGate::kBackdropOpacity);
  }
}

}  // namespace host
