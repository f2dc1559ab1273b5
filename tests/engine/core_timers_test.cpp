// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_fixture.h"

namespace eng::test {
namespace {

using Timers = EngineFixture;

// Checks when node timers fire by stepping the director and noting the frame number or counting
// calls. A step is 1/60 s, so 0.5 s is 30 frames and 0.1 s is 6. Timers are kept by node and key,
// and the tests cover replacing, removing and destroying them, also from inside a running
// callback.
TEST_F(Timers, RepeatingTimerFirstFiresOnceItsIntervalHasPassed) {
  std::vector<uint64_t> at;
  node->schedule("tick", [&](double) { at.push_back(director.frame()); }, 0.5, 2);
  frames(120);
  EXPECT_EQ(at, (std::vector<uint64_t>{30, 60, 90}));  // first firing + 2 repeats
}

TEST_F(Timers, DelayComesBeforeTheFirstFiring) {
  std::vector<uint64_t> at;
  // The delay stands in for the first interval: firing starts at frame 60, not 75, then repeats
  // every 15 frames.
  node->schedule("tick", [&](double) { at.push_back(director.frame()); }, 0.25, Node::kRepeatForever, 1.0);
  frames(90);
  EXPECT_EQ(at, (std::vector<uint64_t>{60, 75, 90}));
}

TEST_F(Timers, OnceWithDelayZeroFiresOnTheNextFrame) {
  int fired = 0;
  frames(3);
  node->scheduleOnce("once", [&](double) { ++fired; }, 0);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
  frames(10);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(Timers, OnceFromInsideACallbackStillWaitsForTheNextFrame) {
  std::vector<uint64_t> at;
  node->scheduleOnce("a", [&](double) {
    at.push_back(director.frame());
    node->scheduleOnce("b", [&](double) { at.push_back(director.frame()); }, 0);
  }, 0.1);
  frames(10);
  // "a" is due at frame 6. "b" has no delay but must not run within that same frame, so it fires
  // at 7.
  EXPECT_EQ(at, (std::vector<uint64_t>{6, 7}));
}

TEST_F(Timers, SchedulingAKeyAgainReplacesIt) {
  int first = 0, second = 0;
  node->scheduleOnce("k", [&](double) { ++first; }, 0.5);
  frames(10);
  node->scheduleOnce("k", [&](double) { ++second; }, 0.5);
  // Frame 39 in all: the first timer would have fired at 30, and the second is due at 40.
  frames(29);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  frames(1);  // 0.5 s after the second schedule
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Timers, ACallbackUnschedulesItselfAndOthers) {
  int self = 0, other = 0;
  // Scheduled before "self", so it still fires on frame 12, when "self" runs for the second time
  // and removes both.
  node->scheduleEveryFrame("other", [&](double) { ++other; });
  node->schedule("self", [&](double) {
    if (++self == 2) {
      node->unschedule("self");
      node->unschedule("other");
    }
  }, 0.1);
  frames(60);
  EXPECT_EQ(self, 2);
  EXPECT_EQ(other, 12);  // frames 1 to 12; at 12 it fired before "self" removed it
}

TEST_F(Timers, UnscheduleAllStopsEveryTimerOfItsNodeOnly) {
  int mine = 0, sibling = 0;
  Node* other = scene->addChild(Node::create());
  node->scheduleEveryFrame("every", [&](double) { ++mine; });
  // Due every 3 frames, so it has not fired when everything is unscheduled after 2.
  node->schedule("tick", [&](double) { ++mine; }, 0.05);
  other->scheduleEveryFrame("every", [&](double) { ++sibling; });
  frames(2);
  node->unscheduleAll();
  EXPECT_FALSE(node->isScheduled("every"));
  EXPECT_FALSE(node->isScheduled("tick"));
  frames(10);
  EXPECT_EQ(mine, 2);  // the two frames before, the repeating one not yet due
  EXPECT_EQ(sibling, 12);
  // The node can schedule again afterwards.
  node->scheduleOnce("again", [&](double) { ++mine; }, 0);
  frames(1);
  EXPECT_EQ(mine, 3);
}

TEST_F(Timers, ADestroyedNodesTimersNeverFire) {
  int fired = 0;
  Node* doomed = scene->addChild(Node::create());
  doomed->scheduleOnce("x", [&](double) { ++fired; }, 0.1);
  doomed->schedule("y", [&](double) { ++fired; }, 0.05);
  // Removal destroys the node, so the pointer must not be used after this.
  doomed->removeFromParent();
  frames(30);
  EXPECT_EQ(fired, 0);
}

TEST_F(Timers, ANodeRemovedByAnotherTimerInTheSameFrameDoesNotFire) {
  int fired = 0;
  Node* doomed = scene->addChild(Node::create());
  // Both timers are due on frame 6, and this one was scheduled first. Its removal of the node has
  // to cancel "late" although that is already due.
  node->scheduleOnce("kill", [&](double) { doomed->removeFromParent(); }, 0.1);
  doomed->scheduleOnce("late", [&](double) { ++fired; }, 0.1);
  frames(10);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace eng::test
