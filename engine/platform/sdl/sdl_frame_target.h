// SPDX-License-Identifier: GPL-3.0-or-later
// FrameTarget: where the SDL renderer's frame is being drawn, as one state, and the textures
// it is drawn into and kept in.
//
// The scene of a frame lives in one texture, kept for the next frame (see Renderer's kept
// frames): `picture` (the design picture's size) on a frame with margins; else the offscreen
// frame itself, or, for the window, `windowFrame`, copied to the window when the scene is
// finished. The static layers are two more textures of the picture's size (the second made only
// when it is first begun).
//
// Target, and the transitions (each sends the batch gathered so far first, into the target it
// leaves; one that does not apply sends nothing and changes nothing):
//   None ──begin / continueFrame (a frame is kept)──▶ Scene
//   Scene ──beginRegion──▶ SceneRegion ──endRegion──▶ Scene
//   Scene ──beginLayer──▶ Layer ──beginRegion──▶ LayerRegion ──endRegion──▶ Layer
//   Layer, LayerRegion ──endLayer──▶ Scene (an open region is ended first)
//   Scene, Layer and their regions ──finishScene──▶ Output (an open region is ended first)
//   any ──begin──▶ Scene, or None when the frame cannot be made
// A new frame's scene, a layer begun afresh and a region are each cleared to opaque black, but
// only before the first batch drawn in them, and not at all when that batch replaces all of
// them (the background, or the layer's copy: the same pixels without drawing them twice); one
// left with nothing drawn in it is cleared as it is left (the scene's at finishScene, the
// layer's at endLayer, a region's at its end or before a region is begun in the same target).
// A region begun inside a region ends that one first. While in a region every draw is clipped
// to it. The pixels cleared are added to the renderer's figures (countClearsInto).
//
// Draws land in the target's pixels: the picture's (origin at its top-left) for the scene and
// the layer, the output's for Output, where they never go beyond the picture. A draw in Output
// over an offscreen frame without margins (the scene's own texture) leaves no frame kept.
// Errors (a texture that cannot be made) go to the backend's error sink. Included only by
// platform/sdl code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/rect.h"
#include "engine/platform/sdl/sdl_backend.h"
#include "engine/platform/sdl/sdl_batch.h"
#include "engine/platform/sdl/sdl_margin_fill.h"
#include "engine/platform/sdl/sdl_target_texture.h"
#include "engine/platform/sdl/sdl_textures.h"
#include "engine/render/frame_placement.h"

namespace eng::sdl {

class FrameTarget {
 public:
  enum class Target { None, Scene, SceneRegion, Layer, LayerRegion, Output };

  Target target() const { return target_; }
  bool drawing() const { return target_ != Target::None; }

  // Begins a new frame (counted by serial()) on `backend`, cleared to opaque black; with no
  // backend (it did not start), or when a texture it needs cannot be made (`error` then says
  // which), it stays at None.
  void begin(const std::shared_ptr<Backend>& backend, int pixelW, int pixelH, double designW, double designH,
             bool offscreen, std::string& error);
  // Begins a new frame over the kept one; false, changing nothing, when none is kept.
  bool continueFrame(Batch& batch);
  void beginRegion(Batch& batch, const PixelRect& region);
  void endRegion(Batch& batch);
  static constexpr int kLayers = 2;
  // Layer `which`'s texture (0 or 1), or null outside Scene, for another index or when it
  // cannot be made.
  const Texture* beginLayer(Batch& batch, bool keep, int which = 0);
  void endLayer(Batch& batch);
  void finishScene(Batch& batch);
  // In the output (after finishScene), `color` at `opacity` over the margins; the batch sent.
  void shadeMargins(Color3B color, uint8_t opacity);

  uint64_t serial() const { return serial_; }
  bool keeps(uint64_t serial, int pixelW, int pixelH, bool offscreen) const;
  bool offscreen() const { return offscreen_; }
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  const std::shared_ptr<Backend>& backend() const { return backend_; }
  // True when `texture` is one of the layers.
  bool isLayer(const SdlTexture* texture) const {
    return texture && (texture == layers_[0].get() || texture == layers_[1].get());
  }
  const PixelMapping& mapping() const { return mapping_; }

  // Clips in design points (each within the one before), for the frame begun last.
  void pushClip(const Rect& designRect);
  void popClip();
  // The clip in force, in the target's pixels: the clips and the region; in Output on a frame
  // with margins, never beyond the picture.
  std::optional<SDL_Rect> clip() const;
  // What is drawn under `clip` lands inside this design rectangle: the clip, else the frame.
  Rect visibleDesignRect(const std::optional<SDL_Rect>& clip) const;

  // A draw is made: over a finished scene kept in the output itself, it spoils what is kept.
  void noteDraw() {
    if (target_ == Target::Output && sceneTexture() == output()) kept_ = false;
  }

  // The area of the target bound (the scene, the layer or a region) whose clear waits for the
  // first batch drawn in it, or null.
  const SDL_Rect* pendingClear() const;
  // Settles that clear before the first batch: done now, or not at all when the batch
  // `covers` the area (it replaces every pixel of it).
  void settleClear(bool covers);
  // Where the pixels cleared are added up (RenderStats::clearedPixels); null: nowhere.
  void countClearsInto(RenderStats* stats) { stats_ = stats; }

 private:
  bool inRegion() const { return target_ == Target::SceneRegion || target_ == Target::LayerRegion; }
  // The frame's output: the window (null) or the offscreen frame.
  SDL_Texture* output() const { return offscreen_ ? frame_.get() : nullptr; }
  // Where the scene is drawn and kept.
  SDL_Texture* sceneTexture() const;
  // Points the renderer at `texture` (null: the window) with no clip, the picture's top-left
  // at `originX`, `originY`.
  void bind(SDL_Texture* texture, int originX, int originY);
  void clearTarget();
  void clearRegionNow();
  // The whole-target clear of the Scene or Layer target bound (the one that waits, if any).
  bool* wholeClearOfTarget();
  // Clears the bound Scene or Layer target now if its clear still waits.
  void settleWholeClear();
  // Clears the layer and the scene whose clears still wait, nothing having been drawn in them
  // (they show black); leaves the renderer bound to whichever was cleared last.
  void settleLeftClears();
  // Leaves SceneRegion or LayerRegion for the target it is in, clearing the region if nothing
  // was drawn in it (it shows black).
  void closeRegion();
  SDL_Texture* ensure(TargetTexture& texture, int w, int h, const char* what, std::string& error);

  std::shared_ptr<Backend> backend_;  // outlives the textures below
  Target target_ = Target::None;
  uint64_t serial_ = 0;  // frames begun
  bool kept_ = false;    // the last frame's scene is on its texture
  bool offscreen_ = false;
  int pixelW_ = 0, pixelH_ = 0;
  FramePlacement placement_;
  PixelMapping mapping_;
  std::vector<SDL_Rect> clips_;
  SDL_Rect region_{};           // in SceneRegion and LayerRegion: the region being redrawn
  bool regionToClear_ = false;  // in SceneRegion and LayerRegion: its clear waits
  SDL_Rect whole_{};            // the picture's pixels
  bool sceneToClear_ = false;   // the new frame's scene waits for its clear
  bool layerToClear_[kLayers] = {};  // each layer begun afresh waits for its clear
  int layer_ = 0;                    // in Layer and LayerRegion: the layer drawn into
  RenderStats* stats_ = nullptr;
  TargetTexture frame_;        // the offscreen frame
  TargetTexture picture_;      // the design picture, on a frame with margins
  TargetTexture windowFrame_;  // the window's scene, on a frame without margins
  std::shared_ptr<SdlTexture> layers_[kLayers];
  MarginFill margins_;
};

}  // namespace eng::sdl
