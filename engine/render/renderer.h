// SPDX-License-Identifier: GPL-3.0-or-later
// Renderer: the one drawing interface of the engine. Everything on screen is a textured
// triangle list with a colour per vertex, in design points (origin bottom-left, y up); the
// backend maps design space exactly onto the frame's pixels (no borders, aspect not kept).
//
// A frame is drawn between beginFrame() and either present() (to the window) or readPixels()
// (offscreen: pictures, screenshots). Backends: SDL (accelerated, or software as the fallback)
// in engine/platform/sdl, and a recording backend with no pixels in engine/platform/null.
//
// Kept frames: a backend may keep the pixels of the last frame begun, so that the next one
// redraws only what changed (see DrawList and the director's damage tracking). Such a frame is
// continued with continueFrame() instead of being cleared, and drawn region by region: each
// region is cleared to opaque black and clips every draw until endRegion(). A backend that keeps
// nothing says so in keepsFrame() and is always drawn whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/rect.h"

namespace eng {

// Blend factors as their GL enum values (the particle and skeleton formats name them so).
struct BlendFunc {
  uint32_t src = 770;  // SRC_ALPHA
  uint32_t dst = 771;  // ONE_MINUS_SRC_ALPHA
  static constexpr BlendFunc normal() { return {770, 771}; }
  static constexpr BlendFunc additive() { return {770, 1}; }
  static constexpr BlendFunc premultipliedNormal() { return {1, 771}; }
  static constexpr BlendFunc premultipliedAdditive() { return {1, 1}; }
  static constexpr BlendFunc multiply() { return {774, 771}; }
  static constexpr BlendFunc screen() { return {1, 769}; }
  constexpr bool operator==(const BlendFunc&) const = default;
};

// A vertex in design points with texture coordinates (0..1, v down the image) and a colour.
struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  Color4B color;
};

// The pixels of a texture made only when they are first needed (a picture decoded late):
// called at most once, it returns an image of the texture's size.
using PixelSource = std::function<Image()>;

// A rectangle of a frame's pixels, rows from the top.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int64_t area() const { return empty() ? 0 : int64_t{w} * h; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  PixelRect intersection(const PixelRect& o) const;
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect united(const PixelRect& o) const;
  constexpr bool operator==(const PixelRect&) const = default;
};

// A picture uploaded to the backend. Its size in pixels is its size in design points.
// A texture made from a PixelSource has its size at once and its pixels later: makePixels()
// runs the source (the texture cache does it a few pictures a frame), else drawing it first
// does, so a lazy texture is never drawn without its pixels.
class Texture {
 public:
  Texture(int w, int h) : width_(w), height_(h), serial_(nextSerial()) {}
  Texture(int w, int h, PixelSource source)
      : width_(w), height_(h), serial_(nextSerial()), source_(std::move(source)) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int width() const { return width_; }
  int height() const { return height_; }
  // Unique over the process: a texture made where a freed one lived is not taken for it.
  uint64_t serial() const { return serial_; }

  // True while the pixels of a texture made from a PixelSource are still to be made.
  bool lazy() const { return static_cast<bool>(source_); }
  // Runs a lazy texture's source now and hands the pixels to the backend; no-op otherwise.
  void makePixels() {
    if (!source_) return;
    PixelSource source = std::move(source_);
    source_ = nullptr;
    pixelsMade(source());
  }

 protected:
  // The backend takes the pixels a source made (to keep until upload, or to upload now).
  virtual void pixelsMade(Image) {}

 private:
  static uint64_t nextSerial();
  int width_, height_;
  uint64_t serial_;
  PixelSource source_;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Uploads pixels; never fails for a non-empty image (a backend that cannot allocate the
  // texture keeps the size so layout stays right, and draws nothing for it).
  virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
  // A texture of `width` × `height` whose pixels `source` makes when first needed (see
  // Texture::makePixels); the source must return an image of that size.
  virtual std::shared_ptr<Texture> createTexture(int width, int height, PixelSource source) = 0;

  // Starts a frame of `pixelWidth` × `pixelHeight` covering the design rectangle
  // (0, 0, designWidth, designHeight), cleared to opaque black. `offscreen` draws into a
  // picture to be read back with readPixels() instead of the window.
  virtual void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight,
                          bool offscreen) = 0;
  // Draws `count` vertices as triangles (count a multiple of 3); `texture` null = plain colour.
  // A lazy texture's pixels are made first (Texture::makePixels).
  virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) = 0;
  // Draws one quad; corners in the order bottom-left, bottom-right, top-right, top-left.
  void drawQuad(const Texture* texture, const Vertex corners[4], BlendFunc blend);
  // Clips what follows to a design-space rectangle (intersected with any clip in force).
  virtual void pushClip(const Rect& designRect) = 0;
  virtual void popClip() = 0;
  // Shows the window frame (no-op offscreen).
  virtual void present() = 0;
  // The finished offscreen frame as RGBA pixels, rows from the top; nullopt when this
  // backend has no pixels.
  virtual std::optional<Image> readPixels() = 0;

  // Name of the backend in use, for diagnostics ("opengl", "software", "null").
  virtual std::string name() const = 0;

  // --- kept frames -------------------------------------------------------------------------
  // Counts the frames begun (by beginFrame or continueFrame); 0 for a backend that keeps none.
  virtual uint64_t frameSerial() const { return 0; }
  // True when frame `serial`, of this size and kind, was the last one begun and its pixels are
  // still there to be drawn over.
  virtual bool keepsFrame(uint64_t serial, int pixelWidth, int pixelHeight, bool offscreen) const {
    return false;
  }
  // Begins a frame over the pixels of the last one (only after keepsFrame said so): nothing is
  // cleared, and only regions are drawn.
  virtual void continueFrame() {}
  // Clears `region` to opaque black and clips every draw to it until endRegion().
  virtual void beginRegion(const PixelRect& region) {}
  virtual void endRegion() {}
  // Window frames: the scene is finished. It is kept for the next frame, and what is drawn
  // from here to present() (the host's own layer) goes over it on the window only. present()
  // does this itself when it has not been done.
  virtual void finishScene() {}
};

}  // namespace eng
