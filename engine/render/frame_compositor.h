// SPDX-License-Identifier: GPL-3.0-or-later
// FrameCompositor: draws each frame's DrawList into a renderer, redrawing only what changed.
// It knows nothing of scenes: whoever owns the frame records it into beginList() and calls
// draw().
//
// Damage: the list is compared with the list of the frame the renderer keeps (see damage.h),
// and only the changed rectangles are redrawn over it, each cleared and clipped, through the
// same draw calls a whole frame makes. A frame in which nothing changed draws nothing and
// presents nothing. A whole frame is drawn when the renderer keeps no frame (the first one,
// another size, or another frame drawn in between), or when the damage is over
// kWholeFrameShare of it.
//
// The static layer: the bottom calls that have been the same for kLayerSettleFrames frames
// (the background and what never moves over it) are drawn once into the renderer's layer
// texture, and each region, or the whole frame, is drawn from a copy of it and the calls
// above. When one of its calls changes, that call and those over it leave the layer until they
// settle, and the layer is drawn again where they were; calls that settle over it are drawn
// over it. It is not used when tracking is off or the frame is drawn Whole. In a region, calls
// under an opaque call that covers all of it (within its clip, see DrawList::topCover) are not
// drawn.
//
// The layer over what moves: where a call low in the list changes every frame (a figure
// breathing) under calls that do not (a translucent night over the whole room), the static
// layer stops under it, and every region would blend those calls again. So the renderer's
// second layer takes the calls up to the next one that changes, those kLayerSettleFrames
// frames the same at the same places, but for at most kMostLayerHoles that change (the holes),
// which it leaves out. A region that no item of a hole touches (a figure's triangle: not its
// whole box) is the same drawn from it: a copy of it and the calls above. The others are
// drawn as before. It is dropped as soon as one of its calls changes, made again once they
// have settled, and made anew when the calls it stops under settle (it can reach higher).
// Blending the cover over what moves in some other order would not give the same bytes, so
// the regions the moving call touches still blend the cover again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/pixel_rect.h"
#include "engine/base/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace eng {

class FrameCompositor {
 public:
  // Frames of a changing scene damage few rectangles: beyond this many the cheapest merge.
  // Two merge anyway when their union adds no more than kDamageSlack pixels, about what one
  // more rectangle costs to draw (its clip, a copy of the layer, a draw per call in it).
  static constexpr size_t kMaxDamageRects = 32;
  static constexpr int64_t kDamageSlack = 64 * 64;
  // Damage over this share of the frame is drawn as a whole frame: the regions' clears and
  // their overlaps would cost more than they save. (Measured: drawn as regions, damage of 0.8
  // of the frame still shades and takes less than the whole frame.)
  static constexpr double kWholeFrameShare = 0.9;
  // Frames the bottom calls must stay the same before the layer takes them, and the fewest
  // it takes (one call, the background alone, is drawn as cheaply as its copy).
  static constexpr size_t kLayerSettleFrames = 8;
  static constexpr size_t kMinLayerCalls = 2;
  static constexpr size_t kMostLayerHoles = 1;

  enum class Mode {
    Changes,           // redraws what changed; nothing at all when nothing did
    ChangesPresented,  // the same, but begins the frame (and presents a window frame) even when
                       // nothing changed, for a layer to be drawn over it afresh
    Whole,             // redraws every pixel
  };

  explicit FrameCompositor(Renderer& renderer);
  FrameCompositor(const FrameCompositor&) = delete;
  FrameCompositor& operator=(const FrameCompositor&) = delete;

  // Begins the list of the next frame, of `pixelWidth` × `pixelHeight` showing `design` (as
  // Renderer::beginFrame); the caller draws the frame into it, then calls draw().
  DrawList& beginList(int pixelWidth, int pixelHeight, Size design, bool offscreen);
  // Draws the list begun into the renderer (the window or an offscreen picture); returns false
  // when nothing was begun or presented because nothing changed (the renderer's frame already
  // shows it: readPixels() gives it).
  bool draw(Mode mode = Mode::Changes);

  // The rectangles of pixels the last draw() redrew (the whole frame when it was drawn whole),
  // and the pixels its draw calls covered in them.
  const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
  int64_t lastCoveredPixels() const { return lastCovered_; }
  // The bottom calls the static layer holds now (0: none), and those the layer over what moves
  // stops under (0: none; it holds them but its holes).
  size_t layerCalls() const { return layerCalls_; }
  size_t upperLayerTop() const { return upperTop_; }
  // Off: every draw() redraws the whole frame (for comparing the two).
  void setDamageTracking(bool on) { damageTracking_ = on; }
  bool damageTracking() const { return damageTracking_; }

 private:
  // The bottom calls the same for the last kLayerSettleFrames frames, `bottom` this one's.
  size_t settleLayer(size_t bottom);
  // Brings the layer to the `settled` bottom calls of the shown list, drawing as little as it
  // can over what it holds; returns the pixels covered.
  int64_t updateLayer(size_t settled);
  // Draws `region` of the shown list (the whole frame, or a region begun); `layered`: from the
  // layer when it holds calls, and from the top opaque call covering the region. Returns the
  // pixels covered.
  int64_t drawRegion(const PixelRect& region, bool layered);
  // Counts the frames each call of the shown list has been the same at its place (`before`:
  // the list of the frame before, `sameSize` its frame's), and drops the layer over what moves
  // when one of its calls changed.
  void noteStable(const DrawList& before, bool sameSize);
  // Makes the layer over what moves when there is none and the shown list has one to hold;
  // returns the pixels covered.
  int64_t updateUpperLayer();
  // True when the layer over what moves stands for its calls in `region`: no item of a hole
  // touches it.
  bool upperHolds(const PixelRect& region) const;
  // Draws `layer` over the whole picture (a copy: it is opaque).
  void copyLayer(const Texture* layer);

  Renderer& renderer_;
  // The frame begun by beginList().
  int pixelWidth_ = 0, pixelHeight_ = 0;
  Size design_;
  bool offscreen_ = false;
  // The draw list of the frame the renderer keeps, and the one being made.
  std::unique_ptr<DrawList> shown_;
  std::unique_ptr<DrawList> drawing_;
  bool shownValid_ = false;
  uint64_t shownSerial_ = 0;
  bool damageTracking_ = true;
  std::vector<PixelRect> lastDamage_;
  int64_t lastCovered_ = 0;
  // The static layer: its texture and how many bottom calls of shown_ it holds.
  const Texture* layer_ = nullptr;
  uint64_t layerSerial_ = 0;
  size_t layerCalls_ = 0;
  size_t bottoms_[kLayerSettleFrames] = {};
  size_t bottomsSeen_ = 0;
  // Frames each call of shown_ has been the same at its place.
  std::vector<size_t> stable_;
  // The layer over what moves: its texture, the calls under upperTop_ it holds but the holes.
  const Texture* upper_ = nullptr;
  uint64_t upperSerial_ = 0;
  size_t upperTop_ = 0;
  std::vector<size_t> upperHoles_;
};

}  // namespace eng
