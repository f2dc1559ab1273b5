// SPDX-License-Identifier: GPL-3.0-or-later
// HostOverlay: what the program draws above the running scene, with the engine, that the game
// never knows about: the grown-ups gate, the grown-ups' page behind it, short toasts
// ("Picture saved in ...") and the sleeping picture of a play time that is up (under the gate
// and the page).
//
// - The overlay keeps time by the frames given to update(), like the game.
// - While the gate is open or the page shows, the overlay takes every touch and key
//   (takesInput(); the gate first, it lies on top).
// - The grown-ups' page opens past the gate (openGrownupsPage(), traced `gate` "open" for
//   "settings"), from a long press of kLongPressSeconds in the top-right corner of the title
//   screen (watchTitleTouch(): kCorner, the finger staying within kLongPressSlop points; from
//   half a second on a big, friendly disc shows by the finger, wholly on the screen: a soft
//   ring of kDiscSize points that a warm disc fills as the press comes to its end), or when the
//   game asks for it. The page shows the
//   values the page source gives at that moment.
// - A toast shows its text whole for kToastSeconds at the bottom of the screen, then fades out
//   in half a second; its time stands still while the gate or the page covers the screen. A
//   new toast replaces the one showing. It takes no input.
// - OverlayRenderer wraps the window's renderer so that every frame the engine presents gets
//   the overlay drawn on top first, over the finished scene, so that it never enters the frame
//   the renderer keeps; offscreen frames (the game's own screenshot) never do, so
//   "ScreenShot.png" shows the game alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "host/child/focus_ring.h"
#include "host/grownups/grownups_gate.h"
#include "host/grownups/grownups_page.h"
#include "host/grownups/sleep_screen.h"

namespace eng {
class Label;
}

namespace host {

class RoundedBox;

class HostOverlay {
 public:
  static constexpr double kToastSeconds = 4.0, kToastFade = 0.5;

  HostOverlay(eng::Trace& trace, uint64_t gateSeed);
  // The gate draws from a generator of its own, derived from the game's seed so that a replay
  // asks the same products without taking a number from the game.
  static uint64_t gateSeed(uint64_t gameSeed) { return gameSeed ^ 0x9e3779b97f4a7c15ull; }
  ~HostOverlay();

  static constexpr double kLongPressSeconds = 3.0, kLongPressSlop = 40;
  static constexpr eng::Rect kCorner{648, 904, 120, 120};
  static constexpr double kDiscSize = 150, kDiscShowsAfter = 0.5;

  // The long press's disc, `held` seconds into a press at `at`: where its centre is, and the
  // radii of the ring and of the disc filling it (0 before it shows).
  struct HoldDisc {
    eng::Vec2 centre;
    double ring = 0, fill = 0;
  };
  static HoldDisc holdDisc(eng::Vec2 at, double held);

  GrownupsGate& gate() { return gate_; }
  SleepScreen& sleep() { return sleep_; }
  GrownupsPage& page() { return page_; }
  // The keyboard's and switches' focus ring, under the cards.
  FocusRing& focusRing() { return focus_; }
  void setPageSource(std::function<GrownupsPage::Values()> values) { pageValues_ = std::move(values); }
  void openGrownupsPage();

  bool takesInput() const { return gate_.isOpen() || page_.isShown(); }
  void touch(eng::TouchPhase phase, eng::Vec2 point);
  void backKey(bool pressed);
  // A touch the game is given while the title screen runs (`onTitle`) or not.
  void watchTitleTouch(eng::TouchPhase phase, eng::Vec2 point, bool onTitle);

  void toast(const std::string& text);
  bool toastShowing() const { return toastLeft_ > 0; }
  // Something of the overlay is on screen (the window must then be presented every frame).
  bool showing() const {
    return toastShowing() || focus_.showing() || gate_.isOpen() || page_.isShown() || holding_ ||
           sleep_.showing() != SleepScreen::Show::Hidden;
  }
  const std::string& toastText() const { return toastText_; }

  void update(double dt);
  // Draws the overlay into the frame begun on `renderer` (design points).
  void draw(eng::Renderer& renderer);

 private:
  GrownupsGate gate_;
  SleepScreen sleep_;
  GrownupsPage page_;
  FocusRing focus_;
  std::function<GrownupsPage::Values()> pageValues_;
  bool holding_ = false;  // a long press in the title's corner is under way
  double held_ = 0;
  eng::Vec2 holdAt_;
  std::unique_ptr<RoundedBox> holdRing_, holdFill_;
  std::unique_ptr<eng::Node> toastRoot_;
  RoundedBox* toastBox_ = nullptr;
  eng::Label* toastLabel_ = nullptr;
  std::string toastText_;
  double toastLeft_ = 0;
};

class OverlayRenderer : public eng::Renderer {
 public:
  explicit OverlayRenderer(eng::Renderer& inner) : inner_(inner) {}
  // The overlay to draw (none: frames are presented as they are).
  void setOverlay(HostOverlay* overlay) { overlay_ = overlay; }

  std::shared_ptr<eng::Texture> createTexture(const eng::Image& image) override { return inner_.createTexture(image); }
  std::shared_ptr<eng::Texture> createTexture(int width, int height, eng::PixelSource source) override {
    return inner_.createTexture(width, height, std::move(source));
  }
  void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool offscreen) override {
    inner_.beginFrame(pixelWidth, pixelHeight, designWidth, designHeight, offscreen);
  }
  void drawTriangles(const eng::Texture* texture, const eng::Vertex* vertices, int count,
                     eng::BlendFunc blend) override {
    inner_.drawTriangles(texture, vertices, count, blend);
  }
  void pushClip(const eng::Rect& r) override { inner_.pushClip(r); }
  void popClip() override { inner_.popClip(); }
  void present() override {
    inner_.finishScene();
    if (overlay_) overlay_->draw(inner_);
    inner_.present();
  }
  std::optional<eng::Image> readPixels() override { return inner_.readPixels(); }
  std::string name() const override { return inner_.name(); }
  uint64_t frameSerial() const override { return inner_.frameSerial(); }
  bool keepsFrame(uint64_t serial, int pixelWidth, int pixelHeight, bool offscreen) const override {
    return inner_.keepsFrame(serial, pixelWidth, pixelHeight, offscreen);
  }
  void continueFrame() override { inner_.continueFrame(); }
  void beginRegion(const eng::PixelRect& region) override { inner_.beginRegion(region); }
  void endRegion() override { inner_.endRegion(); }
  void finishScene() override { inner_.finishScene(); }
  const eng::Texture* beginLayer(bool keep, int which) override { return inner_.beginLayer(keep, which); }
  void endLayer() override { inner_.endLayer(); }
  const eng::RenderStats& stats() const override { return inner_.stats(); }

 private:
  eng::Renderer& inner_;
  HostOverlay* overlay_ = nullptr;
};

}  // namespace host
