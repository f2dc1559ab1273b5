// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/monkey_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/rect.h"
#include "engine/base/trace.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/menu_item_image.h"
#include "game/activities/common/tool_bar_activity.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/menus/level_screen.h"
#include "game/menus/setting_panel.h"

namespace host {

namespace {

constexpr double kScreenW = 768, kScreenH = 1024;
constexpr double kNear = 1.0;          // points: "at" a point
constexpr uint64_t kPressFrames = 18;  // a level button press ends (and leaves) within 0.3 s
constexpr int kPulseTurns = 3;         // a tool's scale turning this often without a rest pulses
constexpr int kRestFrames = 6;         // frames of unchanged scale that count as a rest
constexpr const char* kCompletionKey = "islevel";
constexpr uint64_t kRevealFrames = 60;  // a node answering unseen may show within 1 s
constexpr uint64_t kAnswerFrames = 18;  // a touch is answered within 0.3 s
// The trace lines that answer a touch: something the child sees or hears happen.
constexpr const char* kAnswers[] = {"feedback", "effect", "scene", "music",    "host_call",
                                    "open_url", "rate",   "gate",  "grownups", "screenshot"};

std::string point(eng::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
  return buf;
}

bool near(eng::Vec2 a, eng::Vec2 b) { return std::abs(a.x - b.x) <= kNear && std::abs(a.y - b.y) <= kNear; }

bool unseenItself(const eng::Node& n) {
  return !n.isVisible() || n.opacity() == 0 || n.scaleX() == 0 || n.scaleY() == 0;
}

std::string imageOf(const eng::Node& n) {
  if (const auto* s = dynamic_cast<const eng::Sprite*>(&n)) return s->imageFile();
  return {};
}

// Every node of the running scene, depth first, with whether it or an ancestor is unseen.
// `visit(node, unseen)` returns false to skip a node's subtree. (A template: it runs for every
// node in most frames.)
template <class Visit>
void walk(eng::Director& director, Visit&& visit) {
  eng::Scene* scene = director.runningScene();
  if (!scene) return;
  std::vector<std::pair<eng::Node*, bool>> stack{{scene, unseenItself(*scene)}};
  while (!stack.empty()) {
    auto [node, unseen] = stack.back();
    stack.pop_back();
    if (!visit(*node, unseen)) continue;
    for (eng::Node* c : node->children()) stack.emplace_back(c, unseen || unseenItself(*c));
  }
}

bool unseenThrough(const eng::Node* n) {
  for (; n; n = n->parent())
    if (unseenItself(*n)) return true;
  return false;
}

// A node's box on the screen with every scale of 0 on its way up taken as 1: where it shows
// once unfolded, and where the game's own hit tests (in its parent's space) find it meanwhile.
eng::Rect unfoldedBox(const eng::Node& n) {
  eng::Affine t = eng::Affine::identity();
  for (const eng::Node* p = &n; p; p = p->parent()) {
    if (p->scaleX() != 0 && p->scaleY() != 0) {
      t = p->nodeToParentTransform() * t;
      continue;
    }
    const eng::Size size = p->contentSize();
    const eng::Vec2 pivot{p->anchorPoint().x * size.width, p->anchorPoint().y * size.height};
    eng::Affine own = eng::Affine::translation(p->position().x, p->position().y);
    if (p->ignoresAnchorForPosition()) own = own * eng::Affine::translation(pivot.x, pivot.y);
    own = own * eng::Affine::rotationClockwise(p->rotation()) *
          eng::Affine::scaling(p->scaleX() == 0 ? 1 : p->scaleX(), p->scaleY() == 0 ? 1 : p->scaleY()) *
          eng::Affine::translation(-pivot.x, -pivot.y);
    t = own * t;
  }
  const eng::Size size = n.contentSize();
  return t.applyRect(eng::Rect(0, 0, size.width, size.height));
}

// The member an array element belongs to ("activity_icons" of "activity_icons[2]"), or "".
std::string arrayOf(const std::string& name) {
  const size_t bracket = name.find('[');
  return bracket == std::string::npos ? std::string() : name.substr(0, bracket);
}

// Whether another element of the same array member as `n` shows under `at`: elements that
// take turns in one place (the selection screen's icons) are swapped by the game, and a touch
// there lands on the one that shows.
bool shownAlternateUnder(const eng::Node& n, eng::Vec2 at) {
  const std::string array = arrayOf(n.name());
  if (array.empty() || !n.parent()) return false;
  for (const eng::Node* c : n.parent()->children())
    if (c != &n && arrayOf(c->name()) == array && !unseenThrough(c) && unfoldedBox(*c).containsPoint(at)) return true;
  return false;
}

}  // namespace

const std::vector<MonkeyRules::Rule>& MonkeyRules::rules() {
  static const std::vector<Rule> table = {
      {"hidden-node-takes-touch", "a node that cannot be seen does not answer a touch",
       &MonkeyRules::hiddenNodeTakesTouch},
      {"activity-completes-once", "an activity completes at most once per scene", &MonkeyRules::activityCompletesOnce},
      {"idle-tool-pulses", "a dimmed or used tool does not pulse", &MonkeyRules::idleToolPulses},
      {"panel-button-at-rest", "the panel's buttons rest at their home or open points",
       &MonkeyRules::panelButtonAtRest},
      {"one-icon-shown", "the selection screen at rest shows one icon, the one a tap opens",
       &MonkeyRules::oneIconShown},
      {"hint-on-screen", "the hint hand points at the screen", &MonkeyRules::hintOnScreen},
      {"effect-stopped-at-start", "no effect is stopped in the frame it started", &MonkeyRules::effectStoppedAtStart},
      {"every-touch-answered", "every touch the game hears is answered within 0.3 s", &MonkeyRules::everyTouchAnswered},
      {"hinted-tool-shows", "the hint hand never points at a tool that cannot be seen", &MonkeyRules::hintedToolShows},
  };
  return table;
}

MonkeyRules::MonkeyRules(eng::Director& director) : director_(director) {}

std::string MonkeyRules::describe(const Break& b) {
  char at[64];
  std::snprintf(at, sizeof at, " broken at frame %llu (t %.3f): ", static_cast<unsigned long long>(b.frame),
                static_cast<double>(b.frame) * eng::Director::kFrameInterval);
  return "rule " + b.rule + at + b.detail;
}

void MonkeyRules::fail(const char* rule, std::string detail) {
  if (broken_) return;
  // The screen it broke on: the scene's layer is named after its class.
  std::string screen = "no scene";
  if (eng::Scene* scene = director_.runningScene())
    for (eng::Node* c : scene->children())
      if (!c->name().empty()) screen = c->name();
  broken_ = Break{rule, director_.frame(), "in " + screen + ": " + std::move(detail)};
}

void MonkeyRules::findParts() {
  eng::Scene* scene = director_.runningScene();
  if (scene == parts_.scene && !sceneChanged_) return;
  parts_ = Parts{};
  parts_.scene = scene;
  walk(director_, [&](eng::Node& n, bool) {
    if (auto* hint = dynamic_cast<game::Hand_Indication*>(&n)) {
      parts_.hints.push_back(hint);
      return false;
    }
    if (auto* p = dynamic_cast<game::setting_panel*>(&n)) parts_.panel = p;
    if (auto* a = dynamic_cast<game::ToolBarActivity*>(&n)) parts_.activity = a;
    if (auto* l = dynamic_cast<game::Level_Screen*>(&n)) parts_.selection = l;
    return true;
  });
}

bool MonkeyRules::isHint(const eng::Node& n) const {
  for (const eng::Node* h : parts_.hints)
    if (h == &n) return true;
  return false;
}

void MonkeyRules::touchQueued(eng::TouchPhase phase, eng::Vec2 at) { touches_.emplace_back(phase, at); }

void MonkeyRules::observe(const std::string& line) {
  for (const char* ev : kAnswers)
    if (line.find("\"ev\":\"" + std::string(ev) + "\"") != std::string::npos) answered_ = true;
  const bool effect = line.find("\"ev\":\"effect") != std::string::npos;
  const bool store = line.find("\"ev\":\"store_") != std::string::npos;
  const bool scene = line.find("\"ev\":\"scene\"") != std::string::npos;
  const bool grownups = line.find("\"ev\":\"grownups\"") != std::string::npos;
  if (!effect && !store && !scene && !grownups) return;
  eng::Json j = eng::Json::parse(line, nullptr, false);
  if (j.is_discarded()) return;
  const std::string ev = j.value("ev", "");
  if (ev == "effect") {
    sounds_.push_back({SoundEvent::Start, j.value("id", 0u), j.value("file", "")});
  } else if (ev == "effect_stop") {
    sounds_.push_back({SoundEvent::Stop, j.value("id", 0u), ""});
  } else if (ev == "effects_stop_all") {
    sounds_.push_back({SoundEvent::StopAll, 0, ""});
  } else if (ev == "scene") {
    sceneChanged_ = true;
    completionWrites_.clear();
  } else if (ev == "grownups") {
    resetting_ = j.value("call", "") == "reset";
  } else if (ev == "store_set") {
    // A grown-up's reset of the progress writes the first-run keys: no activity completed.
    const std::string key = j.value("key", "");
    if (!resetting_ && key.rfind(kCompletionKey, 0) == 0 && j.value("value", false) == true) ++completionWrites_[key];
  } else if (ev == "store_flush") {
    resetting_ = false;
  }
}

void MonkeyRules::beforeFrame() {
  hiddenBefore_.clear();
  sceneBefore_ = director_.runningScene();
  if (touches_.empty()) return;
  // Touches given while the dispatch is off or a fade runs are dropped unheard.
  const bool heard = director_.isDispatchEnabled() && !director_.isFading() && director_.runningScene();
  for (const auto& [phase, at] : touches_) {
    if (phase == eng::TouchPhase::Began && heard) unanswered_.push_back({director_.frame() + 1, at});
    const bool ends = phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled;
    if (ends && !unanswered_.empty() && unanswered_.back().ended == 0) unanswered_.back().ended = director_.frame() + 1;
  }
  findParts();
  walk(director_, [&](eng::Node& n, bool unseen) {
    if (isHint(n)) return false;
    if (!unseen || n.name().empty()) return true;
    eng::Rect box = unfoldedBox(n);
    bool under = false;
    for (const auto& [phase, at] : touches_) under = under || (box.containsPoint(at) && !shownAlternateUnder(n, at));
    const int actions = n.numberOfRunningActions();
    // Its picture is compared only where a touch lands on it with nothing running.
    hiddenBefore_.push_back({&n, n.name(), actions, n.position(), n.scaleX(), n.scaleY(),
                             under && actions == 0 ? imageOf(n) : std::string(), under});
    return true;
  });
}

void MonkeyRules::afterFrame() {
  findParts();
  if (!broken_)
    for (const Rule& r : rules()) {
      (this->*r.check)();
      if (broken_) break;
    }
  touches_.clear();
  sounds_.clear();
  hiddenBefore_.clear();
  sceneChanged_ = false;
  answered_ = false;
}

// ------------------------------------------------------------------------------- the rules

void MonkeyRules::hiddenNodeTakesTouch() {
  if (sceneChanged_ || director_.runningScene() != sceneBefore_) {
    suspects_.clear();
    return;
  }
  if (hiddenBefore_.empty() && suspects_.empty()) return;
  // The nodes looked for, as they are after the frame: still there, and whether unseen.
  std::vector<const eng::Node*> wanted;
  for (const Hidden& h : hiddenBefore_) wanted.push_back(h.node);
  for (const Suspect& s : suspects_) wanted.push_back(s.node);
  std::sort(wanted.begin(), wanted.end());
  // Whether each of `wanted` is found, and then whether it is unseen.
  std::vector<std::pair<bool, bool>> found(wanted.size());
  walk(director_, [&](eng::Node& n, bool unseen) {
    if (isHint(n)) return false;
    const auto it = std::lower_bound(wanted.begin(), wanted.end(), &n);
    if (it != wanted.end() && *it == &n) found[static_cast<size_t>(it - wanted.begin())] = {true, unseen};
    return true;
  });
  // The node `n` as it is after the frame, if it is still in the scene and unseen.
  auto unseenNow = [&](const eng::Node* n, const std::string& name) -> const eng::Node* {
    const auto it = std::lower_bound(wanted.begin(), wanted.end(), n);
    const auto& [there, unseen] = found[static_cast<size_t>(it - wanted.begin())];
    return there && unseen && n->name() == name ? n : nullptr;
  };
  // A node that answered while unseen and is still unseen a while later answered a touch
  // nobody could see it take; one that shows by then was being revealed (a stream that
  // starts to pour after the jug is tapped).
  for (size_t i = 0; i < suspects_.size();) {
    const Suspect& s = suspects_[i];
    if (!unseenNow(s.node, s.name)) {
      suspects_.erase(suspects_.begin() + static_cast<long>(i));
      continue;
    }
    if (director_.frame() - s.frame >= kRevealFrames)
      return fail("hidden-node-takes-touch",
                  s.what + " at frame " + std::to_string(s.frame) + ", and has not shown since");
    ++i;
  }
  for (const Hidden& h : hiddenBefore_) {
    const eng::Node* unseen = unseenNow(h.node, h.name);
    if (!unseen) continue;
    const eng::Node& n = *unseen;
    std::string answer;
    // A picture or scale that changes with nothing running was changed by the touch's handler.
    const bool still = h.actions == 0;
    if (h.underTouch && n.numberOfRunningActions() > h.actions)
      answer = "started an action";
    else if (h.underTouch && still && imageOf(n) != h.image)
      answer = "changed its picture to " + imageOf(n);
    else if (h.underTouch && still && (n.scaleX() != h.scaleX || n.scaleY() != h.scaleY))
      answer = "changed its scale";
    else if (!near(n.position(), h.position)) {
      // Moved under the finger (dragged), or moved by a touch on it with nothing running.
      for (const auto& [phase, at] : touches_)
        if (n.parent() && near(n.position(), n.parent()->convertToNodeSpace(at))) answer = "moved under the finger";
      if (answer.empty() && h.underTouch && still) answer = "moved";
    }
    if (answer.empty()) continue;
    std::string where;
    for (const auto& [phase, at] : touches_) where += " " + point(at);
    suspects_.push_back(
        {h.node, h.name, director_.frame(), h.name + " (hidden) " + answer + " on the touch at" + where});
  }
}

void MonkeyRules::activityCompletesOnce() {
  for (const auto& [key, n] : completionWrites_)
    if (n > 1) return fail("activity-completes-once", key + " written " + std::to_string(n) + " times in one scene");
  game::setting_panel* panel = parts_.panel;
  const eng::Node* button = panel ? panel->level_item : nullptr;
  if (button != levelButton_ || sceneChanged_) {
    levelButton_ = sceneChanged_ ? nullptr : button;
    levelActions_ = levelButton_ ? levelButton_->numberOfRunningActions() : 0;
    levelRises_.clear();
    levelPulses_ = 0;
    return;
  }
  if (!button) return;
  const int now = button->numberOfRunningActions();
  for (int i = levelActions_; i < now; ++i) levelRises_.push_back(director_.frame());
  // An action that ended (a press) takes back the latest rise.
  for (int i = now; i < levelActions_ && !levelRises_.empty(); ++i) levelRises_.pop_back();
  levelActions_ = now;
  while (!levelRises_.empty() && director_.frame() - levelRises_.front() >= kPressFrames) {
    levelRises_.erase(levelRises_.begin());
    if (++levelPulses_ > 1)
      return fail("activity-completes-once", "the level button started pulsing " + std::to_string(levelPulses_) +
                                                 " times in one scene (the activity completed again)");
  }
}

void MonkeyRules::idleToolPulses() {
  if (sceneChanged_) tools_.clear();
  game::ToolBarActivity* activity = parts_.activity;
  if (!activity) return;
  for (size_t i = 0; i < activity->tools.size(); ++i) {
    const eng::Node* tool = activity->tools[i];
    ToolMotion& m = tools_[tool];
    const uint8_t o = tool->opacity();
    const double s = tool->scaleX();
    if (o != game::ToolBarActivity::kToolDimmed && o != game::ToolBarActivity::kToolUsed) {
      m = ToolMotion{s, 0, 0, 0};
      continue;
    }
    const int direction = s > m.scale + 1e-9 ? 1 : s < m.scale - 1e-9 ? -1 : 0;
    m.scale = s;
    if (direction == 0) {
      if (++m.still >= kRestFrames) m.turns = 0, m.direction = 0;
      continue;
    }
    m.still = 0;
    if (m.direction != 0 && direction != m.direction) ++m.turns;
    m.direction = direction;
    if (m.turns >= kPulseTurns)
      return fail("idle-tool-pulses", "tools[" + std::to_string(i) + "] pulses at opacity " + std::to_string(o) +
                                          (o == game::ToolBarActivity::kToolDimmed ? " (dimmed)" : " (used)"));
  }
}

void MonkeyRules::panelButtonAtRest() {
  game::setting_panel* panel = parts_.panel;
  if (!panel) return;
  const struct {
    const eng::Menu* menu;
    eng::Vec2 open;
  } row[] = {{panel->level_menu, panel->level_point},
             {panel->sound_menu, panel->sound_point},
             {panel->share_menu, panel->share_point},
             {panel->grownups_menu, panel->grownups_point}};
  for (const auto& b : row) {
    if (!b.menu || b.menu->numberOfRunningActions() > 0) continue;
    const eng::Vec2 at = b.menu->position();
    if (near(at, panel->stack_point) || near(at, b.open)) continue;
    return fail("panel-button-at-rest", b.menu->name() + " rests at " + point(at) + ", not at its home " +
                                            point(panel->stack_point) + " or its open point " + point(b.open));
  }
}

void MonkeyRules::oneIconShown() {
  game::Level_Screen* screen = parts_.selection;
  if (!screen) return;
  std::vector<int> shown;
  for (int n = 1; n <= game::kActivityCount; ++n) {
    const eng::Sprite* icon = screen->icon(n);
    if (!icon) continue;
    if (icon->numberOfRunningActions() > 0) return;  // a page is turning
    if (icon->isVisible() && icon->opacity() > 0 && std::abs(icon->scaleX()) > 1e-3 && std::abs(icon->scaleY()) > 1e-3)
      shown.push_back(n);
  }
  if (shown.size() == 1 && shown[0] == game::isWhichLevel) return;
  std::string list;
  for (int n : shown) list += " " + std::to_string(n);
  fail("one-icon-shown", "icons shown:" + (list.empty() ? std::string(" none") : list) + "; a tap opens activity " +
                             std::to_string(game::isWhichLevel));
}

void MonkeyRules::hintOnScreen() {
  for (game::Hand_Indication* hint : parts_.hints) {
    const eng::Sprite* hand = hint->hand;
    if (!hand || unseenThrough(hand) || hand->scaleX() == 0 || hand->scaleY() == 0) continue;
    const eng::Vec2 at = hint->convertToWorldSpace(hand->position());
    if (at.x < -kNear || at.x > kScreenW + kNear || at.y < -kNear || at.y > kScreenH + kNear)
      return fail("hint-on-screen", "the hand shows at " + point(at) + ", off the screen");
  }
}

void MonkeyRules::effectStoppedAtStart() {
  std::map<unsigned, std::string> started;
  for (const SoundEvent& e : sounds_) {
    if (e.kind == SoundEvent::Start) {
      started[e.id] = e.file;
    } else if (e.kind == SoundEvent::Stop && started.count(e.id)) {
      return fail("effect-stopped-at-start",
                  "effect " + std::to_string(e.id) + " (" + started[e.id] + ") stopped in the frame it started");
    } else if (e.kind == SoundEvent::StopAll && !started.empty()) {
      return fail("effect-stopped-at-start", "all effects stopped in the frame effect " +
                                                 std::to_string(started.begin()->first) + " (" +
                                                 started.begin()->second + ") started");
    }
  }
}

void MonkeyRules::everyTouchAnswered() {
  // An answer in this frame answers every touch heard so far (each is heard before the frame's
  // own lines are written).
  if (answered_) unanswered_.clear();
  const uint64_t now = director_.frame();
  for (const Unanswered& u : unanswered_) {
    // Held past its 0.3 s, a touch has until 0.3 s after its end.
    if (u.ended == 0) continue;
    const uint64_t deadline = std::max(u.began, u.ended > u.began + kAnswerFrames ? u.ended : u.began) + kAnswerFrames;
    if (now < deadline) continue;
    return fail("every-touch-answered", "the touch at " + point(u.at) + " given at frame " + std::to_string(u.began) +
                                            " got no answer (no feedback, sound or scene change) in 0.3 s");
  }
}

void MonkeyRules::hintedToolShows() {
  game::ToolBarActivity* activity = parts_.activity;
  if (!activity) return;
  for (game::Hand_Indication* hint : parts_.hints) {
    const eng::Sprite* hand = hint->hand;
    if (!hand || unseenThrough(hand) || hand->scaleX() == 0 || hand->scaleY() == 0) continue;
    const eng::Vec2 at = hint->convertToWorldSpace(hand->position());
    for (size_t i = 0; i < activity->tools.size(); ++i) {
      const eng::Sprite* tool = activity->tools[i];
      if (tool->opacity() != game::ToolBarActivity::kToolActive || !unseenThrough(tool)) continue;
      if (unfoldedBox(*tool).containsPoint(at))
        return fail("hinted-tool-shows",
                    "the hand points at tools[" + std::to_string(i) + "] at " + point(at) + ", which cannot be seen");
    }
  }
}

}  // namespace host
