// SPDX-License-Identifier: GPL-3.0-or-later
// The bath activity running in-process, with a finger that holds, rubs and lets go of its tools,
// and short cuts through the washing steps (each played with touches, as a child would).
#pragma once

#include <algorithm>
#include <string>

#include "engine/particles/particle_system.h"
#include "game/activities/bath/bath_view.h"
#include "scene_fixture.h"

namespace game::test {

// Positions reached by actions carry the rounding of summed frame steps.
inline void expectNear(eng::Vec2 got, eng::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-6);
  EXPECT_NEAR(got.y, want.y, 1e-6);
}

struct BathFixture : SceneFixture {
  bath_view* bath = nullptr;

  // Where the finger holds a tool so that the tool's centre (which its rubbing square starts
  // from) lands on `target`: a held tool hangs 50 points above the finger.
  static constexpr double kHoldAbove = 50;
  static constexpr eng::Vec2 kStick{392, 900};  // the visible part of the shower stick
  static constexpr eng::Vec2 kToyBox{678, 98};

  // The bath as the running scene, `settle` seconds after its creation (the tools are on the
  // bar from 1.6 s). Called again, it starts a new bath in place of the running one.
  void start(double settle = 1.7) {
    bath = startScene<bath_view>(settle);
    ASSERT_NE(bath, nullptr);
  }
  // Picks up tool `i` where it rests.
  void hold(int i) { down(bath->tool_home[i]); }
  // Moves the held tool so that its centre is on `target`.
  void rubAt(eng::Vec2 target) { move({target.x, target.y - kHoldAbove}); }
  void letGo() { up(bath->touch_point); }

  int shownShampoo() const {
    return static_cast<int>(std::count_if(std::begin(bath->shampoo_bubbles), std::end(bath->shampoo_bubbles),
                                          [](eng::Sprite* b) { return b->isVisible(); }));
  }
  int visibleDrops() const {
    return static_cast<int>(
        std::count_if(std::begin(bath->drops), std::end(bath->drops), [](eng::Sprite* d) { return d->isVisible(); }));
  }

  // The whole shampoo step: every bubble of the head, one after another.
  void shampoo() {
    hold(bath_view::kShampoo);
    for (eng::Sprite* bubble : bath->shampoo_bubbles)
      if (bath->bath_step == 0) rubAt(bubble->position());
    letGo();
  }
  // The stick tapped, and the 5 s of water run out.
  void shower() {
    down(kStick);
    up(kStick);
    wait(5.1);
  }
  void dry() {
    hold(bath_view::kTowel);
    for (eng::Sprite* drop : bath->drops)
      if (bath->tool_dragging && drop->isVisible()) rubAt(drop->position());
    letGo();
  }
  void soap() {
    hold(bath_view::kSoap);
    for (eng::Sprite* bubble : bath->soap_bubbles)
      if (bath->tool_dragging) rubAt(bubble->position());
    letGo();
  }
  // Washing up to the step that `step` names (0..4), the highlighted tool ready to be picked up.
  void washTo(int step) {
    if (step >= 1) shampoo(), wait(0.5), shower();
    if (step >= 2) dry(), wait(0.5);
    if (step >= 3) soap(), wait(0.5), shower();
    if (step >= 4) dry(), wait(0.5);
    ASSERT_EQ(bath->bath_step, step);
  }

  // The centre of toy button n on the screen.
  eng::Vec2 toyButton(int n) const {
    const eng::Size cs = bath->toy_buttons[n]->contentSize();
    return bath->toy_buttons[n]->convertToWorldSpace({cs.width / 2, cs.height / 2});
  }
  void tapToy(int n) { tap(toyButton(n)); }
  // Times (seconds) at which the effect `file` started.
  std::vector<double> startsOf(const std::string& file) const {
    std::vector<double> out;
    for (const eng::Json& line : events("effect", "file", file)) out.push_back(line["t"].get<double>());
    return out;
  }
  // Effects stopped in the frame they started (so never heard), by file.
  std::vector<std::string> cutAsTheyStarted() const {
    std::vector<std::string> out;
    for (const eng::Json& stop : events("effect_stop"))
      for (const eng::Json& start : events("effect", "id", stop["id"]))
        if (start["t"] == stop["t"]) out.push_back(start["file"].get<std::string>());
    return out;
  }
  size_t logs(const std::string& text, size_t fromLine = 0) const {
    size_t n = 0;
    for (size_t i = fromLine; i < trace.size(); ++i) n += trace[i]["ev"] == "log" && trace[i]["text"] == text;
    return n;
  }
};

}  // namespace game::test
