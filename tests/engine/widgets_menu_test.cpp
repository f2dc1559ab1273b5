// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/menu.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

// A menu at (200, 300) holding one 40 × 40 item centred on it, over a layer that records
// the touches reaching it.
struct Menus : EngineFixture {
  Menu* menu = nullptr;
  MenuItemImage* item = nullptr;
  int taps = 0;
  // A tap that gets through adds two entries, "began" then "ended", so tests can check both the
  // count and the order.
  std::vector<std::string> below;

  Menus() {
    director.textures().add("btn.png", Image(40, 40));
    director.textures().add("btn_down.png", Image(40, 40));
    // Wider but shorter than the 40 × 40 item, so cutting the width and keeping the full height
    // can be told apart from stretching.
    director.textures().add("wide.png", Image(60, 30));
    auto l = std::make_unique<TouchListener>();
    l->onTouchBegan = [this](const Touch&) {
      below.push_back("began");
      return true;
    };
    l->onTouchEnded = [this](const Touch&) { below.push_back("ended"); };
    director.events().addTouchListener(node, std::move(l));
    menu = scene->addChild(
        Menu::createWithItem(MenuItemImage::create("btn.png", "btn_down.png", [this](MenuItemImage*) { ++taps; })), 10);
    menu->setPosition(200, 300);
    // The menu was created with this one item, so it is the first child; items added later by a
    // test do not change this pointer.
    item = dynamic_cast<MenuItemImage*>(menu->children()[0]);
  }
  // Queues both phases before running one frame, so a whole tap is handled within that frame.
  void tap(Vec2 p) {
    director.queueTouch(TouchPhase::Began, p);
    director.queueTouch(TouchPhase::Ended, p);
    frames(1);
  }
};

TEST_F(Menus, ATapOnTheItemRunsItsCallbackOnceAndIsSwallowed) {
  tap({200, 300});
  // The item spans 180..220 by 280..320, so this point is one unit inside its upper right corner.
  tap({219, 319});  // near the corner, still on the picture
  EXPECT_EQ(taps, 2);
  EXPECT_TRUE(below.empty());
}

TEST_F(Menus, ATapBesideTheItemReachesTheLayerBelow) {
  tap({230, 300});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(Menus, DisabledOrHiddenMenusAndItemsLetTheTapThrough) {
  struct Case {
    const char* what;
    // Each undo must restore what its apply changed, since all cases share one menu and one item.
    std::function<void()> apply, undo;
  };
  const Case cases[] = {
      {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
      {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
      {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
      {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
      {"item at scale 0", [&] { item->setScale(0); }, [&] { item->setScale(1); }},
  };
  for (const Case& c : cases) {
    // Cleared for each case so the count below is its own; taps is left alone because it has to
    // stay 0 through the whole loop.
    below.clear();
    c.apply();
    tap({200, 300});
    EXPECT_EQ(taps, 0) << c.what;
    EXPECT_EQ(below.size(), 2u) << c.what;
    c.undo();
  }
  // With everything undone the same tap counts again, so the zeros above came from the settings
  // and not from a missed position.
  tap({200, 300});
  EXPECT_EQ(taps, 1);
}

TEST_F(Menus, ThePressedPictureShowsWhileTheFingerIsOnTheItem) {
  // Phases are queued singly here, not through tap(), because the picture is checked between them.
  director.queueTouch(TouchPhase::Began, {200, 300});
  frames(1);
  EXPECT_EQ(item->shownImageFile(), "btn_down.png");
  director.queueTouch(TouchPhase::Moved, {300, 300});
  frames(1);
  EXPECT_EQ(item->shownImageFile(), "btn.png");
  director.queueTouch(TouchPhase::Moved, {205, 305});
  frames(1);
  EXPECT_EQ(item->shownImageFile(), "btn_down.png");
  director.queueTouch(TouchPhase::Moved, {300, 300});
  director.queueTouch(TouchPhase::Ended, {300, 300});
  frames(1);
  EXPECT_EQ(taps, 0);  // ended off the item
  EXPECT_EQ(item->shownImageFile(), "btn.png");

  // Disabling the menu under the finger drops the pressed picture and the callback.
  director.queueTouch(TouchPhase::Began, {200, 300});
  frames(1);
  menu->setEnabled(false);
  // No frame has run since the menu was disabled, so the picture must change within setEnabled
  // itself.
  EXPECT_EQ(item->shownImageFile(), "btn.png");
  director.queueTouch(TouchPhase::Ended, {200, 300});
  frames(1);
  EXPECT_EQ(taps, 0);
}

TEST_F(Menus, SetNormalImageKeepsTheItemsSizeAndCutsThePicture) {
  item->setNormalImage("wide.png");
  EXPECT_EQ(item->contentSize(), Size(40, 40));
  EXPECT_EQ(item->selectedImageFile(), "btn_down.png");
  director.draw(768, 1024, true);
  // Points into the renderer's recorded calls, so the vertices are read before anything is drawn
  // again.
  const RecordingRenderer::Call* call = nullptr;
  for (const auto& c : renderer.calls())
    if (c.texture == director.textures().get("wide.png").get()) call = &c;
  ASSERT_NE(call, nullptr);
  const Vertex& bl = call->vertices[0];
  const Vertex& tr = call->vertices[2];
  // From the item's lower-left corner (180, 280): 40 of the 60 columns, all 30 rows.
  EXPECT_FLOAT_EQ(bl.x, 180);
  EXPECT_FLOAT_EQ(bl.y, 280);
  EXPECT_FLOAT_EQ(tr.x, 220);
  EXPECT_FLOAT_EQ(tr.y, 310);
  // The width is cut at 40 of 60 columns, so u stops at 2/3, while the 30 rows fit in the height
  // of 40 and v keeps its full range, 0 at the top and 1 at the bottom.
  EXPECT_FLOAT_EQ(tr.u, 40.f / 60.f);
  EXPECT_FLOAT_EQ(tr.v, 0);
  EXPECT_FLOAT_EQ(bl.v, 1);

  item->setName("sound_item");
  menu->setName("sound_menu");
  menu->setEnabled(false);
  auto lines = director.dumpNamed({"sound_item", "sound_menu"});
  ASSERT_EQ(lines.size(), 2u);
  // Matched by name, so the order of the dumped lines does not matter.
  for (const auto& l : lines) {
    if (l["name"] == "sound_item") {
      EXPECT_EQ(l["image"], "wide.png");
    } else {
      EXPECT_EQ(l["enabled"], false);
    }
  }
}

TEST_F(Menus, TheTopMostOfOverlappingItemsTakesTheTap) {
  std::vector<int> order;
  auto* second = menu->addItem(MenuItemImage::create("btn.png", "", [&](MenuItemImage*) { order.push_back(2); }), 1);
  // Relative to the menu at x 200, this centres the second item at 210, covering 190..230; the two
  // overlap from 190 to 220, which takes in 205 but not 185.
  second->setPosition(10, 0);
  item->setCallback([&](MenuItemImage*) { order.push_back(1); });
  tap({205, 300});  // on both
  tap({185, 300});  // on the first only
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace eng::test
