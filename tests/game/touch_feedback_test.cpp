// SPDX-License-Identifier: GPL-3.0-or-later
// The touch feedback in the five activity scenes: a touch on a tool that is not the step yet, on
// a character or on the background is answered (a wobble with its sound and a reminder, a
// reaction with its sound, a sparkle) and traced, and changes nothing of the step: every run is
// played twice, once with the feedback muted, and the two must show the same scene state and
// the same trace apart from the feedback's own lines.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app_world.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/activities/bath/bath_view.h"
#include "game/activities/bedtime/sleeping_baby.h"
#include "game/activities/checkup/checkup_view.h"
#include "game/activities/feeding/food_view.h"
#include "game/activities/juice/juice_popup.h"
#include "game/app/hand_indication.h"
#include "game/app/touch_feedback.h"

namespace game::test {
namespace {

using What = TouchFeedback::Landing::What;

// The feedback's own sounds: their effect lines are the feedback's, not the step's.
std::set<std::string> feedbackSounds() {
  std::set<std::string> out{TouchFeedback::kNotYetSound};
  for (const CharacterKind* kind : {&kMomKind, &kBabyKind})
    for (const char* s : kind->sounds) out.insert(s);
  return out;
}

// One activity scene running in a world of its own, made straight away (as the fixtures do).
class SceneRun {
 public:
  SceneRun(std::unique_ptr<eng::Scene> (*create)(), const std::string& tag, bool muted, double settle)
      : world_(freshDir(tag)) {
    BridgeClass::setHost(world_.services.get());
    world_.director.runWithScene(create());
    scene = dynamic_cast<ActivityScene*>(world_.director.runningScene()->children().at(0));
    if (scene) scene->touch_feedback->setMuted(muted);
    wait(settle);
  }

  void frames(int n) { world_.frames(n); }
  void wait(double s) { world_.wait(s); }
  void touch(eng::TouchPhase phase, eng::Vec2 p) {
    world_.director.queueTouch(phase, p);
    frames(1);
  }
  void tap(eng::Vec2 p) {
    touch(eng::TouchPhase::Began, p);
    touch(eng::TouchPhase::Ended, p);
  }
  eng::Node* node(const std::string& name) const { return find(scene, name); }
  std::vector<eng::Json> feedback() const { return world_.events("feedback"); }
  std::vector<eng::Json> effects(const std::string& file) const {
    std::vector<eng::Json> out;
    for (const eng::Json& l : world_.events("effect"))
      if (l["file"] == file) out.push_back(l);
    return out;
  }

  // The trace without the feedback's lines and sounds; effect ids renumbered in order of
  // appearance, since each of the feedback's sounds takes an id.
  std::vector<eng::Json> stepTrace() const {
    const std::set<std::string> ours = feedbackSounds();
    std::map<int, int> ids;
    std::vector<eng::Json> out;
    for (eng::Json line : world_.lines) {
      if (line["ev"] == "feedback") continue;
      if (line["ev"] == "effect" && ours.count(line["file"].get<std::string>())) continue;
      if (line.contains("id")) {
        const int id = line["id"].get<int>();
        if (!ids.count(id)) ids[id] = static_cast<int>(ids.size()) + 1;
        line["id"] = ids[id];
      }
      out.push_back(line);
    }
    return out;
  }
  // Every named node of the scene but the hint hand (which a reminder moves) and the feedback.
  std::vector<eng::Json> stateDump() const {
    std::vector<eng::Json> out;
    for (const eng::Json& line : world_.director.dumpNamed({}))
      if (line["name"] != "hand" && line["name"] != "touch_feedback") out.push_back(line);
    return out;
  }
  // Live particles of the feedback's sparkles.
  int sparkleParticles() const {
    int n = 0;
    for (eng::Node* child : scene->touch_feedback->children())
      if (auto* p = dynamic_cast<eng::ParticleSystem*>(child)) n += p->particleCount();
    return n;
  }

  ActivityScene* scene = nullptr;

 private:
  static eng::Node* find(eng::Node* from, const std::string& name) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    for (eng::Node* child : from->children())
      if (eng::Node* hit = find(child, name)) return hit;
    return nullptr;
  }

  GameWorld world_;
};

struct SceneCase {
  const char* scene;
  std::unique_ptr<eng::Scene> (*create)();
  double settle;
  eng::Vec2 dimmedTool;
  const char* toolName;
  std::optional<eng::Vec2> character;
  const char* characterName;
  const char* characterSound;  // the first reaction's
  eng::Vec2 background;
};

const SceneCase kScenes[] = {
    {"bath_view",
     &bath_view::createScene,
     1.7,
     {260, 73},
     "tools[1]",
     eng::Vec2{401, 480},
     "baby",
     "baby_blink.mp3",
     {120, 600}},
    {"checkup_view",
     &checkup_view::createScene,
     3.0,
     {192, 61},
     "tools[1]",
     eng::Vec2{384, 600},
     "mom",
     "mom_blink.mp3",
     {700, 850}},
    {"food_view",
     &food_view::createScene,
     1.7,
     {384, 97},
     "tools[2]",
     eng::Vec2{384, 650},
     "mom",
     "mom_blink.mp3",
     {700, 850}},
    {"juice_popup", &juice_popup::createScene, 1.0, {392, 182}, "blender_button", std::nullopt, "", "", {650, 250}},
    {"sleeping_baby",
     &sleeping_baby::createScene,
     2.0,
     {0, 0},
     "tools[1]",
     eng::Vec2{379, 600},
     "baby",
     "baby_blink.mp3",
     {120, 800}},
};

// The point to touch a tool at: its box's centre in the layer.
eng::Vec2 toolPoint(SceneRun& run, const SceneCase& c) {
  if (c.dimmedTool != eng::Vec2{0, 0}) return c.dimmedTool;
  const eng::Rect box = run.node(c.toolName)->boundingBox();
  return {box.midX(), box.midY()};
}

struct Played {
  std::vector<eng::Json> feedback, trace, state;
};

// Touches the dimmed tool, the character and the background, each after the last one's answer
// is over, and checks what is seen while each answer runs.
Played playTouches(const SceneCase& c, bool muted) {
  SceneRun run(c.create, muted ? "muted" : "fed", muted, c.settle);
  EXPECT_NE(run.scene, nullptr);
  if (!run.scene) return {};
  const eng::Vec2 at = toolPoint(run, c);
  eng::Node* tool = run.node(c.toolName);
  const double rest = tool->rotation();
  EXPECT_EQ(run.scene->touch_feedback->land(at).what, What::Tool) << c.toolName;
  run.tap(at);
  run.frames(4);
  if (!muted) {
    EXPECT_NE(tool->rotation(), rest) << c.toolName << " does not wobble";
  }
  run.wait(TouchFeedback::kWobbleTime);
  EXPECT_EQ(tool->rotation(), rest);

  if (c.character) {
    auto* character = dynamic_cast<eng::SkeletonNode*>(run.node(c.characterName));
    EXPECT_EQ(run.scene->touch_feedback->land(*c.character).what, What::Character);
    run.tap(*c.character);
    run.frames(4);
    EXPECT_EQ(character->currentAnimation(TouchFeedback::kReactionTrack), muted ? "" : "Touch_Blink");
    run.wait(TouchFeedback::kReactionTime + 0.2);
    EXPECT_EQ(character->currentAnimation(TouchFeedback::kReactionTrack), "");
  }

  EXPECT_EQ(run.scene->touch_feedback->land(c.background).what, What::Background);
  run.tap(c.background);
  run.frames(4);
  EXPECT_EQ(run.sparkleParticles() > 0, !muted);
  run.wait(1.0);
  EXPECT_EQ(run.sparkleParticles(), 0);

  if (!muted) {
    EXPECT_EQ(run.effects(TouchFeedback::kNotYetSound).size(), 1u);
    if (c.character) {
      EXPECT_EQ(run.effects(c.characterSound).size(), 1u);
    }
  }
  return {run.feedback(), run.stepTrace(), run.stateDump()};
}

TEST(TouchFeedback, EveryTouchThatIsNoStepIsAnsweredAndChangesNoStep) {
  for (const SceneCase& c : kScenes) {
    SCOPED_TRACE(c.scene);
    const Played fed = playTouches(c, false);
    const Played muted = playTouches(c, true);

    std::vector<std::pair<std::string, std::string>> answered;
    for (const eng::Json& l : fed.feedback)
      answered.push_back({l["what"].get<std::string>(), l.value("name", std::string())});
    std::vector<std::pair<std::string, std::string>> want{{"tool", c.toolName}};
    if (c.character) want.push_back({"character", c.characterName});
    want.push_back({"background", ""});
    EXPECT_EQ(answered, want);
    EXPECT_TRUE(muted.feedback.empty());

    ASSERT_EQ(fed.trace.size(), muted.trace.size());
    for (size_t i = 0; i < fed.trace.size(); ++i) EXPECT_EQ(fed.trace[i], muted.trace[i]) << "trace line " << i;
    ASSERT_EQ(fed.state.size(), muted.state.size());
    for (size_t i = 0; i < fed.state.size(); ++i) EXPECT_EQ(fed.state[i], muted.state[i]);
  }
}

// Two touches on the same thing, `gap` seconds apart: both are answered, the second by a
// small sparkle when its rate holds the full answer back.
struct RateCase {
  const char* what;
  eng::Vec2 at;
  double gap;
  bool secondSmall;
};

TEST(TouchFeedback, AnswersHeldBackByTheirRateAreSmallSparkles) {
  const RateCase cases[] = {
      {"character within a second", {401, 480}, 0.5, true},
      {"character after a second", {401, 480}, TouchFeedback::kReactionGap + 0.05, false},
      {"background within the sparkle gap", {120, 600}, 0.1, true},
      {"background after the sparkle gap", {120, 600}, TouchFeedback::kSparkleGap + 0.05, false},
      {"tool while it wobbles", {260, 73}, 0.2, true},
      {"tool after its wobble", {260, 73}, TouchFeedback::kWobbleTime + 0.05, false},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneRun run(&bath_view::createScene, "rate", false, 1.7);
    run.tap(c.at);
    run.wait(c.gap);
    const int before = run.sparkleParticles();
    run.tap(c.at);
    run.frames(2);
    const std::vector<eng::Json> answers = run.feedback();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["what"], answers[1]["what"]);
    EXPECT_FALSE(answers[0].contains("small"));
    EXPECT_EQ(answers[1].value("small", false), c.secondSmall);
    if (c.secondSmall) {
      EXPECT_GT(run.sparkleParticles(), before) << "no sparkle for the held-back answer";
    }
  }
}

TEST(TouchFeedback, AReactionNeverInterruptsAStepAnimation) {
  // The mother blinks, then giggles (a bounce of her body, which the step's animation does not
  // key); the step's animation starts in the middle of the giggle. From the next frame on she
  // looks exactly as she does in the same run without the reactions.
  auto play = [](bool muted) {
    SceneRun run(&checkup_view::createScene, muted ? "muted" : "fed", muted, 3.0);
    auto* view = dynamic_cast<checkup_view*>(run.scene);
    run.tap({384, 600});
    run.wait(TouchFeedback::kReactionGap + 0.1);
    run.tap({384, 600});
    run.wait(0.3);
    EXPECT_EQ(view->mom->currentAnimation(TouchFeedback::kReactionTrack), muted ? "" : "Touch_Giggle");
    view->pain_animation();
    run.frames(2);
    EXPECT_EQ(view->mom->currentAnimation(0), "Pain");
    EXPECT_EQ(view->mom->currentAnimation(TouchFeedback::kReactionTrack), "");
    // A touch while the step's animation plays (and a reaction would be due again) gets no
    // reaction, only a small sparkle.
    run.wait(TouchFeedback::kReactionGap);
    EXPECT_EQ(view->mom->currentAnimation(0), "Pain");
    run.tap({384, 600});
    run.frames(2);
    EXPECT_EQ(view->mom->currentAnimation(TouchFeedback::kReactionTrack), "");
    const std::vector<eng::Json> answers = run.feedback();
    EXPECT_EQ(answers.size(), muted ? 0u : 3u);
    if (!muted && answers.size() == 3) {
      EXPECT_EQ(answers[2].value("small", false), true);
    }
    std::vector<double> pose;
    for (const eng::Bone& b : view->mom->skeleton().bones())
      for (double v : {b.x, b.y, b.rotation, b.scaleX, b.scaleY}) pose.push_back(v);
    std::vector<int> shown;
    for (const eng::Slot& s : view->mom->skeleton().slots()) shown.push_back(s.attachmentKey);
    return std::make_pair(pose, shown);
  };
  const auto fed = play(false);
  const auto muted = play(true);
  EXPECT_EQ(fed.first, muted.first);
  EXPECT_EQ(fed.second, muted.second);
}

TEST(TouchFeedback, TheReminderPointsAtTheNextToolAndNeverStacksWithAHint) {
  // In the bath the first hint runs without end: a touch on a dimmed tool leaves it alone.
  {
    SceneRun fed(&bath_view::createScene, "fed", false, 1.7);
    const int before = bath_hint->hand->numberOfRunningActions();
    fed.tap({260, 73});
    fed.frames(2);
    EXPECT_EQ(bath_hint->hand->numberOfRunningActions(), before);
  }
  // The shampoo picked up and put down again stops the hint; now a touch on the soap points
  // the hand at the shampoo, once, and a hint the scene gives meanwhile finds the hand as it
  // would have without the reminder.
  auto play = [](bool muted) {
    SceneRun run(&bath_view::createScene, muted ? "muted" : "fed", muted, 1.7);
    auto* bath = dynamic_cast<bath_view*>(run.scene);
    run.tap(bath->tool_home[bath_view::kShampoo]);
    run.wait(0.5);
    run.tap({260, 73});
    run.wait(0.4);
    eng::Sprite* hand = bath_hint->hand;
    if (!muted) {
      const eng::Rect box = bath->tools[bath_view::kShampoo]->boundingBox();
      EXPECT_NEAR(hand->position().x, box.midX(), 1e-9);
      EXPECT_NEAR(hand->position().y, box.midY(), 1e-9);
      EXPECT_GT(hand->opacity(), 0);
    }
    bath_hint->OneWayMove({100, 100}, {300, 300}, 90, 0.2f, 0.65f, 1);
    std::vector<eng::Json> seen;
    for (int i = 0; i < 6; ++i) {
      run.wait(0.3);
      seen.push_back(run.stateDump());
      seen.back().push_back({{"x", hand->position().x},
                             {"y", hand->position().y},
                             {"o", hand->opacity()},
                             {"actions", hand->numberOfRunningActions()}});
    }
    return seen;
  };
  EXPECT_EQ(play(false), play(true));
}

TEST(TouchFeedback, TheReminderNeverPointsOffTheScreen) {
  // The next tool still sliding in from beyond the left edge (as the milk station's pieces do):
  // a touch on a dimmed tool points the hand at a tool on the screen (the toy box), not there.
  SceneRun run(&bath_view::createScene, "off", false, 1.7);
  auto* bath = dynamic_cast<bath_view*>(run.scene);
  run.tap(bath->tool_home[bath_view::kShampoo]);
  run.wait(0.5);
  bath->tools[bath_view::kShampoo]->setPosition(-60, 125);
  run.tap({260, 73});
  run.wait(0.4);
  const eng::Rect box = bath->tools[bath_view::kToy]->boundingBox();
  EXPECT_GT(bath_hint->hand->opacity(), 0);
  EXPECT_NEAR(bath_hint->hand->position().x, box.midX(), 1e-9);
  EXPECT_NEAR(bath_hint->hand->position().y, box.midY(), 1e-9);
}

TEST(TouchFeedback, InTheJuiceSceneTheReminderLeadsToARecipeFruitStillOnTheShelf) {
  SceneRun run(&juice_popup::createScene, "juice", false, 1.0);
  auto* juice = dynamic_cast<juice_popup*>(run.scene);
  // The first fruit of the recipe, dragged into the blender.
  const eng::Vec2 from = juice->fruit_home[juice->fruit_order[0]], mouth{400, 380};
  run.touch(eng::TouchPhase::Began, from);
  for (int i = 1; i <= 20; ++i) run.touch(eng::TouchPhase::Moved, from + (mouth - from) * (i / 20.0));
  run.touch(eng::TouchPhase::Ended, mouth);
  ASSERT_EQ(juice->next_piece, 2);
  run.wait(2.0);
  juice_hint->HideHand();  // the slide from the next fruit, put away: the reminder is tried alone
  ASSERT_FALSE(juice_hint->isHinting());
  // The button does not work yet: the hand points at the recipe's next fruit.
  run.tap({392, 182});
  run.wait(0.4);
  ASSERT_EQ(run.feedback().size(), 1u);
  const eng::Rect box = juice->fruits[juice->fruit_order[1]]->boundingBox();
  EXPECT_NEAR(juice_hint->hand->position().x, box.midX(), 1e-9);
  EXPECT_NEAR(juice_hint->hand->position().y, box.midY(), 1e-9);
  EXPECT_GT(juice_hint->hand->opacity(), 0);
}

TEST(TouchFeedback, TheScenesOwnTouchAreasAreLeftToIt) {
  // The bath's toy panel, opened by the toy box: a touch on it is the panel's (between its
  // buttons it does nothing, so only a small sparkle answers), and the box, used now, is not
  // the step any more.
  SceneRun run(&bath_view::createScene, "panel", false, 1.7);
  auto* bath = dynamic_cast<bath_view*>(run.scene);
  run.tap(bath->tool_home[bath_view::kToy]);
  run.wait(1.0);
  const eng::Vec2 onPanel{96, 300};
  ASSERT_TRUE(bath->side_panel->boundingBox().containsPoint(onPanel));
  EXPECT_EQ(bath->touch_feedback->land(onPanel).what, What::Nothing);
  run.tap(onPanel);
  run.frames(2);
  ASSERT_EQ(run.feedback().size(), 1u);
  EXPECT_EQ(run.feedback()[0]["what"], "area");
  EXPECT_EQ(run.feedback()[0]["name"], "toy_list");  // the list lies over the panel
  EXPECT_EQ(run.feedback()[0].value("small", false), true);
  EXPECT_TRUE(run.effects(TouchFeedback::kNotYetSound).empty());
  run.tap(bath->tool_home[bath_view::kToy]);
  run.frames(2);
  const auto lines = run.feedback();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "tools[4]");
  EXPECT_FALSE(lines[1].contains("small"));
}

TEST(TouchFeedback, WhatLiesUnderAPictureIsOutOfReach) {
  // The milk station covers the room: the tools (the bottle that opened it too) and the baby
  // behind it are background.
  SceneRun run(&sleeping_baby::createScene, "station", false, 2.0);
  auto* bedtime = dynamic_cast<sleeping_baby*>(run.scene);
  const eng::Vec2 tissue = bedtime->tool_home[1];
  ASSERT_EQ(bedtime->touch_feedback->land(tissue).what, What::Tool);
  run.tap(bedtime->tool_home[0]);
  run.wait(2.0);
  ASSERT_TRUE(bedtime->milk_bg->isVisible());
  for (eng::Vec2 at : {tissue, bedtime->tool_home[0], eng::Vec2{379, 600}}) {
    EXPECT_EQ(bedtime->touch_feedback->land(at).what, What::Background);
    run.tap(at);
    run.wait(TouchFeedback::kSparkleGap + 0.05);
  }
  const auto lines = run.feedback();
  ASSERT_EQ(lines.size(), 3u);
  for (const eng::Json& l : lines) EXPECT_EQ(l["what"], "background");
  EXPECT_TRUE(run.effects(TouchFeedback::kNotYetSound).empty());
}

TEST(TouchFeedback, TouchesTheSceneDoesNotHearAreAnsweredAllTheSame) {
  SceneRun run(&bath_view::createScene, "off", false, 1.7);
  auto* bath = dynamic_cast<bath_view*>(run.scene);
  bath->Touch_Disable();
  // The shampoo can be used, but not while the scene hears nothing: it wobbles.
  run.tap(bath->tool_home[bath_view::kShampoo]);
  run.wait(0.5);
  run.tap({120, 600});
  run.frames(2);
  // The settings button takes its own touch, and acts only as the finger lifts: the press
  // itself is answered by a small sparkle.
  run.tap({50, 970});
  run.frames(2);
  const auto lines = run.feedback();
  ASSERT_EQ(lines.size(), 3u) << eng::Json(lines).dump();
  EXPECT_EQ(lines[0]["what"], "tool");
  EXPECT_EQ(lines[0]["name"], "tools[0]");
  EXPECT_EQ(lines[1]["what"], "background");
  EXPECT_EQ(lines[2].value("small", false), true);
  EXPECT_EQ(bath->tools[bath_view::kShampoo]->opacity(), ToolBarActivity::kToolActive);
  EXPECT_FALSE(bath->tool_dragging);
}

}  // namespace
}  // namespace game::test
