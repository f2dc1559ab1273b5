// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/spare_pixels.h"
#include "engine/platform/sdl/sdl_blend.h"
#include "engine/platform/sdl/sdl_margin_fill.h"
#include "engine/platform/sdl/sdl_target_texture.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/sdl/sdl_window_handle.h"
#include "engine/scene/director.h"

namespace eng::sdl {

namespace {

void reportError(const std::string& text) {
  if (Director* d = Director::current()) d->trace().error(text);
}

// The SDL objects of one backend. Textures hold it too, so that they are destroyed before the
// renderer whatever order their owners go in.
struct Backend {
  std::shared_ptr<detail::WindowHandle> window;  // the game's window, or our hidden one
  SDL_Surface* surface = nullptr;                // software renderer's base surface
  SDL_Renderer* renderer = nullptr;
  std::string name;
  bool customBlend = false;
  bool linearFilter = false;

  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  ~Backend() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    window.reset();
  }
};

// A texture uploads as soon as it has pixels when the renderer is up (`uploadTo`), so that
// the upload does not fall in the middle of a frame (or of a screenshot); before that its
// pixels wait on the CPU for the first draw. Once uploaded they are dropped, their buffer left
// for the next picture decoded (engine/base/spare_pixels.h).
class SdlTexture : public Texture {
 public:
  SdlTexture(const Image& image, std::shared_ptr<Backend> uploadTo) : Texture(image) {
    if (!image.empty()) pending_ = image;
    if (uploadTo) get(uploadTo);
  }
  SdlTexture(int w, int h, PixelSource source, std::shared_ptr<Backend> uploadTo)
      : Texture(w, h, std::move(source)), uploadTo_(std::move(uploadTo)) {}
  // A texture the renderer draws into (the static layer), owned from here on. Its pixels are
  // copies of opaque frames.
  SdlTexture(SDL_Texture* target, int w, int h, std::shared_ptr<Backend> backend)
      : Texture(w, h), backend_(std::move(backend)), texture_(target), opaque_(true) {
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture_, &scale);
    linear_ = scale != SDL_ScaleModeNearest;
  }
  ~SdlTexture() override {
    if (texture_) SDL_DestroyTexture(texture_);
  }

  // The SDL texture on `backend`, making the pixels and uploading on first use; null when it
  // cannot be made.
  SDL_Texture* get(const std::shared_ptr<Backend>& backend) {
    makePixels();
    if (texture_ || failed_) return texture_;
    if (!pending_) return nullptr;
    backend_ = backend;
    texture_ = SDL_CreateTexture(backend->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 pixelWidth(), pixelHeight());
    if (texture_ && SDL_UpdateTexture(texture_, nullptr, pending_->rgba.data(), pixelWidth() * 4) != 0) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
    if (!texture_) {
      failed_ = true;
      reportError("cannot upload a " + std::to_string(pixelWidth()) + "x" + std::to_string(pixelHeight()) +
                  " picture: " + SDL_GetError());
    } else {
      linear_ = backend->linearFilter;
      SDL_SetTextureScaleMode(texture_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      opaque_ = isOpaque(*pending_);
    }
    spare_pixels::give(std::move(pending_->rgba));
    pending_.reset();
    return texture_;
  }

  // Every pixel fully opaque (known once uploaded): drawn over with "normal" blending and
  // opaque colours, it simply replaces what is below, so blending can be left off.
  bool opaque() const override { return opaque_; }

  // Samples linearly or nearest from here on. Draws already queued keep the filter they were
  // queued with (SDL applies the change at once, so they are sent first).
  void setLinear(SDL_Renderer* renderer, bool linear) {
    if (!texture_ || linear == linear_) return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    linear_ = linear;
  }

 protected:
  void pixelsMade(Image image) override {
    if (!image.empty()) pending_ = std::move(image);
    if (auto backend = std::exchange(uploadTo_, nullptr)) get(backend);
  }

 private:
  std::optional<Image> pending_;
  std::shared_ptr<Backend> uploadTo_;  // set until the pixels are made
  std::shared_ptr<Backend> backend_;  // outlives texture_, which the destructor frees first
  SDL_Texture* texture_ = nullptr;
  bool failed_ = false;
  bool opaque_ = false;
  bool linear_ = false;
};

// True when the triangle maps its texture's pixels one to one onto whole pixels of the frame
// (a translation by whole pixels; `textureW` × `textureH` are the texture's real pixels, the
// positions the target's): nearest sampling then gives exactly what linear would.
bool exactOnPixels(const SDL_Vertex* v, int textureW, int textureH) {
  constexpr float kSlack = 1e-3f;
  const float ox = v[0].position.x - v[0].tex_coord.x * static_cast<float>(textureW);
  const float oy = v[0].position.y - v[0].tex_coord.y * static_cast<float>(textureH);
  if (std::fabs(ox - std::round(ox)) > kSlack || std::fabs(oy - std::round(oy)) > kSlack) return false;
  for (int i = 1; i < 3; ++i) {
    if (std::fabs(v[i].position.x - v[i].tex_coord.x * static_cast<float>(textureW) - ox) > kSlack) return false;
    if (std::fabs(v[i].position.y - v[i].tex_coord.y * static_cast<float>(textureH) - oy) > kSlack) return false;
  }
  return true;
}

// True when the vertices are one axis-aligned quad covering all of `area`.
bool quadCovers(const std::vector<SDL_Vertex>& quad, const SDL_Rect& area) {
  if (quad.size() != 6) return false;
  float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : quad) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  for (const SDL_Vertex& v : quad)
    if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1)) return false;
  return x0 <= static_cast<float>(area.x) && y0 <= static_cast<float>(area.y) &&
         x1 >= static_cast<float>(area.x + area.w) && y1 >= static_cast<float>(area.y + area.h);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Index of the render driver called `name`, or -1.
int driverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// An accelerated renderer for `window`, the first of acceleratedDrivers() that works.
SDL_Renderer* createAccelerated(SDL_Window* window, bool vsync, std::string& driver) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  for (const std::string& name : acceleratedDrivers()) {
    int index = driverIndex(name.c_str());
    if (index < 0) continue;
    if (SDL_Renderer* r = SDL_CreateRenderer(window, index, flags)) {
      driver = name;
      return r;
    }
  }
  return nullptr;
}

std::shared_ptr<Backend> startSoftware(std::string& error) {
  auto b = std::make_shared<Backend>();
  b->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (b->surface) b->renderer = SDL_CreateSoftwareRenderer(b->surface);
  if (!b->renderer) {
    error = std::string("software renderer: ") + SDL_GetError();
    return nullptr;
  }
  b->name = "software";
  return b;
}

// The accelerated renderer on a hidden window of the offscreen video driver (EGL). The
// environment's SDL_VIDEODRIVER wins unless `force` is set.
std::shared_ptr<Backend> startOffscreenAccelerated(bool force, std::string& error) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", force ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
  // Offscreen nothing reads SDL's events, so SIGINT and SIGTERM keep ending the process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  auto handle = std::make_shared<detail::WindowHandle>();  // quits the subsystem when done
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    error = "the dummy video driver has no accelerated renderer";
    return nullptr;
  }
  handle->window = SDL_CreateWindow("Quillabee", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!handle->window) {
    error = std::string("offscreen window: ") + SDL_GetError();
    return nullptr;
  }
  auto b = std::make_shared<Backend>();
  b->window = handle;
  b->renderer = createAccelerated(handle->window, false, b->name);
  if (!b->renderer) {
    error = std::string("accelerated renderer: ") + SDL_GetError();
    return nullptr;
  }
  b->customBlend = true;
  b->linearFilter = true;
  return b;
}

}  // namespace

struct SdlRenderer::Impl {
  OffscreenBackend wanted = OffscreenBackend::Auto;
  std::shared_ptr<detail::WindowHandle> window;  // set for a window renderer
  std::shared_ptr<Backend> backend;
  bool startFailed = false;
  std::string error;

  // The frame in progress (and, once it is over, the one kept: see keepsFrame).
  bool inFrame = false;
  bool offscreen = false;
  int pixelW = 0, pixelH = 0;
  double scaleX = 1, scaleY = 1, designW = 0, designH = 0;
  // Where the design picture lies in the frame. With margins the scene is drawn into
  // `picture` and shown in the frame, margins filled, when the scene is finished; a window
  // frame without margins draws its scene into `windowFrame`, copied to the window then. Either
  // is the scene kept for the next frame; an offscreen frame without margins keeps its scene
  // in `target` itself.
  FramePlacement placement;
  uint64_t serial = 0;           // frames begun
  bool kept = false;             // the last frame's scene is on its texture
  bool sceneFinished = false;    // the scene is in the output; draws now go over it there
  int originX = 0, originY = 0;  // where the picture's top-left pixel lies in the target drawn into
  TargetTexture target;          // the offscreen frame
  TargetTexture picture;         // the design picture, on a frame with margins
  TargetTexture windowFrame;     // the window's scene, on a frame without margins
  MarginFill margins;
  std::vector<SDL_Rect> clips;
  std::optional<SDL_Rect> region;  // the region being redrawn
  std::shared_ptr<SdlTexture> layer;  // the static layer (see Renderer::beginLayer)
  bool inLayer = false;               // draws go into it
  bool regionToClear = false;      // its clear waits for the first batch, which may cover it

  // The batch being gathered: triangles sharing a texture, a blend and a clip.
  std::vector<SDL_Vertex> batch;
  SdlTexture* batchTexture = nullptr;
  BlendFunc batchBlend;
  bool batchOpaqueColours = true;  // every vertex colour of the batch has alpha 255
  bool batchExact = true;          // every triangle maps texels one to one onto whole pixels
  std::optional<SDL_Rect> batchClip;

  bool start() {
    if (backend) return true;
    if (startFailed) return false;
    std::string accelError;
    if (wanted != OffscreenBackend::Software)
      backend = startOffscreenAccelerated(wanted == OffscreenBackend::Accelerated, accelError);
    if (!backend && wanted != OffscreenBackend::Accelerated) backend = startSoftware(error);
    if (!backend) {
      startFailed = true;
      if (error.empty()) error = accelError;
      reportError("cannot start the renderer: " + error);
      return false;
    }
    return true;
  }

  // The clip in force, in the pixels of the target drawn into: the clips and the region being
  // redrawn; over a finished scene with margins, never beyond the picture.
  std::optional<SDL_Rect> currentClip() const {
    std::optional<SDL_Rect> clip = region;
    if (!clips.empty()) clip = clip ? intersect(clips.back(), *clip) : clips.back();
    if (sceneFinished && placement.hasMargins()) {
      const SDL_Rect p{placement.picture.x, placement.picture.y, placement.picture.w, placement.picture.h};
      clip = clip ? intersect(*clip, p) : p;
    }
    return clip;
  }

  // What is drawn now lands inside this design rectangle: the clip in force, else the frame.
  Rect visibleDesignRect() const {
    const Rect frame{0, 0, designW, designH};
    const std::optional<SDL_Rect> clip = currentClip();
    if (!clip) return frame;
    const SDL_Rect& c = *clip;
    return frame.intersection(
        {(c.x - originX) / scaleX, designH - (c.y - originY + c.h) / scaleY, c.w / scaleX, c.h / scaleY});
  }

  SDL_Rect toPixels(const Rect& r) const {
    int x0 = static_cast<int>(std::lround(r.minX() * scaleX));
    int x1 = static_cast<int>(std::lround(r.maxX() * scaleX));
    int y0 = static_cast<int>(std::lround((designH - r.maxY()) * scaleY));
    int y1 = static_cast<int>(std::lround((designH - r.minY()) * scaleY));
    return {originX + x0, originY + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  void clearBatch() {
    batch.clear();
    batchOpaqueColours = true;
    batchExact = true;
  }

  // The frame's output: the window (null) or the offscreen frame.
  SDL_Texture* output() const { return offscreen ? target.get() : nullptr; }
  // Where the scene is drawn and kept.
  SDL_Texture* sceneTarget() const {
    if (placement.hasMargins()) return picture.get();
    return offscreen ? target.get() : windowFrame.get();
  }

  // Points the renderer at the scene's target with no clip.
  void bindScene() {
    SDL_Renderer* r = backend->renderer;
    SDL_SetRenderTarget(r, sceneTarget());
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    originX = originY = 0;
  }

  void clearRegionNow() {
    SDL_Renderer* r = backend->renderer;
    SDL_RenderSetClipRect(r, &*region);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderFillRect(r, &*region);
    regionToClear = false;
  }

  // Draws what is gathered and puts the scene into the output: on a frame with margins the
  // picture at its place, the margins filled from it; on a window frame without them a copy
  // of the kept scene. The scene stays kept; what is drawn from here on goes into the output.
  void finishScene() {
    if (!inFrame || sceneFinished) return;
    flush();
    region.reset();
    regionToClear = false;
    SDL_Renderer* r = backend->renderer;
    if (placement.hasMargins()) {
      if (!margins.show(r, output(), picture.get(), placement))
        reportError(std::string("cannot fill the margins beside the picture: ") + SDL_GetError());
    } else if (!offscreen) {
      SDL_SetRenderTarget(r, nullptr);
      SDL_RenderSetViewport(r, nullptr);
      SDL_RenderSetClipRect(r, nullptr);
      SDL_RenderCopy(r, windowFrame.get(), nullptr, nullptr);
    }
    SDL_SetRenderTarget(r, output());
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    originX = placement.picture.x;
    originY = placement.picture.y;
    sceneFinished = true;
  }

  void flush() {
    if (batch.empty()) return;
    SDL_Renderer* r = backend->renderer;
    if (batchClip && (batchClip->w <= 0 || batchClip->h <= 0)) {
      clearBatch();
      return;
    }
    SDL_Texture* tex = batchTexture ? batchTexture->get(backend) : nullptr;
    const bool opaqueSource = tex && batchTexture->opaque() && batchOpaqueColours;
    SDL_BlendMode mode = drawMode(batchBlend, backend->customBlend, opaqueSource);
    // A region is cleared first unless its first batch is a picture replacing all of it (the
    // background): the same pixels without drawing them twice.
    if (regionToClear) {
      if (opaqueSource && batchBlend == BlendFunc::normal() && batchClip && sameRect(*batchClip, *region) &&
          quadCovers(batch, *region))
        regionToClear = false;
      else
        clearRegionNow();
    }
    if (tex && backend->linearFilter) batchTexture->setLinear(r, !batchExact);
    SDL_RenderSetClipRect(r, batchClip ? &*batchClip : nullptr);
    if (tex) {
      if (SDL_SetTextureBlendMode(tex, mode) != 0) SDL_SetTextureBlendMode(tex, sdlBlendMode(batchBlend, false));
    } else if (SDL_SetRenderDrawBlendMode(r, mode) != 0) {
      SDL_SetRenderDrawBlendMode(r, sdlBlendMode(batchBlend, false));
    }
    if (tex && batchTexture == layer.get() && batchExact && batch.size() == 6) {
      // The layer put back one to one where it was drawn: a plain copy, exact on every backend
      // (the software renderer's triangles can sample the pixel beside).
      float x0 = batch[0].position.x, x1 = x0, y0 = batch[0].position.y, y1 = y0;
      for (const SDL_Vertex& v : batch) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
      }
      const SDL_Rect to{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                        static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
      SDL_RenderCopy(r, tex, nullptr, &to);
    } else if (!batchTexture || tex) {
      SDL_RenderGeometry(r, tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    }
    clearBatch();
  }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::isReady() const { return impl_->backend != nullptr; }
bool SdlRenderer::start() { return impl_->start(); }
std::string SdlRenderer::lastError() const { return impl_->error; }

std::string SdlRenderer::name() const { return impl_->backend ? impl_->backend->name : "pending"; }

bool SdlRenderer::outputSize(int& width, int& height) const {
  if (!impl_->backend) return false;
  return SDL_GetRendererOutputSize(impl_->backend->renderer, &width, &height) == 0;
}

std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image) {
  return std::make_shared<SdlTexture>(image, impl_->backend);
}

std::shared_ptr<Texture> SdlRenderer::createTexture(int width, int height, PixelSource source) {
  return std::make_shared<SdlTexture>(width, height, std::move(source), impl_->backend);
}

void SdlRenderer::beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight,
                             bool offscreen) {
  Impl& m = *impl_;
  m.inFrame = false;
  m.kept = false;
  m.sceneFinished = false;
  m.inLayer = false;
  m.region.reset();
  m.regionToClear = false;
  m.clearBatch();
  m.clips.clear();
  stats_ = {};
  ++m.serial;
  if (pixelWidth <= 0 || pixelHeight <= 0 || designWidth <= 0 || designHeight <= 0 || !m.start()) return;
  SDL_Renderer* r = m.backend->renderer;
  // Without a window every frame is offscreen.
  m.offscreen = offscreen || !m.window;
  auto targetOf = [&](TargetTexture& t, int w, int h, const char* what) {
    SDL_Texture* made = t.ensure(r, w, h);
    if (!made) {
      m.error = std::string(what) + ": " + SDL_GetError();
      reportError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " " + what + ": " + SDL_GetError());
    }
    return made;
  };
  if (m.offscreen && !targetOf(m.target, pixelWidth, pixelHeight, "offscreen frame")) return;
  m.placement = FramePlacement::fit({static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)},
                                    {designWidth, designHeight});
  const bool framed = m.placement.hasMargins();
  if (framed && !targetOf(m.picture, m.placement.picture.w, m.placement.picture.h, "picture")) return;
  // The window's scene is drawn into a texture of its own too, which outlives the present, so
  // that the next frame can redraw only a part.
  if (!framed && !m.offscreen && !targetOf(m.windowFrame, pixelWidth, pixelHeight, "window frame")) return;
  m.bindScene();
  m.pixelW = pixelWidth;
  m.pixelH = pixelHeight;
  // Design space fills the picture, which is the whole frame when there are no margins.
  m.scaleX = m.placement.picture.w / designWidth;
  m.scaleY = m.placement.picture.h / designHeight;
  m.designH = designHeight;
  m.designW = designWidth;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  m.inFrame = true;
  m.kept = true;
}

uint64_t SdlRenderer::frameSerial() const { return impl_->serial; }

bool SdlRenderer::keepsFrame(uint64_t serial, int pixelWidth, int pixelHeight, bool offscreen) const {
  const Impl& m = *impl_;
  return m.kept && serial == m.serial && pixelWidth == m.pixelW && pixelHeight == m.pixelH &&
         (offscreen || !m.window) == m.offscreen;
}

void SdlRenderer::continueFrame() {
  Impl& m = *impl_;
  if (!m.kept) return;
  m.flush();
  ++m.serial;
  stats_ = {};
  m.clearBatch();
  m.clips.clear();
  m.region.reset();
  m.regionToClear = false;
  m.sceneFinished = false;
  m.inLayer = false;
  m.bindScene();
  m.inFrame = true;
}

const Texture* SdlRenderer::beginLayer(bool keep) {
  Impl& m = *impl_;
  if (!m.inFrame || m.sceneFinished || m.region || m.inLayer) return nullptr;
  m.flush();
  SDL_Renderer* r = m.backend->renderer;
  const int w = m.placement.picture.w, h = m.placement.picture.h;
  if (!m.layer || m.layer->pixelWidth() != w || m.layer->pixelHeight() != h) {
    keep = false;
    m.layer.reset();  // the old one goes first: one layer at a time
    SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) {
      reportError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " layer: " + SDL_GetError());
      return nullptr;
    }
    m.layer = std::make_shared<SdlTexture>(made, w, h, m.backend);
  }
  SDL_SetRenderTarget(r, m.layer->get(m.backend));
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  m.originX = m.originY = 0;
  if (!keep) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  m.inLayer = true;
  return m.layer.get();
}

void SdlRenderer::endLayer() {
  Impl& m = *impl_;
  if (!m.inLayer) return;
  m.flush();
  m.inLayer = false;
  m.bindScene();
}

void SdlRenderer::beginRegion(const PixelRect& region) {
  Impl& m = *impl_;
  if (!m.inFrame || m.sceneFinished) return;
  m.flush();
  const SDL_Rect scene{0, 0, m.placement.picture.w, m.placement.picture.h};
  m.region = intersect({region.x, region.y, region.w, region.h}, scene);
  m.regionToClear = m.region->w > 0 && m.region->h > 0;
}

void SdlRenderer::endRegion() {
  Impl& m = *impl_;
  if (!m.inFrame || !m.region) return;
  m.flush();
  if (m.regionToClear) m.clearRegionNow();  // nothing was drawn in it: it shows the black below
  m.region.reset();
}

void SdlRenderer::finishScene() { impl_->finishScene(); }

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) {
  Impl& m = *impl_;
  if (!m.inFrame || count < 3 || !vertices) return;
  count -= count % 3;
  SdlTexture* tex = nullptr;
  if (texture) {
    tex = dynamic_cast<SdlTexture*>(const_cast<Texture*>(texture));
    if (!tex || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0) return;  // not ours, or empty
  }
  std::optional<SDL_Rect> clip = m.currentClip();
  auto sameClip = [&] {
    if (clip.has_value() != m.batchClip.has_value()) return false;
    return !clip || (clip->x == m.batchClip->x && clip->y == m.batchClip->y && clip->w == m.batchClip->w &&
                     clip->h == m.batchClip->h);
  };
  if (!m.batch.empty() && (m.batchTexture != tex || !(m.batchBlend == blend) || !sameClip())) m.flush();
  // Over a finished scene kept in the output itself, this draw spoils what is kept.
  if (m.sceneFinished && m.sceneTarget() == m.output()) m.kept = false;
  m.batchTexture = tex;
  m.batchBlend = blend;
  m.batchClip = clip;
  stats_.shadedPixels += clippedTriangleArea(vertices, count, m.visibleDesignRect()) * m.scaleX * m.scaleY;
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex out;
    out.position.x = static_cast<float>(m.originX + v.x * m.scaleX);
    out.position.y = static_cast<float>(m.originY + (m.designH - v.y) * m.scaleY);
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    m.batchOpaqueColours = m.batchOpaqueColours && v.color.a == 255;
    out.tex_coord.x = v.u;
    out.tex_coord.y = v.v;
    m.batch.push_back(out);
  }
  if (tex && m.batchExact)
    for (size_t i = m.batch.size() - static_cast<size_t>(count); i < m.batch.size() && m.batchExact; i += 3)
      m.batchExact = exactOnPixels(&m.batch[i], texture->pixelWidth(), texture->pixelHeight());
}

void SdlRenderer::pushClip(const Rect& designRect) {
  Impl& m = *impl_;
  SDL_Rect r = m.toPixels(designRect);
  if (!m.clips.empty()) {
    const SDL_Rect& o = m.clips.back();
    int x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
    int x1 = std::min(o.x + o.w, r.x + r.w), y1 = std::min(o.y + o.h, r.y + r.h);
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  m.clips.push_back(r);
}

void SdlRenderer::popClip() {
  if (!impl_->clips.empty()) impl_->clips.pop_back();
}

void SdlRenderer::present() {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  m.finishScene();
  m.flush();
  if (!m.offscreen) SDL_RenderPresent(m.backend->renderer);
}

void SdlRenderer::finish() {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  m.finishScene();
  m.flush();
  SDL_Rect one{0, 0, 1, 1};
  uint8_t pixel[4];
  SDL_RenderReadPixels(m.backend->renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

std::optional<Image> SdlRenderer::readPixels() {
  Impl& m = *impl_;
  if (!m.inFrame || !m.offscreen) return std::nullopt;
  m.finishScene();
  m.flush();
  Image img(m.pixelW, m.pixelH);
  if (SDL_RenderReadPixels(m.backend->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), m.pixelW * 4) != 0) {
    m.error = std::string("reading pixels: ") + SDL_GetError();
    reportError("cannot read the offscreen frame back: " + std::string(SDL_GetError()));
    return std::nullopt;
  }
  return img;
}

std::vector<std::string> acceleratedDrivers() {
  std::vector<std::string> names;
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked && std::strcmp(asked, "software") != 0)
    names.emplace_back(asked);
  for (const char* name : {"opengl", "opengles2"})
    if (names.empty() || names.front() != name) names.emplace_back(name);
  return names;
}

std::unique_ptr<SdlRenderer> createWindowRenderer(Window& window, std::string* error) {
  auto impl = std::make_unique<SdlRenderer::Impl>();
  impl->window = window.handle();
  auto b = std::make_shared<Backend>();
  b->window = window.handle();
  b->renderer = createAccelerated(b->window->window, true, b->name);
  if (b->renderer) {
    b->customBlend = true;
    b->linearFilter = true;
  } else {
    b->renderer = SDL_CreateRenderer(b->window->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    b->name = "software";
  }
  if (!b->renderer) {
    if (error) *error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  impl->backend = std::move(b);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> createOffscreenRenderer(OffscreenBackend backend) {
  auto impl = std::make_unique<SdlRenderer::Impl>();
  impl->wanted = backend;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

}  // namespace eng::sdl
