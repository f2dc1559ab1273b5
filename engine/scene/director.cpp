// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/director.h"

#include "engine/scene/sprite.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace eng {

namespace {
// Shared by every Director in the process. The constructor, the destructor and makeCurrent() are
// what write it, and Node reaches its services through it.
Director* g_current = nullptr;  // the engine's one context; set by the host (or a test)
}  // namespace

// The first director made becomes current by itself; a later one leaves the current one in place
// until makeCurrent() is called on it. textures_ is handed trace_, so trace_ must stay declared
// before it in the class.
Director::Director(Renderer& renderer) : renderer_(renderer), textures_(renderer, trace_), compositor_(renderer) {
  if (!g_current) g_current = this;
}

// The scenes and retired nodes are freed here in the body, not left to the members' own
// destruction: every node's destructor calls forgetNode(), and selfUpdating_, which that searches,
// is declared after running_ and so would be gone first. Afterwards the director that was current
// before is put back, or null if it was this one.
Director::~Director() {
  Director* previous = g_current;
  g_current = this;  // nodes unregister from this director while they are destroyed
  fade_.reset();
  pending_.reset();
  running_.reset();
  retired_.clear();
  g_current = previous == this ? nullptr : previous;
}

// For callers that cannot do without a director. Code that may run with none, such as Node's
// destructor, tests current() instead.
Director& Director::get() {
  assert(g_current && "no Director has been made current");
  return *g_current;
}

Director* Director::current() { return g_current; }

void Director::makeCurrent() { g_current = this; }

// ------------------------------------------------------------------------------- scenes

namespace {

// Every sprite under `node` that shows a picture file takes it again from `textures`.
void retakePictures(Node& node, TextureCache& textures) {
  if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && !sprite->imageFile().empty()) {
    // A copy, so the name does not hang on the sprite's own string while setTexture() runs.
    const std::string file = sprite->imageFile();
    sprite->setTexture(textures.get(file), file);
  }
  for (Node* child : node.children()) retakePictures(*child, textures);
}

}  // namespace

// A new size that gives the same picture scale is only recorded. On a change the cache must get
// its scale first, since retakePictures() asks it for the new set. Only the running scene is
// walked, not one pending or fading out.
void Director::setFrameSize(Size s) {
  frameSize_ = s;
  const int scale = pictureScaleFor(pixelsPerPoint(s.width, s.height));
  if (scale == textures_.scale()) return;
  textures_.setScale(scale);
  if (running_) retakePictures(*running_, textures_);
}

// Only the first scene enters at once. With one already running this is a replaceScene() without a
// fade, which waits for the end of the step.
void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  trace_.emit("scene", {{"name", scene->traceName()}, {"transition", "none"}, {"duration", 0}});
  running_ = std::move(scene);
  enterScene(*running_);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition transition) {
  if (!scene) return;
  // A fade of zero or negative length counts as none, so a Fade is only ever made with a positive
  // duration.
  bool fade = transition.kind == Transition::Kind::Fade && transition.duration > 0;
  trace_.emit("scene", {{"name", scene->traceName()},
                        {"transition", fade ? "fade" : "none"},
                        {"duration", fade ? roundForTrace(transition.duration) : 0.0}});
  // A scene requested earlier in the same frame is destroyed by this assignment; the director had
  // not entered it, so it gets no onExit().
  pending_ = std::move(scene);
  pendingTransition_ = fade ? transition : Transition::none();
}

void Director::enterScene(Scene& scene) { scene.setRunningRecursive(true); }

// Puts the pending scene in place. The old scene exits before the new one enters, and it is then
// moved to fade_ or retired_, so nothing running is destroyed in here.
void Director::applySceneChange() {
  if (!pending_) return;
  // A fade still running ends now: its old scene goes.
  if (fade_) {
    retired_.push_back(std::move(fade_->old));
    fade_.reset();
  }
  std::unique_ptr<Scene> old = std::move(running_);
  running_ = std::move(pending_);
  if (old) old->setRunningRecursive(false);
  events_.resetTouch();
  // A replaceScene() made before any scene ran leaves `old` null: there is nothing to fade from,
  // and the new scene starts plainly.
  if (pendingTransition_.kind == Transition::Kind::Fade && old) {
    fade_ = Fade{std::move(old), 0, pendingTransition_.duration};
  } else if (old) {
    retired_.push_back(std::move(old));
  }
  // Cleared before the new scene enters, because its onEnter() may itself call replaceScene();
  // that request then stays whole for the next step.
  pendingTransition_ = Transition::none();
  enterScene(*running_);
}

void Director::advanceFade(double dt) {
  if (!fade_) return;
  fade_->elapsed += dt;
  // The sum of many steps carries rounding: sixty times 1/60 may come out a hair under 1. The
  // tolerance is there so that a one-second fade ends on that step and not one later.
  if (fade_->elapsed >= fade_->duration - kTimeEpsilon) {
    retired_.push_back(std::move(fade_->old));
    fade_.reset();
  }
}

// ------------------------------------------------------------------------------- frame

void Director::queueTouch(TouchPhase phase, Vec2 p) { inputQueue_.push_back({true, phase, p, 0, false}); }

void Director::queueKey(int keyCode, bool pressed) {
  // The phase and the point are fillers: dispatchInput() reads only the key and the pressed flag
  // when isTouch is false.
  inputQueue_.push_back({false, TouchPhase::Began, {}, keyCode, pressed});
}

void Director::setDispatchEnabled(bool enabled) {
  if (enabled == dispatchEnabled_) return;
  dispatchEnabled_ = enabled;
  trace_.emit("dispatch", {{"enabled", enabled}});
}

void Director::dispatchInput() {
  std::vector<QueuedInput> queue;
  // Taking the queue away first lets a callback queue more input without disturbing the loop; that
  // input waits for the next step.
  queue.swap(inputQueue_);
  events_.newFrame();
  const auto open = [this] { return dispatchEnabled_ && !fade_ && running_; };
  for (const QueuedInput& in : queue) {
    // Checked per event: a callback may switch dispatch off, or start a fade, mid-queue.
    if (!open()) continue;
    if (in.isTouch)
      events_.dispatchTouch(*running_, in.phase, in.point, open);
    else
      events_.dispatchKey(*running_, in.key, in.pressed);
  }
}

void Director::step(double dt) {
  // Raised before anything runs, so all that is traced, started or updated in this step carries
  // its number.
  ++frame_;
  trace_.setFrame(frame_);
  dispatchInput();
  actions_.update(dt, frame_);
  scheduler_.update(dt, frame_);
  // Walked by index with the size read anew each time, since update() may switch nodes on or off:
  // one added here may move the vector's storage and is reached in this same pass, one switched
  // off leaves a null.
  for (size_t i = 0; i < selfUpdating_.size(); ++i) {
    Node* n = selfUpdating_[i];
    if (n && n->isRunning()) n->update(dt);
  }
  std::erase(selfUpdating_, nullptr);
  const bool fading = fade_.has_value();
  // Runs before applySceneChange(), so a fade that starts in this step is first drawn at elapsed
  // 0.
  advanceFade(dt);
  // Worked out before applySceneChange() empties pending_. A replacement with a fade makes it true
  // twice: when the fade starts, with the old scene still holding its pictures, and when it ends
  // and that scene is freed.
  const bool sceneGoes = pending_ != nullptr || (fading && !fade_);
  applySceneChange();
  // Destroying a node may retire more (a destructor removing a sibling): drain to empty.
  while (!retired_.empty()) {
    // Destructors may call retire(), which then appends to the emptied retired_ and not to the
    // vector being destroyed.
    std::vector<std::unique_ptr<Node>> dead;
    dead.swap(retired_);
  }
  // A scene has been destroyed (replaced, or the old one of a finished fade): the pictures
  // only it used leave memory.
  if (sceneGoes) textures_.releaseUnused();
  // Pictures asked for are decoded a few a frame, so a scene's entry is spread over its fade.
  textures_.makeSomePixels(kDecodeBytesPerFrame);
}

void Director::retire(std::unique_ptr<Node> node) {
  if (node) retired_.push_back(std::move(node));
}

// The search keeps a node from being listed twice. Switching off only nulls the slot, so the
// indexes of the loop in step() stay good; a node switched on again before the erase gets a new
// slot at the end.
void Director::setSelfUpdating(Node* node, bool on) {
  auto it = std::find(selfUpdating_.begin(), selfUpdating_.end(), node);
  if (on && it == selfUpdating_.end()) selfUpdating_.push_back(node);
  if (!on && it != selfUpdating_.end()) *it = nullptr;  // erased after the update loop
}

// Called from Node's destructor, when the derived part of the node is already gone. Any new
// service that keeps node pointers must be made to drop them here.
void Director::forgetNode(Node* node) {
  actions_.removeAllFor(node);
  scheduler_.unscheduleAllFor(node);
  events_.removeListenersFor(node);
  setSelfUpdating(node, false);
}

// ------------------------------------------------------------------------------ drawing

bool Director::draw(int pixelWidth, int pixelHeight, bool offscreen, DrawMode mode) {
  drawScene(compositor_.beginList(pixelWidth, pixelHeight, kDesignSize, offscreen));
  return compositor_.draw(mode);
}

void Director::drawScene(Renderer& renderer) {
  if (fade_) {
    // First half: the old scene darkens; second half: the new one appears from black.
    double f = fade_->duration > 0 ? fade_->elapsed / fade_->duration : 1;
    // With a duration of 1, elapsed 0.25 shows the old scene under black at 0.5, elapsed 0.5 the
    // new one under full black, and elapsed 0.75 the new one under 0.5.
    bool firstHalf = f < 0.5;
    Scene& shown = firstHalf ? *fade_->old : *running_;
    shown.visit(renderer, Affine::identity());
    drawFadeOverlay(renderer, firstHalf ? f * 2 : (1 - f) * 2);
  } else if (running_) {
    running_->visit(renderer, Affine::identity());
  }
}

void Director::drawFadeOverlay(Renderer& renderer, double alpha) {
  // The clamp keeps the cast within a byte's range, and adding 0.5 rounds to nearest: 0.5 becomes
  // 128.
  auto a = static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
  Color4B c{0, 0, 0, a};
  float w = static_cast<float>(kDesignSize.width), h = static_cast<float>(kDesignSize.height);
  const Vertex quad[4] = {{0, 0, 0, 0, c}, {w, 0, 0, 0, c}, {w, h, 0, 0, c}, {0, h, 0, 0, c}};
  renderer.drawQuad(nullptr, quad, BlendFunc::normal());
}

std::optional<Image> Director::renderToImage(Node& root, int pixelWidth, int pixelHeight) {
  renderer_.beginFrame(pixelWidth, pixelHeight, kDesignSize.width, kDesignSize.height, true);
  Node* p = root.parent();
  // visit() applies the root's own transform, so only its parent's is passed in. This draws
  // straight into renderer_, past the compositor's list.
  root.visit(renderer_, p ? p->nodeToWorldTransform() : Affine::identity());
  return renderer_.readPixels();
}

// -------------------------------------------------------------------------------- dump

std::vector<Json> Director::dumpNamed(const std::vector<std::string>& names) const {
  std::vector<Json> out;
  if (!running_) return out;
  // An empty `names` means every named node; unnamed nodes are never listed.
  auto wanted = [&](const std::string& n) {
    return !n.empty() && (names.empty() || std::find(names.begin(), names.end(), n) != names.end());
  };
  std::function<void(Node&, const std::string&)> walk = [&](Node& n, const std::string& namedParent) {
    // An unnamed node hands on the name it was given, so in A > unnamed > B the parent reported
    // for B is A.
    const std::string& here = n.name().empty() ? namedParent : n.name();
    if (wanted(n.name())) {
      Rect b = n.boundingBox();
      Json line;
      line["name"] = n.name();
      line["parent"] = namedParent.empty() ? Json(nullptr) : Json(namedParent);
      line["x"] = roundForTrace(n.position().x);
      line["y"] = roundForTrace(n.position().y);
      line["scale_x"] = roundForTrace(n.scaleX());
      line["scale_y"] = roundForTrace(n.scaleY());
      line["rotation"] = roundForTrace(n.rotation());
      line["opacity"] = n.opacity();
      line["visible"] = n.isVisible();
      line["z"] = n.localZOrder();
      line["box"] = {roundForTrace(b.minX()), roundForTrace(b.minY()), roundForTrace(b.size.width),
                     roundForTrace(b.size.height)};
      line["actions"] = n.numberOfRunningActions();
      auto listeners = events_.touchListenersOf(&n);
      // The first listener speaks for the node; without a touch listener the line has no "enabled"
      // at all.
      if (!listeners.empty()) line["enabled"] = listeners.front()->isEnabled();
      n.dumpFields(line);
      out.push_back(std::move(line));
    }
    for (Node* c : n.children()) walk(*c, here);
  };
  walk(*running_, "");
  return out;
}

}  // namespace eng
