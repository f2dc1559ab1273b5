// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/sprite.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

struct Input : EngineFixture {
  std::vector<std::string> log;

  // A listener on `owner` that records what it hears under `name`.
  TouchListener* listen(Node* owner, const std::string& name, bool claim, bool swallow) {
    auto l = std::make_unique<TouchListener>();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [=, this](const Touch&) {
      log.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [=, this](const Touch&) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [=, this](const Touch&) { log.push_back(name + ":ended"); };
    return director.events().addTouchListener(owner, std::move(l));
  }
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
  listen(top, "top", true, false);
  touch({1, 1});
  EXPECT_EQ(log,
            (std::vector<std::string>{"top:began", "mid:began", "top:moved", "mid:moved", "top:ended", "mid:ended"}));
}

TEST_F(Input, ADisabledListenerReceivesNothingEvenForAClaimedTouch) {
  TouchListener* l = listen(node, "n", true, false);
  director.queueTouch(TouchPhase::Began, {1, 1});
  frames(1);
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
  frames(1);
  touch({1, 1});
  EXPECT_TRUE(log.empty());
  director.setDispatchEnabled(true);
  touch({1, 1});  // dropped events were not kept for later
  EXPECT_EQ(log, (std::vector<std::string>{"other:began", "other:moved", "other:ended"}));
  auto d = events("dispatch");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["enabled"], false);
  EXPECT_EQ(d[1]["enabled"], true);
}

TEST_F(Input, ASceneReplacementRequestedInATouchTakesEffectAtTheEndOfTheFrame) {
  auto next = Scene::create();
  Scene* nextRaw = next.get();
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
  frames(1);
  EXPECT_TRUE(director.isFading());
  touch({1, 1});
  director.queueKey(kKeyBack, true);
  director.queueKey(kKeyBack, false);
  frames(30);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(keys, 0);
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
  double frozenAt = node->position().x;
  frames(30);
  EXPECT_EQ(node->position().x, frozenAt);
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
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
}

}  // namespace
}  // namespace eng::test
