// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL renderer: starts its backend (sdl_backend.h) and passes each call on to the frame's
// target (sdl_frame_target.h) and the batch being gathered (sdl_batch.h).
#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <utility>

#include "engine/platform/sdl/sdl_backend.h"
#include "engine/platform/sdl/sdl_batch.h"
#include "engine/platform/sdl/sdl_frame_target.h"
#include "engine/platform/sdl/sdl_textures.h"
#include "engine/platform/sdl/sdl_window.h"

namespace eng::sdl {

// Gathers triangles into one batch for as long as texture, blend and clip allow, and sends it when
// they differ or the target changes, so drawing order is kept. A frame runs from beginFrame or
// continueFrame through the draws to present, finish or readPixels, each of which finishes the
// scene first. When a frame cannot begin, the target stays at None and later draws do nothing. The
// window factory starts its backend at once; a headless renderer starts one on demand.
struct SdlRenderer::Impl {
  ErrorSink errors;
  OffscreenBackend wanted = OffscreenBackend::Auto;
  std::shared_ptr<detail::WindowHandle> window;  // set for a window renderer
  std::shared_ptr<Backend> backend;
  // Remembers a failed start, so that later frames neither try again nor report the same error
  // each time.
  bool startFailed = false;
  std::string error;
  FrameTarget frame;  // destroyed before the backend, whose textures it holds
  Batch batch;

  bool start() {
    if (backend) return true;
    if (startFailed) return false;
    backend = startOffscreenBackend(wanted, error);
    if (!backend) {
      startFailed = true;
      reportError(errors, "cannot start the renderer: " + error);
      return false;
    }
    // Handed over only now, so a failure to start is reported once, by this function, and later
    // ones by the backend's users.
    backend->errors = errors;
    return true;
  }

  // Sends the batch and puts the scene into the output, where the draws from here on go.
  void finishScene() {
    frame.finishScene(batch);
    // The call above sends the batch only when it leaves the scene; in Output it returns at once,
    // and this sends what was drawn over the finished scene.
    batch.send(frame);
  }
};

// The frame keeps a pointer to stats_, so the counters are reset by assigning to them in place.
// The renderer cannot be copied or moved, which keeps that address valid.
SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->frame.countClearsInto(&stats_); }

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::isReady() const { return impl_->backend != nullptr; }
bool SdlRenderer::start() { return impl_->start(); }
std::string SdlRenderer::lastError() const { return impl_->error; }

std::string SdlRenderer::name() const { return impl_->backend ? impl_->backend->name : "pending"; }

bool SdlRenderer::outputSize(int& width, int& height) const {
  if (!impl_->backend) return false;
  return SDL_GetRendererOutputSize(impl_->backend->renderer, &width, &height) == 0;
}

// On a headless renderer that has not started, the backend passed here is still null.
std::shared_ptr<Texture> SdlRenderer::createTexture(const Image& image) {
  return std::make_shared<SdlTexture>(image, impl_->backend);
}

std::shared_ptr<Texture> SdlRenderer::createTexture(int width, int height, PixelSource source) {
  return std::make_shared<SdlTexture>(width, height, std::move(source), impl_->backend);
}

void SdlRenderer::beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool offscreen) {
  Impl& m = *impl_;
  // Triangles not yet sent are dropped here, whereas continueFrame sends them into the frame being
  // left.
  m.batch.clear();
  stats_ = {};
  // Tested before start(), so a frame with an empty size does not start a backend, and the scales
  // are never divided by a zero design size.
  const bool sized = pixelWidth > 0 && pixelHeight > 0 && designWidth > 0 && designHeight > 0;
  // Without a window every frame is offscreen.
  m.frame.begin(sized && m.start() ? m.backend : nullptr, pixelWidth, pixelHeight, designWidth, designHeight,
                offscreen || !m.window, m.error);
}

uint64_t SdlRenderer::frameSerial() const { return impl_->frame.serial(); }

bool SdlRenderer::keepsFrame(uint64_t serial, int pixelWidth, int pixelHeight, bool offscreen) const {
  return impl_->frame.keeps(serial, pixelWidth, pixelHeight, offscreen || !impl_->window);
}

void SdlRenderer::continueFrame() {
  // Reset after the call, because continuing may still send and clear for the previous frame, and
  // that work must not count in the new one. With no frame kept, the figures stay.
  if (impl_->frame.continueFrame(impl_->batch)) stats_ = {};
}

const Texture* SdlRenderer::beginLayer(bool keep, int which) {
  return impl_->frame.beginLayer(impl_->batch, keep, which);
}
void SdlRenderer::endLayer() { impl_->frame.endLayer(impl_->batch); }
void SdlRenderer::beginRegion(const PixelRect& region) { impl_->frame.beginRegion(impl_->batch, region); }
void SdlRenderer::endRegion() { impl_->frame.endRegion(impl_->batch); }
void SdlRenderer::finishScene() { impl_->finishScene(); }
void SdlRenderer::shadeMargins(Color3B color, uint8_t opacity) {
  // Sent first, so that what was drawn earlier lies under the shade.
  impl_->batch.send(impl_->frame);
  impl_->frame.shadeMargins(color, opacity);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) {
  Impl& m = *impl_;
  if (!m.frame.drawing() || count < 3 || !vertices) return;
  // Leftover vertices that make no whole triangle are ignored: 8 become 6.
  count -= count % 3;
  SdlTexture* tex = nullptr;
  if (texture) {
    tex = dynamic_cast<SdlTexture*>(const_cast<Texture*>(texture));
    if (!tex || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0) return;  // not ours, or empty
  }
  const std::optional<SDL_Rect> clip = m.frame.clip();
  // Sent before the new triangles are added, as a batch has a single texture, blend and clip.
  if (!m.batch.takes(tex, blend, clip)) m.batch.send(m.frame);
  m.frame.noteDraw();
  const PixelMapping& to = m.frame.mapping();
  // The area is measured in design points inside the visible rectangle, then scaled to pixels: 100
  // square points at scale 3 each way count as 900.
  stats_.shadedPixels += clippedTriangleArea(vertices, count, m.frame.visibleDesignRect(clip)) * to.scaleX * to.scaleY;
  m.batch.add(tex, blend, clip, vertices, count, to);
}

void SdlRenderer::pushClip(const Rect& designRect) { impl_->frame.pushClip(designRect); }
void SdlRenderer::popClip() { impl_->frame.popClip(); }

void SdlRenderer::present() {
  Impl& m = *impl_;
  if (!m.frame.drawing()) return;
  m.finishScene();
  // An offscreen frame has no window to show; its pixels stay in the texture for readPixels.
  if (!m.frame.offscreen()) SDL_RenderPresent(m.backend->renderer);
}

void SdlRenderer::finish() {
  Impl& m = *impl_;
  if (!m.frame.drawing()) return;
  m.finishScene();
  SDL_Rect one{0, 0, 1, 1};
  uint8_t pixel[4];
  // The value read is not used; the read-back matters because it cannot return before the drawing
  // queued ahead of it is done.
  SDL_RenderReadPixels(m.backend->renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

std::optional<Image> SdlRenderer::readPixels() {
  Impl& m = *impl_;
  if (!m.frame.drawing() || !m.frame.offscreen()) return std::nullopt;
  // Besides sending the batch, this leaves the output bound, so the read below takes the whole
  // frame with its margins and not the picture alone.
  m.finishScene();
  const int w = m.frame.pixelWidth(), h = m.frame.pixelHeight();
  Image img(w, h);
  // The row pitch is four bytes a pixel: 2560 for a width of 640.
  if (SDL_RenderReadPixels(m.backend->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
    m.error = std::string("reading pixels: ") + SDL_GetError();
    reportError(m.errors, "cannot read the offscreen frame back: " + std::string(SDL_GetError()));
    return std::nullopt;
  }
  return img;
}

std::unique_ptr<SdlRenderer> createWindowRenderer(Window& window, ErrorSink errors, std::string* error) {
  auto impl = std::make_unique<SdlRenderer::Impl>();
  impl->errors = std::move(errors);
  impl->window = window.handle();
  std::string why;
  impl->backend = startWindowBackend(window.handle(), why);
  if (!impl->backend) {
    // A failure here goes to the caller through `error` and a null result, not to the error sink.
    if (error) *error = why;
    return nullptr;
  }
  impl->backend->errors = impl->errors;
  // The constructor is private, so std::make_unique cannot call it; this friend function uses new.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> createOffscreenRenderer(ErrorSink errors, OffscreenBackend backend) {
  auto impl = std::make_unique<SdlRenderer::Impl>();
  impl->errors = std::move(errors);
  // Only noted here; start() reads it when the first valid frame begins.
  impl->wanted = backend;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

}  // namespace eng::sdl
