// SPDX-License-Identifier: GPL-3.0-or-later
// RecordingRenderer: a backend with no pixels. It keeps textures' sizes (so layout and hit
// tests are right) and records every draw call of the last frame; tests and the benchmarks'
// raw replay read the record. It counts the pixels shaded as a backend with pixels would.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class RecordingRenderer : public Renderer {
 public:
  struct Call {
    const Texture* texture;
    std::vector<Vertex> vertices;
    BlendFunc blend;
    Rect clip;  // empty = no clip
  };

  std::shared_ptr<Texture> createTexture(const Image& image) override;
  // Made pixels are dropped: only the size is kept.
  std::shared_ptr<Texture> createTexture(int width, int height, PixelSource source) override;
  void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool offscreen) override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  void present() override {}
  std::optional<Image> readPixels() override { return std::nullopt; }
  std::string name() const override { return "null"; }

  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
  std::vector<Rect> clips_;
  double designW_ = 0, designH_ = 0, pixelsPerPoint2_ = 0;
};

}  // namespace eng
