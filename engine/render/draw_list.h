// SPDX-License-Identifier: GPL-3.0-or-later
// DrawList: one frame's draw calls, recorded in the pixels of the design picture's place in the
// frame (FramePlacement: the whole frame when it has the picture's shape; regions are counted
// from the picture's top-left pixel), to be compared with the frame before (see damage.h) and
// replayed into the real renderer, whole or region by region.
//
// - It is a Renderer: the scene is visited into it exactly as into a backend. Textures are made
//   by the renderer it draws for.
// - Each call keeps its texture (by serial, so a new picture where a freed one lived is never
//   taken for it), blend, clip chain and vertices, its item size (Renderer::drawItems: a quad,
//   a polygon, or each particle of a batch is one item, each triangle of drawTriangles), and
//   the box of pixels it can touch: its vertices' box widened by one pixel on every side (edge
//   pixels, linear filtering), cut to its clip and to the frame; and so each item's box, for a
//   call of more than one. A call that can touch no pixel is not kept.
// - A call is opaque when its texture is (as far as the backend knows when it is recorded), its
//   colours are and it blends "normal": the pixels it covers then do not depend on what is
//   below, so nothing under it needs drawing there.
// - Two calls are the same when all of that is equal: drawn over the same pixels they give the
//   same pixels, since a texture's pixels never change once made.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/frame_placement.h"
#include "engine/render/renderer.h"

namespace eng {

class DrawList : public Renderer {
 public:
  struct Call {
    const Texture* texture;  // null = plain colour
    uint64_t textureSerial;
    BlendFunc blend;
    int clip;               // index into the clip chain table, -1 = none
    uint32_t first, count;  // vertices
    uint32_t itemVertices;  // vertices an item (a convex polygon), count a multiple of it
    PixelRect box;
    uint32_t itemBoxes;  // index of its first item's box in itemBoxes_ (a call of more than one item)
    uint64_t hash;
    bool opaque;
  };

  explicit DrawList(Renderer& target) : target_(target) {}

  std::shared_ptr<Texture> createTexture(const Image& image) override { return target_.createTexture(image); }
  std::shared_ptr<Texture> createTexture(int width, int height, PixelSource source) override {
    return target_.createTexture(width, height, std::move(source));
  }
  // Forgets the calls of the last frame.
  void beginFrame(int pixelWidth, int pixelHeight, double designWidth, double designHeight, bool offscreen) override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendFunc blend) override;
  void drawItems(const Texture* texture, const Vertex* vertices, int count, int itemVertices, BlendFunc blend) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  void present() override {}
  std::optional<Image> readPixels() override { return std::nullopt; }
  std::string name() const override { return "draw list"; }
  // Nothing is drawn here: the figures are those of the renderer it draws for.
  const RenderStats& stats() const override { return target_.stats(); }

  const std::vector<Call>& calls() const { return calls_; }
  // The design picture's pixels.
  PixelRect frameRect() const { return {0, 0, pixelW_, pixelH_}; }
  // True when `a` (one of these calls) and `b` (one of `other`'s) draw the same pixels.
  bool same(const Call& a, const DrawList& other, const Call& b) const;
  // True when they differ at most in their vertices' places, colours and texture coordinates
  // (same texture, blend, clip, number of vertices and item size): the same items, some moved.
  bool alike(const Call& a, const DrawList& other, const Call& b) const;
  // Adds to `out` the boxes of the pixels `call` (one of these) can touch: its box, or for a
  // call of more than one item (particles spread over the frame), each item's.
  void boxesOf(const Call& call, std::vector<PixelRect>& out) const;
  // Adds to `out` the boxes, in both frames, of the items that differ between `a` and `b`
  // (alike calls): outside them the two calls draw the same pixels.
  void changedItems(const Call& a, const DrawList& other, const Call& b, std::vector<PixelRect>& out) const;
  // True when `call` (one of these) can touch a pixel of `region`: one of its items' boxes
  // reaches it.
  bool touches(const Call& call, const PixelRect& region) const;
  // How many calls, from the first, are the same as `other`'s in the same places.
  size_t sameBottom(const DrawList& other) const;
  // The index of the last call that covers every pixel of `region` opaquely (their centres
  // inside its clip and inside one of its items), if any does: the calls below it need not be
  // drawn there.
  std::optional<size_t> topCover(const PixelRect& region) const;
  // Draws the calls from `first` up to `last` (not included) that touch `region` into `out`, in
  // order, inside the frame begun there (of a batch reaching beyond the region, only the
  // items that touch it); returns the pixels they cover in it (the sum of their boxes cut
  // to the region).
  int64_t replay(Renderer& out, const PixelRect& region, size_t first = 0, size_t last = SIZE_MAX) const;

 private:
  struct Clip {
    int parent;
    Rect design;
    PixelRect pixels;  // the chain's intersection
  };
  PixelRect toPixels(const Rect& design) const;
  // The pixels `count` vertices can touch under clip chain `clip` (see above).
  PixelRect boxOf(const Vertex* vertices, int count, int clip) const;
  bool sameClip(int a, const DrawList& other, int b) const;
  bool covers(const Call& call, const PixelRect& region) const;

  Renderer& target_;
  int pixelW_ = 0, pixelH_ = 0;
  double scaleX_ = 1, scaleY_ = 1, designH_ = 0;
  std::vector<Call> calls_;
  std::vector<Vertex> vertices_;
  // The box of each item of the calls of more than one item, worked out once as it is recorded:
  // damage, this frame's and the next's, and the replay of every region look them up.
  std::vector<PixelRect> itemBoxes_;
  std::vector<Clip> clips_;
  int clip_ = -1;
};

}  // namespace eng
