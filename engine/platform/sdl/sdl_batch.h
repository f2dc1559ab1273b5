// SPDX-License-Identifier: GPL-3.0-or-later
// Batch: the triangles gathered for one SDL draw call, sharing a texture, a blend and a clip.
// A draw that differs in any of the three sends the batch first. Sent, a batch:
// - draws in the blend's SDL mode (sdl::drawMode: an opaque picture under opaque colours
//   with normal blending is a plain copy), falling back to the built-in mode when the backend
//   refuses the composed one;
// - samples its texture nearest when every triangle puts the texture's pixels one to one on
//   whole pixels (the same pixels for less work), else linearly where the backend can;
// - is a plain copy when it is the static layer put back one to one where it was drawn (exact
//   on every backend: the software renderer's triangles can sample the pixel beside);
// - is dropped under an empty clip, and for a texture whose pixels cannot be uploaded;
// - settles the clear of the frame, layer or region it is the first batch in
//   (FrameTarget::settleClear): none when it is one opaque quad copied over all of it.
// Included only by platform/sdl code.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/render/renderer.h"

namespace eng::sdl {

class FrameTarget;
class SdlTexture;

// Design points to the pixels of the target drawn into.
struct PixelMapping {
  double scaleX = 1, scaleY = 1;  // pixels a design point
  double designW = 0, designH = 0;
  int originX = 0, originY = 0;  // the picture's top-left pixel in the target
};

// True when the triangle `v` (three vertices in the target's pixels) maps its texture's pixels
// (`textureW` × `textureH`) one to one onto whole pixels, a translation by whole pixels:
// nearest sampling then gives exactly what linear would.
bool exactOnPixels(const SDL_Vertex* v, int textureW, int textureH);
// True when the vertices are one axis-aligned quad (two triangles) covering all of `area`.
bool quadCovers(const std::vector<SDL_Vertex>& quad, const SDL_Rect& area);

class Batch {
 public:
  bool empty() const { return vertices_.empty(); }
  // True when the batch is empty or already has this texture, blend and clip.
  bool takes(const SdlTexture* texture, BlendFunc blend, const std::optional<SDL_Rect>& clip) const;
  // Adds `count` vertices (a multiple of 3) in design points, drawn with `texture` (null:
  // plain colour), `blend` and `clip`, which takes() has said the batch has.
  void add(SdlTexture* texture, BlendFunc blend, const std::optional<SDL_Rect>& clip, const Vertex* vertices, int count,
           const PixelMapping& to);
  // Draws the batch into what `frame` has bound, and empties it.
  void send(FrameTarget& frame);
  // Empties it without drawing.
  void clear();

 private:
  std::vector<SDL_Vertex> vertices_;
  SdlTexture* texture_ = nullptr;
  BlendFunc blend_;
  std::optional<SDL_Rect> clip_;
  bool opaqueColours_ = true;  // every vertex colour has alpha 255
  bool exact_ = true;          // every triangle maps texels one to one onto whole pixels
};

}  // namespace eng::sdl
