// SPDX-License-Identifier: GPL-3.0-or-later
// SDL renderer backend: eng::Renderer over SDL_Renderer.
//
// What it implements:
// - Drivers: in a window, the first accelerated driver that works (acceleratedDrivers: the
//   one SDL_RENDER_DRIVER names, then OpenGL, then OpenGL ES 2) with vsync, else SDL's
//   software renderer on the window. Headless (OffscreenBackend), the same accelerated
//   backend on a hidden window of SDL's offscreen video driver (EGL, no display needed) when
//   it exists, else SDL's software renderer, which needs no video subsystem at all. Nothing of
//   SDL is touched until the first frame is begun (or start()), so a headless run that never
//   draws never pays for it.
// - Triangles with a colour per vertex, textured or plain, and convex polygons through them
//   (Renderer::drawPolygon), batched per texture, blend and clip into SDL_RenderGeometry
//   calls; nested rectangular clips.
// - Blend functions: normal, additive and multiply map to SDL's built-in modes; the others
//   are composed as custom modes. The software renderer has no custom modes and uses the
//   nearest built-in one (premultiplied normal → normal, premultiplied additive and screen →
//   additive). An opaque picture under opaque colours with normal blending is a plain copy.
// - Sampling: textures come from eng::Image (RGBA, not premultiplied) or a PixelSource,
//   filtered linearly where the backend can (the software renderer samples nearest); a batch
//   that puts a texture's pixels one to one on whole pixels samples nearest, which gives the
//   same pixels for less work. Pictures upload as soon as the backend is up.
// - Margins: design space (y up) fills the picture's place in the frame (FramePlacement): the
//   whole frame when it is 3:4, else a centred rectangle; the scene is then drawn into a
//   texture of the picture's size, and finishing the frame puts it in place and fills the
//   margins from its edges (MarginFill).
// - Kept frames and regions: offscreen frames are kept in their target texture, the window's
//   scene in a texture of its own that present() copies to the window (the host's layer is
//   drawn over the copy), so that the next frame can be continued and only its damaged
//   regions redrawn, each cleared and clipped. A clear (the frame's, a fresh layer's, a
//   region's) waits for the first batch and is left out when that batch copies an opaque
//   picture over all of it; the pixels cleared are counted in stats().clearedPixels.
// - The static layers: two more target textures of the picture's size (beginLayer's `which`;
//   each made when first begun and again only on a new size), drawn into (whole or by regions)
//   and copied back one to one.
// - Read-back: offscreen frames as RGBA pixels (readPixels); finish() waits for the backend.
// - Errors (no backend, a texture or target that cannot be made, a failed read-back) go to
//   the ErrorSink given at construction; lastError() keeps the last one met starting, making
//   a frame or reading it back.
// What it does not: no shaders, no depth or stencil, no clip but rectangles, no render target
// but its own (the offscreen frame, the picture, the layer), no mipmaps and no sampling chosen
// per texture, no change to a picture's pixels once uploaded, no custom blending on the
// software renderer, no read-back of a window frame, and one layer drawn into at a time.
//
// The parts, in this folder: sdl_backend.h (start-up), sdl_textures.h, sdl_batch.h,
// sdl_frame_target.h (where the frame is drawn), sdl_blend.h, sdl_margin_fill.h.
// No SDL type appears here: windows and renderers are opaque and built by the factories below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/error_sink.h"
#include "engine/render/renderer.h"

namespace eng::sdl {

class Window;

enum class OffscreenBackend {
  Auto,         // accelerated on the offscreen video driver if it works, else software
  Accelerated,  // accelerated only (frames fail to draw when it is not available)
  Software,     // SDL's software renderer
};

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;

  std::shared_ptr<Texture> createTexture(const Image& image) override;
  std::shared_ptr<Texture> createTexture(int width, int height, PixelSource source) override;
  void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool offscreen) override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  void present() override;
  std::optional<Image> readPixels() override;
  uint64_t frameSerial() const override;
  bool keepsFrame(uint64_t serial, int pixelWidth, int pixelHeight, bool offscreen) const override;
  void continueFrame() override;
  void beginRegion(const PixelRect& region) override;
  void endRegion() override;
  void finishScene() override;
  void shadeMargins(Color3B color, uint8_t opacity) override;
  const Texture* beginLayer(bool keep = false, int which = 0) override;
  void endLayer() override;
  // Sends what is left of the frame to the backend and waits until it has been drawn (a
  // one-pixel read-back). Frames are otherwise drawn asynchronously: timing one needs this.
  void finish();
  // "opengl", "opengles2" or "software" once a frame has been begun; before that, for a
  // headless renderer, "pending".
  std::string name() const override;

  // True once the backend is up (for a headless renderer: after the first beginFrame).
  bool isReady() const;
  // Starts the backend now rather than at the first frame; returns whether it is up.
  bool start();
  // The size in pixels of what the renderer draws into (the window's drawable area, which
  // differs from its size in points on high-density screens). False before the backend is up.
  bool outputSize(int& width, int& height) const;
  // The last SDL error met while starting, making a frame or reading it back, for diagnostics.
  std::string lastError() const;

  struct Impl;

 private:
  friend std::unique_ptr<SdlRenderer> createWindowRenderer(Window& window, ErrorSink errors, std::string* error);
  friend std::unique_ptr<SdlRenderer> createOffscreenRenderer(ErrorSink errors, OffscreenBackend backend);
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The renderer of an open window (accelerated with vsync; software if no accelerated driver
// works), reporting what fails while drawing to `errors`. Null, with `error` set, when SDL
// cannot make any renderer for the window.
std::unique_ptr<SdlRenderer> createWindowRenderer(Window& window, ErrorSink errors, std::string* error = nullptr);

// The SDL render drivers an accelerated renderer is made with, in the order tried: the one the
// SDL_RENDER_DRIVER setting names first (unless it is "software"), then OpenGL, then OpenGL ES 2.
std::vector<std::string> acceleratedDrivers();

// A renderer with no window, for pictures only, reporting what fails to `errors`; its backend
// starts at the first frame.
std::unique_ptr<SdlRenderer> createOffscreenRenderer(ErrorSink errors,
                                                     OffscreenBackend backend = OffscreenBackend::Auto);

}  // namespace eng::sdl
