// SPDX-License-Identifier: GPL-3.0-or-later
// Director: runs the one scene, steps the frame and owns the engine's shared services
// (actions, timers, input dispatch, texture cache, random generator, trace).
//
// Frame order (step(dt), one fixed step of 1/60 s in the window and headless alike):
//   1. input events queued since the last frame are dispatched (dropped while dispatch is off
//      or a fade runs);
//   2. running actions step;  3. timers fire, then self-updating nodes update;
//   4. a requested scene change takes effect: the old scene and everything it owns, and every
//      node removed during the frame, are destroyed here, never inside a callback; then
//      pictures asked for and not decoded yet are decoded, up to kDecodeBytesPerFrame of PNG
//      data (see TextureCache::makeSomePixels);
//   5. draw() — called by the host when a picture is wanted (skipped headless).
// Nothing above engine/platform reads a clock: time is the frame count.
//
// Drawing tracks damage: the scene is visited into a DrawList, which is compared with the list
// of the frame the renderer keeps (see damage.h), and only the changed rectangles are redrawn
// over it, each cleared and clipped, through the same draw calls a whole frame makes. A frame
// in which nothing changed draws nothing and presents nothing. A whole frame is drawn when the
// renderer keeps no frame (the first one, another size, or another frame drawn in between).
//
// The static layer: the bottom calls that have been the same for kLayerSettleFrames frames
// (the background and what never moves over it) are drawn once into the renderer's layer
// texture, and each region, or the whole frame, is drawn from a copy of it and the calls
// above. When one of its calls changes, that call and those over it leave the layer until they
// settle, and the layer is drawn again where they were; calls that settle over it are drawn
// over it. It is not used when tracking is off or the frame is drawn Whole. In a region, calls under an opaque picture that covers all of it are not drawn.
//
// The host makes one Director and installs it with makeCurrent(); game code reaches it with
// Director::get(). Tests make their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/base/pixel_density.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_placement.h"
#include "engine/render/texture_cache.h"
#include "engine/sched/scheduler.h"
#include "engine/scene/scene.h"

namespace eng {

class AudioEngine;
class FontRasterizer;
class Store;

class Director {
 public:
  static constexpr double kFrameInterval = 1.0 / 60.0;
  static constexpr Size kDesignSize{768, 1024};
  // PNG data decoded a frame (about 3 ms of work): a scene's pictures are all there within the
  // first half of its one-second fade.
  static constexpr size_t kDecodeBytesPerFrame = 64 * 1024;

  explicit Director(Renderer& renderer);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  static Director& get();
  static Director* current();
  void makeCurrent();

  // --- scenes ------------------------------------------------------------------------------
  struct Transition {
    enum class Kind { None, Fade } kind = Kind::None;
    double duration = 0;
    static Transition none() { return {}; }
    static Transition fade(double seconds) { return {Kind::Fade, seconds}; }
  };
  // The first scene; it becomes running at once.
  void runWithScene(std::unique_ptr<Scene> scene);
  // Replaces the running scene at the end of this frame (a later request in the same frame
  // wins). With a fade, the old scene is frozen and fades to black over the first half while
  // the new one runs from the start and appears from black over the second half.
  void replaceScene(std::unique_ptr<Scene> scene, Transition transition = Transition::none());
  Scene* runningScene() const { return running_.get(); }
  // The scene that replaces the running one at the end of this frame, if any.
  Scene* pendingScene() const { return pending_.get(); }
  bool isFading() const { return fade_.has_value(); }

  // --- the frame ---------------------------------------------------------------------------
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
  enum class DrawMode {
    Changes,           // redraws what changed; nothing at all when nothing did
    ChangesPresented,  // the same, but begins the frame (and presents a window frame) even when
                       // nothing changed, for a layer to be drawn over it afresh
    Whole,             // redraws every pixel
  };
  void step(double dt = kFrameInterval);
  // Draws the current frame into the renderer (the window or an offscreen picture); returns
  // false when nothing was begun or presented because nothing changed (the renderer's frame
  // already shows it: readPixels() gives it).
  bool draw(int pixelWidth, int pixelHeight, bool offscreen, DrawMode mode = DrawMode::Changes);
  // The rectangles of pixels the last draw() redrew (the whole frame when it was drawn whole),
  // and the pixels its draw calls covered in them.
  const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
  int64_t lastCoveredPixels() const { return lastCovered_; }
  // The bottom calls the static layer holds now (0: none).
  size_t layerCalls() const { return layerCalls_; }
  // Off: every draw() redraws the whole frame (for comparing the two).
  void setDamageTracking(bool on) { damageTracking_ = on; }
  bool damageTracking() const { return damageTracking_; }
  // Draws `root` alone, full screen, offscreen at the given size, and returns its pixels.
  std::optional<Image> renderToImage(Node& root, int pixelWidth, int pixelHeight);
  uint64_t frame() const { return frame_; }
  double time() const { return static_cast<double>(frame_) * kFrameInterval; }

  // --- sizes -------------------------------------------------------------------------------
  // The window in design points: always 768 × 1024, whatever the device's shape (the picture
  // keeps its proportions in the frame, see placement()).
  Size winSize() const { return kDesignSize; }
  // The device frame in pixels. It also picks the set of pictures the texture cache loads
  // from then on (pixelsPerPoint, pictureScaleFor): scenes made after a change of density
  // draw the matching set.
  void setFrameSize(Size s) {
    frameSize_ = s;
    textures_.setScale(pictureScaleFor(pixelsPerPoint(s.width, s.height)));
  }
  Size frameSize() const { return frameSize_; }
  // Where the design picture lies in the device frame; its scale is the frame's pixels per
  // design point.
  FramePlacement placement() const { return FramePlacement::fit(frameSize_, kDesignSize); }

  // --- input -------------------------------------------------------------------------------
  void queueTouch(TouchPhase phase, Vec2 designPoint);
  void queueKey(int keyCode, bool pressed);
  // The global dispatch switch: while off, touches and keys are dropped (not queued). It
  // outlives scene changes. Each change is traced as `dispatch`.
  void setDispatchEnabled(bool enabled);
  bool isDispatchEnabled() const { return dispatchEnabled_; }

  // --- services ----------------------------------------------------------------------------
  Renderer& renderer() { return renderer_; }
  TextureCache& textures() { return textures_; }
  ActionManager& actions() { return actions_; }
  Scheduler& scheduler() { return scheduler_; }
  EventDispatcher& events() { return events_; }
  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  // Services the host plugs in (not owned): the sound backend, the persisted store and the
  // text rasterizer. Null until the host sets them.
  void setAudio(AudioEngine* audio) { audio_ = audio; }
  AudioEngine* audio() const { return audio_; }
  void setStore(Store* store) { store_ = store; }
  Store* store() const { return store_; }
  void setFonts(FontRasterizer* fonts) { fonts_ = fonts; }
  FontRasterizer* fonts() const { return fonts_; }

  // Destroys `node` at step 4 of this frame (called by Node::removeFromParent).
  void retire(std::unique_ptr<Node> node);
  // Nodes that asked to be updated every frame (see Node::setSelfUpdating).
  void setSelfUpdating(Node* node, bool on);
  void forgetNode(Node* node);

  // `node` lines for the named nodes of the running scene (all, or only `names`).
  std::vector<Json> dumpNamed(const std::vector<std::string>& names) const;

 private:
  struct QueuedInput {
    bool isTouch;
    TouchPhase phase;
    Vec2 point;
    int key;
    bool pressed;
  };
  void dispatchInput();
  void applySceneChange();
  void enterScene(Scene& scene);
  void advanceFade(double dt);
  void drawScene(Renderer& renderer);
  void drawFadeOverlay(Renderer& renderer, double alpha);
  // The bottom calls the same for the last kLayerSettleFrames frames, `bottom` this one's.
  size_t settleLayer(size_t bottom);
  // Brings the layer to the `settled` bottom calls of the shown list, drawing as little as it
  // can over what it holds; returns the pixels covered.
  int64_t updateLayer(size_t settled);
  // Draws `region` of the shown list (the whole frame, or a region begun); `layered`: from the
  // layer when it holds calls, and from the top opaque call covering the region. Returns the
  // pixels covered.
  int64_t drawRegion(const PixelRect& region, bool layered);

  Renderer& renderer_;
  Trace trace_;
  TextureCache textures_;
  ActionManager actions_;
  Scheduler scheduler_;
  EventDispatcher events_;
  Random random_;
  AudioEngine* audio_ = nullptr;
  Store* store_ = nullptr;
  FontRasterizer* fonts_ = nullptr;
  Size frameSize_{768, 1024};
  uint64_t frame_ = 0;
  bool dispatchEnabled_ = true;

  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> pending_;
  Transition pendingTransition_;
  struct Fade {
    std::unique_ptr<Scene> old;
    double elapsed = 0;
    double duration = 0;
  };
  std::optional<Fade> fade_;
  std::vector<std::unique_ptr<Node>> retired_;
  std::vector<QueuedInput> inputQueue_;
  std::vector<Node*> selfUpdating_;

  // The draw list of the frame the renderer keeps, and the one being made.
  std::unique_ptr<DrawList> shown_;
  std::unique_ptr<DrawList> drawing_;
  bool shownValid_ = false;
  uint64_t shownSerial_ = 0;
  bool damageTracking_ = true;
  std::vector<PixelRect> lastDamage_;
  // The static layer: its texture and how many bottom calls of shown_ it holds.
  const Texture* layer_ = nullptr;
  uint64_t layerSerial_ = 0;
  size_t layerCalls_ = 0;
  size_t bottoms_[kLayerSettleFrames] = {};
  size_t bottomsSeen_ = 0;
  int64_t lastCovered_ = 0;
};

}  // namespace eng
