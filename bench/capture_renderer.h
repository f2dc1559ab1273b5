// SPDX-License-Identifier: GPL-3.0-or-later
// CaptureRenderer: the SDL renderer with a tap on it, for measuring our renderer against bare
// SDL. Every call goes through to the SDL renderer, except while a frame is being recorded:
// then the frame's draw list (texture, triangles, colour, blend, clip) is kept instead, merged
// the way the engine batches it. The pixels of every texture made are kept too, so that the
// same pictures can be uploaded to a renderer that knows nothing of the engine. While
// swallowing, no call reaches SDL and none is kept: the frames are kept as a backend keeps
// them (serials, a layer texture) but hold no pixels, so that the engine's own work of drawing
// a frame can be timed without the backend's.
#pragma once

#include <map>
#include <memory>

#include "engine/base/image.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace bench {

class CaptureRenderer : public eng::Renderer {
 public:
  explicit CaptureRenderer(eng::sdl::SdlRenderer& sdl) : sdl_(sdl) {}

  std::shared_ptr<eng::Texture> createTexture(const eng::Image& image) override {
    auto texture = sdl_.createTexture(image);
    pixels_[texture.get()] = std::make_shared<eng::Image>(image);
    return texture;
  }
  // A picture decoded late: its pixels are kept when its source makes them.
  std::shared_ptr<eng::Texture> createTexture(int width, int height, eng::PixelSource source) override {
    auto kept = std::make_shared<eng::Image>();
    auto texture = sdl_.createTexture(width, height, [kept, source = std::move(source)] {
      eng::SourcedPixels made = source();
      *kept = made.image;
      return made;
    });
    pixels_[texture.get()] = kept;
    return texture;
  }
  void beginFrame(int pw, int ph, double dw, double dh, bool offscreen) override {
    if (swallowing_)
      swallowed_ = {++swallowedSerial_, pw, ph, offscreen};
    else if (recording_)
      recorder_.beginFrame(pw, ph, dw, dh, offscreen);
    else
      sdl_.beginFrame(pw, ph, dw, dh, offscreen);
  }
  void drawTriangles(const eng::Texture* texture, const eng::Vertex* vertices, int count,
                     eng::BlendFunc blend) override {
    if (swallowing_) return;
    if (recording_)
      recorder_.drawTriangles(texture, vertices, count, blend);
    else
      sdl_.drawTriangles(texture, vertices, count, blend);
  }
  void pushClip(const eng::Rect& r) override {
    if (swallowing_) return;
    if (recording_)
      recorder_.pushClip(r);
    else
      sdl_.pushClip(r);
  }
  void popClip() override {
    if (swallowing_) return;
    if (recording_)
      recorder_.popClip();
    else
      sdl_.popClip();
  }
  void present() override {
    if (!recording_ && !swallowing_) sdl_.present();
  }
  std::optional<eng::Image> readPixels() override { return recording_ ? std::nullopt : sdl_.readPixels(); }
  std::string name() const override { return sdl_.name(); }
  // Kept frames are the SDL renderer's; a recorded frame is none of them.
  uint64_t frameSerial() const override {
    return swallowing_ ? swallowed_.serial : recording_ ? 0 : sdl_.frameSerial();
  }
  bool keepsFrame(uint64_t serial, int pw, int ph, bool offscreen) const override {
    if (swallowing_)
      return serial == swallowed_.serial && pw == swallowed_.width && ph == swallowed_.height &&
             offscreen == swallowed_.offscreen;
    return !recording_ && sdl_.keepsFrame(serial, pw, ph, offscreen);
  }
  void continueFrame() override {
    if (swallowing_)
      swallowed_.serial = ++swallowedSerial_;
    else
      sdl_.continueFrame();
  }
  void beginRegion(const eng::PixelRect& r) override {
    if (!swallowing_) sdl_.beginRegion(r);
  }
  void endRegion() override {
    if (!swallowing_) sdl_.endRegion();
  }
  void finishScene() override {
    if (!swallowing_) sdl_.finishScene();
  }
  const eng::Texture* beginLayer(bool keep, int which) override {
    if (swallowing_) return which >= 0 && which < 2 ? &swallowedLayers_[which] : nullptr;
    return recording_ ? nullptr : sdl_.beginLayer(keep, which);
  }
  void endLayer() override {
    if (!swallowing_) sdl_.endLayer();
  }
  const eng::RenderStats& stats() const override {
    return swallowing_ ? swallowedStats_ : recording_ ? recorder_.stats() : sdl_.stats();
  }

  // While on, frames go to the record and nothing reaches SDL.
  void setRecording(bool on) { recording_ = on; }
  // While on, nothing reaches SDL either, and frames are kept without pixels (see above).
  void setSwallowing(bool on) { swallowing_ = on; }
  const std::vector<eng::RecordingRenderer::Call>& recorded() const { return recorder_.calls(); }
  // The pixels a texture was made from (null for one not made here); a late-decoded picture
  // not drawn yet makes them now.
  std::shared_ptr<const eng::Image> pixelsOf(const eng::Texture* texture) const {
    auto it = pixels_.find(texture);
    if (it == pixels_.end()) return nullptr;
    const_cast<eng::Texture*>(texture)->makePixels();
    return it->second;
  }

 private:
  eng::sdl::SdlRenderer& sdl_;
  eng::RecordingRenderer recorder_;
  bool recording_ = false;
  bool swallowing_ = false;
  struct Kept {
    uint64_t serial = 0;
    int width = 0, height = 0;
    bool offscreen = false;
  };
  Kept swallowed_;
  uint64_t swallowedSerial_ = 0;
  eng::Texture swallowedLayers_[2] = {{768, 1024}, {768, 1024}};
  eng::RenderStats swallowedStats_;
  // By address: a texture made later at a freed address replaces the entry.
  std::map<const eng::Texture*, std::shared_ptr<eng::Image>> pixels_;
};

}  // namespace bench
