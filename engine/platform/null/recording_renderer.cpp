// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/null/recording_renderer.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Texture> RecordingRenderer::createTexture(const Image& image) {
  return std::make_shared<Texture>(image);
}

std::shared_ptr<Texture> RecordingRenderer::createTexture(int width, int height, PixelSource source) {
  return std::make_shared<Texture>(width, height, std::move(source));
}

void RecordingRenderer::beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool) {
  calls_.clear();
  clips_.clear();
  stats_ = {};
  designW_ = designWidth;
  designH_ = designHeight;
  pixelsPerPoint2_ = designWidth > 0 && designHeight > 0 ? pixelWidth / designWidth * (pixelHeight / designHeight) : 0;
}

void RecordingRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) {
  // As a backend with pixels would: a picture decoded late is decoded when first drawn.
  if (texture) const_cast<Texture*>(texture)->makePixels();
  Rect clip = clips_.empty() ? Rect{} : clips_.back();
  // A clip with nothing inside draws nothing (as on a backend with pixels); recorded, it would
  // read as no clip at all.
  if (!clips_.empty() && clip.empty()) return;
  const Rect frame{0, 0, designW_, designH_};
  const Rect visible = clips_.empty() ? frame : frame.intersection(clip);
  stats_.shadedPixels += clippedTriangleArea(vertices, count, visible) * pixelsPerPoint2_;
  if (!calls_.empty() && calls_.back().texture == texture && calls_.back().blend == blend &&
      calls_.back().clip == clip) {
    calls_.back().vertices.insert(calls_.back().vertices.end(), vertices, vertices + count);
    return;
  }
  calls_.push_back({texture, std::vector<Vertex>(vertices, vertices + count), blend, clip});
}

void RecordingRenderer::pushClip(const Rect& r) {
  if (clips_.empty()) {
    clips_.push_back(r);
    return;
  }
  const Rect& o = clips_.back();
  double x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
  double x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
  clips_.push_back({x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)});
}

void RecordingRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace eng
