// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/layer.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

using Transforms = EngineFixture;

// Checks node geometry: bounding boxes, conversion between node and world space, drawing order and
// the dump of named nodes. The y axis points up and positive rotation turns clockwise. expectRect
// compares a box by its lower-left corner and size, with a small tolerance because rotated and
// scaled values are seldom exact.
void expectRect(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.minX(), x, 1e-9);
  EXPECT_NEAR(r.minY(), y, 1e-9);
  EXPECT_NEAR(r.size.width, w, 1e-9);
  EXPECT_NEAR(r.size.height, h, 1e-9);
}

TEST_F(Transforms, BoundingBoxUnderRotationAndUnequalScale) {
  node->setContentSize({100, 50});
  node->setAnchorPoint({0.5, 0.5});
  node->setPosition(200, 300);
  node->setScale(2, 1);
  // Scaled to 200 by 50 and centred on (200, 300), the box runs from 100 to 300 and from 275 to
  // 325.
  expectRect(node->boundingBox(), 100, 275, 200, 50);
  node->setRotation(90);  // a quarter turn swaps the extents
  expectRect(node->boundingBox(), 175, 200, 50, 200);
  node->setRotation(45);
  // Each half-side, 100 and 25, adds its length times cos 45°, which gives about 88.4 in both
  // directions.
  double half = (100 + 25) / std::sqrt(2.0);  // half-extent of a rotated 200 x 50 box
  expectRect(node->boundingBox(), 200 - half, 300 - half, 2 * half, 2 * half);
}

TEST_F(Transforms, PositiveRotationIsClockwiseOnScreen) {
  node->setContentSize({10, 10});
  node->setAnchorPoint({0, 0});
  node->setRotation(90);
  Vec2 right = node->convertToWorldSpace({10, 0});  // the local +x axis points down on screen
  EXPECT_NEAR(right.x, 0, 1e-9);
  EXPECT_NEAR(right.y, -10, 1e-9);
}

TEST_F(Transforms, ScaleZeroBoxesContainNothingAndConversionsStayFinite) {
  node->setContentSize({100, 100});
  node->setPosition(50, 50);
  // A zero scale has no inverse, so converting into this node's space needs a defined, finite
  // answer instead of a division by zero.
  node->setScale(0);
  EXPECT_FALSE(node->boundingBox().containsPoint({50, 50}));
  EXPECT_FALSE(node->boundingBox().intersectsRect({0, 0, 200, 200}));
  Node* child = node->addChild(Node::create());
  child->setContentSize({10, 10});
  Vec2 local = child->convertToNodeSpace({50, 50});
  EXPECT_TRUE(local.isFinite());
  EXPECT_FALSE(child->boundingBox().containsPoint(local));
}

TEST(Rects, EdgesCountAndEmptyBoxesDoNot) {
  Rect r{10, 10, 20, 20};
  EXPECT_TRUE(r.containsPoint({10, 10}));
  EXPECT_TRUE(r.containsPoint({30, 30}));
  EXPECT_FALSE(r.containsPoint({30.001, 30}));
  // The two boxes share only the corner (30, 30), and that is enough.
  EXPECT_TRUE(r.intersectsRect({30, 30, 5, 5}));
  // The point lies on the line that this box of zero width covers, but an empty box holds nothing.
  EXPECT_FALSE(Rect(10, 10, 0, 20).containsPoint({10, 15}));
  EXPECT_FALSE(Rect(10, 10, 0, 20).intersectsRect(r));
}

TEST_F(Transforms, LayerAnchoredAtTopScaledVerticallyKeepsItsTopEdge) {
  auto* layer = scene->addChild(Layer::create());
  layer->setAnchorPoint({0.5, 1});
  layer->setScale(1, 0.9);
  // The position stays the lower-left corner: the top edge does not move.
  EXPECT_NEAR(layer->convertToWorldSpace({384, 1024}).y, 1024, 1e-9);
  // Shrinking 1024 to nine tenths leaves 102.4 free, all of it at the bottom because the anchor is
  // at the top.
  EXPECT_NEAR(layer->convertToWorldSpace({384, 0}).y, 1024 - 0.9 * 1024, 1e-9);
  // A touch at the bottom of the squeezed layer converts to its bottom edge.
  Vec2 local = layer->convertToNodeSpace({100, 102.4});
  EXPECT_NEAR(local.x, 100, 1e-9);
  EXPECT_NEAR(local.y, 0, 1e-9);
  expectRect(layer->boundingBox(), 0, 102.4, 768, 921.6);
}

TEST_F(Transforms, ChildrenDrawInZThenArrivalOrder) {
  Node* a = scene->addChild(Node::create(), 2);
  Node* b = scene->addChild(Node::create(), -1);
  Node* c = scene->addChild(Node::create(), 2);
  // Setting the z order that a already has must not move it behind c, which arrived later with the
  // same z.
  a->setLocalZOrder(2);
  auto order = scene->children();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], node);
  EXPECT_EQ(order[2], a);
  EXPECT_EQ(order[3], c);
}

TEST_F(Transforms, DumpListsNamedNodesWithTheirNearestNamedAncestor) {
  node->setName("holder");
  Node* unnamed = node->addChild(Node::create());
  Node* leaf = unnamed->addChild(Node::create(), 3);
  leaf->setName("leaf[1]");
  leaf->setPosition(1.23456, 2);
  auto lines = director.dumpNamed({"leaf[1]"});
  ASSERT_EQ(lines.size(), 1u);
  // The unnamed node in between is skipped when the parent is looked up.
  EXPECT_EQ(lines[0]["parent"], "holder");
  // Coordinates are rounded to three decimals, so 1.23456 becomes 1.235.
  EXPECT_EQ(lines[0]["x"], 1.235);
  EXPECT_EQ(lines[0]["z"], 3);
  // An empty list asks for every named node, here "holder" and "leaf[1]".
  EXPECT_EQ(director.dumpNamed({}).size(), 2u);
}

}  // namespace
}  // namespace eng::test
