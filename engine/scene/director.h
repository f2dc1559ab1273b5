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
// Drawing: the scene (and a fade's overlay) is visited into the FrameCompositor's draw list,
// and the compositor draws it into the renderer: only what changed over the frame the renderer
// keeps, from its static layer where it can (see frame_compositor.h). The director keeps no
// drawing state of its own; its drawing calls forward to the compositor.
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
#include "engine/base/own_file.h"
#include "engine/base/pixel_density.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/frame_compositor.h"
#include "engine/render/frame_placement.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/sched/scheduler.h"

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
  using DrawMode = FrameCompositor::Mode;
  void step(double dt = kFrameInterval);
  // Draws the current frame into the renderer through the compositor (see FrameCompositor:
  // only what changed, over the frame the renderer keeps); returns false when nothing was
  // begun or presented because nothing changed (readPixels() gives the frame kept).
  bool draw(int pixelWidth, int pixelHeight, bool offscreen, DrawMode mode = DrawMode::Changes);
  // What the last draw() redrew, the static layer, and tracking on or off: the compositor's.
  const std::vector<PixelRect>& lastDamage() const { return compositor_.lastDamage(); }
  int64_t lastCoveredPixels() const { return compositor_.lastCoveredPixels(); }
  size_t layerCalls() const { return compositor_.layerCalls(); }
  size_t upperLayerTop() const { return compositor_.upperLayerTop(); }
  void setDamageTracking(bool on) { compositor_.setDamageTracking(on); }
  bool damageTracking() const { return compositor_.damageTracking(); }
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
  // draw the matching set, and the running scene's sprites take their pictures from it at
  // once (a window made full screen is not left on the blurred 1× pictures until the next
  // scene).
  void setFrameSize(Size s);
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
  // The files this run wrote to read back (the screenshot the host shares).
  OwnFiles& ownFiles() { return ownFiles_; }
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

  Renderer& renderer_;
  Trace trace_;
  OwnFiles ownFiles_;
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

  FrameCompositor compositor_;
};

}  // namespace eng
