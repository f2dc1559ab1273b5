// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <utility>

#include "engine/base/rect.h"
#include "engine/base/trace.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "game/activities/common/activity_scene.h"
#include "game/app/globals.h"
#include "host/scripts/monkey_keys.h"

namespace host {

namespace {

using T = Command::Type;

constexpr double kScreenW = 768, kScreenH = 1024;
constexpr double kOffScreen = 24;  // touches may land this far outside the screen (a mouse can)
constexpr size_t kKeptErrors = 5;
constexpr double kPulseIsCompletion = 0.5;  // seconds the level button pulses before it counts

// What a touch-and-move event is, and how often each comes. The weights add up to 100: about
// half the events are the broad mix (anything a hand can do), half a toddler's way of playing
// (taps in quick bursts, double taps, taps while something is still moving, letting go early).
enum class Kind {
  Tap,
  Drag,
  LongPress,
  Rub,
  Stray,
  Idle,
  BackKey,
  Background,
  Burst,
  DoubleTap,
  MidMotion,
  LetGoEarly,
};
struct KindWeight {
  Kind kind;
  int weight;
};
constexpr KindWeight kKinds[] = {
    {Kind::Tap, 18},   {Kind::Drag, 14},      {Kind::LongPress, 4},  {Kind::Rub, 7},
    {Kind::Stray, 3},  {Kind::Idle, 3},       {Kind::BackKey, 1},    {Kind::Background, 1},
    {Kind::Burst, 14}, {Kind::DoubleTap, 12}, {Kind::MidMotion, 12}, {Kind::LetGoEarly, 11},
};
constexpr int kBurstMin = 3, kBurstMax = 8;  // taps in a burst
constexpr int kBurstGapMax = 3;              // frames between them (a tap itself is two)
constexpr int kDoubleGapMin = 2, kDoubleGapMax = 12;
constexpr int kMidMotionTaps = 3;                           // at most, after the first
constexpr int kMidMotionGapMin = 3, kMidMotionGapMax = 60;  // frames: inside most animations
constexpr double kFreshSceneTaps = 0.5;                     // chance of tapping on while a scene comes in

// Inside an activity the monkey plays this many events (uniformly) before pressing back.
constexpr int kStayMin = 40, kStayMax = 400;

// Following the hint hand. In this share of the visits to an activity it follows the hand in
// most events and stays until a while after the activity is done (or, stuck on a step, gives
// up after kFollowMostEvents); in the others only now and then.
constexpr double kFollowingVisits = 0.6;
constexpr double kFollowShare = 0.85, kFollowShareOtherwise = 0.1;
constexpr int kStayDoneMin = 3, kStayDoneMax = 30;  // events after the activity is done
constexpr long kFollowMostEvents = 400;
// Where the hand showed lately (a step's animation runs before the next hint) she mostly waits
// for it; after this long without it she plays on as a toddler.
constexpr uint64_t kHintPatience = 6 * 60;
constexpr double kWaitForHint = 0.8;
// A hand that has shown nothing for this long after a slide: she does the slide again (a step
// whose hint went with a try that missed shows it no more).
constexpr uint64_t kRetryAfter = 3 * 60;
constexpr double kRetry = 0.5;
// A blink on a tool no slide was seen from: a tap, or that tool taken where the last slide went.
constexpr double kBlinkIsTap = 0.5;
// A hand a little off anything named points at the nearest named thing within this reach.
constexpr double kAimReach = 100;
constexpr int kWaitMin = 10, kWaitMax = 40;  // frames
// A hint followed: a tap, or a drag over about the time the hand's slide takes, often rubbing
// back and forth where it ends before letting go there (the washing and wiping steps go on
// until enough of the rubbing is done).
constexpr int kFollowDragMin = 20, kFollowDragMax = 70;  // frames
constexpr double kRubAtEnd = 0.6;
constexpr int kRubStrokesMin = 6, kRubStrokesMax = 18;
constexpr double kRubReachMin = 50, kRubReachMax = 150;
constexpr int kRubFramesMin = 90, kRubFramesMax = 320;

// Every activity scene, listed in the totals whether it completed or not.
constexpr const char* kActivityScenes[] = {game::kFoodViewValues.className, game::kCheckupViewValues.className,
                                           game::kBathViewValues.className, game::kSleepingBabyValues.className};

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

Command command(T type, long frames = 0, std::vector<eng::Vec2> points = {}) {
  Command c;
  c.type = type;
  c.frames = frames;
  c.points = std::move(points);
  return c;
}
Command wait(long frames) { return command(T::Frames, frames); }
Command touch(T type, eng::Vec2 p) { return command(type, 0, {p}); }

std::string iconName(int n) { return "activity_icons[" + std::to_string(n) + "]"; }

long timesIn(const std::map<std::string, long>& counts, const std::string& scene) {
  const auto it = counts.find(scene);
  return it == counts.end() ? 0 : it->second;
}

bool isActivity(const std::string& scene) {
  return !scene.empty() && scene != "main_screen" && scene != "Level_Screen";
}

}  // namespace

Monkey::Monkey(eng::Director& director, long events, uint64_t seed, std::ostream* script)
    : director_(director), budget_(events), random_(seed), script_(script) {
  for (const char* scene : kActivityScenes) totals_.completions[scene] = 0;
}

std::string Monkey::formatCommand(const Command& c) {
  auto point = [](eng::Vec2 p) { return number(p.x) + " " + number(p.y); };
  switch (c.type) {
    case T::Frames: return "frames " + std::to_string(c.frames);
    case T::Down: return "down " + point(c.points[0]);
    case T::Move: return "move " + point(c.points[0]);
    case T::Up: return "up " + point(c.points[0]);
    case T::Tap: return "tap " + point(c.points[0]);
    case T::Drag: {
      // Seconds written so that rounding them back to frames gives exactly c.frames.
      char secs[32];
      std::snprintf(secs, sizeof secs, "%.4f", static_cast<double>(c.frames) / 60.0);
      std::string s = std::string("drag ") + secs;
      for (eng::Vec2 p : c.points) s += " " + point(p);
      return s;
    }
    case T::KeyBack: return "key back";
    case T::Access: return accessKeyWord(c.key);
    case T::Background: return "background";
    case T::Foreground: return "foreground";
    case T::Quit: return "quit";
    default: return "# (not used by the monkey)";
  }
}

void Monkey::emit(Command c) {
  for (eng::Vec2& p : c.points) p = {std::round(p.x), std::round(p.y)};
  pending_.push_back(std::move(c));
}

std::optional<Command> Monkey::next() {
  checkCompletion();
  while (pendingAt_ >= pending_.size()) {
    pending_.clear();
    pendingAt_ = 0;
    if (totals_.events >= budget_) return std::nullopt;
    plan();
  }
  Command c = pending_[pendingAt_++];
  if (script_) *script_ << formatCommand(c) << "\n";
  return c;
}

void Monkey::observe(const std::string& line) {
  // Only three kinds of line matter; the rest are skipped without being parsed.
  bool scene = line.find("\"ev\":\"scene\"") != std::string::npos;
  bool error = line.find("\"ev\":\"error\"") != std::string::npos;
  if (!scene && !error) return;
  eng::Json j = eng::Json::parse(line, nullptr, false);
  if (j.is_discarded()) return;
  if (error) {
    ++totals_.errors;
    if (totals_.errorTexts.size() < kKeptErrors) totals_.errorTexts.push_back(j.value("text", ""));
    return;
  }
  const bool cameFromSelection = screen_ == Screen::Selection;
  const bool wasInActivity = screen_ == Screen::Activity;
  scene_ = j.value("name", "");
  ++totals_.entered[scene_];
  screen_ = scene_ == "main_screen"    ? Screen::Title
            : scene_ == "Level_Screen" ? Screen::Selection
            : isActivity(scene_)       ? Screen::Activity
                                       : Screen::Other;
  eventsOnScreen_ = 0;
  stayFor_ = uniform(kStayMin, kStayMax);
  stayDone_ = uniform(kStayDoneMin, kStayDoneMax);
  pulseSince_ = -1;
  completedHere_ = false;
  freshScene_ = true;
  // A visit follows the hand or not from the selection screen on, through the side scenes it
  // opens (the feeding's juice and back).
  if (screen_ != Screen::Activity)
    following_ = false;
  else if (!wasInActivity)
    following_ = chance(kFollowingVisits);
  // The selection screen opens the activity of the icon it shows (the last one seen).
  if (screen_ == Screen::Activity && cameFromSelection && shownIcon_) iconScene_[shownIcon_] = scene_;
  shownIcon_ = 0;
}

void Monkey::frameTook(double seconds, double wallSeconds) {
  ++totals_.frames;
  totals_.slowestWall = std::max(totals_.slowestWall, wallSeconds);
  if (seconds > totals_.slowestFrame) {
    totals_.slowestFrame = seconds;
    totals_.slowestAt = director_.time();
    totals_.slowestIn = scene_;
  }
  if (seconds > 0.050) ++totals_.framesOver50ms;
  hints_.look(director_);
  dispatchOffFrames_ = director_.isDispatchEnabled() ? 0 : dispatchOffFrames_ + 1;
  // Counted once per stretch; the game is left as it is, so the replay shows the same.
  if (dispatchOffFrames_ == std::lround(kStuckSeconds * 60)) {
    ++totals_.stuck;
    if (totals_.stuckAt.size() < kKeptErrors) {
      char at[32];
      std::snprintf(at, sizeof at, "%.3f", director_.time());
      totals_.stuckAt.push_back(std::string("t ") + at + " in " + scene_);
    }
  }
}

// An activity is done when its overlay panel pulses the level button (a press of that button
// also runs an action on it, but the scene changes within 0.2 s of it).
void Monkey::checkCompletion() {
  if (screen_ != Screen::Activity || completedHere_) return;
  eng::Scene* running = director_.runningScene();
  if (!running) return;
  const eng::Node* button = nullptr;
  std::vector<const eng::Node*> stack{running};
  while (!stack.empty() && !button) {
    const eng::Node* n = stack.back();
    stack.pop_back();
    if (n->name() == "level_item") button = n;
    for (eng::Node* c : const_cast<eng::Node*>(n)->children()) stack.push_back(c);
  }
  if (!button || button->numberOfRunningActions() == 0) {
    pulseSince_ = -1;
    return;
  }
  if (pulseSince_ < 0) pulseSince_ = director_.time();
  if (director_.time() - pulseSince_ >= kPulseIsCompletion) {
    ++totals_.completions[scene_];
    completedHere_ = true;
    completedAfter_ = eventsOnScreen_;
  }
}

// Visible named nodes of the running scene with a box on screen, in world (design) space.
std::vector<Monkey::Target> Monkey::targets() const {
  std::vector<Target> out;
  eng::Scene* running = director_.runningScene();
  if (!running) return out;
  const eng::Rect screen(0, 0, kScreenW, kScreenH);
  std::vector<eng::Node*> stack{running};
  while (!stack.empty()) {
    eng::Node* n = stack.back();
    stack.pop_back();
    if (!n->isVisible()) continue;  // nor anything under it
    for (eng::Node* c : n->children()) stack.push_back(c);
    if (n->name().empty()) continue;
    eng::Size size = n->contentSize();
    eng::Rect box = n->nodeToWorldTransform().applyRect(eng::Rect(0, 0, size.width, size.height));
    if (box.empty() || !box.intersectsRect(screen)) continue;
    if (box.size.width * box.size.height > 0.6 * kScreenW * kScreenH) continue;  // backgrounds, layers
    out.push_back({{box.midX(), box.midY()}, box.size.width / 2, box.size.height / 2, n->name()});
  }
  // The walk's order depends only on the scene graph, so the choice below is reproducible.
  return out;
}

const Monkey::Target* Monkey::findTarget(const std::vector<Target>& all, const std::string& name) const {
  for (const Target& t : all)
    if (t.name == name) return &t;
  return nullptr;
}

eng::Vec2 Monkey::anyPoint() {
  return {real(-kOffScreen, kScreenW + kOffScreen), real(-kOffScreen, kScreenH + kOffScreen)};
}

eng::Vec2 Monkey::pointOn(const Target& t) {
  if (chance(0.5)) return t.centre;
  return {t.centre.x + real(-t.halfW, t.halfW), t.centre.y + real(-t.halfH, t.halfH)};
}

eng::Vec2 Monkey::startPoint(const std::vector<Target>& all) {
  if (all.empty() || chance(0.3)) return anyPoint();
  return pointOn(all[static_cast<size_t>(uniform(0, static_cast<int>(all.size()) - 1))]);
}

eng::Vec2 Monkey::clampToScreen(eng::Vec2 p) const {
  return {std::clamp(p.x, -kOffScreen, kScreenW + kOffScreen), std::clamp(p.y, -kOffScreen, kScreenH + kOffScreen)};
}

void Monkey::plan() {
  ++totals_.events;
  ++eventsOnScreen_;
  const bool fresh = std::exchange(freshScene_, false);
  if (fresh && chance(kFreshSceneTaps)) {
    // The screen is still coming in (a fade, buttons sliding into place): tap on regardless.
    auto all = targets();
    planMidMotion(all, startPoint(all));
    return;
  }
  switch (screen_) {
    case Screen::Title: planTitle(); break;
    case Screen::Selection: planSelection(); break;
    case Screen::Activity: planActivity(); break;
    case Screen::Other: planRandomEvent(); break;
  }
  // A short pause between events now and then, as a child's hands have.
  if (chance(0.3)) emit(wait(uniform(1, 20)));
}

void Monkey::planTitle() {
  // A few random touches, then the play button.
  if (eventsOnScreen_ > 3 && chance(0.5)) {
    auto all = targets();
    if (const Target* play = findTarget(all, "play_button")) {
      emit(touch(T::Tap, pointOn(*play)));
      return;
    }
  }
  planRandomEvent();
}

void Monkey::planSelection() {
  auto all = targets();
  // The icon shown is the largest one (while the page turns, one shrinks and one grows).
  int shown = 0;
  double largest = 0;
  for (int n = 1; n <= game::kActivityCount; ++n)
    if (const Target* t = findTarget(all, iconName(n)); t && t->halfW > largest) largest = t->halfW, shown = n;
  if (shown) shownIcon_ = shown;
  if (eventsOnScreen_ <= 2 || chance(0.15)) return planRandomEvent();
  // The activity wanted is the one finished least so far, of those the one entered least
  // (icons not yet opened first): the longest activity gets the visits it needs to be finished
  // as often as the others.
  std::pair<long, long> fewest{-1, -1};
  for (int n = 1; n <= game::kActivityCount; ++n) {
    auto it = iconScene_.find(n);
    const std::pair<long, long> times =
        it == iconScene_.end() ? std::pair<long, long>{0, 0}
                               : std::pair<long, long>{timesIn(totals_.completions, it->second),
                                                       timesIn(totals_.entered, it->second)};
    if (fewest.first < 0 || times < fewest) fewest = times, wantedActivity_ = n;
  }
  const Target* icon = shown ? findTarget(all, iconName(shown)) : nullptr;
  if (icon && (shown == wantedActivity_ || chance(0.2))) {
    emit(touch(T::Tap, pointOn(*icon)));
    return;
  }
  const Target* arrow = findTarget(all, shown < wantedActivity_ ? "next_arrow" : "prev_arrow");
  if (arrow) {
    emit(touch(T::Tap, pointOn(*arrow)));
    // Now and then the other arrow or the icon at once after, while the page still turns.
    if (chance(0.2)) {
      emit(wait(uniform(1, 30)));
      const Target* then = findTarget(all, chance(0.5) ? "next_arrow" : "prev_arrow");
      if (!then || chance(0.3)) then = icon;
      if (then) emit(touch(T::Tap, pointOn(*then)));
    }
    return;
  }
  planRandomEvent();
}

void Monkey::planActivity() {
  const bool leave = !following_      ? eventsOnScreen_ > stayFor_
                     : completedHere_ ? eventsOnScreen_ - completedAfter_ > stayDone_
                                      : eventsOnScreen_ > kFollowMostEvents;
  if (leave) {
    emit(command(T::KeyBack));
    emit(wait(uniform(1, 30)));
    // Often still tapping while the screen fades out.
    if (chance(0.5)) {
      auto all = targets();
      planMidMotion(all, startPoint(all));
    }
    return;
  }
  if (planHintFollowed()) return;
  if (following_ && hints_.framesUnseen() < kHintPatience && chance(kWaitForHint)) {
    emit(wait(uniform(kWaitMin, kWaitMax)));
    return;
  }
  planRandomEvent();
}

// The gesture the hint hand shows, now and then (most of the time in a visit that follows it).
bool Monkey::planHintFollowed() {
  std::optional<HintWatch::Gesture> shown = hints_.gesture();
  if (!shown && following_ && hints_.framesUnseen() >= kRetryAfter && hints_.lastSlide() && chance(kRetry))
    shown = hints_.lastSlide();
  if (!shown || !chance(following_ ? kFollowShare : kFollowShareOtherwise)) return false;
  hints_.forget();
  const eng::Vec2 from = aim(shown->from);
  if (shown->isTap()) {
    if (!hints_.lastSlide() || chance(kBlinkIsTap)) {
      emit(touch(T::Tap, from));
      return true;
    }
    shown->to = hints_.lastSlide()->to;
  }
  std::vector<eng::Vec2> path{from, shown->to};
  long frames = uniform(kFollowDragMin, kFollowDragMax);
  if (chance(kRubAtEnd)) {
    const double reach = real(kRubReachMin, kRubReachMax);
    for (int i = uniform(kRubStrokesMin, kRubStrokesMax); i > 0; --i)
      path.push_back(clampToScreen(shown->to + eng::Vec2{real(-reach, reach), real(-reach, reach)}));
    path.push_back(shown->to);
    frames += uniform(kRubFramesMin, kRubFramesMax);
  }
  emit(command(T::Drag, frames, path));
  return true;
}

// The hand's point, or the nearest named thing when it is on none but near one.
eng::Vec2 Monkey::aim(eng::Vec2 at) const {
  const Target* nearest = nullptr;
  double best = kAimReach;
  const std::vector<Target> all = targets();  // `nearest` points into it
  for (const Target& t : all) {
    const double dx = std::max(0.0, std::abs(at.x - t.centre.x) - t.halfW);
    const double dy = std::max(0.0, std::abs(at.y - t.centre.y) - t.halfH);
    if (dx == 0 && dy == 0) return at;
    if (std::hypot(dx, dy) < best) best = std::hypot(dx, dy), nearest = &t;
  }
  return nearest ? nearest->centre : at;
}

void Monkey::planRandomEvent() {
  if (keys_ && chance(kKeyEventShare)) {
    for (Command& c : monkeyKeyBurst(random_)) emit(std::move(c));
    return;
  }
  int pick = uniform(1, 100);
  Kind kind = Kind::Tap;
  for (const KindWeight& k : kKinds) {
    if (pick <= k.weight) {
      kind = k.kind;
      break;
    }
    pick -= k.weight;
  }
  auto all = targets();
  eng::Vec2 from = startPoint(all);
  switch (kind) {
    case Kind::Tap: emit(touch(T::Tap, from)); break;
    case Kind::Drag: {
      // Mostly onto another named node (a tool onto a character), else anywhere; 1 to 4 legs.
      std::vector<eng::Vec2> path{from};
      int legs = uniform(1, 4);
      for (int i = 0; i < legs; ++i) path.push_back(clampToScreen(startPoint(all)));
      emit(command(T::Drag, uniform(1, chance(0.8) ? 30 : 150), path));
      break;
    }
    case Kind::LongPress:
      emit(touch(T::Down, from));
      emit(wait(uniform(30, 150)));
      emit(touch(T::Up, from));
      emit(wait(1));
      break;
    case Kind::Rub: {
      // Back and forth over a small patch, as when washing or wiping.
      std::vector<eng::Vec2> path{from};
      double reach = real(20, 140);
      int strokes = uniform(4, 14);
      for (int i = 0; i < strokes; ++i)
        path.push_back(clampToScreen(from + eng::Vec2{real(-reach, reach), real(-reach / 2, reach / 2)}));
      emit(command(T::Drag, uniform(20, 120), path));
      break;
    }
    case Kind::Stray: {
      // Touch phases out of their usual order: a move or an up with no touch down, a second
      // down while one is held, a down that never ends before the next event.
      static constexpr T kPhases[] = {T::Down, T::Move, T::Up};
      int n = uniform(1, 3);
      for (int i = 0; i < n; ++i) {
        emit(touch(kPhases[uniform(0, 2)], i == 0 ? from : anyPoint()));
        if (chance(0.6)) emit(wait(uniform(1, 4)));
      }
      break;
    }
    case Kind::Idle: emit(wait(uniform(10, 90))); break;
    case Kind::BackKey:
      emit(command(T::KeyBack));
      emit(wait(1));
      break;
    case Kind::Background:
      // Sometimes with a finger still down, as when a call comes in mid-drag.
      if (chance(0.3)) emit(touch(T::Down, from));
      emit(wait(1));
      emit(command(T::Background));
      emit(wait(uniform(1, 10)));  // stands still: the loop is stopped
      emit(command(T::Foreground));
      emit(wait(1));
      break;
    case Kind::Burst: {
      // Hammering one thing, or whatever is near, as fast as a hand goes.
      const bool same = chance(0.6);
      eng::Vec2 at = from;
      for (int i = uniform(kBurstMin, kBurstMax); i > 0; --i) {
        emit(touch(T::Tap, at));
        if (int gap = uniform(0, kBurstGapMax)) emit(wait(gap));
        at = same ? clampToScreen(from + eng::Vec2{real(-8, 8), real(-8, 8)}) : startPoint(all);
      }
      break;
    }
    case Kind::DoubleTap:
      emit(touch(T::Tap, from));
      emit(wait(uniform(kDoubleGapMin, kDoubleGapMax)));
      emit(touch(T::Tap, clampToScreen(from + eng::Vec2{real(-4, 4), real(-4, 4)})));
      break;
    case Kind::MidMotion: planMidMotion(all, from); break;
    case Kind::LetGoEarly: {
      // Picked up and set down again part of the way to where it was going.
      eng::Vec2 to = startPoint(all);
      eng::Vec2 stop = from + (to - from) * real(0.15, 0.85);
      if (chance(0.3)) {
        emit(touch(T::Down, from));
        emit(wait(uniform(1, 6)));
        emit(touch(T::Up, chance(0.5) ? from : clampToScreen(stop)));
        emit(wait(1));
      } else {
        emit(command(T::Drag, uniform(3, 30), {from, clampToScreen(stop)}));
      }
      break;
    }
  }
}

// A tap, then more taps while what it started is still moving (a panel opening, a page
// turning, a tool flying home, a scene fading in or out).
void Monkey::planMidMotion(const std::vector<Target>& all, eng::Vec2 from) {
  emit(touch(T::Tap, from));
  for (int i = uniform(1, kMidMotionTaps); i > 0; --i) {
    emit(wait(uniform(kMidMotionGapMin, kMidMotionGapMax)));
    emit(touch(T::Tap, chance(0.3) ? from : startPoint(all)));
  }
}

std::string Monkey::fewerCompletionsThan(long times) const {
  std::string out;
  for (const auto& [name, n] : totals_.completions)
    if (n < times) out += (out.empty() ? "" : " ") + name + "=" + std::to_string(n);
  return out;
}

std::string Monkey::summary() const {
  std::ostringstream out;
  out << "monkey: " << totals_.events << " events, " << totals_.frames << " frames ("
      << std::lround(static_cast<double>(totals_.frames) / 60.0) << " s of play)\n";
  out << "screens entered:";
  for (const auto& [name, n] : totals_.entered) out << " " << name << "=" << n;
  out << "\ncompletions:";
  for (const auto& [name, n] : totals_.completions) out << " " << name << "=" << n;
  char slow[64];
  std::snprintf(slow, sizeof slow, "%.1f ms", totals_.slowestFrame * 1000);
  char at[32];
  std::snprintf(at, sizeof at, "%.3f", totals_.slowestAt);
  out << "\nslowest frame: " << slow << " of engine work (t " << at << " in " << totals_.slowestIn << "), "
      << totals_.framesOver50ms << " frames over 50 ms\n";
  std::snprintf(slow, sizeof slow, "%.1f ms", totals_.slowestWall * 1000);
  out << "slowest by the wall clock: " << slow << "\n";
  out << "stopped answering: " << totals_.stuck << "\n";
  for (const std::string& at : totals_.stuckAt) out << "  stuck: " << at << "\n";
  out << "errors: " << totals_.errors << "\n";
  for (const std::string& e : totals_.errorTexts) out << "  error: " << e << "\n";
  return out.str();
}

}  // namespace host
