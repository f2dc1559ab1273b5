// SPDX-License-Identifier: GPL-3.0-or-later
// What keyboard and switch play may press: the table's nodes that show, in the table's order,
// the top one of a stack, a list's tiles only where its window shows them.
#include "host/child/focus_items.h"

#include <gtest/gtest.h>

#include "engine/widgets/list_view.h"
#include "tests/game/framework_fixture.h"

namespace host {
namespace {

using FocusItemsFixture = game::test::GameFixture;

eng::Node* add(eng::Node& parent, const std::string& name, eng::Rect box) {
  auto n = eng::Node::create();
  n->setName(name);
  n->setContentSize(box.size);
  n->setAnchorPoint({0, 0});
  n->setPosition(box.origin);
  return parent.addChild(std::move(n));
}

std::vector<std::string> names(const std::vector<FocusItem>& items) {
  std::vector<std::string> out;
  for (const FocusItem& i : items) out.push_back(i.name);
  return out;
}

TEST_F(FocusItemsFixture, TheTablesNodesThatShowInItsOrder) {
  auto scene = eng::Scene::create();
  eng::Node& layer = *add(*scene, "bath_view", {0, 0, 768, 1024});
  add(layer, "settings_item", {6, 923, 90, 90});  // drawn under the level button's stack
  add(layer, "level_item", {6, 923, 90, 90});
  add(layer, "tools[2]", {400, 20, 100, 100});
  add(layer, "tools[0]", {20, 20, 100, 100});
  add(layer, "tools[1]", {200, 20, 100, 100})->setVisible(false);
  add(layer, "tools[3]", {600, 20, 100, 100})->setOpacity(0);
  add(layer, "tools[4]", {600, 200, 10, 100});    // too thin to press
  add(layer, "tools[5]", {900, 200, 100, 100});   // off the screen
  add(layer, "bath_bg", {0, 0, 768, 1024});       // not in the table
  add(*add(layer, "shelf", {0, 300, 100, 100}), "play_button", {10, 10, 50, 50})->setOpacity(150);
  auto list = eng::ListView::create();
  list->setName("toy_list");
  list->setContentSize({110, 200});
  list->setPosition({0, 500});
  eng::ListView* tiles = layer.addChild(std::move(list));
  add(*tiles->innerContainer(), "toy_buttons[1]", {0, -150, 100, 100});  // scrolled out of the window
  add(*tiles->innerContainer(), "toy_buttons[2]", {0, 50, 100, 100});
  director.runWithScene(std::move(scene));
  director.step();

  const std::vector<FocusItem> items = focusItems(director);
  EXPECT_EQ(names(items), (std::vector<std::string>{"play_button", "toy_buttons[2]", "tools[0]", "tools[2]",
                                                     "level_item"}));
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].opacity, 150);
  EXPECT_FALSE(items[0].tool);
  EXPECT_TRUE(items[2].tool);
  EXPECT_EQ(itemAt(items, {450, 70}), 3);   // on it
  EXPECT_EQ(itemAt(items, {450, 160}), 3);  // near it
  EXPECT_EQ(itemAt(items, {450, 400}), -1);
  // The shampoo's patch, carried into world points with its layer.
  ASSERT_TRUE(rubArea(director, "tools[0]"));
  EXPECT_EQ(*rubArea(director, "tools[0]"), (eng::Rect{280, 510, 240, 115}));
  EXPECT_FALSE(rubArea(director, "tools[4]"));
}

}  // namespace
}  // namespace host
