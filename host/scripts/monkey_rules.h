// SPDX-License-Identifier: GPL-3.0-or-later
// MonkeyRules: what must hold of the game after every frame, whatever the touches. The monkey
// checks them while it plays, and the runner checks them while it replays a script with
// `--rules`, so the script a broken rule leaves behind breaks it again at the same frame.
//
// Each rule has a name (kept stable: reports and notes refer to it) and reads only what a
// player or the platform could notice: the scene graph after the frame, the touches given to
// the frame, and the trace lines the frame wrote.
//
//   hidden-node-takes-touch    a named node that cannot be seen (invisible, at opacity 0 or at
//                              a scale of 0, itself or through an ancestor; where it would show
//                              unfolded counts as under the finger) does not answer a touch: under a
//                              touch it starts no action and changes neither its picture nor
//                              its scale, and no touch drags it under the finger, unless it
//                              shows within a second (a reveal: the touch made it appear). The
//                              hint layer is left out: its hand points, it is not touched.
//   activity-completes-once    a scene finishes its activity at most once: one completion
//                              write to the store, and one pulse of the panel's level button
//                              that outlives a press of it (0.3 s).
//   idle-tool-pulses           a tool bar's tool that is dimmed or used (opacity 150 or 254)
//                              does not pulse: its scale does not turn from growing to
//                              shrinking (or back) three times in a row without a rest.
//   panel-button-at-rest       the overlay panel's level, sound and share buttons, once none of
//                              them moves, lie at the stack point or at their own open points.
//   one-icon-shown             the selection screen, once its icons rest, shows exactly one
//                              icon, and it is the one a tap opens (`isWhichLevel`).
//   hint-on-screen             the hint hand, while it shows, points at a point on the screen.
//   effect-stopped-at-start    no sound effect is stopped (by id, or by stopping all) in the
//                              frame it started: it would never be heard.
//   every-touch-answered       a touch the game hears (the dispatch on and no fade running as
//                              it is given) is answered within 0.3 s: a `feedback`, a sound,
//                              a scene change, or a call to the host, a plug-in or the gate.
//                              A touch still held then may be answered within 0.3 s of its end
//                              (a button acts as the finger lifts).
//   hinted-tool-shows          the hint hand, while it shows, never points at a tool that
//                              cannot be seen: no active tool (opacity 255) under it is
//                              invisible, at opacity 0 or at a scale of 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"

namespace eng {
class Director;
class Node;
}  // namespace eng

namespace game {
class Hand_Indication;
class Level_Screen;
class ToolBarActivity;
class setting_panel;
}  // namespace game

namespace host {

class MonkeyRules {
 public:
  struct Rule {
    const char* name;
    const char* text;  // what it asks, in a line
    void (MonkeyRules::*check)();
  };
  // Every rule, in the order they are checked after a frame.
  static const std::vector<Rule>& rules();

  struct Break {
    std::string rule;
    uint64_t frame = 0;
    std::string detail;
  };

  explicit MonkeyRules(eng::Director& director);

  // A touch handed to the director for the next frame.
  void touchQueued(eng::TouchPhase phase, eng::Vec2 at);
  // Every trace line, as JSON text, in the order the game writes them.
  void observe(const std::string& traceLine);
  // Around each director step.
  void beforeFrame();
  void afterFrame();

  // The first rule broken, if any; once one breaks no more are checked.
  const std::optional<Break>& broken() const { return broken_; }
  // "rule NAME broken at frame F (t S): DETAIL"
  static std::string describe(const Break& b);

 private:
  // The checks of the table.
  void hiddenNodeTakesTouch();
  void activityCompletesOnce();
  void idleToolPulses();
  void panelButtonAtRest();
  void oneIconShown();
  void hintOnScreen();
  void effectStoppedAtStart();
  void everyTouchAnswered();
  void hintedToolShows();

  void fail(const char* rule, std::string detail);

  // The parts of the running scene the rules look at, found once per scene (each lives as
  // long as its scene).
  struct Parts {
    const eng::Node* scene = nullptr;
    game::setting_panel* panel = nullptr;
    game::ToolBarActivity* activity = nullptr;
    game::Level_Screen* selection = nullptr;
    std::vector<game::Hand_Indication*> hints;
  };
  void findParts();
  bool isHint(const eng::Node& n) const;
  Parts parts_;

  // What a hidden named node looked like before the frame.
  struct Hidden {
    const eng::Node* node;
    std::string name;
    int actions;
    eng::Vec2 position;
    double scaleX, scaleY;
    std::string image;  // where a touch lands on it with nothing running (only then compared)
    bool underTouch;
  };
  std::vector<Hidden> hiddenBefore_;
  // Unseen nodes that answered a touch, waiting to see whether they show within a second.
  struct Suspect {
    const eng::Node* node;
    std::string name;
    uint64_t frame;
    std::string what;
  };
  std::vector<Suspect> suspects_;
  std::vector<std::pair<eng::TouchPhase, eng::Vec2>> touches_;  // given to this frame
  const eng::Node* sceneBefore_ = nullptr;

  // What the frame wrote to the trace.
  struct SoundEvent {
    enum Kind { Start, Stop, StopAll } kind;
    unsigned id;
    std::string file;
  };
  std::vector<SoundEvent> sounds_;
  bool sceneChanged_ = false;
  bool answered_ = false;  // the frame wrote an answer to a touch

  // Touches heard and not answered yet: the frame each began and (once known) ended in.
  struct Unanswered {
    uint64_t began;
    eng::Vec2 at;
    uint64_t ended = 0;
  };
  std::vector<Unanswered> unanswered_;

  // Per scene: completion writes, and the level button's pulses.
  std::map<std::string, int> completionWrites_;
  bool resetting_ = false;  // between a grown-up's reset of the progress and its flush
  const eng::Node* levelButton_ = nullptr;
  int levelActions_ = 0;
  std::vector<uint64_t> levelRises_;  // frames the level button started something not yet counted
  int levelPulses_ = 0;

  // Per tool: the last scale, the direction it last changed in, turns and frames at rest.
  struct ToolMotion {
    double scale = 0;
    int direction = 0;
    int turns = 0;
    int still = 0;
  };
  std::map<const eng::Node*, ToolMotion> tools_;

  eng::Director& director_;
  std::optional<Break> broken_;
};

}  // namespace host
