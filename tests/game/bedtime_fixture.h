// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime scene running in-process, with helpers that touch it the way a finger does and
// play it up to a chosen step.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/menu_item_image.h"
#include "engine/widgets/progress_bar.h"
#include "framework_fixture.h"
#include "game/activities/bedtime/sleeping_baby.h"

namespace game::test {

struct BedtimeFixture : GameFixture {
  sleeping_baby* scene = nullptr;

  BedtimeFixture() {
    auto s = sleeping_baby::createScene();
    scene = dynamic_cast<sleeping_baby*>(s->childByName("sleeping_baby"));
    director.runWithScene(std::move(s));
  }

  // A finger put down at the first point, moved along the polyline with `movesPerLeg` moves
  // (one a frame) on each leg, and lifted at the last point. `stop`, when given, is asked after
  // each move; once it holds the finger is lifted where it is.
  void drag(const std::vector<eng::Vec2>& points, int movesPerLeg, const std::function<bool()>& stop = {}) {
    director.queueTouch(eng::TouchPhase::Began, points.front());
    frames(1);
    eng::Vec2 at = points.front();
    bool stopped = false;
    for (size_t leg = 1; leg < points.size() && !stopped; ++leg)
      for (int m = 1; m <= movesPerLeg && !stopped; ++m) {
        const double f = static_cast<double>(m) / movesPerLeg;
        at = points[leg - 1] + (points[leg] - points[leg - 1]) * f;
        director.queueTouch(eng::TouchPhase::Moved, at);
        frames(1);
        stopped = stop && stop();
      }
    director.queueTouch(eng::TouchPhase::Ended, at);
    frames(1);
  }

  // Advances `seconds` a frame at a time, running `check` after each frame.
  void waitChecking(double seconds, const std::function<void()>& check) {
    for (long n = std::lround(seconds * 60); n > 0; --n) {
      frames(1);
      check();
    }
  }

  // Where a node's centre is on the screen (design points).
  static eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->contentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }

  float slotAlpha(const std::string& slot) const { return scene->baby->findSlot(slot)->color.a; }
  size_t logs(const std::string& text) const { return events("log", "text", text).size(); }
  bool touchesOn() const { return scene->touch_listener && scene->touch_listener->isEnabled(); }

  // --- the station, one piece at a time ------------------------------------------------------
  void openStation() {
    wait(2.5);  // every tool has grown and settled
    tap(scene->tool_home[0]);
    wait(1.2);
  }
  void dropSpoon() {
    drag({{633, 151}, {230, 330}}, 30, [this] { return scene->spoon->imageFile() == "Spooan_with_powder.png"; });
  }
  void dropJug() {
    drag({{138, 234}, {360, 200}}, 30, [this] { return scene->jug->imageFile() != "jug_milk.png"; });
  }
  void dropCap() {
    drag({{631, 264}, {398, 310}}, 30, [this] { return scene->bottle_cap->opacity() == 254; });
  }
  // From creation to the milk made and the station closed.
  void makeMilk() {
    openStation();
    dropSpoon();
    wait(6.5);
    dropJug();
    wait(5.2);
    dropCap();
    wait(6.0);
  }
  // The bottle to the mouth; the tissue box is active after it.
  void feed() {
    drag({scene->tool_home[0], {390, 530}}, 30, [this] { return !scene->tool_dragging; });
    wait(2.5);
  }
};

}  // namespace game::test
