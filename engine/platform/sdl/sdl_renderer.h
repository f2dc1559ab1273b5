// SPDX-License-Identifier: GPL-3.0-or-later
// SDL renderer backend: eng::Renderer over SDL_Renderer.
//
// - Window: the accelerated renderer (see acceleratedDrivers) drawing into the window with
//   vsync; offscreen frames (screenshots) go to a target texture of the requested size.
// - Headless: the same accelerated backend on a hidden window of SDL's offscreen video driver
//   (EGL, no display needed) when it exists, else SDL's software renderer, which needs no
//   video subsystem at all. Nothing of SDL is touched until the first frame is begun, so a
//   headless run that never draws never pays for it.
// - Design space (y up) fills the picture's place in the frame (FramePlacement): the whole
//   frame when it is 3:4, else a centred rectangle. Then the scene is drawn into a texture of
//   the picture's size, and finishing the frame (present, readPixels, finish) puts it in place
//   and fills the margins from its edges (MarginFill). Triangles are batched per texture,
//   blend and clip and drawn with SDL_RenderGeometry.
// - Blend functions: normal, additive and multiply map to SDL's built-in modes; the others are
//   composed as custom modes. The software renderer has no custom modes and uses the nearest
//   built-in one (premultiplied normal → normal, premultiplied additive and screen → additive).
// - Textures come from eng::Image (RGBA, not premultiplied), filtered linearly where the
//   backend can (the software renderer samples nearest); a batch that puts a texture's pixels
//   one to one on whole pixels samples nearest, which gives the same pixels for less work.
// - Frames are kept: offscreen ones in their target texture, the window's scene in a texture
//   of its own that present() copies to the window (the host's layer is drawn over the copy),
//   so that the next frame can be continued and only its damaged regions redrawn. The static
//   layer is one more target texture of the picture's size, made again only on a new size.
// No SDL type appears here: windows and renderers are opaque and built by the factories below.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
  void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight,
                  bool offscreen) override;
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
  const Texture* beginLayer(bool keep = false) override;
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
  // The last SDL error met while starting or drawing, for diagnostics.
  std::string lastError() const;

  struct Impl;

 private:
  friend std::unique_ptr<SdlRenderer> createWindowRenderer(Window& window, std::string* error);
  friend std::unique_ptr<SdlRenderer> createOffscreenRenderer(OffscreenBackend backend);
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The renderer of an open window (accelerated with vsync; software if no accelerated driver
// works). Null, with `error` set, when SDL cannot make any renderer for the window.
std::unique_ptr<SdlRenderer> createWindowRenderer(Window& window, std::string* error = nullptr);

// The SDL render drivers an accelerated renderer is made with, in the order tried: the one the
// SDL_RENDER_DRIVER setting names first (unless it is "software"), then OpenGL, then OpenGL ES 2.
std::vector<std::string> acceleratedDrivers();

// A renderer with no window, for pictures only; its backend starts at the first frame.
std::unique_ptr<SdlRenderer> createOffscreenRenderer(OffscreenBackend backend = OffscreenBackend::Auto);

}  // namespace eng::sdl
