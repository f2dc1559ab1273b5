// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_frame_target.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// Moves one SDL renderer between the scene, its regions, the layers and the output, and puts off
// black clears until it is known whether the next batch makes them needless. A transition that
// takes a batch sends it before rebinding, because the gathered triangles belong to the target
// still bound. Waiting clears are settled while target_ still names the target being left, since
// the helpers read target_ to choose what to clear. Regions and clips are held in target pixels
// with y downward, while callers give clips in design points with y upward.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give
  // x0 = 20, x1 = 10 and a width of 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

SDL_Texture* FrameTarget::sceneTexture() const {
  if (placement_.hasMargins()) return picture_.get();
  return offscreen_ ? frame_.get() : windowFrame_.get();
}

void FrameTarget::bind(SDL_Texture* texture, int originX, int originY) {
  SDL_Renderer* r = backend_->renderer;
  // The target is switched first because viewport and clip apply to the current target; set
  // earlier, they would land on the one being left.
  SDL_SetRenderTarget(r, texture);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  mapping_.originX = originX;
  mapping_.originY = originY;
}

void FrameTarget::clearTarget() {
  SDL_Renderer* r = backend_->renderer;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  // The scene and the layers all have the picture's size, so whole_ is the area for each of them.
  if (stats_) stats_->clearedPixels += static_cast<double>(whole_.w) * whole_.h;
}

// Gives the flag itself, so that callers can lower it; null in a region or in Output, which have
// no whole-target clear.
bool* FrameTarget::wholeClearOfTarget() {
  if (target_ == Target::Scene) return &sceneToClear_;
  if (target_ == Target::Layer) return &layerToClear_[layer_];
  return nullptr;
}

// Works from the flags and not from target_, so it also reaches a layer or scene that is not
// bound. It changes the binding, so callers must bind their next target afterwards.
void FrameTarget::settleLeftClears() {
  for (int i = 0; i < kLayers; ++i)
    if (layerToClear_[i] && layers_[i]) {
      bind(layers_[i]->get(backend_), 0, 0);
      clearTarget();
    }
  if (sceneToClear_) {
    bind(sceneTexture(), 0, 0);
    clearTarget();
  }
  layerToClear_[0] = layerToClear_[1] = sceneToClear_ = false;
}

// Clears whatever is bound, so it must run while the Scene or Layer named by target_ is still the
// renderer's target.
void FrameTarget::settleWholeClear() {
  bool* waits = wholeClearOfTarget();
  if (!waits || !*waits) return;
  *waits = false;
  clearTarget();
}

const SDL_Rect* FrameTarget::pendingClear() const {
  // In a region only the region's own clear can wait: beginRegion has already settled the one of
  // the whole target.
  if (inRegion()) return regionToClear_ ? &region_ : nullptr;
  const bool waits = (target_ == Target::Scene && sceneToClear_) || (target_ == Target::Layer && layerToClear_[layer_]);
  return waits ? &whole_ : nullptr;
}

SDL_Texture* FrameTarget::ensure(TargetTexture& texture, int w, int h, const char* what, std::string& error) {
  SDL_Texture* made = texture.ensure(backend_->renderer, w, h);
  if (!made) {
    error = std::string(what) + ": " + SDL_GetError();
    reportError(backend_->errors, "cannot make a " + sizeText(w, h) + " " + what + ": " + SDL_GetError());
  }
  return made;
}

void FrameTarget::begin(const std::shared_ptr<Backend>& backend, int pixelW, int pixelH, double designW, double designH,
                        bool offscreen, std::string& error) {
  // Must come before placement_ and offscreen_ change, since sceneTexture() chooses the texture
  // from them and would otherwise clear the wrong one.
  if (backend_ && target_ != Target::None) settleLeftClears();
  target_ = Target::None;
  // Dropped before anything can fail, so an early return below leaves no kept frame and the target
  // at None.
  kept_ = false;
  clips_.clear();
  ++serial_;
  if (!backend) return;
  backend_ = backend;
  offscreen_ = offscreen;
  if (offscreen_ && !ensure(frame_, pixelW, pixelH, "offscreen frame", error)) return;
  placement_ = FramePlacement::fit({static_cast<double>(pixelW), static_cast<double>(pixelH)}, {designW, designH});
  const bool framed = placement_.hasMargins();
  if (framed && !ensure(picture_, placement_.picture.w, placement_.picture.h, "picture", error)) return;
  // The window's scene is drawn into a texture of its own too, which outlives the present, so
  // that the next frame can redraw only a part.
  if (!framed && !offscreen_ && !ensure(windowFrame_, pixelW, pixelH, "window frame", error)) return;
  bind(sceneTexture(), 0, 0);
  pixelW_ = pixelW;
  pixelH_ = pixelH;
  // Design space fills the picture, which is the whole frame when there are no margins.
  mapping_.scaleX = placement_.picture.w / designW;
  // Pixels per design point: a picture 1440 pixels high for a design height of 480 gives 3. The
  // design size must not be zero; SdlRenderer::beginFrame checks that.
  mapping_.scaleY = placement_.picture.h / designH;
  mapping_.designH = designH;
  mapping_.designW = designW;
  // Starts at 0, 0 even when the picture sits further in, because the scene's texture holds the
  // picture alone; the offset matters only in Output.
  whole_ = {0, 0, placement_.picture.w, placement_.picture.h};
  sceneToClear_ = true;
  layerToClear_[0] = layerToClear_[1] = false;
  target_ = Target::Scene;
  kept_ = true;
}

// Unlike begin(), it raises no clear flag, so the old scene's pixels stay and only what is drawn
// next changes them.
bool FrameTarget::continueFrame(Batch& batch) {
  if (!kept_) return false;
  batch.send(*this);
  if (target_ != Target::Output) settleLeftClears();
  ++serial_;
  clips_.clear();
  bind(sceneTexture(), 0, 0);
  target_ = Target::Scene;
  return true;
}

// Each begin or continueFrame raises serial_, so a caller holding serial 7 gets false once frame 8
// has begun, even at the same size.
bool FrameTarget::keeps(uint64_t serial, int pixelW, int pixelH, bool offscreen) const {
  return kept_ && serial == serial_ && pixelW == pixelW_ && pixelH == pixelH_ && offscreen == offscreen_;
}

void FrameTarget::beginRegion(Batch& batch, const PixelRect& region) {
  if (target_ == Target::None || target_ == Target::Output) return;
  batch.send(*this);
  if (inRegion()) closeRegion();
  // The whole target is cleared before the region opens; a clear left waiting would later wipe the
  // region's drawing.
  settleWholeClear();
  region_ = intersect({region.x, region.y, region.w, region.h}, whole_);
  // A region wholly outside the picture becomes empty and has nothing to clear, but it still clips
  // every draw away.
  regionToClear_ = region_.w > 0 && region_.h > 0;
  target_ = target_ == Target::Layer ? Target::LayerRegion : Target::SceneRegion;
}

void FrameTarget::endRegion(Batch& batch) {
  if (!inRegion()) return;
  batch.send(*this);
  closeRegion();
}

void FrameTarget::closeRegion() {
  if (regionToClear_) clearRegionNow();
  target_ = target_ == Target::LayerRegion ? Target::Layer : Target::Scene;
}

void FrameTarget::clearRegionNow() {
  SDL_Renderer* r = backend_->renderer;
  SDL_RenderSetClipRect(r, &region_);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  // A filled rectangle and not SDL_RenderClear, which ignores the clip and would wipe the kept
  // pixels around the region.
  SDL_RenderFillRect(r, &region_);
  regionToClear_ = false;
  if (stats_) stats_->clearedPixels += static_cast<double>(region_.w) * region_.h;
}

// `covers` may be true only when the batch replaces every pixel of pendingClear(); otherwise stale
// pixels of an earlier frame would show through.
void FrameTarget::settleClear(bool covers) {
  if (!pendingClear()) return;
  if (inRegion()) {
    if (covers)
      regionToClear_ = false;
    else
      clearRegionNow();
  } else if (covers) {
    *wholeClearOfTarget() = false;
  } else {
    settleWholeClear();
  }
}

const Texture* FrameTarget::beginLayer(Batch& batch, bool keep, int which) {
  // Layers do not nest: a second one is refused until endLayer has returned to Scene.
  if (target_ != Target::Scene || which < 0 || which >= kLayers) return nullptr;
  batch.send(*this);
  const int w = placement_.picture.w, h = placement_.picture.h;
  std::shared_ptr<SdlTexture>& layer = layers_[which];
  if (!layer || layer->pixelWidth() != w || layer->pixelHeight() != h) {
    // A new texture has no defined contents, so the caller's wish to keep the old ones cannot be
    // met and a clear is forced.
    keep = false;
    layer.reset();  // the old one goes first
    SDL_Texture* made = SDL_CreateTexture(backend_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) {
      reportError(backend_->errors, "cannot make a " + sizeText(w, h) + " layer: " + SDL_GetError());
      return nullptr;
    }
    layer = std::make_shared<SdlTexture>(made, w, h, backend_);
  }
  bind(layer->get(backend_), 0, 0);
  layer_ = which;
  // The scene's own clear may go on waiting meanwhile; if the finished layer is then copied over
  // the whole scene, that clear is never made.
  layerToClear_[which] = !keep;
  target_ = Target::Layer;
  return layer.get();
}

void FrameTarget::endLayer(Batch& batch) {
  if (target_ != Target::Layer && target_ != Target::LayerRegion) return;
  batch.send(*this);
  if (inRegion()) closeRegion();
  // Has to precede the bind below, which would send the layer's clear to the scene.
  settleWholeClear();
  bind(sceneTexture(), 0, 0);
  target_ = Target::Scene;
}

void FrameTarget::finishScene(Batch& batch) {
  if (target_ == Target::None || target_ == Target::Output) return;
  batch.send(*this);
  if (inRegion()) closeRegion();
  settleLeftClears();
  SDL_Renderer* r = backend_->renderer;
  if (placement_.hasMargins()) {
    if (!margins_.show(r, output(), picture_.get(), placement_))
      reportError(backend_->errors, std::string("cannot fill the margins beside the picture: ") + SDL_GetError());
  } else if (!offscreen_) {
    // Only a window frame without margins needs this copy. An offscreen one was drawn straight
    // into its output, and with margins MarginFill has already placed the picture.
    bind(nullptr, 0, 0);
    SDL_RenderCopy(r, windowFrame_.get(), nullptr, nullptr);
  }
  bind(output(), placement_.picture.x, placement_.picture.y);
  target_ = Target::Output;
}

void FrameTarget::shadeMargins(Color3B color, uint8_t opacity) {
  if (target_ != Target::Output || !placement_.hasMargins() || opacity == 0) return;
  SDL_Renderer* r = backend_->renderer;
  const SDL_Rect p{placement_.picture.x, placement_.picture.y, placement_.picture.w, placement_.picture.h};
  const int w = pixelW_, h = pixelH_;
  // The side strips take the full height and the top and bottom ones only the picture's width, so
  // no pixel is blended twice. A picture 800 wide at x = 100 in a 1000 × 600 output gives strips
  // at 0..100 and 900..1000, and two empty ones.
  const SDL_Rect margins[] = {{0, 0, p.x, h},
                              {p.x + p.w, 0, w - p.x - p.w, h},
                              {p.x, 0, p.w, p.y},
                              {p.x, p.y + p.h, p.w, h - p.y - p.h}};
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, color.r, color.g, color.b, opacity);
  for (const SDL_Rect& m : margins)
    if (m.w > 0 && m.h > 0) SDL_RenderFillRect(r, &m);
}

void FrameTarget::pushClip(const Rect& r) {
  const PixelMapping& m = mapping_;
  // Edges are rounded, not widths, so neighbouring clips meet exactly: at scale 1.5, spans 0..1
  // and 1..2 become 0..2 and 2..3.
  const int x0 = static_cast<int>(std::lround(r.minX() * m.scaleX));
  const int x1 = static_cast<int>(std::lround(r.maxX() * m.scaleX));
  // The y axis turns over, so the top edge comes from maxY: with designH 480 and scale 2, y 10..20
  // becomes rows 920..940.
  const int y0 = static_cast<int>(std::lround((m.designH - r.maxY()) * m.scaleY));
  const int y1 = static_cast<int>(std::lround((m.designH - r.minY()) * m.scaleY));
  SDL_Rect clip{m.originX + x0, m.originY + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // Each entry is already cut by those below it, so clip() needs only the last.
  if (!clips_.empty()) clip = intersect(clips_.back(), clip);
  clips_.push_back(clip);
}

void FrameTarget::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

std::optional<SDL_Rect> FrameTarget::clip() const {
  std::optional<SDL_Rect> c;
  if (inRegion()) c = region_;
  if (!clips_.empty()) c = c ? intersect(clips_.back(), *c) : clips_.back();
  if (target_ == Target::Output && placement_.hasMargins()) {
    const SDL_Rect p{placement_.picture.x, placement_.picture.y, placement_.picture.w, placement_.picture.h};
    c = c ? intersect(*c, p) : p;
  }
  return c;
}

Rect FrameTarget::visibleDesignRect(const std::optional<SDL_Rect>& clip) const {
  const PixelMapping& m = mapping_;
  const Rect frame{0, 0, m.designW, m.designH};
  if (!clip) return frame;
  const SDL_Rect& c = *clip;
  // Undoes pushClip's mapping: rows 920..940 at scale 2 and designH 480 give back y = 480 - 940 /
  // 2 = 10 and height 10.
  return frame.intersection(
      {(c.x - m.originX) / m.scaleX, m.designH - (c.y - m.originY + c.h) / m.scaleY, c.w / m.scaleX, c.h / m.scaleY});
}

}  // namespace eng::sdl
