// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/frame_compositor.h"

#include <algorithm>
#include <iterator>

#include "engine/render/damage.h"

namespace eng {

FrameCompositor::FrameCompositor(Renderer& renderer)
    : renderer_(renderer),
      shown_(std::make_unique<DrawList>(renderer)),
      drawing_(std::make_unique<DrawList>(renderer)) {}

DrawList& FrameCompositor::beginList(int pixelWidth, int pixelHeight, Size design, bool offscreen) {
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  design_ = design;
  offscreen_ = offscreen;
  drawing_->beginFrame(pixelWidth, pixelHeight, design.width, design.height, offscreen);
  return *drawing_;
}

bool FrameCompositor::draw(Mode mode) {
  const DrawList& now = *drawing_;
  const bool sameSize = shownValid_ && shown_->frameRect() == now.frameRect();
  const size_t bottom = sameSize ? now.sameBottom(*shown_) : 0;
  bool continued = mode != Mode::Whole && damageTracking_ && shownValid_ &&
                   renderer_.keepsFrame(shownSerial_, pixelWidth_, pixelHeight_, offscreen_);
  if (continued) {
    lastDamage_ = damageBetween(*shown_, now, kMaxDamageRects, kDamageSlack);
    int64_t area = 0;
    for (const PixelRect& r : lastDamage_) area += r.area();
    continued = static_cast<double>(area) < kWholeFrameShare * static_cast<double>(now.frameRect().area());
  }
  if (!continued) lastDamage_.assign(1, now.frameRect());
  std::swap(shown_, drawing_);
  shownValid_ = true;
  lastCovered_ = 0;
  const size_t settled = settleLayer(bottom);
  // The whole frame of the oracle and of tracking switched off is drawn from the calls alone.
  const bool layered = mode != Mode::Whole && damageTracking_;
  if (continued && lastDamage_.empty() && mode == Mode::Changes) {
    if (layerCalls_ > bottom) layerCalls_ = 0;
    return false;
  }
  if (continued)
    renderer_.continueFrame();
  else
    renderer_.beginFrame(pixelWidth_, pixelHeight_, design_.width, design_.height, offscreen_);
  if (!layered && layerCalls_ > bottom) layerCalls_ = 0;
  if (layered && (settled != layerCalls_ || layerCalls_ > bottom)) lastCovered_ += updateLayer(settled);
  for (const PixelRect& r : lastDamage_) {
    if (continued) renderer_.beginRegion(r);
    lastCovered_ += drawRegion(r, layered);
    if (continued) renderer_.endRegion();
  }
  shownSerial_ = renderer_.frameSerial();
  if (!offscreen_) renderer_.present();
  return true;
}

int64_t FrameCompositor::updateLayer(size_t settled) {
  const size_t held = layerCalls_;  // bottom calls of the frame before (*drawing_) it holds
  layerCalls_ = 0;
  if (settled < kMinLayerCalls) return 0;
  const Texture* layer = renderer_.beginLayer(held > 0);
  if (!layer) return 0;
  const PixelRect frame = shown_->frameRect();
  int64_t covered = 0;
  if (held == 0 || layer != layer_ || layer->serial() != layerSerial_) {
    covered = shown_->replay(renderer_, frame, 0, settled);
  } else if (settled > held) {
    // The calls that settled over those it holds are drawn over them.
    covered = shown_->replay(renderer_, frame, held, settled);
  } else {
    // The calls that leave it are drawn out again where they were, from those that stay.
    std::vector<PixelRect> boxes;
    for (size_t i = settled; i < held; ++i) drawing_->boxesOf(drawing_->calls()[i], boxes);
    for (const PixelRect& r : mergeRects(boxes, kMaxDamageRects, kDamageSlack)) {
      renderer_.beginRegion(r);
      covered += shown_->replay(renderer_, r, 0, settled);
      renderer_.endRegion();
    }
  }
  renderer_.endLayer();
  layer_ = layer;
  layerSerial_ = layer->serial();
  layerCalls_ = settled;
  return covered;
}

int64_t FrameCompositor::drawRegion(const PixelRect& region, bool layered) {
  if (!layered) return shown_->replay(renderer_, region);
  // Under an opaque call covering the whole region nothing shows; under the layer's top call,
  // the layer's pixels are the calls'.
  const size_t cover = shown_->topCover(region).value_or(0);
  if (layerCalls_ == 0 || cover >= layerCalls_) return shown_->replay(renderer_, region, cover);
  const Color4B white{255, 255, 255, 255};
  const auto w = static_cast<float>(design_.width), h = static_cast<float>(design_.height);
  const Vertex quad[4] = {{0, 0, 0, 1, white}, {w, 0, 1, 1, white}, {w, h, 1, 0, white}, {0, h, 0, 0, white}};
  renderer_.drawQuad(layer_, quad, BlendFunc::normal());
  return region.area() + shown_->replay(renderer_, region, layerCalls_);
}

size_t FrameCompositor::settleLayer(size_t bottom) {
  bottoms_[bottomsSeen_++ % kLayerSettleFrames] = bottom;
  if (bottomsSeen_ < kLayerSettleFrames) return 0;
  return *std::min_element(std::begin(bottoms_), std::end(bottoms_));
}

}  // namespace eng
