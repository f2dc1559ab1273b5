// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/switch_access.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "host/scripts/script_expander.h"

namespace host {

namespace {

constexpr double kTargetSize = 140;   // the ring round where the hand slid to
constexpr double kRubRow = 35;        // points between the rows of a rub
constexpr long kHintPatience = 900;   // frames the focus waits for the next hint after a press
constexpr long kNewItemsAfter = 90;   // frames after a press that shows no hint: the items it brought up
constexpr long kSameAgain = 180;      // frames before a hint on what was just pressed counts
constexpr long kBackFrames = 12;      // a tool put back goes there in a fifth of a second
constexpr long kHintLately = 300;     // frames: a hand seen this lately (or a screen this new) may show the step
constexpr long kSetDownFrames = 30;   // the round a tool makes where it is set down
constexpr double kSetDownReach = 30;  // its radius, in points

// Back and forth over `patch` row by row from its top, then back up, starting from `from`.
std::vector<eng::Vec2> rubbing(eng::Vec2 from, const eng::Rect& patch) {
  const int rows = std::max(2, static_cast<int>(std::ceil(patch.size.height / kRubRow)) + 1);
  std::vector<eng::Vec2> down;
  for (int r = 0; r < rows; ++r) {
    const double y = patch.maxY() - patch.size.height * r / (rows - 1);
    const bool leftFirst = r % 2 == 0;
    down.push_back({leftFirst ? patch.minX() : patch.maxX(), y});
    down.push_back({leftFirst ? patch.maxX() : patch.minX(), y});
  }
  std::vector<eng::Vec2> path{from};
  path.insert(path.end(), down.begin(), down.end());
  path.insert(path.end(), down.rbegin() + 1, down.rend());
  double length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).length();
  return dragPath(path, std::max(2L, std::lround(length / (SwitchAccess::kRubSpeed / 60))));
}

}  // namespace

SwitchAccess::SwitchAccess(eng::Director& director, InputMode mode, Deliver deliver)
    : director_(director), mode_(mode), deliver_(std::move(deliver)) {}

void SwitchAccess::setPace(double seconds) { pace_ = std::clamp(seconds, kMinPace, kMaxPace); }

void SwitchAccess::trace(const char* call, eng::Json fields) {
  eng::Json line = {{"call", call}};
  for (auto& [k, v] : fields.items()) line[k] = v;
  director_.trace().emit("focus", line);
}

void SwitchAccess::key(AccessKey k) {
  using K = AccessKey;
  const bool back = k == K::Left || k == K::Up || k == K::ShiftTab;
  const bool pressKey = k == K::Enter || k == K::Switch || k == K::SwitchPress;
  switch (mode_) {
    case InputMode::Touch: return;
    case InputMode::Keyboard:
      if (pressKey || k == K::Space)
        press();
      else
        step(back ? -1 : 1);
      return;
    case InputMode::OneSwitch: press(); return;
    case InputMode::TwoSwitches:
      if (pressKey)
        press();
      else
        step(back ? -1 : 1);
      return;
  }
}

void SwitchAccess::step(int by) {
  if (busy() || items_.empty()) return;
  const int n = static_cast<int>(items_.size());
  chosen_ = true;
  focusOn(((std::max(focus_, 0) + by) % n + n) % n, true);
}

void SwitchAccess::focusOn(int index, bool tick) {
  scan_ = 0;
  const bool moved = index != focus_ || items_[index].name != focusName_;
  focus_ = index;
  focusName_ = items_[index].name;
  if (!moved) return;
  trace("move", {{"name", focusName_}});
  if (eng::AudioEngine* audio = director_.audio(); audio && tick)
    audio->playEffect(kTick, false, kTickPitch, 0, kTickGain);
}

void SwitchAccess::press() {
  if (busy() || focus_ < 0 || focus_ >= static_cast<int>(items_.size())) return;
  const FocusItem item = items_[focus_];
  if (held_) {
    carry(item);
    return;
  }
  trace("press", {{"name", item.name}});
  scan_ = 0;  // the scan rests its whole pace on what was pressed
  pressed_ = item.name;
  before_.clear();
  if (item.tool)
    for (const FocusItem& i : items_) before_.insert(i.name);
  waitForHint_ = true;
  waited_ = 0;
  deferred_ = 0;
  act(item);
}

void SwitchAccess::act(const FocusItem& item) {
  deferring_ = false;
  if (item.tool && item.opacity == 255) {
    // Carried where the hand slides to from this tool (or one of its kin), or slid to last,
    // unless the hand blinks on this very tool: it is tapped.
    auto fromHere = [&](const HintWatch::Gesture& g) {
      const int from = itemAt(items_, g.from);
      return from >= 0 && (items_[from].name == item.name || (!item.kin.empty() && items_[from].kin == item.kin));
    };
    const std::optional<HintWatch::Gesture> shown = hints_.gesture();
    const std::optional<HintWatch::Gesture>& slide = hints_.lastSlide();
    std::optional<eng::Vec2> to;
    if (shown && !shown->isTap()) {
      if (fromHere(*shown)) to = shown->to;
    } else if (slide && !(shown && itemAt(items_, shown->from) == focus_) && fromHere(*slide)) {
      to = slide->to;
    }
    // The hand has not shown the step yet, or is still on its way: where the tool goes is
    // known once it gets there.
    if (!to && !shown && hints_.framesUnseen() < kHintLately && ++deferred_ <= kMostDeferred) {
      deferring_ = true;
      deferredItem_ = item;
      return;
    }
    if (to) {
      held_ = Held{item, item.centre()};
      pending_.push_back({eng::TouchPhase::Began, item.centre()});
      const eng::Rect target(to->x - kTargetSize / 2, to->y - kTargetSize / 2, kTargetSize, kTargetSize);
      targets_ = {{"target", target, false, 255, ""}, {"back", item.box, false, 255, ""}};
      trace("pick_up", {{"name", item.name}, {"x", to->x}, {"y", to->y}});
      items_ = targets_;
      focus_ = -1;
      focusOn(0, false);
      return;
    }
  }
  pending_.push_back({eng::TouchPhase::Began, item.centre()});
  pending_.push_back({eng::TouchPhase::Ended, item.centre()});
}

void SwitchAccess::carry(const FocusItem& to) {
  const bool back = to.name == "back";
  trace("carry", {{"to", back ? "back" : "target"}});
  const eng::Vec2 from = held_->at;
  const long frames = back ? kBackFrames : std::lround(kCarrySeconds * 60);
  for (eng::Vec2 p : dragPath({from, to.centre()}, frames)) pending_.push_back({eng::TouchPhase::Moved, p});
  rubPath_.clear();
  if (!back)
    if (std::optional<eng::Rect> patch = rubArea(director_, held_->tool.name)) rubPath_ = rubbing(to.centre(), *patch);
  if (rubPath_.empty()) {
    // Set down as a hand does: a small round over the place first, so that a tool whose
    // working end sits off the finger (the probe) meets what it is meant for.
    if (!back)
      for (long i = 1; i <= kSetDownFrames; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / kSetDownFrames;
        pending_.push_back(
            {eng::TouchPhase::Moved, to.centre() + eng::Vec2{std::sin(a), std::cos(a) - 1} * kSetDownReach});
      }
    pending_.push_back({eng::TouchPhase::Ended, to.centre()});
  }
  endWhy_ = back ? "back" : "drop";
}

void SwitchAccess::letGo(const std::string& why) {
  // The focus goes back to the tool, until the hand shows the next step.
  focusName_ = held_->tool.name;
  focus_ = -1;
  held_.reset();
  rubbing_ = false;
  targets_.clear();
  trace("let_go", {{"why", why}});
}

void SwitchAccess::release(const std::string& why) {
  pending_.clear();
  pendingAt_ = 0;
  deferring_ = false;
  if (held_) letGo(why);
}

void SwitchAccess::rubStep(bool claimed) {
  eng::Scene* scene = director_.runningScene();
  const eng::Node* tool = scene ? findNamed(*scene, held_->tool.name) : nullptr;
  const char* done = !claimed                             ? "unclaimed"
                     : !tool || tool->opacity() != 255    ? "done"
                     : rubFrames_ >= kMostRubSeconds * 60 ? "time"
                                                          : nullptr;
  if (done) {
    if (claimed) deliver_(eng::TouchPhase::Ended, held_->at);
    letGo(done);
    return;
  }
  held_->at = rubPath_[rubAt_++ % rubPath_.size()];
  ++rubFrames_;
  deliver_(eng::TouchPhase::Moved, held_->at);
}

void SwitchAccess::afterFrame(bool claimed) {
  hints_.look(director_);
  if (pendingAt_ < pending_.size()) {
    const auto [phase, p] = pending_[pendingAt_++];
    if (held_) held_->at = p;
    deliver_(phase, p);
    if (pendingAt_ == pending_.size()) {
      pending_.clear();
      pendingAt_ = 0;
      if (held_ && phase == eng::TouchPhase::Ended) {
        letGo(endWhy_);
      } else if (held_ && phase == eng::TouchPhase::Moved && !rubPath_.empty()) {
        rubbing_ = true;
        rubAt_ = 0;
        rubFrames_ = 0;
        trace("rub");
      }
    }
    return;
  }
  if (rubbing_) {
    rubStep(claimed);
    return;
  }
  if (deferring_) {
    act(deferredItem_);
    return;
  }
  if (held_ && !claimed) letGo("unclaimed");
  refresh();
  restartAtHint();
  if (mode_ == InputMode::OneSwitch && !paused_ && focus_ >= 0 && items_.size() > 1) {
    scan_ += eng::Director::kFrameInterval;
    if (scan_ >= pace_ - 1e-9) step(1);
  }
}

void SwitchAccess::refresh() {
  const eng::Scene* scene = director_.runningScene();
  if (scene != scene_) {
    scene_ = scene;
    waitForHint_ = true;
    waited_ = 0;
    focus_ = -1;
    focusName_.clear();
    chosen_ = false;
    before_.clear();  // a new screen's items are not what a press brought up
  }
  items_ = held_ ? targets_ : focusItems(director_);
  if (items_.empty()) {
    focus_ = -1;
    return;
  }
  auto same = std::find_if(items_.begin(), items_.end(), [&](const FocusItem& i) { return i.name == focusName_; });
  if (!chosen_ && !held_) {
    if (focus_ != 0 || focusName_ != items_[0].name) focusOn(0, false);
    return;
  }
  if (same != items_.end()) {
    focus_ = static_cast<int>(same - items_.begin());
    return;
  }
  // Gone (a page turned, a tool put away): the one now in its place, or the first.
  focusOn(std::clamp(focus_, 0, static_cast<int>(items_.size()) - 1), false);
}

void SwitchAccess::restartAtHint() {
  if (!waitForHint_ || held_ || items_.empty()) return;
  if (++waited_ > kHintPatience) {
    waitForHint_ = false;
    return;
  }
  const std::optional<HintWatch::Gesture> shown = hints_.gesture();
  if (!shown) {
    // No hand: what the press brought up (a list opened), once it has come in.
    if (waited_ != kNewItemsAfter || before_.empty()) return;
    for (size_t i = 0; i < items_.size(); ++i)
      if (!before_.contains(items_[i].name)) {
        chosen_ = true;
        focusOn(static_cast<int>(i), false);
        return;
      }
    return;
  }
  const int at = itemAt(items_, shown->from);
  // The hand still on what was pressed is mostly the hint of the step just taken.
  if (at < 0 || (items_[at].name == pressed_ && waited_ < kSameAgain)) return;
  waitForHint_ = false;
  chosen_ = true;
  focusOn(at, false);
}

std::optional<eng::Rect> SwitchAccess::ring() const {
  if (focus_ < 0 || focus_ >= static_cast<int>(items_.size())) return std::nullopt;
  return items_[focus_].box;
}

}  // namespace host
