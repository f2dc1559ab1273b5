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

#include "engine/platform/sdl/sdl_blend.h"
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

// True when every pixel has alpha 255 (two pixels a step).
bool isOpaque(const Image& image) {
  static_assert(std::endian::native == std::endian::little, "alpha is the top byte of an RGBA word");
  constexpr uint64_t kAlphas = 0xff000000ff000000ull;
  const size_t n = image.rgba.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t two;
    std::memcpy(&two, image.rgba.data() + i, 8);
    if ((two & kAlphas) != kAlphas) return false;
  }
  return i == n || image.rgba[n - 1] == 255;
}

// A texture uploads as soon as it has pixels when the renderer is up (`uploadTo`), so that
// the upload does not fall in the middle of a frame (or of a screenshot); before that its
// pixels wait on the CPU for the first draw. Once uploaded they are dropped.
class SdlTexture : public Texture {
 public:
  SdlTexture(const Image& image, std::shared_ptr<Backend> uploadTo) : Texture(image.width, image.height) {
    if (!image.empty()) pending_ = image;
    if (uploadTo) get(uploadTo);
  }
  SdlTexture(int w, int h, PixelSource source, std::shared_ptr<Backend> uploadTo)
      : Texture(w, h, std::move(source)), uploadTo_(std::move(uploadTo)) {}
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
                                 width(), height());
    if (texture_ && SDL_UpdateTexture(texture_, nullptr, pending_->rgba.data(), width() * 4) != 0) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
    if (!texture_) {
      failed_ = true;
      reportError("cannot upload a " + std::to_string(width()) + "x" + std::to_string(height()) +
                  " picture: " + SDL_GetError());
    } else {
      linear_ = backend->linearFilter;
      SDL_SetTextureScaleMode(texture_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      opaque_ = isOpaque(*pending_);
    }
    pending_.reset();
    return texture_;
  }

  // Every pixel fully opaque (known once uploaded): drawn over with "normal" blending and
  // opaque colours, it simply replaces what is below, so blending can be left off.
  bool opaque() const { return opaque_; }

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
// (a translation by whole pixels): nearest sampling then gives exactly what linear would.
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

// An accelerated renderer for `window`: OpenGL, else OpenGL ES 2.
SDL_Renderer* createAccelerated(SDL_Window* window, bool vsync, std::string& driver) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  for (const char* name : {"opengl", "opengles2"}) {
    int index = driverIndex(name);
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
  double scaleX = 1, scaleY = 1, designH = 0;
  uint64_t serial = 0;      // frames begun
  bool kept = false;        // the last frame's pixels are on its target
  bool sceneFinished = false;
  SDL_Texture* target = nullptr;       // offscreen frames
  int targetW = 0, targetH = 0;
  SDL_Texture* windowFrame = nullptr;  // the window's scene, kept between frames
  int windowFrameW = 0, windowFrameH = 0;
  std::vector<SDL_Rect> clips;
  std::optional<SDL_Rect> region;  // the region being redrawn
  bool regionToClear = false;      // its clear waits for the first batch, which may cover it

  // The batch being gathered: triangles sharing a texture, a blend and a clip.
  std::vector<SDL_Vertex> batch;
  SdlTexture* batchTexture = nullptr;
  BlendFunc batchBlend;
  bool batchOpaqueColours = true;  // every vertex colour of the batch has alpha 255
  bool batchExact = true;          // every triangle maps texels one to one onto whole pixels
  std::optional<SDL_Rect> batchClip;

  ~Impl() {
    if (target) SDL_DestroyTexture(target);
    if (windowFrame) SDL_DestroyTexture(windowFrame);
    target = windowFrame = nullptr;
  }

  // The target texture `slot` of `w` × `h`, made (again) when it has another size.
  bool ensureTarget(SDL_Texture*& slot, int& slotW, int& slotH, int w, int h, const char* what) {
    if (slot && slotW == w && slotH == h) return true;
    if (slot) SDL_DestroyTexture(slot);
    slot = SDL_CreateTexture(backend->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    slotW = slot ? w : 0;
    slotH = slot ? h : 0;
    if (!slot) {
      error = std::string(what) + ": " + SDL_GetError();
      reportError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " " + what + ": " + SDL_GetError());
    }
    return slot != nullptr;
  }

  // Points the renderer at the frame's target with no clip.
  void bindFrame() {
    SDL_Renderer* r = backend->renderer;
    SDL_SetRenderTarget(r, offscreen ? target : windowFrame);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
  }

  void clearRegionNow() {
    SDL_Renderer* r = backend->renderer;
    SDL_RenderSetClipRect(r, &*region);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderFillRect(r, &*region);
    regionToClear = false;
  }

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

  std::optional<SDL_Rect> currentClip() const {
    if (clips.empty()) return region;
    return region ? intersect(clips.back(), *region) : clips.back();
  }

  SDL_Rect toPixels(const Rect& r) const {
    int x0 = static_cast<int>(std::lround(r.minX() * scaleX));
    int x1 = static_cast<int>(std::lround(r.maxX() * scaleX));
    int y0 = static_cast<int>(std::lround((designH - r.maxY()) * scaleY));
    int y1 = static_cast<int>(std::lround((designH - r.minY()) * scaleY));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  void clearBatch() {
    batch.clear();
    batchOpaqueColours = true;
    batchExact = true;
  }

  void flush() {
    if (batch.empty()) return;
    SDL_Renderer* r = backend->renderer;
    if (batchClip && (batchClip->w <= 0 || batchClip->h <= 0)) {
      clearBatch();
      return;
    }
    SDL_Texture* tex = batchTexture ? batchTexture->get(backend) : nullptr;
    // An opaque picture drawn opaque over anything is a plain copy: cheaper for a software
    // rasterizer, the same pixels.
    const bool replaces = tex && batchTexture->opaque() && batchOpaqueColours && batchBlend == BlendFunc::normal();
    SDL_BlendMode mode = replaces ? SDL_BLENDMODE_NONE : sdlBlendMode(batchBlend, backend->customBlend);
    // A region is cleared first unless its first batch is a picture replacing all of it (the
    // background): the same pixels without drawing them twice.
    if (regionToClear) {
      if (replaces && batchClip && sameRect(*batchClip, *region) && quadCovers(batch, *region))
        regionToClear = false;
      else
        clearRegionNow();
    }
    if (tex && backend->linearFilter) batchTexture->setLinear(r, !batchExact);
    if (tex) {
      if (SDL_SetTextureBlendMode(tex, mode) != 0) SDL_SetTextureBlendMode(tex, sdlBlendMode(batchBlend, false));
    } else if (SDL_SetRenderDrawBlendMode(r, mode) != 0) {
      SDL_SetRenderDrawBlendMode(r, sdlBlendMode(batchBlend, false));
    }
    SDL_RenderSetClipRect(r, batchClip ? &*batchClip : nullptr);
    if (!batchTexture || tex) SDL_RenderGeometry(r, tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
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
  m.region.reset();
  m.regionToClear = false;
  m.clearBatch();
  m.clips.clear();
  ++m.serial;
  if (pixelWidth <= 0 || pixelHeight <= 0 || designWidth <= 0 || designHeight <= 0 || !m.start()) return;
  SDL_Renderer* r = m.backend->renderer;
  // Without a window every frame is offscreen. The window's scene is drawn into a texture of
  // its own too, which outlives the present, so that the next frame can redraw only a part.
  m.offscreen = offscreen || !m.window;
  if (m.offscreen ? !m.ensureTarget(m.target, m.targetW, m.targetH, pixelWidth, pixelHeight, "offscreen frame")
                  : !m.ensureTarget(m.windowFrame, m.windowFrameW, m.windowFrameH, pixelWidth, pixelHeight,
                                    "window frame"))
    return;
  m.pixelW = pixelWidth;
  m.pixelH = pixelHeight;
  m.scaleX = pixelWidth / designWidth;
  m.scaleY = pixelHeight / designHeight;
  m.designH = designHeight;
  m.bindFrame();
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
  m.clearBatch();
  m.clips.clear();
  m.region.reset();
  m.regionToClear = false;
  m.sceneFinished = false;
  m.bindFrame();
  m.inFrame = true;
}

void SdlRenderer::beginRegion(const PixelRect& region) {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  m.flush();
  SDL_Rect frame{0, 0, m.pixelW, m.pixelH};
  m.region = intersect({region.x, region.y, region.w, region.h}, frame);
  m.regionToClear = m.region->w > 0 && m.region->h > 0;
}

void SdlRenderer::endRegion() {
  Impl& m = *impl_;
  if (!m.inFrame || !m.region) return;
  m.flush();
  if (m.regionToClear) m.clearRegionNow();  // nothing was drawn in it: it shows the black below
  m.region.reset();
}

void SdlRenderer::finishScene() {
  Impl& m = *impl_;
  if (!m.inFrame || m.offscreen || m.sceneFinished) return;
  m.flush();
  m.region.reset();
  m.regionToClear = false;
  SDL_Renderer* r = m.backend->renderer;
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetTextureBlendMode(m.windowFrame, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, m.windowFrame, nullptr, nullptr);
  m.sceneFinished = true;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) {
  Impl& m = *impl_;
  if (!m.inFrame || count < 3 || !vertices) return;
  count -= count % 3;
  SdlTexture* tex = nullptr;
  if (texture) {
    tex = dynamic_cast<SdlTexture*>(const_cast<Texture*>(texture));
    if (!tex || texture->width() <= 0 || texture->height() <= 0) return;  // not ours, or empty
  }
  std::optional<SDL_Rect> clip = m.currentClip();
  auto sameClip = [&] {
    if (clip.has_value() != m.batchClip.has_value()) return false;
    return !clip || (clip->x == m.batchClip->x && clip->y == m.batchClip->y && clip->w == m.batchClip->w &&
                     clip->h == m.batchClip->h);
  };
  if (!m.batch.empty() && (m.batchTexture != tex || !(m.batchBlend == blend) || !sameClip())) m.flush();
  m.batchTexture = tex;
  m.batchBlend = blend;
  m.batchClip = clip;
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex out;
    out.position.x = static_cast<float>(v.x * m.scaleX);
    out.position.y = static_cast<float>((m.designH - v.y) * m.scaleY);
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    m.batchOpaqueColours = m.batchOpaqueColours && v.color.a == 255;
    out.tex_coord.x = v.u;
    out.tex_coord.y = v.v;
    m.batch.push_back(out);
  }
  if (tex && m.batchExact)
    for (size_t i = m.batch.size() - static_cast<size_t>(count); i < m.batch.size() && m.batchExact; i += 3)
      m.batchExact = exactOnPixels(&m.batch[i], texture->width(), texture->height());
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
  m.flush();
  if (m.offscreen) return;
  finishScene();
  SDL_RenderPresent(m.backend->renderer);
}

void SdlRenderer::finish() {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  m.flush();
  SDL_Rect one{0, 0, 1, 1};
  uint8_t pixel[4];
  SDL_RenderReadPixels(m.backend->renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

std::optional<Image> SdlRenderer::readPixels() {
  Impl& m = *impl_;
  if (!m.inFrame || !m.offscreen) return std::nullopt;
  m.flush();
  Image img(m.pixelW, m.pixelH);
  if (SDL_RenderReadPixels(m.backend->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), m.pixelW * 4) != 0) {
    m.error = std::string("reading pixels: ") + SDL_GetError();
    reportError("cannot read the offscreen frame back: " + std::string(SDL_GetError()));
    return std::nullopt;
  }
  return img;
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
