// SPDX-License-Identifier: GPL-3.0-or-later
// Renderer: the one drawing interface of the engine. Everything on screen is a textured
// triangle list with a colour per vertex, in design points (origin bottom-left, y up). The
// backend shows design space as large as it fits in the frame with its proportions kept,
// centred (FramePlacement), and fills the margins beside it from the picture's edges.
//
// A frame is drawn between beginFrame() and either present() (to the window) or readPixels()
// (offscreen: pictures, screenshots); nothing drawn after them shows. Backends: SDL (accelerated, or software as the
// fallback) in engine/platform/sdl, and a recording backend with no pixels in engine/platform/null.
//
// Kept frames: a backend may keep the pixels of the last frame's scene (the design picture,
// without the margins), so that the next one redraws only what changed (see DrawList and
// FrameCompositor). Such a frame is continued with continueFrame() instead of being cleared,
// and drawn region by region, in the picture's pixels: each region is cleared to
// opaque black and clips every draw until endRegion(). The margins are filled again from the
// picture when the frame is finished. A backend that keeps nothing says so in keepsFrame() and
// is always drawn whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/pixel_rect.h"
#include "engine/base/rect.h"
#include "engine/render/texture_outline.h"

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
// called at most once, it returns an image of the texture's size in pixels, and their outline
// where it was worked out beside them (off the frame's thread); else the texture works it out.
struct SourcedPixels {
  SourcedPixels(Image pixels, std::optional<TextureOutline> o = std::nullopt)
      : image(std::move(pixels)), outline(std::move(o)) {}
  Image image;
  std::optional<TextureOutline> outline;
};
using PixelSource = std::function<SourcedPixels()>;

// A picture uploaded to the backend, made with its size in pixels. It is drawn at its size in
// design points: the pixels divided by its scale (1 for a 1× picture and for every texture
// the game makes itself, 2 for one from the baked 2× set; see engine/base/pixel_density.h).
// A texture made from a PixelSource has its size at once and its pixels later: makePixels()
// runs the source (the texture cache does it a few pictures a frame), else drawing it first
// does, so a lazy texture is never drawn without its pixels.
// A texture made from pixels knows their outline (TextureOutline) from then on; one made from
// a PixelSource once they are made.
class Texture {
 public:
  Texture(int w, int h) : pixelWidth_(w), pixelHeight_(h), serial_(nextSerial()) {}
  explicit Texture(const Image& pixels) : Texture(pixels.width, pixels.height) { outline_ = outlineOf(pixels); }
  Texture(int w, int h, PixelSource source)
      : pixelWidth_(w), pixelHeight_(h), serial_(nextSerial()), source_(std::move(source)) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  // Size in design points: its frame's (see below) at its scale, rounded up for a picture whose
  // pixels do not divide by its scale.
  int width() const { return (frame_.width + scale_ - 1) / scale_; }
  int height() const { return (frame_.height + scale_ - 1) / scale_; }
  // The size of the pixels it holds: smaller than the frame for a trimmed picture.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Pixels a design point; set by whoever made the texture, before it is first laid out.
  int scale() const { return scale_; }
  void setScale(int scale) { scale_ = scale > 0 ? scale : 1; }
  // Unique over the process: a texture made where a freed one lived is not taken for it.
  uint64_t serial() const { return serial_; }
  // Every pixel fully opaque, as far as the backend knows (false until the pixels are there):
  // drawn with "normal" blending and opaque colours, it replaces whatever is below.
  virtual bool opaque() const { return false; }

  // The picture this texture's pixels were cut from (see PictureFrame), in the texture's own
  // pixels; only the pixels are drawn (cropToPixels). A texture is its own frame unless told
  // otherwise.
  const PictureFrame& frame() const { return frame_; }
  // Ignored unless the frame holds the texture's pixels.
  void setFrame(const PictureFrame& f) {
    if (f.offsetX >= 0 && f.offsetY >= 0 && f.offsetX + pixelWidth_ <= f.width && f.offsetY + pixelHeight_ <= f.height)
      frame_ = f;
  }

  // True while the pixels of a texture made from a PixelSource are still to be made.
  bool lazy() const { return static_cast<bool>(source_); }
  // Runs a lazy texture's source now and hands the pixels to the backend; no-op otherwise.
  void makePixels() {
    if (!source_) return;
    PixelSource source = std::move(source_);
    source_ = nullptr;
    SourcedPixels made = source();
    outline_ = made.outline ? std::move(*made.outline) : outlineOf(made.image);
    pixelsMade(std::move(made.image));
  }

  // The polygon around the pixels that can show, in the texture's pixels (empty: the whole
  // rectangle); drawing shades only what it holds (outlineCorners).
  const TextureOutline& outline() const { return outline_; }
  // Whoever made the texture may replace it; an empty one draws the whole rectangle.
  void setOutline(TextureOutline outline) { outline_ = std::move(outline); }

 protected:
  // The backend takes the pixels a source made (to keep until upload, or to upload now).
  virtual void pixelsMade(Image) {}

 private:
  static uint64_t nextSerial();
  int pixelWidth_, pixelHeight_;
  uint64_t serial_;
  int scale_ = 1;
  PictureFrame frame_{pixelWidth_, pixelHeight_, 0, 0};
  PixelSource source_;
  TextureOutline outline_;
};

// A rectangle showing part of a picture: corners x0..x1, y0..y1 (y up), with the picture's
// coordinates u0..u1 across and vTop..vBottom down it (0..1 over the whole frame; reversed for a
// flipped picture).
struct PictureQuad {
  double x0, y0, x1, y1;
  float u0, u1, vTop, vBottom;
};

// Cuts `q` down to where the texture has pixels and turns its coordinates into the texture's;
// false when none of it is left. A texture that is its whole frame leaves `q` as it is.
bool cropToPixels(const Texture& texture, PictureQuad& q);

// A corner of the polygon drawn for a quad: its place in the quad's coordinates and the
// texture's coordinates there.
struct QuadCorner {
  double x, y;
  float u, v;
};
inline constexpr int kMaxQuadCorners = kOutlineCorners + 4;

// The corners, in order around it, of the part of `q` (in the texture's coordinates, as
// cropToPixels leaves it) that can change a pixel when `texture` is drawn over it with
// `blend`: its outline cut to `q` where the blend leaves a pixel alone under a transparent
// texel, else `q` itself (bottom-left, bottom-right, top-right, top-left; also for a null
// texture, a plain colour). Drawn as a polygon (Renderer::drawPolygon), it gives the pixels
// the whole quad would. Returns the count written to `out`; 0 when nothing can show.
int outlineCorners(const Texture* texture, const PictureQuad& q, BlendFunc blend, QuadCorner out[kMaxQuadCorners]);

inline constexpr int kMaxPolygonIndices = 3 * (kMaxQuadCorners - 2);
// The triangles a convex polygon of `count` corners (3 to kMaxQuadCorners) is drawn as, three
// corner indices each; returns the number of indices. Four corners give drawQuad's triangles.
int polygonTriangles(int count, int out[kMaxPolygonIndices]);

// What the frame begun last has drawn so far. `shadedPixels` is the area of every triangle drawn,
// clipped to the clip in force and to the frame, in frame pixels: the fill a rasterizer pays for
// (overlaps count once per layer), deterministic and the same on every backend.
// `clearedPixels`: the pixels a backend that clears (the SDL one) has cleared to black, the
// frame's, the layer's and the regions', apart from the shaded ones; 0 where nothing is cleared.
struct RenderStats {
  double shadedPixels = 0;
  double clearedPixels = 0;
};

// The area of the triangles of `vertices` (count a multiple of 3) inside `bounds`, in the
// vertices' units.
double clippedTriangleArea(const Vertex* vertices, int count, const Rect& bounds);

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Uploads pixels; never fails for a non-empty image (a backend that cannot allocate the
  // texture keeps the size so layout stays right, and draws nothing for it).
  virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
  // A texture of `width` × `height` whose pixels `source` makes when first needed (see
  // Texture::makePixels); the source must return an image of that size.
  virtual std::shared_ptr<Texture> createTexture(int width, int height, PixelSource source) = 0;

  // Starts a frame of `pixelWidth` × `pixelHeight` showing the design rectangle
  // (0, 0, designWidth, designHeight) in its place (FramePlacement), cleared to opaque black. `offscreen` draws into a
  // picture to be read back with readPixels() instead of the window.
  virtual void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool offscreen) = 0;
  // Draws `count` vertices as triangles (count a multiple of 3); `texture` null = plain colour.
  // A lazy texture's pixels are made first (Texture::makePixels).
  virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) = 0;
  // Draws `count` vertices as items of `itemVertices` each (count a multiple of it): each item
  // is a convex polygon of itemVertices / 3 + 2 corners drawn as the triangles of
  // polygonTriangles (3: a triangle, 6: a quad), and the items of a batch (particles) may lie
  // anywhere. Backends draw them as drawTriangles does (the default); a draw list keeps the
  // item size, to damage and cull item by item. drawTriangles' items are its triangles.
  virtual void drawItems(const Texture* texture, const Vertex* vertices, int count, int itemVertices, BlendFunc blend) {
    drawTriangles(texture, vertices, count, blend);
  }
  // Draws one quad (one item); corners in the order bottom-left, bottom-right, top-right,
  // top-left.
  void drawQuad(const Texture* texture, const Vertex corners[4], BlendFunc blend);
  // Draws a convex polygon (one item) of `count` corners (3 to kMaxQuadCorners) in order as the
  // triangles of polygonTriangles.
  void drawPolygon(const Texture* texture, const Vertex* corners, int count, BlendFunc blend);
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

  // The frame's figures; a renderer wrapping another reports the inner one's.
  virtual const RenderStats& stats() const { return stats_; }
  // --- kept frames -------------------------------------------------------------------------
  // Counts the frames begun (by beginFrame or continueFrame); 0 for a backend that keeps none.
  virtual uint64_t frameSerial() const { return 0; }
  // True when frame `serial`, of this size and kind, was the last one begun and its pixels are
  // still there to be drawn over.
  virtual bool keepsFrame(uint64_t serial, int pixelWidth, int pixelHeight, bool offscreen) const { return false; }
  // Begins a frame over the pixels of the last one (only after keepsFrame said so): nothing is
  // cleared, and only regions are drawn.
  virtual void continueFrame() {}
  // Clears `region` to opaque black and clips every draw to it until endRegion().
  virtual void beginRegion(const PixelRect& region) {}
  virtual void endRegion() {}
  // The scene is finished and put into the output (the margins filled beside it). It is kept
  // for the next frame, and what is drawn from here to present() or readPixels() (the host's
  // own layer, in design points) goes over it in the output only, within the picture; where
  // the output is the kept frame itself (offscreen, no margins), such a draw leaves no frame
  // kept. present(), readPixels() and finish() do this themselves when it has not been done.
  virtual void finishScene() {}
  // After finishScene(): lays `color` at `opacity` over the margins beside the picture (where
  // there are any), as a host's layer laid over the whole picture would be laid there, had the
  // picture no edges; the picture itself is left as it is.
  virtual void shadeMargins(Color3B color, uint8_t opacity) {}
  // --- the static layer --------------------------------------------------------------------
  // A texture of the frame's picture size, kept apart from the frame, into which the unchanging
  // bottom of a scene is drawn once; copied into a damaged region, it stands for those draws.
  // beginLayer() (inside a frame, outside any region) clears it to opaque black, or with `keep`
  // leaves its pixels to be drawn over, and sends the draws that follow into it until
  // endLayer(); it returns the layer's texture, which holds the pixels until the next
  // beginLayer() (made again, cleared and with a new serial, on a new size), or null when the
  // backend has no layer. The texture is opaque: drawn with "normal" blending it is a copy.
  // `which` picks one of the backend's layers, each its own texture (the SDL one has two);
  // null for one it does not have.
  virtual const Texture* beginLayer(bool keep = false, int which = 0) { return nullptr; }
  virtual void endLayer() {}

 protected:
  // Backends reset it in beginFrame() and add each draw they make.
  RenderStats stats_;
};

}  // namespace eng
