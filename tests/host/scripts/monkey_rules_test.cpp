// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey's rules: each catches its fault in a state made for it, and stays quiet on the
// sound form of the same state.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "tests/game/framework_fixture.h"
#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/store/store.h"
#include "engine/widgets/menu.h"
#include "game/app/touch_feedback.h"
#include "game/app/app_delegate.h"
#include "game/app/hand_indication.h"
#include "game/menus/level_screen.h"
#include "game/menus/setting_panel.h"
#include "host/scripts/monkey_rules.h"

namespace host {
namespace {

using game::test::test_activity;

struct RulesFixture : game::test::GameFixture {
  std::optional<MonkeyRules> rules{std::in_place, director};

  RulesFixture() {
    director.trace().setSink([this](const std::string& line) {
      trace.push_back(eng::Json::parse(line));
      rules->observe(line);
    });
  }
  // Frames as the runner steps them, the rules checked after each.
  void play(int n) {
    for (int i = 0; i < n; ++i) {
      rules->beforeFrame();
      director.step();
      rules->afterFrame();
    }
  }
  void touch(eng::TouchPhase phase, eng::Vec2 p) {
    director.queueTouch(phase, p);
    rules->touchQueued(phase, p);
    if (!answerTouches || phase != eng::TouchPhase::Began) return play(1);
    rules->beforeFrame();
    director.step();
    director.trace().emit("feedback", {{"what", "background"}});
    rules->afterFrame();
  }
  // Scenes made for another rule, with no touch feedback of their own, answer every touch so.
  bool answerTouches = false;
  void drag(eng::Vec2 from, eng::Vec2 to) {
    touch(eng::TouchPhase::Began, from);
    touch(eng::TouchPhase::Moved, (from + to) * 0.5);
    touch(eng::TouchPhase::Moved, to);
    touch(eng::TouchPhase::Ended, to);
  }
  test_activity* startActivity() {
    test_activity* activity = nullptr;
    director.runWithScene(test_activity::createScene(game::kBathViewValues, &activity));
    play(2);
    return activity;
  }
  std::string brokenRule() const { return rules->broken() ? rules->broken()->rule : "none"; }
  std::string detail() const { return rules->broken() ? MonkeyRules::describe(*rules->broken()) : ""; }
};

TEST(MonkeyRulesTable, EveryRuleHasADistinctNameAndACheck) {
  std::set<std::string> names;
  for (const MonkeyRules::Rule& r : MonkeyRules::rules()) {
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_NE(r.check, nullptr) << r.name;
  }
  EXPECT_EQ(names.size(), 9u);
}

// A tool the scene lets the finger drag (opacity 255, and the scene does not ask whether it
// shows): seen, it may follow the finger; hidden, itself or through its parent, it must not,
// unless it shows within a second (the touch revealed it).
TEST_F(RulesFixture, AHiddenToolThatFollowsTheFingerBreaksTheHiddenNodeRule) {
  const struct {
    const char* how;
    bool hide;
    bool showAfter;
    const char* rule;
  } cases[] = {
      {"seen", false, false, "none"},
      {"invisible", true, false, "hidden-node-takes-touch"},
      {"invisible, then shown", true, true, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    rules.emplace(director);
    test_activity* activity = startActivity();
    eng::Sprite* tool = activity->tools[0];
    tool->stopAllActions();
    tool->setOpacity(test_activity::kToolActive);
    tool->setVisible(!c.hide);
    drag(test_activity::kHomes[0], {384, 600});
    play(30);
    if (c.showAfter) tool->setVisible(true);
    play(40);
    EXPECT_EQ(brokenRule(), c.rule) << detail();
  }
}

// A panel folded away at a scale of 0 whose button the scene still hit-tests in the panel's
// own space, as if it were unfolded: the tap turns the hidden button's picture.
TEST_F(RulesFixture, AButtonOfAFoldedPanelThatAnswersBreaksTheHiddenNodeRule) {
  answerTouches = true;
  for (const double fold : {1.0, 0.0}) {
    SCOPED_TRACE(fold);
    rules.emplace(director);
    auto scene = eng::Scene::create();
    auto layer = eng::Layer::create();
    auto panel = eng::Node::create();
    panel->setName("panel");
    panel->setScale(fold);
    auto button = eng::Sprite::create("song_play.png");
    button->setName("button");
    button->setPosition({600, 450});
    eng::Sprite* hit = panel->addChild(std::move(button));
    auto listener = std::make_unique<eng::TouchListener>();
    listener->onTouchBegan = [hit](const eng::Touch& t) {
      if (hit->boundingBox().containsPoint(t.location)) hit->setTexture("song_pause.png");
      return true;
    };
    director.events().addTouchListener(layer.get(), std::move(listener));
    layer->addChild(std::move(panel));
    scene->addChild(std::move(layer));
    director.runWithScene(std::move(scene));
    play(2);
    touch(eng::TouchPhase::Began, {600, 450});
    touch(eng::TouchPhase::Ended, {600, 450});
    play(60);
    EXPECT_EQ(hit->imageFile(), "song_pause.png") << "the scene answers either way";
    EXPECT_EQ(brokenRule(), fold == 0 ? "hidden-node-takes-touch" : "none") << detail();
  }
}

// Two pictures of one array take turns in one place, as the selection screen's icons do: a tap
// there that makes the scene start (and soon call off) the folded one's growth landed on the one
// that shows. With neither showing, the folded one answered a touch nobody could see it take.
TEST_F(RulesFixture, ATouchOnThePictureThatShowsIsNotTakenByItsFoldedAlternate) {
  answerTouches = true;
  for (const bool firstShows : {true, false}) {
    SCOPED_TRACE(firstShows);
    rules.emplace(director);
    auto scene = eng::Scene::create();
    auto layer = eng::Layer::create();
    eng::Sprite* icons[2];
    for (int i = 0; i < 2; ++i) {
      auto icon = eng::Sprite::create("song_play.png");
      icon->setName("icons[" + std::to_string(i + 1) + "]");
      icon->setPosition({384, 550});
      icon->setScale(i == 0 && firstShows ? 1.0 : 0.0);
      icons[i] = layer->addChild(std::move(icon));
    }
    eng::Sprite* folded = icons[1];
    auto listener = std::make_unique<eng::TouchListener>();
    listener->onTouchBegan = [folded](const eng::Touch&) {
      folded->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::ScaleTo::create(0.5, 1.0)));
      return true;
    };
    director.events().addTouchListener(layer.get(), std::move(listener));
    scene->addChild(std::move(layer));
    director.runWithScene(std::move(scene));
    play(2);
    touch(eng::TouchPhase::Began, {384, 550});
    touch(eng::TouchPhase::Ended, {384, 550});
    play(10);
    folded->stopAllActions();  // called off before it shows
    play(70);
    EXPECT_EQ(brokenRule(), firstShows ? "none" : "hidden-node-takes-touch") << detail();
  }
}

// A menu answers a transparent button (it asks only whether the button is visible).
TEST_F(RulesFixture, ATransparentButtonThatStillAnswersBreaksTheHiddenNodeRule) {
  startActivity();
  game::setting_panel* panel = game::bath_setting;
  ASSERT_NE(panel, nullptr);
  play(130);  // the settings button takes taps
  panel->settings_item->setOpacity(0);
  const eng::Vec2 at = panel->convertToWorldSpace(panel->settings_menu->position());
  touch(eng::TouchPhase::Began, at);
  touch(eng::TouchPhase::Ended, at);
  play(60);
  EXPECT_EQ(brokenRule(), "hidden-node-takes-touch") << "the hidden settings button spun";
}

TEST_F(RulesFixture, ASecondCompletionInOneSceneBreaksTheCompletionRule) {
  startActivity();
  game::bath_setting->levelComplete();
  play(120);
  EXPECT_EQ(brokenRule(), "none") << detail();
  game::bath_setting->levelComplete();
  play(60);
  EXPECT_EQ(brokenRule(), "activity-completes-once");
}

TEST_F(RulesFixture, ACompletionWrittenTwiceInOneSceneBreaksTheCompletionRule) {
  eng::Store store(dataDir.string(), director.trace());
  director.setStore(&store);
  startActivity();
  store.setBool(game::levelKey(2), true);
  play(1);
  EXPECT_EQ(brokenRule(), "none");
  // A new scene may write it again.
  director.replaceScene(test_activity::createScene(game::kBathViewValues));
  play(2);
  store.setBool(game::levelKey(2), true);
  play(1);
  EXPECT_EQ(brokenRule(), "none");
  // A grown-up's reset of the progress writes the first-run keys: that is no completion.
  store.setBool(game::levelKey(2), false);
  for (int i = 0; i < 2; ++i) {
    director.trace().emit("grownups", {{"call", "reset"}});
    game::resetProgress(store);
  }
  play(1);
  EXPECT_EQ(brokenRule(), "none");
  store.setBool(game::levelKey(2), true);
  play(1);
  EXPECT_EQ(brokenRule(), "activity-completes-once");
  director.setStore(nullptr);
}

// The tool highlight pulses the active tool; the same pulse on a dimmed or a used tool breaks.
TEST_F(RulesFixture, APulsingDimmedOrUsedToolBreaksTheToolRule) {
  const struct {
    uint8_t opacity;
    const char* rule;
  } cases[] = {{test_activity::kToolActive, "none"},
               {test_activity::kToolDimmed, "idle-tool-pulses"},
               {test_activity::kToolUsed, "idle-tool-pulses"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.opacity));
    rules.emplace(director);
    test_activity* activity = startActivity();
    activity->check_opecatity(0, 1);
    activity->tools[1]->setOpacity(c.opacity);
    play(150);
    EXPECT_EQ(brokenRule(), c.rule) << detail();
  }
}

TEST_F(RulesFixture, APanelButtonLeftBetweenItsPointsBreaksThePanelRule) {
  startActivity();
  game::setting_panel* panel = game::bath_setting;
  panel->SettingON();
  play(120);
  EXPECT_EQ(brokenRule(), "none") << "open, the row rests at its open points: " << detail();
  panel->SettingOFF();
  play(120);
  EXPECT_EQ(brokenRule(), "none") << "closed, under the settings button: " << detail();
  panel->level_menu->setPosition({214, 963});
  play(1);
  EXPECT_EQ(brokenRule(), "panel-button-at-rest");
  EXPECT_NE(detail().find("level_menu rests at (214.0, 963.0)"), std::string::npos) << detail();
}

TEST_F(RulesFixture, TheSelectionScreenMustShowOneIconTheOneATapOpens) {
  const struct {
    const char* what;
    void (*spoil)(game::Level_Screen&);
    const char* rule;
  } cases[] = {
      {"as built", [](game::Level_Screen&) {}, "none"},
      {"two shown", [](game::Level_Screen& s) { s.icon(2)->setScale(1); }, "one-icon-shown"},
      {"another opens", [](game::Level_Screen&) { game::isWhichLevel = 3; }, "one-icon-shown"},
      {"none shown", [](game::Level_Screen& s) { s.icon(1)->setScale(0); }, "one-icon-shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rules.emplace(director);
    game::isWhichLevel = 1;
    auto scene = game::Level_Screen::createScene();
    auto* screen = dynamic_cast<game::Level_Screen*>(scene->children().front());
    ASSERT_NE(screen, nullptr);
    director.runWithScene(std::move(scene));
    play(2);
    c.spoil(*screen);
    play(1);
    EXPECT_EQ(brokenRule(), c.rule) << detail();
  }
}

TEST_F(RulesFixture, AHintShownOffTheScreenBreaksTheHintRule) {
  const struct {
    eng::Vec2 at;
    const char* rule;
  } cases[] = {{{384, 500}, "none"}, {{900, 500}, "hint-on-screen"}, {{384, -40}, "hint-on-screen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.x);
    rules.emplace(director);
    startActivity();
    game::bath_hint->Blink(c.at, 0, 0, 1, 1);
    play(40);  // half way through the blink
    EXPECT_EQ(brokenRule(), c.rule) << detail();
  }
}

TEST_F(RulesFixture, AnEffectStoppedInTheFrameItStartedBreaksTheSoundRule) {
  const struct {
    const char* what;
    void (*sounds)(eng::AudioEngine&, RulesFixture&);
    const char* rule;
  } cases[] = {
      {"stopped by id", [](eng::AudioEngine& a, RulesFixture&) { a.stopEffect(a.playEffect("voices/en/Excellent.mp3")); },
       "effect-stopped-at-start"},
      {"all stopped after it", [](eng::AudioEngine& a, RulesFixture&) {
         a.playEffect("voices/en/Excellent.mp3");
         a.stopAllEffects();
       }, "effect-stopped-at-start"},
      {"all stopped before it", [](eng::AudioEngine& a, RulesFixture&) {
         a.stopAllEffects();
         a.playEffect("voices/en/Excellent.mp3");
       }, "none"},
      {"stopped a frame later", [](eng::AudioEngine& a, RulesFixture& f) {
         auto id = a.playEffect("voices/en/Excellent.mp3");
         f.play(1);
         a.stopEffect(id);
       }, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rules.emplace(director);
    startActivity();
    c.sounds(audio, *this);
    play(1);
    EXPECT_EQ(brokenRule(), c.rule) << detail();
  }
}

// A touch on the backdrop is answered by the feedback's sparkle; with the feedback muted it is
// answered by nothing, which breaks the rule, unless the game never heard it.
TEST_F(RulesFixture, ATouchTheGameHearsAndLeavesUnansweredBreaksTheAnswerRule) {
  const struct {
    const char* what;
    bool muted, dispatchOff;
    const char* rule;
  } cases[] = {
      {"answered", false, false, "none"},
      {"unanswered", true, false, "every-touch-answered"},
      {"unheard", true, true, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rules.emplace(director);
    test_activity* activity = startActivity();
    activity->touch_feedback->setMuted(c.muted);
    director.setDispatchEnabled(!c.dispatchOff);
    touch(eng::TouchPhase::Began, {384, 600});
    touch(eng::TouchPhase::Ended, {384, 600});
    play(15);
    EXPECT_EQ(brokenRule(), "none") << "within 0.3 s: " << detail();
    play(3);
    EXPECT_EQ(brokenRule(), c.rule) << detail();
    director.setDispatchEnabled(true);
  }
}

// The hand blinks on a tool's home: the active tool there must show; a dimmed one may be away.
TEST_F(RulesFixture, AHintOnAToolThatCannotBeSeenBreaksTheHintedToolRule) {
  const struct {
    const char* what;
    uint8_t opacity;
    double scale;
    const char* rule;
  } cases[] = {
      {"active and shown", test_activity::kToolActive, 1, "none"},
      {"active at scale 0", test_activity::kToolActive, 0, "hinted-tool-shows"},
      {"dimmed at scale 0", test_activity::kToolDimmed, 0, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rules.emplace(director);
    test_activity* activity = startActivity();
    eng::Sprite* tool = activity->tools[1];
    tool->setOpacity(c.opacity);
    tool->setScale(c.scale);
    game::bath_hint->Blink(test_activity::kHomes[1], 0, 0, 1, 1);
    play(40);
    EXPECT_EQ(brokenRule(), c.rule) << detail();
  }
}

}  // namespace
}  // namespace host
