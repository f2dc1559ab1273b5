// SPDX-License-Identifier: GPL-3.0-or-later
// The side lists of toys in the bath and of toys and pacifiers at bedtime: every tile shows whole, scrolled to either
// end, inside the list's visible width and its scrollable content.
#include <functional>

#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "framework_fixture.h"
#include "game/activities/bath/bath_view.h"
#include "game/activities/bedtime/sleeping_baby.h"

namespace game::test {
namespace {

struct SideList {
  const char* name;
  std::function<std::unique_ptr<eng::Scene>()> create;
  const char* layer;
  eng::ListView* (*list)(eng::Node* layer);
};

TEST_F(GameFixture, EveryTileOfTheSideListsShowsWhole) {
  const SideList lists[] = {
      {"bath", bath_view::createScene, "bath_view", [](eng::Node* l) { return static_cast<bath_view*>(l)->toy_list; }},
      {"bedtime", sleeping_baby::createScene, "sleeping_baby",
       [](eng::Node* l) { return static_cast<sleeping_baby*>(l)->toy_list; }},
      {"pacifiers", sleeping_baby::createScene, "sleeping_baby",
       [](eng::Node* l) { return static_cast<sleeping_baby*>(l)->pacifier_list; }},
  };
  for (const SideList& side : lists) {
    SCOPED_TRACE(side.name);
    auto scene = side.create();
    eng::ListView* list = side.list(scene->childByName(side.layer));
    ASSERT_NE(list, nullptr);
    const eng::Size view = list->contentSize();
    const eng::Size content = list->innerContainerSize();
    const auto& tiles = list->innerContainer()->children();
    ASSERT_EQ(tiles.size(), 10u);
    for (size_t k = 0; k < tiles.size(); ++k) {
      const eng::Rect box = tiles[k]->boundingBox();  // in the content's own units
      EXPECT_GE(box.minX(), 0) << "tile " << k + 1;
      EXPECT_LE(box.maxX(), view.width) << "tile " << k + 1;
      EXPECT_GE(box.minY(), 0) << "tile " << k + 1;
      EXPECT_LE(box.maxY(), content.height) << "tile " << k + 1;
    }
    // Scrolled to each end, the tile at that end lies inside what the list shows.
    const eng::Rect shown(0, 0, view.width, view.height);
    list->jumpToTop();
    const eng::Rect top = tiles.back()->boundingBox();
    EXPECT_GE(top.minY() + list->scrollOffset(), shown.minY());
    EXPECT_LE(top.maxY() + list->scrollOffset(), shown.maxY());
    list->jumpToBottom();
    const eng::Rect bottom = tiles.front()->boundingBox();
    EXPECT_GE(bottom.minY() + list->scrollOffset(), shown.minY());
    EXPECT_LE(bottom.maxY() + list->scrollOffset(), shown.maxY());
  }
}

}  // namespace
}  // namespace game::test
