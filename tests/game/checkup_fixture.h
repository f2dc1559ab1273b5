// SPDX-License-Identifier: GPL-3.0-or-later
// The doctor checkup running in-process, with a finger that picks up, drags and lets go of its
// tools, and short cuts through the steps (each played with touches, as a child would).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/activities/checkup/checkup_view.h"
#include "game/app/language.h"
#include "game/app/screen_scale.h"
#include "scene_fixture.h"

namespace game::test {

struct CheckupFixture : SceneFixture {
  checkup_view* view = nullptr;

  // Finger points that bring each tool onto its target (the held tool or the probe hangs at
  // its offset from the finger).
  static constexpr eng::Vec2 kPillAtMouth{396, 606};
  static constexpr eng::Vec2 kCuffOnArm{390, 346};
  static constexpr eng::Vec2 kCreamOnBelly{400, 300};
  static constexpr eng::Vec2 kWireOnBelly{340, 307};
  static constexpr eng::Vec2 kStethoscopeOnBelly{340, 297};
  static constexpr eng::Vec2 kMaskAtMouth{350, 614};
  // A point of the tool bar's middle, away from every target.
  static constexpr eng::Vec2 kAside{560, 200};
  // Where to put the finger down on tool i (its box's centre; the mask's box is half off the
  // left edge, so its home still lies in it).
  eng::Vec2 grip(int i) const { return view->tool_home[i]; }

  // The checkup as the running scene, `settle` seconds after its creation (a fresh one when a
  // checkup already runs).
  void start(double settle = 1.2) {
    view = startScene<checkup_view>(settle);
    ASSERT_NE(view, nullptr);
  }
  // Moves the finger from where it is towards `to` in `steps` frames; stops early when a held
  // tool reaches its target and the step takes over.
  void slide(eng::Vec2 to, int steps = 12) {
    const eng::Vec2 from = view->touch_point;
    const bool holding = view->tool_dragging;
    for (int k = 1; k <= steps; ++k) {
      move(from + (to - from) * (static_cast<double>(k) / steps));
      if (holding && !view->tool_dragging) return;
    }
  }
  void letGo() { up(view->touch_point); }

  // Waits until tool i can be picked up (opacity 255, touches on); false after 20 s.
  bool waitForTool(int i) {
    for (int f = 0; f < 20 * 60; ++f) {
      if (view->tools[i]->opacity() == ToolBarActivity::kToolActive && view->touch_listener->isEnabled()) return true;
      frames(1);
    }
    return false;
  }

  // Plays step `tool` to its end, with the finger still down where the step ended it.
  void play(int tool) {
    down(grip(tool));
    switch (tool) {
      case checkup_view::kPill: slide(kPillAtMouth); break;
      case checkup_view::kCuff: slide(kCuffOnArm); break;
      case checkup_view::kCream:
        slide(kCreamOnBelly);
        while (view->tool_dragging) move(kCreamOnBelly);
        break;
      case checkup_view::kWire: slide(kWireOnBelly); break;
      case checkup_view::kStethoscope: slide(kStethoscopeOnBelly); break;
      case checkup_view::kMask: slide(kMaskAtMouth); break;
      case checkup_view::kTowel:
        for (eng::Sprite* drop : view->drops)
          if (view->tool_dragging) wipe(drop);
        break;
    }
  }
  // The steps from `from` up to `tool`, played; `tool` ready to be picked up.
  void playTo(int tool, int from = 0) {
    for (int i = from; i < tool; ++i) {
      ASSERT_TRUE(waitForTool(i)) << "tool " << i;
      play(i);
      letGo();
    }
    ASSERT_TRUE(waitForTool(tool)) << "tool " << tool;
  }
  // Rubs the held towel so that its square (30 × 30 from the towel's centre, 50 points above
  // the finger) covers the middle of `drop`, and maybe a neighbour's edge.
  void wipe(eng::Sprite* drop) {
    const eng::Vec2 d = drop->position();
    move({d.x - 10, d.y - 50 - 10});
  }
  // Rubs the held towel so that its square meets drop i and no other drop, wherever the drops
  // are in their slide: the square overlaps a corner of drop i by 3 points.
  void wipeOnly(int i) {
    static constexpr eng::Vec2 kFromDrop[checkup_view::kDropCount] = {{-41, -96}, {-41, -96}, {-41, -96}, {-41, -96},
                                                                      {-31, -49}, {-41, -96}, {-41, -39}};
    static constexpr eng::Vec2 kDropHome[checkup_view::kDropCount] = {{397, 763}, {337, 687}, {363, 654}, {433, 664},
                                                                      {426, 785}, {348, 776}, {377, 788}};
    move(kDropHome[i] + kFromDrop[i]);
  }

  int visibleDrops() const {
    return static_cast<int>(
        std::count_if(std::begin(view->drops), std::end(view->drops), [](eng::Sprite* d) { return d->isVisible(); }));
  }
  size_t logs(const std::string& text) const { return events("log", "text", text).size(); }
  // The ids of the effects `file` started.
  std::vector<unsigned> idsOf(const std::string& file) const {
    std::vector<unsigned> out;
    for (const eng::Json& line : events("effect", "file", file)) out.push_back(line["id"].get<unsigned>());
    return out;
  }
  static bool isPraise(const eng::Json& line) {
    return line["ev"] == "effect" &&
           std::any_of(std::begin(kPraiseSounds), std::end(kPraiseSounds),
                       [&](const char* voice) { return voice && line["file"] == voiceFile(voice); });
  }
  size_t praisesSince(size_t from) const {
    return static_cast<size_t>(std::count_if(trace.begin() + static_cast<std::ptrdiff_t>(from), trace.end(), isPraise));
  }
  // The praise voices that were stopped, by id or with all effects, less than `seconds` after
  // they started, as "file at t".
  std::vector<std::string> praisesCutWithin(double seconds) const {
    std::vector<std::string> out;
    for (size_t k = 0; k < trace.size(); ++k) {
      if (!isPraise(trace[k])) continue;
      const double t0 = trace[k]["t"].get<double>();
      for (size_t j = k + 1; j < trace.size() && trace[j]["t"].get<double>() < t0 + seconds - 1e-6; ++j)
        if (trace[j]["ev"] == "effects_stop_all" ||
            (trace[j]["ev"] == "effect_stop" && trace[j]["id"] == trace[k]["id"]))
          out.push_back(trace[k]["file"].get<std::string>() + " at " + std::to_string(t0));
    }
    return out;
  }
  // Index of the last trace line, to look only at what follows.
  size_t mark() const { return trace.size(); }
  std::vector<eng::Json> since(size_t from, const std::string& ev) const {
    std::vector<eng::Json> out;
    for (size_t i = from; i < trace.size(); ++i)
      if (trace[i]["ev"] == ev) out.push_back(trace[i]);
    return out;
  }
};

}  // namespace game::test
