// SPDX-License-Identifier: GPL-3.0-or-later
// The feeding and juice scenes running in-process, with a finger that presses, drags and lets
// go, and short cuts through the juice steps (each played with touches, as a child would).
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_node.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/feeding/food_view.h"
#include "game/activities/juice/juice_popup.h"
#include "scene_fixture.h"

namespace game::test {

struct FeedingFixture : SceneFixture {
  // Where things are, in design points (the window is the design size, so sx = sy = 1).
  static constexpr eng::Vec2 kPhoneHome{655, 93}, kGlassHome{125, 120}, kBowlHome{384, 97};
  static constexpr eng::Vec2 kMouth{408, 664}, kPhoneTarget{388, 374}, kAway{300, 800};
  static constexpr eng::Vec2 kArrowDown{56, 230}, kArrowUp{56, 903};
  static constexpr eng::Vec2 kPrev{545, 448}, kNext{702, 448}, kPlay{623, 448};
  static constexpr eng::Vec2 kBlenderMouth{400, 380};  // a dragged fruit rides 20 above the finger
  static constexpr eng::Vec2 kBlenderButton{392, 182}, kJarRest{381, 270}, kGlassMouth{660, 400};
  static constexpr eng::Vec2 kBottleRest{181, 220}, kWhipperRest{197, 243}, kGlassTop{586, 458};

  // The feeding scene as the running scene, `settle` seconds after its creation (the glass
  // tool is the active tool from 1.6 s).
  food_view* startFeeding(double settle = 1.7) {
    director.runWithScene(food_view::createScene());
    wait(settle);
    return running<food_view>();
  }
  // A feeding scene made after the juice (`is_juice_done` 1): the filled glass waits at the
  // glass tool's home.
  food_view* startDrinking(double settle = 2) {
    is_juice_done = 1;
    juice_color = 3;
    return startFeeding(settle);
  }
  // The bowl tapped as the active tool, and the side panel in at rest.
  void openPanel(food_view& food) {
    food.check_opecatity(0, food_view::kBowl);
    tap(kBowlHome);
    wait(1.1);
  }
  juice_popup* startJuice(double settle = 0.5) {
    director.runWithScene(juice_popup::createScene());
    wait(settle);
    return running<juice_popup>();
  }

  // Down at `from`, a few moves on the way, the last one on `to`, and up there.
  void drag(eng::Vec2 from, eng::Vec2 to, bool release = true) {
    down(from);
    for (int i = 1; i <= 4; ++i) move(from + (to - from) * (i / 4.0));
    if (release) up(to);
  }

  // The juice scene's fruits: shelf points of the recipe, and of a fruit outside it.
  std::vector<int> recipe(const juice_popup& juice) const {
    return {juice.fruit_order[0], juice.fruit_order[1], juice.fruit_order[2]};
  }
  int notInRecipe(const juice_popup& juice) const { return juice.fruit_order[3]; }

  // The three recipe fruits into the blender, each after the 1.2 s pause of the one before.
  void addRecipe(juice_popup& juice) {
    for (int fruit : recipe(juice)) {
      drag(juice.fruit_home[fruit], kBlenderMouth);
      wait(1.3);
    }
  }
  // The milk bottle grown and dragged to the blender; the pour, the bottle leaving and the lid.
  void pourMilk(juice_popup& juice) {
    wait(1.1);
    drag(kBottleRest, {390, 400});
    wait(9.1);
  }

  // Where a node is drawn: the centre of its box, in design points.
  static eng::Vec2 drawnAt(const eng::Node& node) {
    const eng::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
  }
  // The hint hand of `hint` can be seen.
  static bool handShows(const Hand_Indication* hint) { return hint && hint->hand->opacity() > 0; }

  size_t countLogs(const std::string& text) const { return events("log", "text", text).size(); }
  eng::Json lastEffect(const std::string& file) const {
    auto started = events("effect", "file", file);
    return started.empty() ? eng::Json() : started.back();
  }
};

}  // namespace game::test
