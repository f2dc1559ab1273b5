// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <functional>

#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

// Runs touches and keys through a director that is stepped by hand and checks which listeners hear
// them, in what order and on which frame. Input is only queued at first; a later step delivers it,
// so each test queues, steps, then compares what the callbacks recorded. The shared log holds one
// string per callback, so its order is the delivery order. The later tests extend the fixture to
// keep whole touch records, and use them to check how one long move is split into short steps.
struct Input : EngineFixture {
  std::vector<std::string> log;

  // A listener on `owner` that records what it hears under `name`.
  TouchListener* listen(Node* owner, const std::string& name, bool claim, bool swallow) {
    auto l = std::make_unique<TouchListener>();
    l->setSwallowTouches(swallow);
    // The callbacks run on a later frame, after this function has returned, so name and claim are
    // captured by value; [=] copies the string even though name is a reference.
    l->onTouchBegan = [=, this](const Touch&) {
      log.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [=, this](const Touch&) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [=, this](const Touch&) { log.push_back(name + ":ended"); };
    // Ownership goes to the dispatcher; the raw pointer that comes back lets a test change the
    // listener afterwards.
    return director.events().addTouchListener(owner, std::move(l));
  }
  // Queues a whole touch at one point and delivers it in a single frame. The move covers no
  // distance, yet a claimer still hears it once.
  void touch(Vec2 p) {
    director.queueTouch(TouchPhase::Began, p);
    director.queueTouch(TouchPhase::Moved, p);
    director.queueTouch(TouchPhase::Ended, p);
    frames(1);
  }
};

TEST_F(Input, TheNodeDrawnOnTopIsAskedFirst) {
  Node* low = scene->addChild(Node::create(), 1);
  Node* high = scene->addChild(Node::create(), 5);
  Node* highChild = high->addChild(Node::create(), -1);  // drawn before `high` itself
  // Listeners are added in an order that differs from the expected one, so registration order
  // cannot pass for draw order. None of them claims, so all three are asked and no moved or ended
  // entry follows.
  listen(low, "low", false, false);
  listen(highChild, "highChild", false, false);
  listen(high, "high", false, false);
  touch({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"high:began", "highChild:began", "low:began"}));
}

TEST_F(Input, ClaimersGetTheRestAndASwallowingClaimerStopsTheBegan) {
  Node* low = scene->addChild(Node::create(), 1);
  Node* mid = scene->addChild(Node::create(), 2);
  Node* top = scene->addChild(Node::create(), 3);
  listen(low, "low", true, false);
  listen(mid, "mid", true, true);
  // The top listener claims without swallowing, so the began goes on to mid. Mid claims and
  // swallows, so low is never asked and hears nothing of the later phases either.
  listen(top, "top", true, false);
  touch({1, 1});
  EXPECT_EQ(log,
            (std::vector<std::string>{"top:began", "mid:began", "top:moved", "mid:moved", "top:ended", "mid:ended"}));
}

TEST_F(Input, ADisabledListenerReceivesNothingEvenForAClaimedTouch) {
  TouchListener* l = listen(node, "n", true, false);
  director.queueTouch(TouchPhase::Began, {1, 1});
  frames(1);
  // The touch was claimed a frame earlier. Disabling must cut off the rest of that touch as well
  // as the new began queued below.
  l->setEnabled(false);
  director.queueTouch(TouchPhase::Moved, {2, 2});
  director.queueTouch(TouchPhase::Ended, {2, 2});
  director.queueTouch(TouchPhase::Began, {3, 3});
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
}

TEST_F(Input, TheGlobalSwitchDropsEventsAndOutlivesASceneChange) {
  listen(node, "n", true, false);
  director.setDispatchEnabled(false);
  touch({1, 1});
  EXPECT_TRUE(log.empty());

  auto next = Scene::create();
  Node* other = next->addChild(Node::create());
  listen(other, "other", true, false);
  director.replaceScene(std::move(next));
  // The replacement takes effect at the end of a frame, so this step makes the new scene current
  // before the next touch.
  frames(1);
  touch({1, 1});
  EXPECT_TRUE(log.empty());
  director.setDispatchEnabled(true);
  touch({1, 1});  // dropped events were not kept for later
  EXPECT_EQ(log, (std::vector<std::string>{"other:began", "other:moved", "other:ended"}));
  auto d = events("dispatch");
  // One entry for switching off and one for switching on: the scene change in between adds none.
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["enabled"], false);
  EXPECT_EQ(d[1]["enabled"], true);
}

TEST_F(Input, ASceneReplacementRequestedInATouchTakesEffectAtTheEndOfTheFrame) {
  auto next = Scene::create();
  Scene* nextRaw = next.get();
  // The callback takes the scene out of this local through a reference, so the local has to live
  // until the step below has run.
  std::unique_ptr<Scene> holder = std::move(next);
  auto l = std::make_unique<TouchListener>();
  l->onTouchBegan = [&](const Touch&) {
    director.replaceScene(std::move(holder));
    EXPECT_EQ(director.runningScene(), scene);  // still the old one inside the callback
    return true;
  };
  l->onTouchEnded = [&](const Touch&) { log.push_back("old ended"); };
  director.events().addTouchListener(node, std::move(l));
  director.queueTouch(TouchPhase::Began, {1, 1});
  // Delivered in the same frame as the began that asks for the replacement, so the old listener
  // still hears it.
  director.queueTouch(TouchPhase::Ended, {1, 1});
  frames(1);
  EXPECT_EQ(director.runningScene(), nextRaw);
  EXPECT_EQ(log, (std::vector<std::string>{"old ended"}));
  auto s = events("scene");
  ASSERT_EQ(s.size(), 2u);  // the first scene, then this one
  EXPECT_EQ(s[1]["transition"], "none");
}

TEST_F(Input, NoTouchOrKeyReachesEitherSceneDuringAFade) {
  listen(node, "old", true, false);
  auto next = Scene::create();
  Node* other = next->addChild(Node::create());
  listen(other, "new", true, false);
  int keys = 0;
  auto k = std::make_unique<KeyListener>();
  k->onKeyReleased = [&](int code) { keys += code == kKeyBack; };
  director.events().addKeyListener(other, std::move(k));
  director.replaceScene(std::move(next), Director::Transition::fade(1.0));
  // This step starts the fade. The touch below takes one more frame and the next 30 bring the
  // total to 32, about halfway through a fade of 60 frames.
  frames(1);
  EXPECT_TRUE(director.isFading());
  touch({1, 1});
  director.queueKey(kKeyBack, true);
  director.queueKey(kKeyBack, false);
  frames(30);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(keys, 0);
  // The count is now 62 frames, just past the end of the one-second fade.
  frames(30);
  EXPECT_FALSE(director.isFading());
  touch({1, 1});
  director.queueKey(kKeyBack, false);
  frames(1);
  EXPECT_EQ(log.front(), "new:began");
  EXPECT_EQ(keys, 1);
}

TEST_F(Input, TheNewSceneRunsFromTheStartOfTheFadeAndTheOldIsFrozen) {
  node->runAction(MoveBy::create(10, {600, 0}));
  auto next = Scene::create();
  Node* n = next->addChild(Node::create());
  n->runAction(MoveBy::create(1.0, {60, 0}));
  director.replaceScene(std::move(next), Director::Transition::fade(1.0));
  frames(1);
  // Read after the frame that starts the fade, so movement during that frame is allowed and only
  // later movement would fail.
  double frozenAt = node->position().x;
  frames(30);
  EXPECT_EQ(node->position().x, frozenAt);
  // 60 units in one second is one unit a frame, so 30 frames give 30.
  EXPECT_NEAR(n->position().x, 30, 1e-9);
}

TEST_F(Input, BackKeyIsHeardOnRelease) {
  std::vector<std::pair<int, bool>> heard;
  auto k = std::make_unique<KeyListener>();
  k->onKeyPressed = [&](int c) { heard.push_back({c, true}); };
  k->onKeyReleased = [&](int c) { heard.push_back({c, false}); };
  director.events().addKeyListener(node, std::move(k));
  director.queueKey(kKeyBack, true);
  director.queueKey(kKeyBack, false);
  frames(1);
  // The literal 6 pins the value of kKeyBack as well as the order, press before release.
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
}

// A listener on `node` that claims the touch and keeps every point its moves report.
struct Path : Input {
  // Whole touches are kept, not just points, so that previous, start and between can be checked
  // too.
  std::vector<Touch> moves;
  TouchListener* follow() {
    auto l = std::make_unique<TouchListener>();
    l->onTouchBegan = [](const Touch&) { return true; };
    l->onTouchMoved = [this](const Touch& t) { moves.push_back(t); };
    return director.events().addTouchListener(node, std::move(l));
  }
};

TEST_F(Path, AFarMoveIsDeliveredInShortStepsEndingOnItsPoint) {
  follow();
  const Vec2 from{100, 200};
  struct Case {
    Vec2 to;
    size_t moves;
  };
  // No farther than a step: one move; past it, as many as the length takes.
  for (const Case& c : {Case{{100, 200}, 1}, Case{{103, 200}, 1}, Case{{104, 200}, 1}, Case{{104.01, 200}, 2},
                        Case{{400, 600}, 125}, Case{{100, -300}, 125}}) {
    moves.clear();
    director.queueTouch(TouchPhase::Began, from);
    director.queueTouch(TouchPhase::Moved, c.to);
    frames(1);
    // A step is at most 4 units: 4 fits in one move, 4.01 needs two, and (100, 200) to (400, 600)
    // is 500 units, so 125.
    ASSERT_EQ(moves.size(), c.moves) << c.to.x << "," << c.to.y;
    EXPECT_EQ(moves.back().location, c.to);  // exactly, not a sum of steps
    Vec2 at = from;
    for (const Touch& t : moves) {
      // Each step must start where the last one ended, leaving no gap in the path.
      EXPECT_EQ(t.previous, at);
      EXPECT_EQ(t.start, from);
      EXPECT_EQ(t.between, &t != &moves.back());  // every step but the move's own point
      EXPECT_LE(std::hypot(t.location.x - at.x, t.location.y - at.y), EventDispatcher::kMoveStep + 1e-9);
      at = t.location;
    }
    // Ends the touch so that the next case begins a new one.
    director.queueTouch(TouchPhase::Ended, c.to);
    frames(1);
  }
}

TEST_F(Path, AFramesStepsAreBoundedAndTheBudgetComesBackNextFrame) {
  follow();
  // Each move needs 250 steps; a frame has room for two of them, the third comes whole.
  director.queueTouch(TouchPhase::Began, {0, 0});
  director.queueTouch(TouchPhase::Moved, {1000, 0});
  director.queueTouch(TouchPhase::Moved, {0, 0});
  director.queueTouch(TouchPhase::Moved, {1000, 0});
  frames(1);
  // 250 + 250 + 1: the third move no longer fits and arrives as a single jump from (0, 0).
  EXPECT_EQ(moves.size(), 501u);
  EXPECT_EQ(moves.back().previous, Vec2(0, 0));
  moves.clear();
  director.queueTouch(TouchPhase::Moved, {0, 0});
  frames(1);
  EXPECT_EQ(moves.size(), 250u);
  // A jump no frame could step (a wild point) is one move.
  moves.clear();
  // About 1.4 billion units, or some 350 million steps, far beyond one frame's budget even when
  // none of it is spent.
  director.queueTouch(TouchPhase::Moved, {1e9, 1e9});
  frames(1);
  EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Path, TheStepsStopWhenTheTouchIsNoLongerFollowed) {
  struct Case {
    const char* what;
    std::function<void(Director&)> cut;
  };
  for (const Case& c : {Case{"dispatch off", [](Director& d) { d.setDispatchEnabled(false); }},
                        Case{"touch reset", [](Director& d) { d.events().resetTouch(); }}}) {
    moves.clear();
    // The first case leaves dispatch off, so it is switched on again for the next.
    director.setDispatchEnabled(true);
    TouchListener* l = follow();
    l->onTouchMoved = [&](const Touch& t) {
      moves.push_back(t);
      // The move is 400 units, or 100 steps; cutting at the third must drop the other 97.
      if (moves.size() == 3) c.cut(director);
    };
    director.queueTouch(TouchPhase::Began, {0, 0});
    director.queueTouch(TouchPhase::Moved, {400, 0});
    frames(1);
    EXPECT_EQ(moves.size(), 3u) << c.what;
    // Without this, the listener of the first case would record into the second case's moves too.
    director.events().removeListenersFor(node);
  }
}

}  // namespace
}  // namespace eng::test
