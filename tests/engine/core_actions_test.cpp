// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

using Actions = EngineFixture;

// One row: build an action, prepare a node, run it for `frames` steps and compare one number read
// from the node. `make` is a factory because runAction takes ownership of the action.
struct ValueCase {
  const char* name;
  std::function<std::unique_ptr<Action>()> make;
  std::function<void(Node&)> setup;
  int frames;
  std::function<double(Node&)> read;
  double expected;
};

// Plain functions, so that they fit the `read` column without a lambda in each row.
double px(Node& n) { return n.position().x; }
double py(Node& n) { return n.position().y; }

// A second is 60 frames. Rotation rows follow the shorter arc without wrapping the result: from 10
// to 350 the turn is -20, so half way reads 0, and from -170 to 170 it is again -20, ending at
// -190 and not 170.
TEST_F(Actions, ValuesAtChosenFrames) {
  auto none = [](Node&) {};
  const ValueCase cases[] = {
      {"move to, half way",
       [] {
         return MoveTo::create(1.0, {60, 0});
       },
       none, 30, px, 30},
      {"move to, at the end",
       [] {
         return MoveTo::create(1.0, {60, 0});
       },
       none, 60, px, 60},
      {"move to, after the end",
       [] {
         return MoveTo::create(1.0, {60, 0});
       },
       none, 90, px, 60},
      {"move by from (10, 0)",
       [] {
         // Half a second is 30 frames, so the move is complete: 10 + 20 = 30.
         return MoveBy::create(0.5, {20, 0});
       },
       [](Node& n) { n.setPosition(10, 0); }, 30, px, 30},
      {"jump by, top of a single hop",
       [] {
         // Each hop is a parabola, height * 4 * t * (1 - t), which peaks at t = 0.5 with the full
         // 40.
         return JumpBy::create(1.0, {0, 0}, 40, 1);
       },
       none, 30, py, 40},
      {"jump by, quarter of a single hop",
       [] {
         // A quarter of the way gives 40 * 4 * 0.25 * 0.75 = 30, which a straight rise or a sine
         // would miss.
         return JumpBy::create(1.0, {0, 0}, 40, 1);
       },
       none, 15, py, 30},
      {"jump by, two hops land in between",
       [] {
         // With two hops, half time is the moment the first one lands, so the height is 0 again.
         return JumpBy::create(1.0, {0, 0}, 40, 2);
       },
       none, 30, py, 0},
      {"jump to lands on the target",
       [] {
         return JumpTo::create(1.0, {5, 7}, 40, 3);
       },
       none, 60, py, 7},
      {"scale to, half way", [] { return ScaleTo::create(1.0, 2.0); }, none, 30, [](Node& n) { return n.scaleX(); },
       1.5},
      {"scale to, unequal", [] { return ScaleTo::create(1.0, 3.0, 0.5); }, none, 60, [](Node& n) { return n.scaleY(); },
       0.5},
      {"rotate to, the short way across 360", [] { return RotateTo::create(1.0, 350); },
       [](Node& n) { n.setRotation(10); }, 30, [](Node& n) { return n.rotation(); }, 0},
      {"rotate to, the short way from -170", [] { return RotateTo::create(1.0, 170); },
       [](Node& n) { n.setRotation(-170); }, 60, [](Node& n) { return n.rotation(); }, -190},
      {"rotate by turns the long way", [] { return RotateBy::create(1.0, 720); }, none, 30,
       [](Node& n) { return n.rotation(); }, 360},
      {"fade to, from the current opacity", [] { return FadeTo::create(1.0, 0); }, [](Node& n) { n.setOpacity(200); },
       30, [](Node& n) { return double(n.opacity()); }, 100},
      {"back-out overshoots past the target",
       [] {
         // At frame 42, t = 0.7 and the curve gives about 1.08, so x is near 108. The row checks
         // only that the target was passed.
         return EaseBackOut::create(MoveTo::create(1.0, {100, 0}));
       },
       none, 42, [](Node& n) { return n.position().x > 100 ? 1.0 : 0.0; }, 1},
      {"back-in starts backwards",
       [] {
         // At t = 0.25 the curve is about -0.064, so the node has first moved back to x near -6.4.
         return EaseBackIn::create(MoveTo::create(1.0, {100, 0}));
       },
       none, 15, [](Node& n) { return n.position().x < 0 ? 1.0 : 0.0; }, 1},
      {"back-in-out is half way at half time",
       [] {
         return EaseBackInOut::create(MoveTo::create(1.0, {100, 0}));
       },
       none, 30, px, 50},
      {"back-in-out ends on the target",
       [] {
         return EaseBackInOut::create(MoveTo::create(1.0, {100, 0}));
       },
       none, 60, px, 100},
      {"delay then move, leftover passed on",
       [] {
         // The delay takes 30 frames and the move the other 30. At frame 45 half of the move is
         // done: 15.
         return Sequence::create(DelayTime::create(0.5), MoveTo::create(0.5, {30, 0}));
       },
       none, 45, px, 15},
      {"repeat 3 of a move-by",
       [] {
         // Three runs of 15 frames end at frame 45. The remaining frames show that no fourth run
         // follows.
         return Repeat::create(MoveBy::create(0.25, {10, 0}), 3);
       },
       none, 120, px, 30},
      {"repeat, mid second run",
       [] {
         // One full run gives 10 and half of the second gives 5. Each run must start from where
         // the previous one left the node.
         return Repeat::create(MoveBy::create(0.5, {10, 0}), 3);
       },
       none, 45, px, 15},
      {"spawn lasts as long as the longest",
       [] {
         // The scale ends at frame 30, and that must not cut the move short: at frame 45 it is
         // three quarters done.
         return Spawn::create(MoveTo::create(1.0, {60, 0}), ScaleTo::create(0.5, 2));
       },
       none, 45, px, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh node per row, so no position, scale or opacity carries over from the row before.
    Node* n = scene->addChild(Node::create());
    c.setup(*n);
    n->runAction(c.make());
    frames(c.frames);
    EXPECT_NEAR(c.read(*n), c.expected, 1e-6);
    // The scene owns the node, so `n` must not be used after this.
    n->removeFromParent();
  }
}

TEST(Easing, EndsAndMiddle) {
  for (auto* f : {easeBackIn, easeBackOut, easeBackInOut}) {
    EXPECT_NEAR(f(0), 0, 1e-12);
    EXPECT_NEAR(f(1), 1, 1e-12);
  }
  EXPECT_NEAR(easeBackInOut(0.5), 0.5, 1e-12);
  // The curve is t^3 * (s + 1) - t^2 * s with s = 1.70158. At 0.5 that is about -0.088, still
  // behind the start.
  EXPECT_NEAR(easeBackIn(0.5), 0.125 * (2.70158) - 0.25 * 1.70158, 1e-9);
}

TEST_F(Actions, SequenceDurationsAddUpFrameExact) {
  int endedAt = -1;
  node->runAction(Sequence::create(MoveTo::create(1.0, {10, 0}), FadeTo::create(0.5, 0),
                                   CallFunc::create([&] { endedAt = int(director.frame()); })));
  // One frame short of 60 + 30. The fade has one step left, so the opacity is low but not yet 0.
  frames(89);
  EXPECT_EQ(endedAt, -1);
  EXPECT_GT(node->opacity(), 0);
  frames(1);
  // The callback takes no time of its own and runs in the same frame in which the fade ends.
  EXPECT_EQ(endedAt, 90);
  EXPECT_EQ(node->opacity(), 0);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Actions, ManyShortStepsStayFrameExact) {
  // Ten 0.1 s moves: rounding of summed steps must not lose a frame per action.
  std::vector<ActionPtr> steps;
  // Each move is 6 frames, so ten of them end at frame 60 only if the time left over from one is
  // handed to the next.
  for (int i = 0; i < 10; ++i) steps.push_back(MoveBy::create(0.1, {1, 0}));
  int endedAt = -1;
  steps.push_back(CallFunc::create([&] { endedAt = int(director.frame()); }));
  node->runAction(std::make_unique<Sequence>(std::move(steps)));
  // Ten frames more than needed, so a late end shows up as a wrong frame number and not as "never
  // called".
  frames(70);
  EXPECT_EQ(endedAt, 60);
  EXPECT_NEAR(node->position().x, 10, 1e-9);
}

TEST_F(Actions, InstantActionsInARowRunInTheSameFrame) {
  std::vector<uint64_t> at;
  auto mark = [&] { at.push_back(director.frame()); };
  node->runAction(Sequence::create(CallFunc::create(mark), Hide::create(), Place::create({5, 6}),
                                   CallFunc::create(mark), DelayTime::create(0.5), Show::create(),
                                   CallFunc::create(mark)));
  // The first frame runs the callback, the hide, the placing and the second callback, then stops
  // at the delay, the first action that needs time.
  frames(1);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], at[1]);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->position(), Vec2(5, 6));
  frames(29);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[2], 30u);  // 0.5 s after the start at frame 0
  EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, RepeatCountsAndForever) {
  int calls = 0;
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; })), 4));
  // Four rounds of 6 frames finish at frame 24; the rest of the second would expose a fifth call.
  frames(60);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(node->numberOfRunningActions(), 0);

  int forever = 0;
  node->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++forever; }))));
  frames(60);
  // A round lasts 15 frames, which gives 4 in 60, and the action is still there afterwards.
  EXPECT_EQ(forever, 4);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(Actions, HugeRepeatOfAnInstantNeverFreezes) {
  int calls = 0;
  // The count is the largest 32-bit value. Running the repeats in one go would hang, so an instant
  // action is held to one round a frame.
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
  frames(10);
  EXPECT_EQ(calls, 10);
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  frames(1);
  // The huge repeat is still running beside the endless one, so this frame adds a call from each:
  // 10 + 1 + 1.
  EXPECT_EQ(calls, 12);
}

TEST_F(Actions, StoppingMidwayLeavesPropertiesWhereTheyAre) {
  node->runAction(MoveTo::create(1.0, {60, 0}));
  node->runAction(ScaleTo::create(1.0, 3.0));
  frames(30);
  node->stopAllActions();
  frames(30);
  EXPECT_NEAR(node->position().x, 30, 1e-9);
  // Half way from 1 to 3. The 30 frames after the stop must neither finish the action nor undo it.
  EXPECT_NEAR(node->scaleX(), 2.0, 1e-9);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Actions, ACallbackThatStopsItsOwnSequenceStopsTheRest) {
  bool after = false;
  // The stop comes from inside the sequence being stepped. Both callbacks would otherwise run in
  // the same frame, so the sequence has to notice between its children that it was stopped.
  node->runAction(
      Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { after = true; })));
  frames(3);
  EXPECT_FALSE(after);
}

TEST_F(Actions, ACallbackCanStartANewActionOnItsNode) {
  node->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] {
                                     // Removes the sequence that is calling this lambda, then
                                     // starts a move at frame 30. By frame 45 the move is 15
                                     // frames in and x is 15, so no frame is lost or counted twice
                                     // in the handover.
                                     node->stopAllActions();
                                     node->runAction(MoveTo::create(0.5, {30, 0}));
                                   })));
  frames(45);
  EXPECT_NEAR(node->position().x, 15, 1e-6);
  frames(15);
  EXPECT_NEAR(node->position().x, 30, 1e-6);
}

TEST_F(Actions, AnimateShowsEachPictureAndEndsOnTheLast) {
  auto* s = scene->addChild(Sprite::create("a.png"));
  // A picture lasts 6 frames, so a loop is 18 and both loops end at frame 36. The counts below add
  // up to 1, 12, 18 and 78.
  s->runAction(Animate::create({"a.png", "b.png", "c.png"}, 0.1, 2));
  frames(1);
  EXPECT_EQ(s->imageFile(), "a.png");
  frames(11);  // 0.2 s: third picture of the first loop
  EXPECT_EQ(s->imageFile(), "c.png");
  frames(6);  // 0.3 s: first picture of the second loop
  EXPECT_EQ(s->imageFile(), "a.png");
  frames(60);
  EXPECT_EQ(s->imageFile(), "c.png");
}

// The smallest node the progress actions can drive: it is both something that runs actions and
// something with a percentage.
struct Bar : Node, ProgressTarget {
  double p = 0;
  void setPercentage(double v) override { p = v; }
  double percentage() const override { return p; }
};

TEST_F(Actions, ProgressToAndFromTo) {
  auto* bar = scene->addChild(std::make_unique<Bar>());
  bar->p = 20;
  bar->runAction(ProgressTo::create(1.0, 100));
  frames(30);
  // The action starts from the value it finds: 20 plus half of the 80 left to go is 60.
  EXPECT_NEAR(bar->p, 60, 1e-9);
  bar->stopAllActions();
  // Takes its start from the argument and ignores the present 60, so half way from 100 to 0 reads
  // 50.
  bar->runAction(ProgressFromTo::create(0.5, 100, 0));
  frames(15);
  EXPECT_NEAR(bar->p, 50, 1e-9);
}

TEST_F(Actions, NodesBuiltBeforeTheirSceneRunsStartCountingWhenItDoes) {
  auto next = Scene::create();
  Node* n = next->addChild(Node::create());
  n->runAction(MoveTo::create(1.0, {60, 0}));
  // The node's scene is not the running one, so these frames must not count towards its move.
  frames(30);  // not running yet
  // `n` stays valid because the scene that owns it is moved, not copied.
  director.replaceScene(std::move(next));
  frames(1);  // the change takes effect at the end of this frame
  EXPECT_EQ(n->position().x, 0);
  frames(30);
  // Thirty frames of the new scene give 30. Had the earlier frames counted, the move would be
  // complete at 60.
  EXPECT_NEAR(n->position().x, 30, 1e-9);
}

}  // namespace
}  // namespace eng::test
