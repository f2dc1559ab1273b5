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
  noteStable(*drawing_, sameSize);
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
  if (layered && continued) lastCovered_ += updateUpperLayer();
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

void FrameCompositor::copyLayer(const Texture* layer) {
  const Color4B white{255, 255, 255, 255};
  const auto w = static_cast<float>(design_.width), h = static_cast<float>(design_.height);
  const Vertex quad[4] = {{0, 0, 0, 1, white}, {w, 0, 1, 1, white}, {w, h, 1, 0, white}, {0, h, 0, 0, white}};
  renderer_.drawQuad(layer, quad, BlendFunc::normal());
}

int64_t FrameCompositor::drawRegion(const PixelRect& region, bool layered) {
  if (!layered) return shown_->replay(renderer_, region);
  // Under an opaque call covering the whole region nothing shows; under a layer's top call,
  // the layer's pixels are the calls'.
  const size_t cover = shown_->topCover(region).value_or(0);
  if (upperTop_ > cover && upperHolds(region)) {
    copyLayer(upper_);
    return region.area() + shown_->replay(renderer_, region, upperTop_);
  }
  if (layerCalls_ == 0 || cover >= layerCalls_) return shown_->replay(renderer_, region, cover);
  copyLayer(layer_);
  return region.area() + shown_->replay(renderer_, region, layerCalls_);
}

void FrameCompositor::noteStable(const DrawList& before, bool sameSize) {
  const auto& now = shown_->calls();
  const auto& old = before.calls();
  stable_.resize(now.size());
  for (size_t i = 0; i < now.size(); ++i)
    stable_[i] = sameSize && i < old.size() && shown_->same(now[i], before, old[i]) ? stable_[i] + 1 : 0;
  if (upperTop_ == 0) return;
  bool holds = now.size() >= upperTop_;
  for (size_t i = 0, hole = 0; holds && i < upperTop_; ++i) {
    if (hole < upperHoles_.size() && upperHoles_[hole] == i) {
      ++hole;
      continue;
    }
    holds = stable_[i] > 0;
  }
  if (!holds) upperTop_ = 0;
}

bool FrameCompositor::upperHolds(const PixelRect& region) const {
  if (upper_ == nullptr || upper_->serial() != upperSerial_) return false;
  for (size_t hole : upperHoles_)
    if (shown_->touches(shown_->calls()[hole], region)) return false;
  return true;
}

int64_t FrameCompositor::updateUpperLayer() {
  const bool held = upperTop_ > 0 && upper_ && upper_->serial() == upperSerial_;
  // The calls up to the first change beyond the holes, settled but for those.
  std::vector<size_t> holes;
  size_t top = 0;
  for (; top < stable_.size(); ++top) {
    if (stable_[top] >= kLayerSettleFrames) continue;
    if (holes.size() == kMostLayerHoles) break;
    holes.push_back(top);
  }
  // Without a hole it is the static layer; it must hold calls above the one it stops under.
  // The one held is kept unless this one reaches higher (a call over it has settled since).
  if (holes.empty() || top < holes.back() + 1 + kMinLayerCalls || top <= layerCalls_) return 0;
  if (held && top <= upperTop_) return 0;
  upperTop_ = 0;
  const Texture* layer = renderer_.beginLayer(false, 1);
  if (!layer) return 0;
  const PixelRect frame = shown_->frameRect();
  int64_t covered = 0;
  size_t from = 0;
  for (size_t hole : holes) {
    covered += shown_->replay(renderer_, frame, from, hole);
    from = hole + 1;
  }
  covered += shown_->replay(renderer_, frame, from, top);
  renderer_.endLayer();
  upper_ = layer;
  upperSerial_ = layer->serial();
  upperTop_ = top;
  upperHoles_ = std::move(holes);
  return covered;
}

size_t FrameCompositor::settleLayer(size_t bottom) {
  bottoms_[bottomsSeen_++ % kLayerSettleFrames] = bottom;
  if (bottomsSeen_ < kLayerSettleFrames) return 0;
  return *std::min_element(std::begin(bottoms_), std::end(bottoms_));
}

}  // namespace eng
