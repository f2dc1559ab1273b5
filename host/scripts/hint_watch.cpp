// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/hint_watch.h"

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/hand_indication.h"

namespace host {

namespace {

static_assert(std::is_final_v<game::Hand_Indication>, "handShown finds the hint layer by its exact type");

constexpr double kTapReach = 12;   // a hand that moves no farther than this points at one place
constexpr double kJump = 40;       // farther in one frame than any slide goes: the hand was placed
constexpr long kSlideFrames = 62;  // a slide's second (and a frame or two) has reached its end
constexpr long kStillFrames = 20;  // a hand that has not moved in this long blinks where it is
constexpr uint64_t kEndedFrames = 60;
constexpr double kSameTool = 40;  // a blink this near where a slide started points at its tool

double distance(eng::Vec2 a, eng::Vec2 b) { return (a - b).length(); }

bool shows(const eng::Node* n) {
  for (; n; n = n->parent())
    if (!n->isVisible() || n->opacity() == 0 || n->scaleX() == 0 || n->scaleY() == 0) return false;
  return true;
}

// Where a hand of the running scene shows, if one does.
std::optional<eng::Vec2> handShown(eng::Scene& scene) {
  std::vector<eng::Node*> stack{&scene};
  while (!stack.empty()) {
    eng::Node* n = stack.back();
    stack.pop_back();
    // Looked for in every node after every frame: the exact type (the class is final) is
    // found without dynamic_cast's walk through the class tree.
    if (typeid(*n) == typeid(game::Hand_Indication)) {
      auto* hint = static_cast<game::Hand_Indication*>(n);
      if (hint->hand && shows(hint->hand)) return hint->convertToWorldSpace(hint->hand->position());
      continue;
    }
    for (eng::Node* c : n->children()) stack.push_back(c);
  }
  return std::nullopt;
}

}  // namespace

bool HintWatch::Gesture::isTap() const { return distance(from, to) <= kTapReach; }

void HintWatch::look(eng::Director& director) {
  frame_ = director.frame();
  eng::Scene* scene = director.runningScene();
  if (scene != scene_) {
    scene_ = scene;
    track_ = Track{};
    ended_.reset();
    lastSlide_.reset();
    lastSeen_ = frame_;
  }
  std::optional<eng::Vec2> at = scene ? handShown(*scene) : std::nullopt;
  if (!at) {
    endTrack();
    return;
  }
  lastSeen_ = frame_;
  if (track_.frames > 0 && distance(*at, track_.last) > kJump) endTrack();
  if (track_.frames == 0) track_.from = track_.farthest = *at;
  if (distance(*at, track_.from) > distance(track_.farthest, track_.from)) track_.farthest = *at;
  track_.last = *at;
  ++track_.frames;
  if (settled(track_) && !still(track_)) lastSlide_ = Gesture{track_.from, track_.farthest};
}

bool HintWatch::still(const Track& t) { return distance(t.farthest, t.from) <= kTapReach; }

bool HintWatch::settled(const Track& t) { return t.frames >= (still(t) ? kStillFrames : kSlideFrames); }

void HintWatch::endTrack() {
  if (track_.frames == 0) return;
  ended_ = track_;
  endedAt_ = frame_;
  track_ = Track{};
}

std::optional<HintWatch::Gesture> HintWatch::gesture() const {
  const Track* shown = settled(track_)                                                   ? &track_
                       : ended_ && frame_ - endedAt_ <= kEndedFrames && settled(*ended_) ? &*ended_
                                                                                         : nullptr;
  if (!shown) return std::nullopt;
  const Gesture g{shown->from, shown->farthest};
  // The reminder blinks on the tool to use; the slide it showed from there is what it means.
  if (g.isTap() && lastSlide_ && distance(g.from, lastSlide_->from) <= kSameTool) return lastSlide_;
  return g;
}

}  // namespace host
