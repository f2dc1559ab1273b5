// SPDX-License-Identifier: GPL-3.0-or-later
// HostOverlay: what the window program draws above the running scene, with the engine, that
// the game never knows about: the grown-ups gate and short toasts ("Picture saved in ...").
//
// - The overlay keeps time by the frames given to update(), like the game.
// - A toast shows its text for kToastSeconds at the bottom of the screen, fading out over its
//   last half second; a new toast replaces the one showing. It takes no input.
// - OverlayRenderer wraps the window's renderer so that every frame the engine presents gets
//   the overlay drawn on top first, over the finished scene, so that it never enters the frame
//   the renderer keeps; offscreen frames (the game's own screenshot) never do, so
//   "ScreenShot.png" shows the game alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "host/grownups_gate.h"

namespace eng {
class Label;
}

namespace host {

class RoundedBox;

class HostOverlay {
 public:
  static constexpr double kToastSeconds = 4.0;

  HostOverlay(eng::Trace& trace, uint64_t gateSeed);
  ~HostOverlay();

  GrownupsGate& gate() { return gate_; }
  void toast(const std::string& text);
  bool toastShowing() const { return toastLeft_ > 0; }
  // Something of the overlay is on screen (the window must then be presented every frame).
  bool showing() const { return toastShowing() || gate_.isOpen(); }
  const std::string& toastText() const { return toastText_; }

  void update(double dt);
  // Draws the overlay into the frame begun on `renderer` (design points).
  void draw(eng::Renderer& renderer);

 private:
  GrownupsGate gate_;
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

 private:
  eng::Renderer& inner_;
  HostOverlay* overlay_ = nullptr;
};

}  // namespace host
