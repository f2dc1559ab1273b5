// SPDX-License-Identifier: GPL-3.0-or-later
// The shared activity behaviour, exercised through a small test activity: creation and wiring
// per scene, the tool highlight, the praise voice, the sound lock, the touch switch and the
// banner squeeze.
#include <map>

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "game/app/language.h"
#include "panel_fixture.h"

namespace game::test {
namespace {

// Runs a small activity scene on headless services and checks what the shared activity code does
// to its nodes, flags, sounds and touches. A test makes its first scene with start and later ones
// with restart, then calls the activity directly or queues touches, which take effect when a frame
// is stepped. Game time advances by stepped frames, 60 to the second, so waits of fractions of a
// second land on exact frames. Results are read from the live nodes or from the JSON trace, which
// sound tests clear first so that only their own effects are counted.
struct ActivityFixture : PanelFixture {
  // With heightY at 1000, the default height of 100 takes a tenth of the view, so the tests expect
  // the layer at scale 0.9.
  void showBanner(int height = 100) {
    heightY = 1000;
    BridgeClass::scaleAfterAd();
    host.bannerReceived(height);
  }
  // Goes through the pointer to the scene's global at each call, so after a restart it gives the
  // new scene's hint and not one kept from before.
  Hand_Indication* hint() const { return *activity->values().hintGlobal; }
  // Position of `node` among the activity's children in drawing order.
  int drawIndex(const eng::Node* node) const {
    // The copy keeps both iterators in one container. A node that is not a child gives the child
    // count, which is above every real index.
    auto kids = activity->children();
    return static_cast<int>(std::find(kids.begin(), kids.end(), node) - kids.begin());
  }
};

// The expected order is written out for each row because z alone does not settle it: at equal z
// the node added later is drawn on top.
struct SceneRow {
  const ActivityValues* values;
  bool* flag;
  bool panelAboveHint;
};

TEST_F(ActivityFixture, CreationWiresPanelHintAndFlagPerScene) {
  const SceneRow rows[] = {
      {&kBathViewValues, &isbathView, false},      // hint at 1000 over the panel at 100
      {&kCheckupViewValues, &ischeckViews, true},  // equal z: the panel, added later, on top
      {&kFoodViewValues, &isFoodView, false},      // equal z: the hint, added later, on top
      {&kJuicePopupValues, &isJuicePop, true},
      {&kSleepingBabyValues, &issleepView, true},  // panel at 1050 over the hint at 100
  };
  bool first = true;
  for (const SceneRow& row : rows) {
    SCOPED_TRACE(row.values->className);
    // Every flag starts out set, so the sum of 1 checked below holds only if creating the scene
    // clears the other four.
    isFoodView = ischeckViews = isbathView = isJuicePop = issleepView = true;
    if (first)
      start(*row.values);
    else
      restart(*row.values);
    first = false;
    EXPECT_EQ(activity->name(), row.values->className);
    ASSERT_EQ(panel->parent(), activity);
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hint()->parent(), activity);
    EXPECT_EQ(panel->localZOrder(), row.values->panelZ);
    EXPECT_EQ(hint()->localZOrder(), row.values->hintZ);
    EXPECT_EQ(drawIndex(panel) > drawIndex(hint()), row.panelAboveHint);
    // The one flag set is this scene's.
    EXPECT_EQ(isFoodView + ischeckViews + isbathView + isJuicePop + issleepView, 1);
    // The sum alone would also accept a wrong single flag; this ties it to the row's own.
    EXPECT_TRUE(*row.flag);
    // The anchor on the top edge is what lets a vertical squeeze leave that edge in place.
    EXPECT_EQ(activity->anchorPoint(), eng::Vec2(0.5, 1.0));
    EXPECT_TRUE(activity->isScheduled("viewScale"));
    ASSERT_NE(activity->touch_listener, nullptr);
    EXPECT_TRUE(activity->touch_listener->isEnabled());
    EXPECT_FALSE(activity->touch_listener->swallowsTouches());
    if (row.values->idleKey) {
      EXPECT_GE(activity->idleInterval, row.values->idleMin);
      EXPECT_LE(activity->idleInterval, row.values->idleMax);
      EXPECT_TRUE(activity->isScheduled(row.values->idleKey));
      // With an interval of 3, this waits 8.5 s, past the runs at 3 and 6 s; the next half second
      // brings the run at 9 s.
      wait(activity->idleInterval * 3 - 0.5);
      EXPECT_EQ(activity->idleRuns, 2);
      wait(0.5);
      EXPECT_EQ(activity->idleRuns, 3);  // the same interval every time
    } else {
      // A scene without an idle key draws no interval and schedules nothing, so even 10 s bring no
      // run.
      EXPECT_EQ(activity->idleInterval, 0);
      wait(10);
      EXPECT_EQ(activity->idleRuns, 0);
    }
  }
}

TEST_F(ActivityFixture, IdleIntervalCoversItsWholeRange) {
  std::map<int, int> seen;
  for (int i = 0; i < 40; ++i) {
    if (i == 0)
      start(kBathViewValues);
    else
      restart(kBathViewValues);
    ++seen[activity->idleInterval];
  }
  // The size is checked before the lookups because operator[] adds a missing key. Two keys, both
  // with counts above 0, mean that 3 and 4 came up and nothing else did.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[4], 0);
}

// --------------------------------------------------------------------------- tool highlight

struct HighlightFixture : ActivityFixture {
  eng::Vec2 away{700, 700};
  // Puts every tool in a state that a highlight does not leave: off its home, at opacity 200
  // instead of 150 or 255, and with one endless action. Whatever still has all three was not
  // touched.
  void scatterTools() {
    for (eng::Sprite* t : activity->tools) {
      t->setPosition(away);
      t->setOpacity(200);
      t->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0, 90)));
    }
  }
};

TEST_F(HighlightFixture, RehomesToolsUpToTheActiveOneAndPulsesItAfterTheDelay) {
  for (const ActivityValues* values : {&kBathViewValues, &kCheckupViewValues}) {
    SCOPED_TRACE(values->className);
    if (!activity)
      start(*values);
    else
      restart(*values);
    const double f = values->pulseFactor;
    auto& tools = activity->tools;
    scatterTools();
    // Tool 1 is to start pulsing after 0.5 s. Tool 0 lies below it, so it is sent home, dimmed and
    // stopped as well.
    activity->check_opecatity(0.5f, 1);
    EXPECT_EQ(tools[0]->position(), activity->tool_home[0]);
    EXPECT_EQ(tools[1]->position(), activity->tool_home[1]);
    EXPECT_EQ(tools[0]->opacity(), 150);
    EXPECT_EQ(tools[1]->opacity(), 255);
    EXPECT_EQ(tools[0]->numberOfRunningActions(), 0);
    // Tools above the active one are not touched.
    EXPECT_EQ(tools[2]->position(), away);
    EXPECT_EQ(tools[2]->opacity(), 200);
    EXPECT_EQ(tools[2]->numberOfRunningActions(), 1);
    wait(0.5);
    EXPECT_DOUBLE_EQ(tools[1]->scaleX(), 1.0);  // the delay
    // Half a second after the delay the pulse is at its peak, the scene's factor.
    wait(0.5);
    EXPECT_NEAR(tools[1]->scaleX(), f, 1e-9);
    EXPECT_NEAR(tools[1]->scaleY(), f, 1e-9);
    // A quarter second past the peak the tool is shrinking, so its scale lies strictly between 1
    // and the factor. That makes a stop in mid-pulse distinguishable from a reset to either end.
    wait(0.25);
    const double stoppedAt = tools[1]->scaleX();
    EXPECT_GT(stoppedAt, 1.0);
    EXPECT_LT(stoppedAt, f);
    // A later highlight stops the pulse where it is and pulses the new tool.
    activity->check_opecatity(0.0f, 2);
    // With no delay the new tool peaks after 0.5 s, while the old one must still have exactly the
    // scale it was stopped at.
    wait(0.5);
    EXPECT_EQ(tools[1]->scaleX(), stoppedAt);
    EXPECT_EQ(tools[1]->opacity(), 150);
    EXPECT_EQ(tools[2]->position(), activity->tool_home[2]);
    EXPECT_NEAR(tools[2]->scaleX(), f, 1e-9);
    wait(1000.0);
    EXPECT_EQ(tools[2]->numberOfRunningActions(), 1);  // without end
  }
}

TEST_F(HighlightFixture, HighlightOfToolZeroTouchesOnlyToolZero) {
  start(kSleepingBabyValues);
  scatterTools();
  activity->check_opecatity(2.0f, 0);
  EXPECT_EQ(activity->tools[0]->position(), activity->tool_home[0]);
  EXPECT_EQ(activity->tools[0]->opacity(), 255);
  for (int i : {1, 2}) {
    EXPECT_EQ(activity->tools[i]->position(), away);
    EXPECT_EQ(activity->tools[i]->opacity(), 200);
    EXPECT_EQ(activity->tools[i]->numberOfRunningActions(), 1);
  }
  // 2 s of delay and 0.5 s of growth bring the tool to its peak.
  wait(2.5);
  EXPECT_NEAR(activity->tools[0]->scaleX(), 1.1, 1e-9);
}

TEST_F(HighlightFixture, HighlightRehomesAToolBeingDragged) {
  start();
  // The tools are created dimmed and the touch handler picks up only one at full opacity, so
  // without this highlight the drag could not begin.
  activity->check_opecatity(0.0f, 0);
  director.queueTouch(eng::TouchPhase::Began, activity->tool_home[0]);
  frames(1);
  director.queueTouch(eng::TouchPhase::Moved, {400, 500});
  frames(1);
  ASSERT_EQ(activity->held, 0);
  ASSERT_EQ(activity->tools[0]->position(), eng::Vec2(400, 500));
  // The finger is still down and no move follows before the checks, so the position read is the
  // one the highlight set.
  activity->check_opecatity(0.0f, 1);
  EXPECT_EQ(activity->tools[0]->position(), activity->tool_home[0]);
  EXPECT_EQ(activity->tools[0]->opacity(), 150);
}

// ------------------------------------------------------------------------- praise and sound

TEST_F(ActivityFixture, PraiseIsSilentThreeTimesInTen) {
  start();
  trace.clear();
  // At one in ten, a voice is expected 1000 times with a spread of about 30, so the 12 % margin of
  // 120 is four times that spread. Silence is expected 3000 times, give or take 180.
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    activity->appriciation();
    frames(1);  // let voices end, as they would between praises
  }
  size_t voices = 0;
  for (const char* file : kPraiseSounds) {
    // Empty entries of the table have no file to count; the silent draws are worked out below from
    // the total.
    if (!file) continue;
    const size_t n = effectsOf(voiceFile(file));
    EXPECT_NEAR(static_cast<double>(n), kDraws / 10.0, kDraws / 10.0 * 0.12) << file;
    voices += n;
  }
  // Each file is counted over the whole trace, so a file listed twice would break this equality
  // just as a foreign sound would.
  EXPECT_EQ(voices, events("effect").size());  // nothing else was played
  EXPECT_NEAR(static_cast<double>(kDraws - voices), kDraws * 0.3, kDraws * 0.3 * 0.06);
  for (const auto& e : events("effect")) {
    EXPECT_EQ(e["loop"], false);
    EXPECT_EQ(e["pitch"], 1.0);
    EXPECT_EQ(e["pan"], 0.0);
    EXPECT_EQ(e["gain"], 1.0);
  }
}

TEST_F(ActivityFixture, PraisePlaysWithTheSoundSettingOff) {
  isSound = 0;
  start();
  trace.clear();
  // A single praise may be silent. At three silent draws in ten, fifty in a row without a voice is
  // practically impossible.
  for (int i = 0; i < 50; ++i) activity->appriciation();
  EXPECT_GT(events("effect").size(), 0u);
}

// Praise is a voice: a grown-up can hear the voices without the effects, or the other way round.
TEST_F(ActivityFixture, VoicesAndEffectsAreHeardApart) {
  // The expected engine volume is the louder of the two settings, and each gain is its setting
  // divided by that volume. For effects 0.5 and voice 0.25 the engine is at 0.5, effects play at
  // gain 1 and voices at 0.5, which multiplies back to 0.25.
  struct Case {
    double effects, voice;
    double engineVolume, effectGain, voiceGain;
  };
  start();
  for (const Case& c : {Case{0.0, 1.0, 1.0, 0.0, 1.0}, Case{1.0, 0.0, 1.0, 1.0, 0.0}, Case{0.5, 0.25, 0.5, 1.0, 0.5}}) {
    SCOPED_TRACE(c.effects);
    setSoundMix({0.2, c.effects, c.voice, false});
    applySoundMix();
    trace.clear();
    playSound(setting_panel::kTapSound);
    for (int i = 0; i < 20; ++i) activity->appriciation();
    EXPECT_EQ(audio.effectsVolume(), c.engineVolume);
    // One effect is the tap sound, so more than one means that a voice played too and the loop
    // checks both kinds of gain.
    ASSERT_GT(events("effect").size(), 1u);
    for (const auto& e : events("effect"))
      EXPECT_EQ(e["gain"], e["file"] == setting_panel::kTapSound ? c.effectGain : c.voiceGain) << e.dump();
  }
}

TEST_F(ActivityFixture, RubbingRestartsItsSoundAtMostOncePerLockDelay) {
  start();
  activity->check_opecatity(0.0f, 0);
  director.queueTouch(eng::TouchPhase::Began, activity->tool_home[0]);
  frames(1);
  // The moves outlast two lock delays but not a third, which would end at about 2.4 s, hence three
  // sounds.
  for (int i = 0; i < 120; ++i) {  // a move every frame for 2 s
    director.queueTouch(eng::TouchPhase::Moved, {200 + i * 0.5, 300});
    frames(1);
  }
  director.queueTouch(eng::TouchPhase::Ended, {260, 300});
  frames(1);
  auto rubs = events("effect", "file", kTowelRubSound.file);
  ASSERT_EQ(rubs.size(), 3u);  // at 0, 0.79 and 1.58 s
  const double gap1 = rubs[1]["t"].get<double>() - rubs[0]["t"].get<double>();
  const double gap2 = rubs[2]["t"].get<double>() - rubs[1]["t"].get<double>();
  // The margin is a little over one frame, since a restart can only happen on a frame that brings
  // a move.
  EXPECT_NEAR(gap1, 0.8, 0.02);
  EXPECT_NEAR(gap2, 0.8, 0.02);
  // The stored id follows each restart, so it names the sound started last.
  EXPECT_EQ(activity->rub_sound_id, rubs[2]["id"].get<unsigned>());
}

TEST_F(ActivityFixture, HeldSoundLockPlaysNothing) {
  start();
  activity->sound_busy = true;
  // A refused start returns false. The single effect counted at the end shows that this call
  // played nothing.
  EXPECT_FALSE(activity->startRubSound(activity->sound_busy, activity->rub_sound_id, kCreamRubSound,
                                       [this] { activity->Sound_Allow(); }));
  activity->sound_busy = false;
  EXPECT_TRUE(activity->startRubSound(activity->sound_busy, activity->rub_sound_id, kCreamRubSound,
                                      [this] { activity->Sound_Allow(); }));
  wait(1.0);
  EXPECT_TRUE(activity->sound_busy);
  wait(0.1);
  EXPECT_FALSE(activity->sound_busy);  // released 1.06 s after the cream sound
  EXPECT_EQ(effectsOf(kCreamRubSound.file), 1u);
}

// ------------------------------------------------------------------------- touches, squeeze

TEST_F(ActivityFixture, TouchSwitchStopsAndResumesDelivery) {
  start();
  activity->Touch_Disable();
  tap({384, 512});
  EXPECT_EQ(activity->began, 0);
  activity->Touch_Enable();
  tap({384, 512});
  // The handler counts every touch that begins, on a tool or not. A count of 1 also shows that the
  // tap made while touches were off is not delivered late.
  EXPECT_EQ(activity->began, 1);
}

TEST_F(ActivityFixture, TouchPointIsInTheSqueezedLayersSpace) {
  start();
  showBanner();
  // The scale is applied by a per-frame update, so one frame has to pass before a touch is
  // converted with it.
  frames(1);
  tap({384, 512});
  // The layer is squeezed towards its top edge: a point halfway down the screen lies lower
  // in the layer.
  EXPECT_NEAR(activity->touch_point.x, 384, 1e-6);
  // 512 below the top on screen is 512 / 0.9, about 568.9, in the layer, which gives y of about
  // 455.1.
  EXPECT_NEAR(activity->touch_point.y, 1024 - 512 / 0.9, 1e-3);
}

TEST_F(ActivityFixture, BannerSqueezesTheSceneTowardsItsTopEdge) {
  start();
  frames(1);
  EXPECT_DOUBLE_EQ(activity->scaleY(), 1.0);
  showBanner();
  frames(1);
  EXPECT_NEAR(activity->scaleY(), 0.9, 1e-6);
  EXPECT_NEAR(activity->convertToWorldSpace({0, 1024}).y, 1024, 1e-6);  // top edge kept
  EXPECT_NEAR(activity->convertToWorldSpace({0, 0}).y, 102.4, 1e-3);    // bottom tenth free

  // Full scale has to outlast the per-frame update, which would otherwise squeeze the layer again
  // on the next frame; Scale_View ends the hold.
  activity->Scale_Full();
  EXPECT_DOUBLE_EQ(activity->scaleY(), 1.0);
  frames(10);
  EXPECT_DOUBLE_EQ(activity->scaleY(), 1.0);  // held while the banner shows
  activity->Scale_View();
  EXPECT_NEAR(activity->scaleY(), 0.9, 1e-6);

  host.bannerWithdrawn();
  // 0.5 is neither the squeezed nor the full scale, so finding 1 a frame later proves that the
  // update wrote it.
  activity->setScaleY(0.5);
  frames(1);
  EXPECT_DOUBLE_EQ(activity->scaleY(), 1.0);  // overwritten every frame
}

}  // namespace
}  // namespace game::test
