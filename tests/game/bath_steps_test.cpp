// SPDX-License-Identifier: GPL-3.0-or-later
// The bath's washing steps played with touches: progress kept across a release, bubbles that
// count once, the rub and towel sound cooldowns, the drying and dirt thresholds, the shower
// stick's busy states, and the toy choice that finishes the activity.
#include <set>

#include "bath_fixture.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/menu_item_image.h"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST_F(BathFixture, AToyChosenFirstFinishesTheBathAtOnce) {
  start();
  tap(kToyBox);
  EXPECT_EQ(bath->tools[bath_view::kToy]->opacity(), 150);  // the toy box cannot be opened twice
  wait(0.5);
  EXPECT_EQ(bath->side_panel->position(), eng::Vec2(96, 533));
  EXPECT_EQ(bath->toy_list->position(), eng::Vec2(0, 246));

  tapToy(7);
  EXPECT_EQ(bath->floating_toy->imageFile(), "use_toy_7.png");
  EXPECT_EQ(bath->bath_bg->opacity(), 254);
  EXPECT_TRUE(bath->star_particle->isEmitting());
  EXPECT_EQ(events("store_set", "key", "islevel4").size(), 1u);
  EXPECT_TRUE(store.getBool("islevel4"));
  EXPECT_TRUE(islevelOpen[4]);
  EXPECT_GT(bath_setting->level_item->numberOfRunningActions(), 0);  // levelComplete's pulse
  wait(1.6);
  EXPECT_TRUE(bath_setting->panel_open);  // and the panel opens 1.5 s later
  EXPECT_EQ(bath->bath_step, 0);          // no washing was needed
}

// One touch of a play order: rub a shampoo bubble (and let go), open the toy box, wait, or
// choose toy n.
struct Play {
  enum Kind { Rub, OpenBox, Wait, Toy } kind;
  double arg = 0;
};
struct CompletionCase {
  const char* name;
  std::vector<Play> plays;
  int lastToy;
};

// However toys follow each other, and whatever is rubbed between them (a rub used to make the
// next toy finish the bath again, and toys chosen within a second of a rub each finished it),
// the bath finishes once: one key written, one call on the overlay panel.
TEST_F(BathFixture, TheBathFinishesOnceWhateverToysAndRubsFollow) {
  const CompletionCase cases[] = {
      {"two toys", {{Play::OpenBox}, {Play::Wait, 0.5}, {Play::Toy, 7}, {Play::Toy, 8}}, 8},
      {"toys in quick succession after a rub",
       {{Play::Rub, 9}, {Play::OpenBox}, {Play::Wait, 0.45}, {Play::Toy, 8}, {Play::Toy, 9}, {Play::Toy, 10}},
       10},
      {"a toy after a rub a second after the first toy",
       {{Play::OpenBox}, {Play::Wait, 0.5}, {Play::Toy, 7}, {Play::Rub, 9}, {Play::Wait, 1.0}, {Play::Toy, 5}},
       5},
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    start();
    int toys = 0;
    for (const Play& p : c.plays) switch (p.kind) {
        case Play::Rub:
          hold(bath_view::kShampoo);
          rubAt(bath->shampoo_bubbles[static_cast<int>(p.arg)]->position());
          letGo();
          break;
        case Play::OpenBox: tap(kToyBox); break;
        case Play::Wait: wait(p.arg); break;
        case Play::Toy: tapToy(static_cast<int>(p.arg)), ++toys; break;
      }
    EXPECT_EQ(logs("Button clicked ENDED"), static_cast<size_t>(toys));
    EXPECT_EQ(bath->floating_toy->imageFile(), "use_toy_" + std::to_string(c.lastToy) + ".png");
    EXPECT_EQ(events("store_set", "key", "islevel4").size(), 1u);
    EXPECT_EQ(bath->bath_bg->opacity(), 254);
    wait(2.0);  // the panel has opened by itself
    EXPECT_TRUE(bath_setting->panel_open);
    EXPECT_EQ(bath_setting->level_item->numberOfRunningActions(), 1);  // one completion pulse
  }
}

TEST_F(BathFixture, ShampooPutDownMidwayKeepsItsBubblesAndContinuesFromThere) {
  start();
  hold(bath_view::kShampoo);
  EXPECT_EQ(bath->tools[0]->imageFile(), "shampoo_use.png");
  EXPECT_EQ(bath->tools[0]->localZOrder(), 1000);
  int i = 0;
  while (bath->rub_count < 20) rubAt(bath->shampoo_bubbles[i++]->position());
  const int counted = bath->rub_count;
  letGo();

  eng::Sprite* bottle = bath->tools[0];
  EXPECT_EQ(bottle->position(), bath->tool_home[0]);
  EXPECT_EQ(bottle->imageFile(), "panel_shampoo.png");
  EXPECT_EQ(bottle->localZOrder(), 8);
  EXPECT_EQ(bath->rub_count, counted);
  EXPECT_EQ(shownShampoo(), counted);
  EXPECT_FALSE(bath->tool_dragging);
  // Back home it pulses to 1.1 (not the highlight's 1.075) until picked up again.
  double widest = 0;
  for (int f = 0; f < 40; ++f, frames(1)) widest = std::max(widest, bottle->scaleX());
  EXPECT_NEAR(widest, 1.1, 0.005);

  hold(bath_view::kShampoo);
  EXPECT_EQ(bath->rub_count, counted);
  for (; i < bath_view::kShampooBubbleCount && bath->bath_step == 0; ++i) rubAt(bath->shampoo_bubbles[i]->position());
  EXPECT_EQ(bath->bath_step, 1);
  EXPECT_EQ(logs("counter------------41"), 1u);
  EXPECT_EQ(logs("counter------------42"), 0u);
  // The step's end: the bottle rests on the bar, the shower stick is the one tool to use.
  EXPECT_EQ(bottle->imageFile(), "panel_shampoo.png");
  EXPECT_EQ(bottle->opacity(), 150);
  EXPECT_EQ(bath->tools[bath_view::kShowerStick]->opacity(), 255);
  EXPECT_EQ(bath->rub_count, 0);
  EXPECT_TRUE(bath->tool_done_particle->isEmitting());
  EXPECT_EQ(bath->tool_done_particle->position(), eng::Vec2(393, 635));
}

TEST_F(BathFixture, ABubbleAlreadyShownNeitherCountsNorReplaysTheRubSound) {
  start();
  hold(bath_view::kShampoo);
  const eng::Vec2 first = bath->shampoo_bubbles[0]->position();
  rubAt(first);
  const int counted = bath->rub_count;
  ASSERT_GT(counted, 0);
  ASSERT_EQ(effectsOf("shampoo rub.mp3"), 1u);
  wait(1.2);  // the cooldown is over
  rubAt(first + eng::Vec2(1, 0));
  rubAt(first);
  EXPECT_EQ(bath->rub_count, counted);
  EXPECT_EQ(effectsOf("shampoo rub.mp3"), 1u);
  // A new bubble does play it.
  rubAt(bath->shampoo_bubbles[9]->position());
  EXPECT_GT(bath->rub_count, counted);
  EXPECT_EQ(effectsOf("shampoo rub.mp3"), 2u);
}

TEST_F(BathFixture, BubblesRaisedBeforeTheToolsArriveStillCount) {
  // The shampoo rises into reach from 1.1 s and can be picked up before the bar is complete;
  // the tools' arrival at 1.6 s highlights it again, and what the child has foamed still counts.
  start(1.45);
  down({96, 40});
  ASSERT_EQ(bath->which_tool, bath_view::kShampoo);
  ASSERT_TRUE(bath->tool_dragging);
  rubAt(bath->shampoo_bubbles[0]->position());
  rubAt(bath->shampoo_bubbles[5]->position());
  const int early = shownShampoo();
  ASSERT_GT(early, 0);
  wait(0.3);
  EXPECT_EQ(bath->rub_count, early);
  for (eng::Sprite* bubble : bath->shampoo_bubbles)
    if (bath->bath_step == 0) rubAt(bubble->position());
  EXPECT_EQ(bath->bath_step, 1);
}

TEST_F(BathFixture, RubSoundStartsAtMostOnceASecond) {
  start();
  hold(bath_view::kShampoo);
  // Slowly over the head, a new bubble every few frames for about 4 s.
  for (eng::Sprite* bubble : bath->shampoo_bubbles) {
    if (bath->bath_step != 0) break;
    rubAt(bubble->position());
    frames(15);
  }
  const auto starts = startsOf("shampoo rub.mp3");
  ASSERT_GE(starts.size(), 3u);
  for (size_t k = 1; k < starts.size(); ++k) EXPECT_GE(starts[k] - starts[k - 1], 1.0 - 1e-6);
}

TEST_F(BathFixture, TowelSoundStartsAtMostOnceIn079Seconds) {
  start();
  washTo(1);
  hold(bath_view::kTowel);
  // Rubbing beside the baby, every frame for 3 s: no drop is wiped, the sound still plays.
  for (int f = 0; f < 180; ++f) rubAt({650.0 + f % 2, 600});
  const auto starts = startsOf("towel RUB.mp3");
  ASSERT_GE(starts.size(), 3u);
  for (size_t k = 1; k < starts.size(); ++k) {
    EXPECT_GE(starts[k] - starts[k - 1], 0.79 - 1e-6);
    EXPECT_LE(starts[k] - starts[k - 1], 0.79 + 2 * kFrame);  // and again as soon as it may
  }
  EXPECT_EQ(bath->rub_count, 0);
}

TEST_F(BathFixture, DryingEndsAfterFourteenOfTheFifteenDrops) {
  start();
  washTo(1);
  EXPECT_EQ(visibleDrops(), 15);
  const size_t from = trace.size();
  hold(bath_view::kTowel);
  int wiped = 0;
  for (int i = 0; i < bath_view::kDropCount && bath->bath_step == 1; ++i) {
    rubAt(bath->drops[i]->position());
    wiped = bath_view::kDropCount - visibleDrops();
  }
  EXPECT_EQ(bath->bath_step, 2);
  EXPECT_EQ(logs("counter------------14", from), 1u);  // the 14th drop is the last one counted
  EXPECT_EQ(logs("counter------------15", from), 0u);
  EXPECT_EQ(wiped, 15);  // the one left is hidden with the rest
  eng::Sprite* towel = bath->tools[bath_view::kTowel];
  EXPECT_EQ(towel->position(), bath->tool_home[bath_view::kTowel]);
  EXPECT_EQ(towel->opacity(), 150);
  EXPECT_EQ(towel->imageFile(), "panel_towel.png");
  EXPECT_EQ(bath->tools[bath_view::kSoap]->opacity(), 255);  // the soap is next
  EXPECT_FALSE(bath->tool_dragging);
}

// A fast rub is two points far apart, the frames between them as many as the page draws: the
// towel wipes every drop along the way, as a slow rub over the same line does, at 10 frames a
// second as at 60.
TEST_F(BathFixture, AFastTowelRubWipesTheDropsAlongItsWayAtAnyFrameRate) {
  const eng::Vec2 from{250, 500}, to{560, 500};
  // The drops wiped between `from` and `to`, the finger moved by `moves` (each followed by
  // `framesEach` frames of the game).
  auto wipedBy = [&](const std::vector<eng::Vec2>& moves, int framesEach) {
    start();
    washTo(1);
    hold(bath_view::kTowel);
    rubAt(from);
    std::set<int> before, after;
    for (int i = 0; i < bath_view::kDropCount; ++i)
      if (!bath->drops[i]->isVisible()) before.insert(i);
    for (eng::Vec2 p : moves) {
      director.queueTouch(eng::TouchPhase::Moved, {p.x, p.y - kHoldAbove});
      frames(framesEach);
    }
    for (int i = 0; i < bath_view::kDropCount; ++i)
      if (!bath->drops[i]->isVisible() && !before.count(i)) after.insert(i);
    letGo();
    return after;
  };
  std::vector<eng::Vec2> slow;
  for (double x = from.x + 1; x <= to.x; ++x) slow.push_back({x, from.y});
  const std::set<int> along = wipedBy(slow, 1);
  ASSERT_GE(along.size(), 2u);  // the line crosses drops, and neither end is on one
  for (int framesEach : {1, 6}) EXPECT_EQ(wipedBy({to}, framesEach), along) << framesEach << " frames a move";
}

TEST_F(BathFixture, DirtRubbedTwentyFiveTimesSitsAtOpacityFive) {
  start();
  washTo(2);
  hold(bath_view::kSoap);
  eng::Sprite* patch = bath->dirt[1];
  const eng::Vec2 at = patch->position();
  for (int k = 1; k <= 30; ++k) {
    rubAt(at + eng::Vec2(k % 2, 0));
    if (k == 24) {
      EXPECT_EQ(patch->opacity(), 15);
    }
  }
  EXPECT_EQ(patch->opacity(), 5);
  EXPECT_TRUE(patch->isVisible());
  EXPECT_EQ(bath->bath_step, 2);
  EXPECT_EQ(bath->dirt[4]->opacity(), 255);  // far from the soap

  // At the end of the soap step every patch goes.
  for (eng::Sprite* bubble : bath->soap_bubbles)
    if (bath->bath_step == 2) rubAt(bubble->position());
  EXPECT_EQ(bath->bath_step, 3);
  for (int n = 1; n <= bath_view::kDirtCount; ++n) EXPECT_FALSE(bath->dirt[n]->isVisible()) << n;
  EXPECT_EQ(bath->tools[bath_view::kShowerStick]->opacity(), 255);
}

TEST_F(BathFixture, ShowerStickIgnoresTouchesWhileDimmedOrRunning) {
  start();
  tap(kStick);  // dimmed at 150
  EXPECT_EQ(effectsOf("shower.mp3"), 0u);
  EXPECT_EQ(logs("which_tool 3"), 0u);

  washTo(0);
  shampoo();
  tap(kStick);
  ASSERT_EQ(effectsOf("shower.mp3"), 1u);
  EXPECT_TRUE(bath->shower_particle->isEmitting());
  wait(1);
  tap(kStick);  // running at 254
  EXPECT_EQ(bath->tools[bath_view::kShowerStick]->opacity(), 254);
  EXPECT_EQ(effectsOf("shower.mp3"), 1u);
  EXPECT_EQ(logs("which_tool 3"), 1u);

  wait(4.1);  // 5 s after the tap: the water stops, the towel is next
  EXPECT_EQ(bath->tools[bath_view::kShowerStick]->opacity(), 150);
  EXPECT_EQ(bath->tools[bath_view::kShowerStick]->localZOrder(), 4);
  EXPECT_FALSE(bath->shower_particle->isEmitting());
  EXPECT_EQ(bath->tools[bath_view::kTowel]->opacity(), 255);
  tap(kStick);
  EXPECT_EQ(effectsOf("shower.mp3"), 1u);
}

TEST_F(BathFixture, TheSecondShowerRinsesTheSoapAndWetsTheBabyAsItStops) {
  start();
  washTo(2);
  soap();
  wait(0.5);
  down(kStick);
  up(kStick);
  EXPECT_EQ(visibleDrops(), 0);  // not while the water runs
  wait(5.1);
  EXPECT_EQ(visibleDrops(), 15);
  // The drops' run from the first shower, still going while they were hidden, has made way for
  // this one: one loop each, so they fade in and out smoothly.
  for (eng::Sprite* drop : bath->drops) EXPECT_EQ(drop->numberOfRunningActions(), 1);
  for (eng::Sprite* bubble : bath->soap_bubbles) EXPECT_EQ(bubble->position(), eng::Vec2(1256204, 5462252));
  EXPECT_EQ(bath->tools[bath_view::kTowel]->opacity(), 255);
  dry();
  EXPECT_EQ(bath->bath_step, 4);
  // Nothing but the toy can be picked up now.
  std::set<int> usable;
  for (int i = 0; i < bath_view::kToolCount; ++i)
    if (bath->tools[i]->opacity() == 255) usable.insert(i);
  EXPECT_EQ(usable, std::set<int>{bath_view::kToy});
}

// However the toy box is touched, once used it rests on the bar dimmed and still: a used tool
// does not invite a touch it will not answer.
TEST_F(BathFixture, TheUsedToyBoxRestsDimmedWithoutPulsing) {
  struct Case {
    const char* name;
    double settle;  // seconds after the bath's creation
    eng::Vec2 at;   // where the finger goes down
    double hold;    // seconds before it lets go
    bool drags;     // moves about in between
  };
  const Case cases[] = {
      {"a quick tap", 1.7, kToyBox, 0, false},
      {"held a second", 1.7, kToyBox, 1.0, false},
      {"dragged about", 1.7, kToyBox, 0.5, true},
      {"caught while it rises onto the bar", 1.5, {678, 40}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.settle);
    down(c.at);
    ASSERT_EQ(bath->which_tool, bath_view::kToy);
    wait(c.hold);
    if (c.drags)
      for (int f = 0; f < 20; ++f) move({500.0 + 5 * f, 500});
    up(bath->touch_point);
    eng::Sprite* box = bath->tools[bath_view::kToy];
    EXPECT_EQ(box->position(), bath->tool_home[bath_view::kToy]);
    for (int f = 0; f < 90; ++f, frames(1)) {
      ASSERT_EQ(box->opacity(), 150) << f;
      ASSERT_EQ(box->scaleX(), 1) << f;
      ASSERT_EQ(box->scaleY(), 1) << f;
    }
    EXPECT_EQ(box->numberOfRunningActions(), 0);
  }
}

// The toy box opened while the water runs leaves the shower's sound to the shower's own end.
TEST_F(BathFixture, TheToyBoxUsedDuringTheShowerLeavesItsSoundPlaying) {
  start();
  washTo(0);
  shampoo();
  wait(0.5);
  tap(kStick);
  const std::vector<eng::Json> shower = events("effect", "file", "shower.mp3");
  ASSERT_EQ(shower.size(), 1u);
  const double began = shower[0]["t"].get<double>();
  wait(1);
  down(kToyBox);
  wait(0.5);
  up(kToyBox);
  wait(4);
  const std::vector<eng::Json> stops = events("effect_stop", "id", shower[0]["id"]);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_NEAR(stops[0]["t"].get<double>() - began, 5.0, 2 * kFrame);  // when the water stops
}

// The rub sound of the move that ends a step is stopped by the step's end in the same frame,
// so it would never be heard: that move starts none. Rubbed slowly at the end, so the sound is
// free to start on each of the last moves.
TEST_F(BathFixture, TheMoveThatEndsARubbingStepStartsNoSoundItWouldCutAtOnce) {
  struct Case {
    const char* name;
    int step;  // the step the tool belongs to
    int tool;
    int count;  // items that end the step
  };
  const Case cases[] = {
      {"shampoo", 0, bath_view::kShampoo, bath_view::kShampooBubbleCount},
      {"towel", 1, bath_view::kTowel, 14},
      {"soap", 2, bath_view::kSoap, bath_view::kSoapBubbleCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    washTo(c.step);
    trace.clear();
    hold(c.tool);
    std::vector<eng::Vec2> targets;
    if (c.tool == bath_view::kShampoo)
      for (eng::Sprite* b : bath->shampoo_bubbles) targets.push_back(b->position());
    if (c.tool == bath_view::kSoap)
      for (eng::Sprite* b : bath->soap_bubbles) targets.push_back(b->position());
    if (c.tool == bath_view::kTowel)
      for (eng::Sprite* d : bath->drops) targets.push_back(d->position());
    for (eng::Vec2 at : targets) {
      if (bath->bath_step != c.step) break;
      if (bath->rub_count >= c.count - 3) wait(1.1);
      rubAt(at);
    }
    ASSERT_EQ(bath->bath_step, c.step + 1);
    EXPECT_EQ(cutAsTheyStarted(), std::vector<std::string>{});
    letGo();
  }
}

// A touch that begins while a tool is still held (the finger's end never came) first lets
// that tool go, as a lifted finger would: it does not stay in the air with its in-use picture,
// nor follow the new finger.
TEST_F(BathFixture, ATouchBeganWhileAToolIsHeldLetsThatToolGoFirst) {
  struct Case {
    const char* name;
    eng::Vec2 second;  // where the second touch begins
    int picked;        // the tool it picks up, or -1
  };
  const Case cases[] = {
      {"on the toy box", kToyBox, bath_view::kToy},
      {"on the empty wall", {650, 700}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    hold(bath_view::kShampoo);
    // Over the toy box, so that the second touch finds both there.
    for (int f = 1; f <= 20; ++f)
      rubAt(bath->tool_home[bath_view::kToy] * (f / 20.0) + bath->tool_home[bath_view::kShampoo] * (1 - f / 20.0));
    down(c.second);
    move(c.second + eng::Vec2(0, 30));
    eng::Sprite* bottle = bath->tools[bath_view::kShampoo];
    EXPECT_EQ(bottle->position(), bath->tool_home[bath_view::kShampoo]);
    EXPECT_EQ(bottle->imageFile(), "panel_shampoo.png");
    EXPECT_EQ(bottle->localZOrder(), 8);
    EXPECT_EQ(bath->tool_dragging, c.picked >= 0);
    if (c.picked >= 0) {
      EXPECT_EQ(bath->which_tool, c.picked);
    }
    up(bath->touch_point);
    EXPECT_EQ(bottle->position(), bath->tool_home[bath_view::kShampoo]);
    EXPECT_EQ(bottle->localZOrder(), 8);
    EXPECT_EQ(bottle->opacity(), 255);  // still the one to use
  }
}

// A finger lifted (or a second one put down) in the very frame its last move rubbed: the rub
// sound that move started is heard, and stops a frame later.
TEST_F(BathFixture, ALetGoInTheFrameOfARubStopsItsSoundAFrameLater) {
  struct Case {
    const char* name;
    eng::TouchPhase ends;  // what comes with the rubbing move
  };
  const Case cases[] = {{"lifted", eng::TouchPhase::Ended}, {"a second finger down", eng::TouchPhase::Began}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    trace.clear();
    hold(bath_view::kShampoo);
    const eng::Vec2 bubble = bath->shampoo_bubbles[9]->position();
    director.queueTouch(eng::TouchPhase::Moved, {bubble.x, bubble.y - kHoldAbove});
    director.queueTouch(c.ends, {650, 700});
    frames(2);
    const std::vector<eng::Json> rub = events("effect", "file", "shampoo rub.mp3");
    ASSERT_EQ(rub.size(), 1u);
    EXPECT_EQ(cutAsTheyStarted(), std::vector<std::string>{});
    const std::vector<eng::Json> stops = events("effect_stop", "id", rub[0]["id"]);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0]["t"].get<double>() - rub[0]["t"].get<double>(), kFrame, 1e-3);
    EXPECT_EQ(bath->tools[bath_view::kShampoo]->position(), bath->tool_home[bath_view::kShampoo]);
    if (c.ends == eng::TouchPhase::Began) up({650, 700});
  }
}

}  // namespace
}  // namespace game::test
